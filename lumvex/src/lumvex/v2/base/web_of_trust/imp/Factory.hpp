#pragma once

// The makers of claims and of the claim tree. Each builds on the strategy's
// result allocator and uses its work allocator for scratch.

#include <span>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/base/web_of_trust/claim/Section.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Factory;
class Session;
}  // namespace lumvex::api

namespace lumvex::base::web_of_trust::claim::internal
{
class Data;
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::factory
{
namespace wot = base::web_of_trust;

// The claim makers never throw and never answer null: a failure (a
// claimant of another identifier kind, a negative time, an allocation) is
// logged at error level and gives a blank claim on the result allocator.
// The factory must outlive the claim.
auto Claim(
    const api::Factory& factory,
    const wot::Claimant& claimant,
    wot::claim::SectionType section,
    wot::claim::Type type,
    ReadView value,
    ReadView subtype,
    std::span<const wot::claim::Attribute> attributes,
    wot::Time start,
    wot::Time end,
    wot::VersionNumber version,
    util::alloc::Strategy alloc) noexcept -> wot::internal::Claim*;
// The id is computed over the record exactly as received; its attributes
// are not read.
auto Claim(
    const api::Factory& factory,
    const protobuf::Claim& record,
    util::alloc::Strategy alloc) noexcept -> wot::internal::Claim*;
// The item's own id is not read: the id is computed from the content.
auto Claim(
    const api::Factory& factory,
    const wot::Claimant& claimant,
    wot::claim::SectionType section,
    const protobuf::ContactItem& item,
    util::alloc::Strategy alloc) noexcept -> wot::internal::Claim*;

auto claim_item(
    const api::Factory& factory,
    const protobuf::ContactItem& record,
    const wot::Claimant& claimant,
    wot::claim::SectionType section,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Item;
auto claim_item(const wot::Claim& claim, util::alloc::Strategy alloc) noexcept(
    false) -> wot::claim::Item;
auto claim_item(wot::Claim&& claim, util::alloc::Strategy alloc) noexcept(false)
    -> wot::claim::Item;

// An empty category.
auto claim_category(
    const wot::Claimant& claimant,
    wot::claim::SectionType section,
    wot::claim::Type type,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Category;

// An empty section.
auto claim_section(
    const wot::Claimant& claimant,
    wot::claim::SectionType section,
    wot::VersionNumber version,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Section;
// A section built from its record, every item registered with data.
// Throws what building an item or a category throws.
auto claim_section(
    const api::Session& session,
    wot::claim::internal::Data& data,
    const wot::Claimant& claimant,
    const protobuf::ContactSection& record,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Section;

// Empty claim data.
auto claim_data(
    const wot::Claimant& claimant,
    wot::VersionNumber version,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Data;
// Claim data built from its record, which is not validated here. Throws
// what building a section throws.
auto claim_data(
    const api::Session& session,
    const wot::Claimant& claimant,
    const protobuf::ContactData& record,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Data;
}  // namespace lumvex::factory
