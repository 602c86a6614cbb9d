#pragma once

// The option set of the core library: what a caller decides before the
// library context or a session starts. Every scalar option records whether it
// was set; a getter returns the stored value, or its default when unset, so
// an empty set yields every default. List options start empty. The set is a
// value: a copy is independent, and `+` changes neither operand.
//
// A set has no lock: one thread fills it, after which any number of threads
// may read it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"

class QObject;

namespace lumvex::network
{
// Policy for peers of one IP version.
enum class ConnectionMode : std::int8_t
{
    disabled = -1,
    automatic = 0,
    enabled = 1,
};
}  // namespace lumvex::network

namespace lumvex::util::storage
{
class Driver;
}  // namespace lumvex::util::storage

namespace lumvex::api
{
namespace internal
{
class Options;
}  // namespace internal

class OptionsPrivate;

class Options
{
public:
    using Chains = std::pmr::set<blockchain::Type>;
    // Sorted, without duplicates.
    using Strings = std::pmr::set<std::pmr::string, std::less<>>;

    auto BlockchainBindIpv4() const noexcept -> const Strings&;
    auto BlockchainBindIpv6() const noexcept -> const Strings&;
    // The addresses added for this chain; an empty set when none were.
    auto BlockchainNativePeers(blockchain::Type chain) const noexcept
        -> const Strings&;
    // Default: desktop.
    auto BlockchainProfile() const noexcept -> blockchain::Profile;
    // The four cache targets are in bytes. Default: MaxJobs() of the
    // process (hardware threads, capped by the process-wide job limit) times
    // 16 MiB, computed at each call.
    auto BlockchainWalletBlockTarget() const noexcept -> std::uint64_t;
    auto BlockchainWalletCfilterTarget() const noexcept -> std::uint64_t;
    // Default: true.
    auto BlockchainWalletEnabled() const noexcept -> bool;
    auto BlockchainWalletHashTarget() const noexcept -> std::uint64_t;
    // The block-header cache target.
    auto BlockchainWalletUTXOTarget() const noexcept -> std::uint64_t;
    auto ConfigDirectory() const noexcept -> std::filesystem::path;
    auto DebugActors() const noexcept -> bool;
    auto DebugAllocations() const noexcept -> bool;
    // Default: 1536.
    auto DefaultMintKeyBytes() const noexcept -> std::uint64_t;
    auto DisabledBlockchains() const noexcept -> const Chains&;
    // The data folder; empty when unset.
    auto Home() const noexcept -> std::filesystem::path;
    auto Internal() const noexcept -> const internal::Options&;
    auto Internal() noexcept -> internal::Options&;
    // Default: automatic.
    auto Ipv4ConnectionMode() const noexcept -> lumvex::network::ConnectionMode;
    auto Ipv6ConnectionMode() const noexcept -> lumvex::network::ConnectionMode;
    // Default: 0.
    auto LogLevel() const noexcept -> int;
    // Log to standard output as well as standard error. Default: true.
    auto LogStdOut() const noexcept -> bool;
    auto LoopbackDHT() const noexcept -> bool;
    // The most threads any thread pool may run; 0 (the default) is no limit.
    auto MaxJobs() const noexcept -> unsigned int;
    auto NotaryBindIP() const noexcept -> std::string_view;
    auto NotaryBindPort() const noexcept -> std::uint16_t;
    auto NotaryInproc() const noexcept -> bool;
    auto NotaryName() const noexcept -> std::string_view;
    auto NotaryPublicEEP() const noexcept -> const Strings&;
    auto NotaryPublicIPv4() const noexcept -> const Strings&;
    auto NotaryPublicIPv6() const noexcept -> const Strings&;
    auto NotaryPublicOnion2() const noexcept -> const Strings&;
    auto NotaryPublicOnion3() const noexcept -> const Strings&;
    auto NotaryPublicPort() const noexcept -> std::uint16_t;
    auto NotaryPublicUnix() const noexcept -> const Strings&;
    auto NotaryTerms() const noexcept -> std::string_view;
    // Default: 3.
    auto NotaryVersion() const noexcept -> std::uint32_t;
    auto ProvideBlockchainSyncServer() const noexcept -> bool;
    auto QtRootObject() const noexcept -> QObject*;
    // Recompute the chain's compact filters from the genesis block.
    auto RecalculateCfilter(blockchain::Type chain) const noexcept -> bool;
    auto RemoteBlockchainSyncServers() const noexcept -> const Strings&;
    // Recompute the chain's compact filters from the last checkpoint.
    auto ResetCfilter(blockchain::Type chain) const noexcept -> bool;
    // Reset the chain's checkpoint to its built-in value.
    auto ResetCheckpoint(blockchain::Type chain) const noexcept -> bool;
    // The driver used by the "custom" storage plugin; may be null.
    auto StorageDriver() const noexcept
        -> std::shared_ptr<const util::storage::Driver>;
    auto StoragePrimaryPlugin() const noexcept -> std::string_view;
    auto TestMode() const noexcept -> bool;

    // Adds the address when it reads as an IPv4 or IPv6 address, stored as
    // given; anything else is logged as an error and not added.
    auto AddBlockchainNativePeer(
        blockchain::Type chain,
        std::string_view address) noexcept -> Options&;
    // Not checked.
    auto AddBlockchainSyncServer(std::string_view endpoint) noexcept
        -> Options&;
    // Sets one option from text under its command-line name. Unknown names
    // and values that do not convert change nothing.
    auto ImportOption(std::string_view key, std::string_view value) noexcept
        -> Options&;
    // Reads the options of the table from a command line ("--name value" or
    // "--name=value"); options the table does not know are ignored. A value
    // that cannot be read fails the whole command line: an error line is
    // logged and nothing of it is stored.
    auto ParseCommandLine(int argc, char** argv) noexcept -> Options&;
    auto SetBlockchainProfile(blockchain::Profile value) noexcept -> Options&;
    auto SetHome(const std::filesystem::path& path) noexcept -> Options&;
    auto SetIpv4ConnectionMode(lumvex::network::ConnectionMode value) noexcept
        -> Options&;
    auto SetIpv6ConnectionMode(lumvex::network::ConnectionMode value) noexcept
        -> Options&;
    auto SetQtRootObject(QObject* root) noexcept -> Options&;

    // A copy of this set merged with rhs: scalars set in rhs win, lists are
    // unions.
    auto operator+(const Options& rhs) const noexcept -> Options;

    Options() noexcept;
    // The storage driver and the Qt root object are shared, not duplicated.
    Options(const Options& rhs) noexcept;
    Options(Options&& rhs) noexcept;
    auto operator=(const Options&) -> Options& = delete;
    auto operator=(Options&&) -> Options& = delete;

    ~Options();

private:
    util::pmr::unique_ptr<OptionsPrivate> imp_;

    // Ends the process when this set was moved from.
    auto imp() const noexcept -> OptionsPrivate*;
};
}  // namespace lumvex::api
