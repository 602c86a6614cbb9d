#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/api/Options.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/api/options/Options.internal.hpp"
#include "lumvex/v2/blockchain/log/Settings.hpp"

namespace lumvex::api
{
class OptionsPrivate final
    : public internal::Options
    , public util::pmr::Allocated
{
public:
    using Chains = api::Options::Chains;
    using Strings = api::Options::Strings;
    using Text = std::optional<std::pmr::string>;
    using NativePeers = std::pmr::map<blockchain::Type, Strings>;

    // The option table and the variables map it fills.
    class Parser;

    Chains blockchain_disabled_chains_;
    Chains blockchain_recalculate_cfilter_;
    Chains blockchain_reset_cfilter_;
    Chains blockchain_reset_checkpoint_;
    Strings blockchain_ipv4_bind_;
    Strings blockchain_ipv6_bind_;
    std::optional<blockchain::Profile> blockchain_profile_;
    std::optional<bool> blockchain_sync_server_enabled_;
    Strings blockchain_sync_servers_;
    std::optional<std::uint64_t> blockchain_wallet_block_target_;
    std::optional<std::uint64_t> blockchain_wallet_cfilter_target_;
    std::optional<bool> blockchain_wallet_enabled_;
    std::optional<std::uint64_t> blockchain_wallet_hash_target_;
    std::optional<std::uint64_t> blockchain_wallet_utxo_target_;
    std::optional<std::filesystem::path> config_directory_;
    std::optional<bool> debug_actors_;
    std::optional<bool> debug_allocations_;
    std::optional<std::uint64_t> default_mint_key_bytes_;
    std::optional<bool> experimental_;
    std::optional<std::filesystem::path> home_;
    std::optional<lumvex::network::ConnectionMode> ipv4_connection_mode_;
    std::optional<lumvex::network::ConnectionMode> ipv6_connection_mode_;
    Text log_endpoint_;
    std::optional<int> log_level_;
    std::optional<bool> log_stdout_;
    std::optional<bool> loopback_dht_;
    std::optional<unsigned int> max_jobs_;
    std::optional<bool> notary_inproc_;
    Text notary_bind_ip_;
    std::optional<std::uint16_t> notary_bind_port_;
    Text notary_name_;
    Strings notary_public_eep_;
    Strings notary_public_ipv4_;
    Strings notary_public_ipv6_;
    Strings notary_public_onion2_;
    Strings notary_public_onion3_;
    Strings notary_public_unix_;
    std::optional<std::uint16_t> notary_public_port_;
    Text notary_terms_;
    std::optional<std::uint32_t> notary_version_;
    Listeners lvdht_listeners_;
    std::optional<QObject*> qt_root_object_;
    std::shared_ptr<const util::storage::Driver> storage_driver_;
    Text storage_primary_plugin_;
    std::optional<bool> test_mode_;
    blockchain::log::Settings blockchain_log_;
    NativePeers blockchain_native_peers_;

    // A process-wide empty text and set, for getters of what was never set.
    static auto EmptyText() noexcept -> std::string_view
    {
        return std::string_view{""};
    }
    static auto EmptyStrings() noexcept -> const Strings&;

    auto BlockchainLogger(
        blockchain::Type chain,
        blockchain::log::Component component,
        const util::Logger& logger) const noexcept
        -> blockchain::log::Level final;
    auto LVDHTListeners() const noexcept
        -> std::span<const lumvex::network::lvdht::ListenParam> final;

    // Sets one option from text; see the table of names in the source.
    auto ImportValue(std::string_view name, std::string_view value) noexcept
        -> void;
    // Other's scalars win where set; lists become unions; listeners are
    // appended in order.
    auto Merge(const OptionsPrivate& other) noexcept -> void;
    // Throws std::runtime_error when the command line cannot be read, before
    // anything is stored.
    auto Parse(int argc, char** argv) noexcept(false) -> void;
    auto SetBlockchainLog(
        blockchain::Type chain,
        blockchain::log::Component component,
        blockchain::log::Verbosity verbosity) noexcept -> void final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit OptionsPrivate(allocator_type alloc) noexcept;
    OptionsPrivate(const OptionsPrivate& rhs, allocator_type alloc) noexcept;
    OptionsPrivate(OptionsPrivate&&) = delete;
    auto operator=(const OptionsPrivate&) -> OptionsPrivate& = delete;
    auto operator=(OptionsPrivate&&) -> OptionsPrivate& = delete;

    ~OptionsPrivate() final = default;
};
}  // namespace lumvex::api
