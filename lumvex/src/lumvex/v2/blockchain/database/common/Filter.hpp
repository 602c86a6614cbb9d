#pragma once

// Compact filters, their headers and, on a server node, their network
// form, for the three filter types, keyed by block hash; all chains share
// the tables. Filters are GCS records in the "blk" bulk files, headers are
// BlockchainFilterHeader records in LMDB, network-format filters are the
// finished payloads of cfilter messages in the "net" bulk files. Records
// are only added or overwritten. Any thread may call.

#include <memory_resource>
#include <span>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::util::storage::lmdb
{
class Database;
class Transaction;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database::common
{
class Bulk;

class Filter
{
public:
    using Type = filter::gcs::Type;
    template <typename T>
    using Vector = std::pmr::vector<T>;

    auto CheckNetwork(
        Type type,
        std::span<const block::Hash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<block::Hash>;
    auto HaveCfheader(Type type, ReadView block) const noexcept -> bool;
    auto HaveCfheaders(
        Type type,
        std::span<const block::Hash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<bool>;
    auto HaveCfilter(Type type, ReadView block) const noexcept -> bool;
    auto HaveCfilters(
        Type type,
        std::span<const block::Hash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<bool>;
    auto LoadCfheader(Type type, ReadView block, Writer&& out) const noexcept
        -> bool;
    auto LoadCfilter(Type type, ReadView block, util::alloc::Strategy alloc)
        const noexcept -> filter::GCS;
    auto LoadCfilterHash(Type type, ReadView block, Writer&& out) const noexcept
        -> bool;
    auto LoadCfilters(
        Type type,
        std::span<const block::Hash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<filter::GCS>;
    auto LoadNetwork(
        Type type,
        std::span<const block::Hash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>;
    auto Store(
        const util::Logger& log,
        blockchain::Type chain,
        Type type,
        const block::Hash& block,
        const filter::GCS& filter,
        util::alloc::Strategy alloc) const noexcept -> bool;
    auto StoreCfheaders(
        Type type,
        std::span<const CFHeaderParams> headers,
        util::alloc::Strategy alloc) const noexcept -> bool;
    auto StoreCfilters(
        const util::Logger& log,
        blockchain::Type chain,
        Type type,
        std::span<const CFilterParams> filters,
        util::alloc::Strategy alloc) const noexcept -> bool;
    auto StoreCfilters(
        const util::Logger& log,
        blockchain::Type chain,
        Type type,
        std::span<const CFHeaderParams> headers,
        std::span<const CFilterParams> filters,
        util::alloc::Strategy alloc) const noexcept -> bool;

    // server: keep network-format filters of each chain's default type.
    Filter(
        const api::Session& api,
        const util::storage::lmdb::Database& db,
        const Bulk& blk,
        const Bulk& net,
        bool server) noexcept;
    Filter(const Filter&) = delete;
    Filter(Filter&&) = delete;
    auto operator=(const Filter&) -> Filter& = delete;
    auto operator=(Filter&&) -> Filter& = delete;
    ~Filter();

private:
    const api::Session& api_;
    const util::storage::lmdb::Database& lmdb_;
    const Bulk& blk_;
    const Bulk& net_;
    const bool server_;

    auto save_network(
        const util::Logger& log,
        blockchain::Type chain,
        Type type,
        std::span<const CFilterParams> filters,
        util::storage::lmdb::Transaction* parent,
        util::alloc::Strategy alloc) const noexcept(false) -> void;
    auto store_cfheaders(
        Type type,
        std::span<const CFHeaderParams> headers,
        util::storage::lmdb::Transaction& tx) const noexcept -> bool;
};
}  // namespace lumvex::blockchain::database::common
