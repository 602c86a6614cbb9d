#include "lumvex/v2/api/options/OptionsPrivate.hpp"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace lumvex::api
{
OptionsPrivate::OptionsPrivate(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
    , blockchain_disabled_chains_()
    , blockchain_recalculate_cfilter_()
    , blockchain_reset_cfilter_()
    , blockchain_reset_checkpoint_()
    , blockchain_ipv4_bind_()
    , blockchain_ipv6_bind_()
    , blockchain_profile_()
    , blockchain_sync_server_enabled_()
    , blockchain_sync_servers_()
    , blockchain_wallet_block_target_()
    , blockchain_wallet_cfilter_target_()
    , blockchain_wallet_enabled_()
    , blockchain_wallet_hash_target_()
    , blockchain_wallet_utxo_target_()
    , config_directory_()
    , debug_actors_()
    , debug_allocations_()
    , default_mint_key_bytes_()
    , experimental_()
    , home_()
    , ipv4_connection_mode_()
    , ipv6_connection_mode_()
    , log_endpoint_()
    , log_level_()
    , log_stdout_()
    , loopback_dht_()
    , max_jobs_()
    , notary_inproc_()
    , notary_bind_ip_()
    , notary_bind_port_()
    , notary_name_()
    , notary_public_eep_()
    , notary_public_ipv4_()
    , notary_public_ipv6_()
    , notary_public_onion2_()
    , notary_public_onion3_()
    , notary_public_unix_()
    , notary_public_port_()
    , notary_terms_()
    , notary_version_()
    , lvdht_listeners_()
    , qt_root_object_()
    , storage_driver_()
    , storage_primary_plugin_()
    , test_mode_()
    , blockchain_log_()
    , blockchain_native_peers_()
{
}

OptionsPrivate::OptionsPrivate(
    const OptionsPrivate& rhs,
    allocator_type alloc) noexcept
    : OptionsPrivate(std::move(alloc))
{
    Merge(rhs);
}

auto OptionsPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto OptionsPrivate::BlockchainLogger(
    blockchain::Type chain,
    blockchain::log::Component component,
    const util::Logger& logger) const noexcept -> blockchain::log::Level
{
    return blockchain_log_.Get(chain, component, logger);
}

auto OptionsPrivate::EmptyStrings() noexcept -> const Strings&
{
    static const auto empty = Strings{};

    return empty;
}

auto OptionsPrivate::LVDHTListeners() const noexcept
    -> std::span<const network::lvdht::ListenParam>
{
    return lvdht_listeners_;
}

auto OptionsPrivate::Merge(const OptionsPrivate& other) noexcept -> void
{
    const auto join = [](auto& to, const auto& from) {
        for (const auto& item : from) { to.emplace(item); }
    };
    const auto take = [](auto& to, const auto& from) {
        if (from.has_value()) { to = from; }
    };

    join(blockchain_disabled_chains_, other.blockchain_disabled_chains_);
    join(
        blockchain_recalculate_cfilter_, other.blockchain_recalculate_cfilter_);
    join(blockchain_reset_cfilter_, other.blockchain_reset_cfilter_);
    join(blockchain_reset_checkpoint_, other.blockchain_reset_checkpoint_);
    join(blockchain_ipv4_bind_, other.blockchain_ipv4_bind_);
    join(blockchain_ipv6_bind_, other.blockchain_ipv6_bind_);
    take(blockchain_profile_, other.blockchain_profile_);
    take(
        blockchain_sync_server_enabled_, other.blockchain_sync_server_enabled_);
    join(blockchain_sync_servers_, other.blockchain_sync_servers_);
    take(
        blockchain_wallet_block_target_, other.blockchain_wallet_block_target_);
    take(
        blockchain_wallet_cfilter_target_,
        other.blockchain_wallet_cfilter_target_);
    take(blockchain_wallet_enabled_, other.blockchain_wallet_enabled_);
    take(blockchain_wallet_hash_target_, other.blockchain_wallet_hash_target_);
    take(blockchain_wallet_utxo_target_, other.blockchain_wallet_utxo_target_);
    take(config_directory_, other.config_directory_);
    take(debug_actors_, other.debug_actors_);
    take(debug_allocations_, other.debug_allocations_);
    take(default_mint_key_bytes_, other.default_mint_key_bytes_);
    take(experimental_, other.experimental_);
    take(home_, other.home_);
    take(ipv4_connection_mode_, other.ipv4_connection_mode_);
    take(ipv6_connection_mode_, other.ipv6_connection_mode_);
    take(log_endpoint_, other.log_endpoint_);
    take(log_level_, other.log_level_);
    take(log_stdout_, other.log_stdout_);
    take(loopback_dht_, other.loopback_dht_);
    take(max_jobs_, other.max_jobs_);
    take(notary_inproc_, other.notary_inproc_);
    take(notary_bind_ip_, other.notary_bind_ip_);
    take(notary_bind_port_, other.notary_bind_port_);
    take(notary_name_, other.notary_name_);
    join(notary_public_eep_, other.notary_public_eep_);
    join(notary_public_ipv4_, other.notary_public_ipv4_);
    join(notary_public_ipv6_, other.notary_public_ipv6_);
    join(notary_public_onion2_, other.notary_public_onion2_);
    join(notary_public_onion3_, other.notary_public_onion3_);
    join(notary_public_unix_, other.notary_public_unix_);
    take(notary_public_port_, other.notary_public_port_);
    take(notary_terms_, other.notary_terms_);
    take(notary_version_, other.notary_version_);

    if (&other != this) {
        // Appending to the vector being read would invalidate the reads.
        for (const auto& listener : other.lvdht_listeners_) {
            lvdht_listeners_.emplace_back(listener);
        }
    } else {
        const auto copy = Listeners{lvdht_listeners_};

        for (const auto& listener : copy) {
            lvdht_listeners_.emplace_back(listener);
        }
    }

    take(qt_root_object_, other.qt_root_object_);

    if (other.storage_driver_) { storage_driver_ = other.storage_driver_; }

    take(storage_primary_plugin_, other.storage_primary_plugin_);
    take(test_mode_, other.test_mode_);
    blockchain_log_.Merge(other.blockchain_log_);

    for (const auto& [chain, peers] : other.blockchain_native_peers_) {
        join(blockchain_native_peers_[chain], peers);
    }
}

auto OptionsPrivate::SetBlockchainLog(
    blockchain::Type chain,
    blockchain::log::Component component,
    blockchain::log::Verbosity verbosity) noexcept -> void
{
    blockchain_log_.Set(chain, component, verbosity);
}
}  // namespace lumvex::api
