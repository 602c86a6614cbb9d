#pragma once

#include <atomic>
#include <span>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Factory;
}  // namespace lumvex::api

namespace lumvex::base::web_of_trust::internal
{
class Claim;
}  // namespace lumvex::base::web_of_trust::internal

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::api::internal
{
// The makers behind the object factory's claim forms. The web-of-trust
// library, which sits above the object factory, installs them when it loads
// (every program linking it keeps that file); until then the claim forms
// log an error and give a blank claim. Each maker answers a new
// implementation on the strategy's result allocator, never null.
struct ClaimMakers
{
    using Claimant = base::web_of_trust::Claimant;
    using Section = base::web_of_trust::claim::SectionType;
    using Type = base::web_of_trust::claim::Type;
    using Attribute = base::web_of_trust::claim::Attribute;
    using Time = base::web_of_trust::Time;
    using Version = base::web_of_trust::VersionNumber;
    using Imp = base::web_of_trust::internal::Claim;

    auto(*parts_)(
        const api::Factory& factory,
        const Claimant& claimant,
        Section section,
        Type type,
        ReadView value,
        ReadView subtype,
        std::span<const Attribute> attributes,
        Time start,
        Time end,
        Version version,
        util::alloc::Strategy alloc) noexcept -> Imp*;
    auto(*nym_)(
        const api::Factory& factory,
        const identity::Nym& nym,
        Section section,
        Type type,
        ReadView value,
        ReadView subtype,
        std::span<const Attribute> attributes,
        Time start,
        Time end,
        Version version,
        util::alloc::Strategy alloc) noexcept -> Imp*;
    auto(*record_)(
        const api::Factory& factory,
        const protobuf::Claim& record,
        util::alloc::Strategy alloc) noexcept -> Imp*;
    auto(*item_)(
        const api::Factory& factory,
        const Claimant& claimant,
        Section section,
        const protobuf::ContactItem& item,
        util::alloc::Strategy alloc) noexcept -> Imp*;
};

extern std::atomic<const ClaimMakers*> claim_makers_;
}  // namespace lumvex::api::internal
