// The makers of verification items, parties, sections and sets.

#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"

#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/DataPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/ItemPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/PartyPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/SectionPrivate.hpp"

namespace lumvex::factory
{
namespace
{
namespace verification = base::web_of_trust::verification;

template <typename Handle, typename Interface, typename Imp, typename... Args>
auto make(util::alloc::Default alloc, Args&&... args) noexcept(false) -> Handle
{
    return Handle{
        util::pmr::unique_ptr<Interface>{
            util::pmr::construct<Imp>(alloc, std::forward<Args>(args)...)},
        alloc};
}
}  // namespace

auto verification_data(
    const api::Session& api,
    const base::identifier::Nym& nym,
    wot::VersionNumber version,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Data
{
    return make<
        verification::Data, verification::internal::Data,
        verification::DataPrivate>(
        alloc.result, api, nym, version, alloc, alloc.result);
}

auto verification_data(
    const api::Session& api,
    const base::identifier::Nym& nym,
    const protobuf::VerificationSet& record,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Data
{
    return make<
        verification::Data, verification::internal::Data,
        verification::DataPrivate>(
        alloc.result, api, nym, record, alloc, alloc.result);
}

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
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Item
{
    return make<
        verification::Item, verification::internal::Item,
        verification::ItemPrivate>(
        alloc.result, api, claim, signer, reason, value, start, end, version,
        superscedes, alloc, alloc.result);
}

auto verification_item(
    const api::Session& api,
    const base::identifier::Nym& verifier,
    const wot::claim::Item& claim,
    const base::PaymentCode& code,
    const PasswordPrompt& reason,
    wot::VersionNumber version,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Item
{
    return make<
        verification::Item, verification::internal::Item,
        verification::ItemPrivate>(
        alloc.result, api, verifier, claim.ID(), code, reason,
        wot::verification::Type::Affirm, claim.Start(), claim.End(), version,
        alloc, alloc.result);
}

auto verification_item(
    const api::Session& api,
    const base::identifier::Nym& verifier,
    const protobuf::VerificationItem& record,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Item
{
    return make<
        verification::Item, verification::internal::Item,
        verification::ItemPrivate>(
        alloc.result, api, verifier, record, alloc, alloc.result);
}

auto verification_party(
    const base::identifier::Nym& nym,
    const base::identifier::Nym* verifier,
    wot::VersionNumber version,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Party
{
    return make<
        verification::Party, verification::internal::Party,
        verification::PartyPrivate>(
        alloc.result, nym, verifier, version, alloc.result);
}

auto verification_party(
    const api::Session& api,
    wot::verification::internal::Data& data,
    wot::verification::internal::Section& section,
    const base::identifier::Nym* verifier,
    const protobuf::VerificationIdentity& record,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Party
{
    return make<
        verification::Party, verification::internal::Party,
        verification::PartyPrivate>(
        alloc.result, api, data, section, verifier, record, alloc,
        alloc.result);
}

auto verification_section(
    wot::verification::internal::Data& parent,
    wot::VersionNumber version,
    wot::verification::SectionType type,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Section
{
    return make<
        verification::Section, verification::internal::Section,
        verification::SectionPrivate>(
        alloc.result, parent, version, type, alloc.result);
}

auto verification_section(
    const api::Session& api,
    wot::verification::internal::Data& parent,
    wot::verification::SectionType type,
    const protobuf::VerificationGroup& record,
    util::alloc::Strategy& alloc) noexcept(false) -> wot::verification::Section
{
    return make<
        verification::Section, verification::internal::Section,
        verification::SectionPrivate>(
        alloc.result, api, parent, type, record, alloc.result);
}
}  // namespace lumvex::factory
