#include "lumvex/api/Options.hpp"

#include <boost/asio/ip/address.hpp>
#include <boost/system/error_code.hpp>
#include <exception>
#include <string>
#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/options/OptionsPrivate.hpp"
#include "util/MaxJobs.hpp"

namespace lumvex::api
{
namespace
{
// The default of each wallet cache target, per job the process may run.
constexpr auto cache_target_per_job_ = std::uint64_t{16u * 1024u * 1024u};

auto default_cache_target() noexcept -> std::uint64_t
{
    return std::uint64_t{lumvex::MaxJobs()} * cache_target_per_job_;
}

template <typename T>
auto text(const T& value) noexcept -> std::string_view
{
    if (value.has_value()) { return *value; }

    return OptionsPrivate::EmptyText();
}

template <typename T>
auto path(const T& value) noexcept -> std::filesystem::path
{
    if (value.has_value()) { return *value; }

    return {};
}
}  // namespace

Options::Options() noexcept
    : imp_(util::pmr::construct<OptionsPrivate>(
          util::alloc::System(),
          util::alloc::System()))
{
}

Options::Options(const Options& rhs) noexcept
    : imp_(util::pmr::construct<OptionsPrivate>(
          util::alloc::System(),
          *rhs.imp(),
          util::alloc::System()))
{
}

Options::Options(Options&& rhs) noexcept
    : imp_(std::move(rhs.imp_))
{
    util::Expects(nullptr != imp_);
}

auto Options::AddBlockchainNativePeer(
    blockchain::Type chain,
    std::string_view address) noexcept -> Options&
{
    auto error = boost::system::error_code{};
    boost::asio::ip::make_address(std::string{address}, error);

    if (error) {
        util::LogError()(LVX_LOC)(error.message()).Flush();
    } else {
        imp()->blockchain_native_peers_[chain].emplace(address);
    }

    return *this;
}

auto Options::AddBlockchainSyncServer(std::string_view endpoint) noexcept
    -> Options&
{
    imp()->blockchain_sync_servers_.emplace(endpoint);

    return *this;
}

auto Options::BlockchainBindIpv4() const noexcept -> const Strings&
{
    return imp()->blockchain_ipv4_bind_;
}

auto Options::BlockchainBindIpv6() const noexcept -> const Strings&
{
    return imp()->blockchain_ipv6_bind_;
}

auto Options::BlockchainNativePeers(blockchain::Type chain) const noexcept
    -> const Strings&
{
    const auto& map = imp()->blockchain_native_peers_;

    if (const auto i = map.find(chain); map.end() != i) { return i->second; }

    return OptionsPrivate::EmptyStrings();
}

auto Options::BlockchainProfile() const noexcept -> blockchain::Profile
{
    return imp()->blockchain_profile_.value_or(blockchain::Profile::desktop);
}

auto Options::BlockchainWalletBlockTarget() const noexcept -> std::uint64_t
{
    const auto& value = imp()->blockchain_wallet_block_target_;

    return value.has_value() ? *value : default_cache_target();
}

auto Options::BlockchainWalletCfilterTarget() const noexcept -> std::uint64_t
{
    const auto& value = imp()->blockchain_wallet_cfilter_target_;

    return value.has_value() ? *value : default_cache_target();
}

auto Options::BlockchainWalletEnabled() const noexcept -> bool
{
    return imp()->blockchain_wallet_enabled_.value_or(true);
}

auto Options::BlockchainWalletHashTarget() const noexcept -> std::uint64_t
{
    const auto& value = imp()->blockchain_wallet_hash_target_;

    return value.has_value() ? *value : default_cache_target();
}

auto Options::BlockchainWalletUTXOTarget() const noexcept -> std::uint64_t
{
    const auto& value = imp()->blockchain_wallet_utxo_target_;

    return value.has_value() ? *value : default_cache_target();
}

auto Options::ConfigDirectory() const noexcept -> std::filesystem::path
{
    return path(imp()->config_directory_);
}

auto Options::DebugActors() const noexcept -> bool
{
    return imp()->debug_actors_.value_or(false);
}

auto Options::DebugAllocations() const noexcept -> bool
{
    return imp()->debug_allocations_.value_or(false);
}

auto Options::DefaultMintKeyBytes() const noexcept -> std::uint64_t
{
    return imp()->default_mint_key_bytes_.value_or(1536u);
}

auto Options::DisabledBlockchains() const noexcept -> const Chains&
{
    return imp()->blockchain_disabled_chains_;
}

auto Options::Home() const noexcept -> std::filesystem::path
{
    return path(imp()->home_);
}

auto Options::ImportOption(
    std::string_view key,
    std::string_view value) noexcept -> Options&
{
    imp()->ImportValue(key, value);

    return *this;
}

auto Options::imp() const noexcept -> OptionsPrivate*
{
    util::Expects(nullptr != imp_);

    return imp_.get();
}

auto Options::Internal() const noexcept -> const internal::Options&
{
    return *imp();
}

auto Options::Internal() noexcept -> internal::Options&
{
    return *imp();
}

auto Options::Ipv4ConnectionMode() const noexcept -> network::ConnectionMode
{
    return imp()->ipv4_connection_mode_.value_or(
        network::ConnectionMode::automatic);
}

auto Options::Ipv6ConnectionMode() const noexcept -> network::ConnectionMode
{
    return imp()->ipv6_connection_mode_.value_or(
        network::ConnectionMode::automatic);
}

auto Options::LogLevel() const noexcept -> int
{
    return imp()->log_level_.value_or(0);
}

auto Options::LogStdOut() const noexcept -> bool
{
    return imp()->log_stdout_.value_or(true);
}

auto Options::LoopbackDHT() const noexcept -> bool
{
    return imp()->loopback_dht_.value_or(false);
}

auto Options::MaxJobs() const noexcept -> unsigned int
{
    return imp()->max_jobs_.value_or(0u);
}

auto Options::NotaryBindIP() const noexcept -> std::string_view
{
    return text(imp()->notary_bind_ip_);
}

auto Options::NotaryBindPort() const noexcept -> std::uint16_t
{
    return imp()->notary_bind_port_.value_or(0u);
}

auto Options::NotaryInproc() const noexcept -> bool
{
    return imp()->notary_inproc_.value_or(false);
}

auto Options::NotaryName() const noexcept -> std::string_view
{
    return text(imp()->notary_name_);
}

auto Options::NotaryPublicEEP() const noexcept -> const Strings&
{
    return imp()->notary_public_eep_;
}

auto Options::NotaryPublicIPv4() const noexcept -> const Strings&
{
    return imp()->notary_public_ipv4_;
}

auto Options::NotaryPublicIPv6() const noexcept -> const Strings&
{
    return imp()->notary_public_ipv6_;
}

auto Options::NotaryPublicOnion2() const noexcept -> const Strings&
{
    return imp()->notary_public_onion2_;
}

auto Options::NotaryPublicOnion3() const noexcept -> const Strings&
{
    return imp()->notary_public_onion3_;
}

auto Options::NotaryPublicPort() const noexcept -> std::uint16_t
{
    return imp()->notary_public_port_.value_or(0u);
}

auto Options::NotaryPublicUnix() const noexcept -> const Strings&
{
    return imp()->notary_public_unix_;
}

auto Options::NotaryTerms() const noexcept -> std::string_view
{
    return text(imp()->notary_terms_);
}

auto Options::NotaryVersion() const noexcept -> std::uint32_t
{
    return imp()->notary_version_.value_or(3u);
}

auto Options::ParseCommandLine(int argc, char** argv) noexcept -> Options&
{
    try {
        imp()->Parse(argc, argv);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return *this;
}

auto Options::ProvideBlockchainSyncServer() const noexcept -> bool
{
    return imp()->blockchain_sync_server_enabled_.value_or(false);
}

auto Options::QtRootObject() const noexcept -> QObject*
{
    return imp()->qt_root_object_.value_or(nullptr);
}

auto Options::RecalculateCfilter(blockchain::Type chain) const noexcept -> bool
{
    return imp()->blockchain_recalculate_cfilter_.contains(chain);
}

auto Options::RemoteBlockchainSyncServers() const noexcept -> const Strings&
{
    return imp()->blockchain_sync_servers_;
}

auto Options::ResetCfilter(blockchain::Type chain) const noexcept -> bool
{
    return imp()->blockchain_reset_cfilter_.contains(chain);
}

auto Options::ResetCheckpoint(blockchain::Type chain) const noexcept -> bool
{
    return imp()->blockchain_reset_checkpoint_.contains(chain);
}

auto Options::SetBlockchainProfile(blockchain::Profile value) noexcept
    -> Options&
{
    imp()->blockchain_profile_ = value;

    return *this;
}

auto Options::SetHome(const std::filesystem::path& path) noexcept -> Options&
{
    imp()->home_ = path;

    return *this;
}

auto Options::SetIpv4ConnectionMode(network::ConnectionMode value) noexcept
    -> Options&
{
    imp()->ipv4_connection_mode_ = value;

    return *this;
}

auto Options::SetIpv6ConnectionMode(network::ConnectionMode value) noexcept
    -> Options&
{
    imp()->ipv6_connection_mode_ = value;

    return *this;
}

auto Options::SetQtRootObject(QObject* root) noexcept -> Options&
{
    imp()->qt_root_object_ = root;

    return *this;
}

auto Options::StorageDriver() const noexcept
    -> std::shared_ptr<const util::storage::Driver>
{
    return imp()->storage_driver_;
}

auto Options::StoragePrimaryPlugin() const noexcept -> std::string_view
{
    return text(imp()->storage_primary_plugin_);
}

auto Options::TestMode() const noexcept -> bool
{
    return imp()->test_mode_.value_or(false);
}

auto Options::operator+(const Options& rhs) const noexcept -> Options
{
    auto out = Options{*this};
    out.imp()->Merge(*rhs.imp());

    return out;
}

Options::~Options() = default;
}  // namespace lumvex::api
