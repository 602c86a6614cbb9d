#include "lumvex/v2/base/web_of_trust/imp/claim/ItemPrivate.hpp"

#include <exception>
#include <utility>

#include "lumvex/Instance.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

namespace lumvex::base::web_of_trust::claim
{
ItemPrivate::ItemPrivate(
    web_of_trust::Claim claim,
    allocator_type alloc) noexcept(false)
    : internal::Item(alloc)
    , claim_(std::move(claim), alloc)
{
}

auto ItemPrivate::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::Item>
{
    return util::pmr::unique_ptr<internal::Item>{
        util::pmr::construct<ItemPrivate>(
            alloc, web_of_trust::Claim{claim_, alloc}, alloc)};
}

auto ItemPrivate::CreateModified(
    std::optional<ReadView> value,
    std::optional<ReadView> subtype,
    std::optional<Time> start,
    std::optional<Time> end,
    allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::Item>
{
    return util::pmr::unique_ptr<internal::Item>{
        util::pmr::construct<ItemPrivate>(
            alloc, claim_.CreateModified(value, subtype, start, end, alloc),
            alloc)};
}

auto ItemPrivate::Priority() const noexcept -> std::uint64_t
{
    if (claim_.Value().empty()) { return 0; }

    if (claim_.HasAttribute(Attribute::Primary)) { return 0x80008001; }

    if (claim_.HasAttribute(Attribute::Active)) { return 0x8001; }

    return 1;
}

auto ItemPrivate::Serialize(Writer&& out, bool withID) const noexcept -> bool
{
    try {
        auto record = protobuf::ContactItem{};

        if (false == Serialize(record, withID)) { return false; }

        return protobuf::write(record, std::move(out));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto ItemPrivate::Serialize(protobuf::ContactItem& out, bool withID) const
    noexcept(false) -> bool
{
    out.set_version(claim_.Version());

    if (withID) {
        if (false == claim_.ID().Internal().Serialize(*out.mutable_id())) {
            return false;
        }
    }

    out.set_type(static_cast<protobuf::ContactItemType>(claim_.Type()));
    const auto value = claim_.Value();
    out.set_value(value.data(), value.size());
    out.set_start(util::seconds_since_epoch(claim_.Start()).value_or(0));
    out.set_end(util::seconds_since_epoch(claim_.Stop()).value_or(0));

    // The subtype is part of what the claim's id is derived from, and an
    // address claim keeps its address style there: without it a reloaded
    // claim gets another id and the address can no longer be read. Records
    // before version 3 have no subtype field, so those stay without it.
    if (const auto subtype = claim_.Subtype();
        (false == subtype.empty()) && (claim_.Version() >= 3u)) {
        out.set_subtype(subtype.data(), subtype.size());
    }

    claim_.ForEachAttribute(
        [&](auto attribute) { out.add_attribute(translate(attribute)); });

    return true;
}

ItemPrivate::~ItemPrivate() = default;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::factory
{
namespace
{
auto make_item(wot::Claim&& claim, util::alloc::Default alloc) noexcept(false)
    -> wot::claim::Item
{
    return wot::claim::Item{
        util::pmr::unique_ptr<wot::claim::internal::Item>{
            util::pmr::construct<wot::claim::ItemPrivate>(
                alloc, std::move(claim), alloc)},
        alloc};
}
}  // namespace

auto claim_item(
    const api::Factory& factory,
    const protobuf::ContactItem& record,
    const wot::Claimant& claimant,
    wot::claim::SectionType section,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Item
{
    return make_item(
        wot::Claim{Claim(factory, claimant, section, record, alloc)},
        alloc.result);
}

auto claim_item(const wot::Claim& claim, util::alloc::Strategy alloc) noexcept(
    false) -> wot::claim::Item
{
    return make_item(wot::Claim{claim, alloc.result}, alloc.result);
}

auto claim_item(wot::Claim&& claim, util::alloc::Strategy alloc) noexcept(false)
    -> wot::claim::Item
{
    return make_item(std::move(claim), alloc.result);
}
}  // namespace lumvex::factory
