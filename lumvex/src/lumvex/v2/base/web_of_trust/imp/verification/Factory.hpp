#pragma once

// The makers of verifications and of the verification set's parts. The set,
// section, party and item makers let their exceptions through (a section or
// party that fails to build is released); the verification makers catch
// every standard exception, log it and give a blank verification.

#include <span>

#include "lumvex/base/web_of_trust/Verification.hpp"
#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/base/web_of_trust/verification/Party.hpp"
#include "lumvex/base/web_of_trust/verification/Section.hpp"
#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::base::identifier
{
class Nym;
}  // namespace lumvex::base::identifier

namespace lumvex::base::web_of_trust::claim
{
class Item;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::base::web_of_trust::internal
{
class Verification;
}  // namespace lumvex::base::web_of_trust::internal

namespace lumvex::base::web_of_trust::verification::internal
{
class Data;
class Section;
}  // namespace lumvex::base::web_of_trust::verification::internal

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
class Verification;
class VerificationGroup;
class VerificationIdentity;
class VerificationItem;
class VerificationSet;
}  // namespace lumvex::protobuf

namespace lumvex::factory
{
namespace wot = base::web_of_trust;

// The verification makers take the verifier's nym itself: a blank or
// invalid nym gives "failed to load verifier nym" and the blank
// verification, as a verifier the session's wallet does not know would.

// Issues a verification by verifier and signs it. Blank on failure.
auto Verification(
    const api::Session& api,
    const identity::Nym& verifier,
    const PasswordPrompt& reason,
    const wot::ClaimID& claim,
    wot::verification::Type value,
    wot::Time start,
    wot::Time end,
    std::span<const wot::VerificationID> superscedes,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<wot::internal::Verification>;
// Rebuilds and checks a verification from its record, whose verifier must
// be verifier. Blank on failure.
auto Verification(
    const api::Session& api,
    const identity::Nym& verifier,
    const protobuf::Verification& record,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<wot::internal::Verification>;
// Rebuilds and checks a verification from its verifier and a stored item.
// Blank on failure.
auto Verification(
    const api::Session& api,
    const identity::Nym& verifier,
    const protobuf::VerificationItem& item,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<wot::internal::Verification>;

// An empty set of nym at that VerificationSet version; a version the record
// tables do not define throws std::invalid_argument.
auto verification_data(
    const api::Session& api,
    const base::identifier::Nym& nym,
    wot::VersionNumber version,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Data;
// The set of nym a record holds, every item id checked as it is read.
auto verification_data(
    const api::Session& api,
    const base::identifier::Nym& nym,
    const protobuf::VerificationSet& record,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Data;

// A new item signed by signer, whose id is the verifier.
auto verification_item(
    const api::Session& api,
    const wot::ClaimID& claim,
    const identity::Nym& signer,
    const PasswordPrompt& reason,
    wot::verification::Type value,
    wot::Time start,
    wot::Time end,
    wot::VersionNumber version,
    std::span<const wot::VerificationID> superscedes,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Item;
// A new Affirm item of claim's id and period, signed with the payment code's
// key on behalf of verifier.
auto verification_item(
    const api::Session& api,
    const base::identifier::Nym& verifier,
    const wot::claim::Item& claim,
    const base::PaymentCode& code,
    const PasswordPrompt& reason,
    wot::VersionNumber version,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Item;
// The item a record holds, made by verifier. A negative or unreadable time
// throws std::invalid_argument; a stored id other than the calculated one
// throws std::runtime_error. The signature is not checked.
auto verification_item(
    const api::Session& api,
    const base::identifier::Nym& verifier,
    const protobuf::VerificationItem& record,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Item;

// An empty party of nym; its verifier is *verifier, or nym when null.
auto verification_party(
    const base::identifier::Nym& nym,
    const base::identifier::Nym* verifier,
    wot::VersionNumber version,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Party;
// The party a record holds; each item registers itself in section and data
// as it is read.
auto verification_party(
    const api::Session& api,
    wot::verification::internal::Data& data,
    wot::verification::internal::Section& section,
    const base::identifier::Nym* verifier,
    const protobuf::VerificationIdentity& record,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Party;

// An empty section of that type for parent's nym.
auto verification_section(
    wot::verification::internal::Data& parent,
    wot::VersionNumber version,
    wot::verification::SectionType type,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Section;
// The section a group holds; every item registers itself in parent.
auto verification_section(
    const api::Session& api,
    wot::verification::internal::Data& parent,
    wot::verification::SectionType type,
    const protobuf::VerificationGroup& record,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Section;
}  // namespace lumvex::factory
