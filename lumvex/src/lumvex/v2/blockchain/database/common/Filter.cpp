#include "lumvex/v2/blockchain/database/common/Filter.hpp"

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::blockchain::database::common
{
auto Filter::CheckNetwork(
    Type,
    std::span<const block::Hash>,
    util::alloc::Strategy alloc) const noexcept -> Vector<block::Hash>
{
    return Vector<block::Hash>{alloc.result};
}

auto Filter::HaveCfheader(Type, ReadView) const noexcept -> bool
{
    return false;
}

auto Filter::HaveCfheaders(
    Type,
    std::span<const block::Hash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<bool>
{
    return Vector<bool>(blocks.size(), false, alloc.result);
}

auto Filter::HaveCfilter(Type, ReadView) const noexcept -> bool
{
    return false;
}

auto Filter::HaveCfilters(
    Type,
    std::span<const block::Hash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<bool>
{
    return Vector<bool>(blocks.size(), false, alloc.result);
}

auto Filter::LoadCfheader(Type, ReadView, Writer&&) const noexcept -> bool
{
    return false;
}

auto Filter::LoadCfilter(Type, ReadView, util::alloc::Strategy alloc)
    const noexcept -> filter::GCS
{
    return filter::GCS{alloc.result};
}

auto Filter::LoadCfilterHash(Type, ReadView, Writer&&) const noexcept -> bool
{
    return false;
}

auto Filter::LoadCfilters(
    Type,
    std::span<const block::Hash>,
    util::alloc::Strategy alloc) const noexcept -> Vector<filter::GCS>
{
    return Vector<filter::GCS>{alloc.result};
}

auto Filter::LoadNetwork(
    Type,
    std::span<const block::Hash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>
{
    return Vector<ReadView>(blocks.size(), alloc.result);
}

auto Filter::Store(
    const util::Logger&,
    blockchain::Type,
    Type,
    const block::Hash&,
    const filter::GCS&,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Filter::StoreCfheaders(
    Type,
    std::span<const CFHeaderParams>,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Filter::StoreCfilters(
    const util::Logger&,
    blockchain::Type,
    Type,
    std::span<const CFilterParams>,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Filter::StoreCfilters(
    const util::Logger&,
    blockchain::Type,
    Type,
    std::span<const CFHeaderParams>,
    std::span<const CFilterParams>,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::blockchain::database::common
