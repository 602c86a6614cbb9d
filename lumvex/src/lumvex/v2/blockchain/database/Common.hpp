#pragma once

// The block-chain database that every chain of the process shares: block
// headers, compact filters and their headers, raw blocks, the wallet's
// transactions with the element hashes and contacts they are indexed under,
// peer addresses, sync servers, the enabled chains and the installation's
// SipHash key. Each operation forwards to the store that keeps its records
// and returns that store's answer unchanged.
//
// Layout below the data folder:
//   blockchain/             the storage folder
//   blockchain/version.3    empty marker: the folder is in the current layout
//   blockchain/common/      the common LMDB environment
//   blockchain/common/blocks/  the bulk files ("blk", "net")
//   blockchain/N/           one chain's environment, N its number
//
// Threads: every operation may be called from any thread at once; the
// stores and LMDB keep the data consistent.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory_resource>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/network/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Options;
class Session;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Paths;
}  // namespace lumvex::api::internal

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::base
{
class Data;
class Identifier;
}  // namespace lumvex::base

namespace lumvex::base::internal
{
class Contact;
}  // namespace lumvex::base::internal

namespace lumvex::blockchain
{
class Transaction;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::block
{
class Hash;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::filter
{
class GCS;
}  // namespace lumvex::blockchain::filter

namespace lumvex::blockchain::filter::gcs
{
class Hash;
class Header;
}  // namespace lumvex::blockchain::filter::gcs

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::network::blockchain
{
class Address;
enum class Transport : std::uint8_t;
}  // namespace lumvex::network::blockchain

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::protobuf
{
class BlockchainBlockHeader;
class BlockchainTransaction;
}  // namespace lumvex::protobuf

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::database::common
{
// One per-chain sync table per defined chain: (65536 + the chain's number,
// the chain's name), in no particular order; the sum is taken modulo 2^32,
// so UnitTest's number is negative. Built once.
using SyncTableList = std::vector<std::pair<int, std::string>>;

auto SyncTables() noexcept -> const SyncTableList&;
}  // namespace lumvex::blockchain::database::common

namespace lumvex::blockchain::database
{
class CommonPrivate;

// A block, its filter header and its filter hash.
using CFHeaderParams =
    std::tuple<block::Hash, filter::gcs::Header, filter::gcs::Hash>;
// A block and its compact filter.
using CFilterParams = std::pair<block::Hash, filter::GCS>;

class Common
{
public:
    using Address = network::blockchain::Address;
    using BlockHash = block::Hash;
    using Chain = blockchain::Type;
    using ElementHash = std::uint64_t;
    using FilterType = filter::gcs::Type;
    using Protocol = network::blockchain::Protocol;
    using Service = network::blockchain::txo::Service;
    using Transport = network::blockchain::Transport;
    using Txid = transaction::Hash;
    template <typename T>
    using Vector = std::pmr::vector<T>;

    // A database that stores nothing and finds nothing, for a process
    // without block-chain support; built once.
    static auto Null() noexcept -> const Common&;

    virtual auto AddOrUpdate(Address address) const noexcept -> bool;
    virtual auto AddOrUpdate(std::span<const Address> addresses) const noexcept
        -> bool;
    virtual auto AddSyncServer(std::string_view endpoint) const noexcept
        -> bool;
    // The folder of that name below the storage folder, created when
    // missing; a folder that cannot be made ends the process.
    virtual auto AllocateStorageFolder(const std::string& name) const noexcept
        -> std::filesystem::path;
    virtual auto AssociateTransaction(
        const Txid& txid,
        const std::pmr::set<ElementHash>& elements) const noexcept -> bool;
    virtual auto BlockHeaderExists(const BlockHash& hash) const noexcept
        -> bool;
    virtual auto BlockExists(const BlockHash& block) const noexcept -> bool;
    virtual auto BlockForget(const BlockHash& block) const noexcept -> bool;
    // One view per hash, empty for a block not stored.
    virtual auto BlockLoad(
        Chain chain,
        std::span<const BlockHash> hashes,
        util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>;
    // One view per block where its bytes now lie; every view empty when
    // storing failed. hashes and blocks have the same length.
    virtual auto BlockStore(
        const util::Logger& log,
        std::span<const BlockHash> hashes,
        std::span<const std::string_view> blocks,
        util::alloc::Strategy alloc) noexcept -> Vector<ReadView>;
    // The hashes without a network-format filter, in input order.
    virtual auto CheckNetworkCfilters(
        FilterType type,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<BlockHash>;
    // The hashes without a network-format header, in input order.
    virtual auto CheckNetworkHeaders(
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<BlockHash>;
    virtual auto Confirm(Chain chain, const base::Identifier& address)
        const noexcept -> void;
    virtual auto DeleteSyncServer(std::string_view endpoint) const noexcept
        -> bool;
    virtual auto Disable(Chain chain) const noexcept -> bool;
    virtual auto Enable(Chain chain) const noexcept -> bool;
    virtual auto Fail(Chain chain, const base::Identifier& address)
        const noexcept -> void;
    virtual auto Find(
        Chain chain,
        Protocol protocol,
        const std::set<Transport>& transports,
        const std::set<Service>& services,
        const std::set<base::Identifier>& exclude) const noexcept -> Address;
    virtual auto GetSyncServers(util::alloc::Default alloc) const noexcept
        -> Vector<std::pmr::string>;
    virtual auto Good(
        Chain chain,
        util::alloc::Default alloc,
        util::alloc::Default monotonic) const noexcept -> Vector<Address>;
    // The 16 bytes of the installation's SipHash key.
    virtual auto HashKey() const noexcept -> ReadView;
    virtual auto HaveFilter(FilterType type, ReadView blockHash) const noexcept
        -> bool;
    // One answer per hash.
    virtual auto HaveFilters(
        FilterType type,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<bool>;
    virtual auto HaveFilterHeader(FilterType type, ReadView blockHash)
        const noexcept -> bool;
    // One answer per hash.
    virtual auto HaveFilterHeaders(
        FilterType type,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<bool>;
    virtual auto Import(std::vector<Address> peers) const noexcept -> bool;
    virtual auto InitPeer(
        const api::Session& api,
        util::alloc::Default alloc) noexcept -> void;
    virtual auto LoadBlockHeader(const BlockHash& hash) const noexcept(false)
        -> protobuf::BlockchainBlockHeader;
    // Ascending by chain number.
    virtual auto LoadEnabledChains() const noexcept -> std::vector<Chain>;
    virtual auto LoadFilter(
        FilterType type,
        ReadView blockHash,
        util::alloc::Strategy alloc) const noexcept -> filter::GCS;
    virtual auto LoadFilters(
        FilterType type,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<filter::GCS>;
    virtual auto LoadFilterHash(
        FilterType type,
        ReadView blockHash,
        Writer&& out) const noexcept -> bool;
    virtual auto LoadFilterHeader(
        FilterType type,
        ReadView blockHash,
        Writer&& out) const noexcept -> bool;
    // One view per hash, empty where there is no network-format filter.
    virtual auto LoadNetworkCfilters(
        FilterType type,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>;
    // One view per hash, empty where there is no network-format header.
    virtual auto LoadNetworkHeaders(
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>;
    virtual auto LoadTransaction(const Txid& txid, util::alloc::Strategy alloc)
        const noexcept -> blockchain::Transaction;
    virtual auto LoadTransaction(
        const Txid& txid,
        protobuf::BlockchainTransaction& out,
        util::alloc::Strategy alloc) const noexcept -> blockchain::Transaction;
    virtual auto LookupContact(
        const base::Data& pubkeyHash,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::set<base::Identifier>;
    virtual auto LookupTransactions(ElementHash pattern) const noexcept
        -> std::vector<Txid>;
    virtual auto Release(Chain chain, const base::Identifier& address)
        const noexcept -> void;
    virtual auto StoreBlockHeaders(
        const util::Logger& log,
        std::span<const BlockHash> hashes,
        std::span<const std::string_view> records,
        std::span<const std::string_view> network,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto StoreFilterHeaders(
        const util::Logger& log,
        FilterType type,
        std::span<const CFHeaderParams> headers,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto StoreFilters(
        const util::Logger& log,
        Chain chain,
        FilterType type,
        std::span<const CFilterParams> filters,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto StoreFilters(
        const util::Logger& log,
        Chain chain,
        FilterType type,
        std::span<const CFHeaderParams> headers,
        std::span<const CFilterParams> filters,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto StoreNetwork(
        const util::Logger& log,
        Chain chain,
        FilterType type,
        const BlockHash& block,
        const filter::GCS& filter,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto StoreTransaction(
        const util::Logger& log,
        const blockchain::Transaction& tx,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto StoreTransaction(
        const util::Logger& log,
        const blockchain::Transaction& tx,
        protobuf::BlockchainTransaction& out,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto UpdateContact(const base::internal::Contact& contact)
        const noexcept -> std::vector<Txid>;
    virtual auto UpdateMergedContact(
        const base::internal::Contact& parent,
        const base::internal::Contact& child) const noexcept
        -> std::vector<Txid>;

    // Opens (and on the first start creates) the storage folder below
    // dataFolder, the common environment, its bulk files and its stores.
    // Throws std::runtime_error when a folder cannot be named or made; an
    // environment that cannot be opened ends the process. options give
    // the block-chain profile (the server profile keeps network-format
    // headers and filters); zmq carries the sync-server announcements.
    Common(
        const api::Session& api,
        const api::session::crypto::Blockchain& blockchain,
        const api::internal::Paths& paths,
        const std::filesystem::path& dataFolder,
        const api::Options& options,
        const network::zeromq::Context& zmq) noexcept(false);
    Common(const Common&) = delete;
    Common(Common&&) = delete;
    auto operator=(const Common&) -> Common& = delete;
    auto operator=(Common&&) -> Common& = delete;

    virtual ~Common();

protected:
    // No implementation: only the base of the null database, which
    // answers every operation itself.
    Common() noexcept;

private:
    CommonPrivate* imp_;
};
}  // namespace lumvex::blockchain::database
