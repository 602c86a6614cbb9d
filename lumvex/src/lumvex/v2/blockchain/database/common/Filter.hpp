#pragma once

// Compact filters, their headers and, on a server node, their network
// form, for the three filter types. Not kept yet: every question is
// answered as by the null database, and every store is refused.

#include <memory_resource>
#include <span>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"

namespace lumvex::blockchain::database::common
{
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
};
}  // namespace lumvex::blockchain::database::common
