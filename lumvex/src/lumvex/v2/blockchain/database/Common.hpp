#pragma once

// The block-chain database shared by every chain of a session: peers, sync
// servers, block headers, blocks, compact filters and their headers, and
// the wallet's transactions with the element hashes and contacts they are
// indexed under. Only the interface is here; implementations and the null
// database live with the node.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base
{
class ByteArray;
class Identifier;
}  // namespace lumvex::base

namespace lumvex::blockchain
{
class Transaction;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::block
{
class Hash;
class Header;
class Position;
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
}  // namespace lumvex::network::blockchain

namespace lumvex::protobuf
{
class BlockchainTransaction;
}  // namespace lumvex::protobuf

namespace lumvex::base
{
class Contact;
}  // namespace lumvex::base

namespace lumvex
{
using base::Contact;
}  // namespace lumvex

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
class Common
{
public:
    using Address = network::blockchain::Address;
    using BlockHash = block::Hash;
    using Chain = blockchain::Type;
    using ElementHash = std::uint64_t;
    using FilterType = filter::gcs::Type;
    using Txid = transaction::Hash;
    using Txids = std::pmr::vector<Txid>;
    // A filter header and its filter hash, stored under a block hash.
    using FilterHeaders = std::span<const std::pair<
        const BlockHash*,
        std::pair<filter::gcs::Header, filter::gcs::Hash>>>;
    using Filters = std::span<const std::pair<const BlockHash*, filter::GCS>>;

    // A database that stores nothing and finds nothing, for callers that
    // have no chain database; built once.
    static auto Null() noexcept -> const Common&;

    virtual auto AddOrUpdate(Address address) const noexcept -> bool = 0;
    virtual auto AddOrUpdate(std::span<Address> addresses) const noexcept
        -> bool = 0;
    virtual auto AddSyncServer(std::string_view endpoint) const noexcept
        -> bool = 0;
    virtual auto AllocateStorageFolder(std::string_view dir) const noexcept
        -> std::string = 0;
    virtual auto AssociateTransaction(
        const Txid& txid,
        const std::pmr::set<ElementHash>& elements) const noexcept -> bool = 0;
    virtual auto BlockHeaderExists(const BlockHash& hash) const noexcept
        -> bool = 0;
    virtual auto BlockExists(const BlockHash& block) const noexcept -> bool = 0;
    virtual auto BlockForget(const BlockHash& block) const noexcept -> bool = 0;
    virtual auto BlockLoad(
        Chain chain,
        std::span<const BlockHash> hashes,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<base::ByteArray> = 0;
    virtual auto BlockStore(const BlockHash& id, std::string_view bytes)
        const noexcept -> bool = 0;
    virtual auto CheckNetworkCfilters(Chain chain, FilterType type)
        const noexcept -> bool = 0;
    virtual auto CheckNetworkHeaders(Chain chain) const noexcept -> bool = 0;
    virtual auto Confirm(Chain chain, std::string_view address) const noexcept
        -> void = 0;
    virtual auto DeleteSyncServer(std::string_view endpoint) const noexcept
        -> bool = 0;
    virtual auto Disable(Chain type) const noexcept -> bool = 0;
    virtual auto Enable(Chain type, std::string_view seednode) const noexcept
        -> bool = 0;
    virtual auto Fail(Chain chain, std::string_view address) const noexcept
        -> void = 0;
    virtual auto Find(
        Chain chain,
        std::uint8_t protocol,
        const std::set<std::uint8_t>& onNetworks,
        const std::set<std::uint8_t>& withServices,
        const std::set<std::string>& exclude) const noexcept -> Address = 0;
    virtual auto GetSyncServers(util::alloc::Default alloc) const noexcept
        -> std::pmr::vector<std::pmr::string> = 0;
    virtual auto Good(Chain chain, std::string_view address) const noexcept
        -> void = 0;
    virtual auto HashKey() const noexcept -> std::string_view = 0;
    virtual auto HaveFilter(FilterType type, const BlockHash& block)
        const noexcept -> bool = 0;
    virtual auto HaveFilters(
        FilterType type,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<bool> = 0;
    virtual auto HaveFilterHeader(FilterType type, const BlockHash& block)
        const noexcept -> bool = 0;
    virtual auto HaveFilterHeaders(
        FilterType type,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<bool> = 0;
    virtual auto Import(std::vector<Address> peers) const noexcept -> bool = 0;
    virtual auto InitPeer(Chain chain, std::string_view address) const noexcept
        -> void = 0;
    virtual auto LoadBlockHeader(const BlockHash& hash) const noexcept(false)
        -> std::string = 0;
    virtual auto LoadEnabledChains() const noexcept
        -> std::vector<std::pair<Chain, std::string>> = 0;
    virtual auto LoadFilter(
        FilterType type,
        std::string_view block,
        util::alloc::Strategy alloc) const noexcept -> filter::GCS = 0;
    virtual auto LoadFilters(
        FilterType type,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<filter::GCS> = 0;
    virtual auto LoadFilterHash(FilterType type, std::string_view block)
        const noexcept -> filter::gcs::Hash = 0;
    virtual auto LoadFilterHeader(FilterType type, std::string_view block)
        const noexcept -> filter::gcs::Header = 0;
    virtual auto LoadNetworkCfilters(Chain chain, FilterType type)
        const noexcept -> std::optional<block::Position> = 0;
    virtual auto LoadNetworkHeaders(Chain chain) const noexcept
        -> std::optional<block::Position> = 0;
    virtual auto LoadTransaction(const Txid& txid, util::alloc::Strategy alloc)
        const noexcept -> blockchain::Transaction = 0;
    virtual auto LoadTransaction(
        const Txid& txid,
        protobuf::BlockchainTransaction& out,
        util::alloc::Strategy alloc) const noexcept
        -> blockchain::Transaction = 0;
    virtual auto LookupContact(
        std::string_view pubkeyHash,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::set<base::Identifier> = 0;
    virtual auto LookupTransactions(ElementHash pattern) const noexcept
        -> std::vector<Txid> = 0;
    virtual auto Release() noexcept -> void = 0;
    virtual auto StoreBlockHeaders(
        std::span<const block::Header> headers) const noexcept -> bool = 0;
    virtual auto StoreFilterHeaders(FilterType type, FilterHeaders headers)
        const noexcept -> bool = 0;
    virtual auto StoreFilters(FilterType type, Filters filters) const noexcept
        -> bool = 0;
    virtual auto StoreFilters(
        FilterType type,
        FilterHeaders headers,
        Filters filters) const noexcept -> bool = 0;
    virtual auto StoreNetwork(Chain chain, const block::Position& tip)
        const noexcept -> bool = 0;
    virtual auto StoreTransaction(
        const util::Logger& log,
        const blockchain::Transaction& tx,
        util::alloc::Strategy alloc) const noexcept -> bool = 0;
    virtual auto StoreTransaction(
        const util::Logger& log,
        const blockchain::Transaction& tx,
        protobuf::BlockchainTransaction& out,
        util::alloc::Strategy alloc) const noexcept -> bool = 0;
    virtual auto UpdateContact(const Contact& contact) const noexcept
        -> std::vector<Txid> = 0;
    virtual auto UpdateMergedContact(
        const Contact& parent,
        const Contact& child) const noexcept -> std::vector<Txid> = 0;

    Common(const Common&) = delete;
    Common(Common&&) = delete;
    auto operator=(const Common&) -> Common& = delete;
    auto operator=(Common&&) -> Common& = delete;

    virtual ~Common() = default;

protected:
    Common() = default;
};
}  // namespace lumvex::blockchain::database
