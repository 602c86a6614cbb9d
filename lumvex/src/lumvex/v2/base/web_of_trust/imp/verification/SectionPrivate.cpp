#include "lumvex/v2/base/web_of_trust/imp/verification/SectionPrivate.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/VerificationGroup.pb.h"
#include "lumvex/protobuf/VerificationIdentity.pb.h"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Party.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::base::web_of_trust::verification
{
SectionPrivate::SectionPrivate(
    internal::Data& parent,
    VersionNumber version,
    SectionType type,
    allocator_type alloc) noexcept(false)
    : internal::Section(alloc)
    , owner_(parent.NymID(), alloc)
    , type_(type)
    , version_(version)
    , index_(alloc)
    , nyms_(alloc)
    , parties_(alloc)
{
}

SectionPrivate::SectionPrivate(
    const api::Session& api,
    internal::Data& parent,
    SectionType type,
    const protobuf::VerificationGroup& group,
    allocator_type alloc) noexcept(false)
    : SectionPrivate(parent, group.version(), type, alloc)
{
    const auto& factory = api.Internal().SessionFactory();
    auto strategy = util::alloc::Strategy{alloc, util::alloc::System()};
    const auto* verifier =
        (SectionType::RemoteClaimant == type_) ? &owner_ : nullptr;

    for (const auto& identity : group.identity()) {
        const auto nym = factory.NymID(identity.nym(), alloc);
        auto party = factory::verification_party(
            api, parent, *this, verifier, identity, strategy);
        const auto i = position(nym);

        // A second identity of the same nym is dropped, and so are the
        // index entries of its items that the first one lacks.
        if ((nyms_.size() != i) && (nyms_[i] == nym)) {
            const auto& kept = parties_[i].All();

            for (const auto& item : party.All()) {
                const auto held =
                    std::any_of(kept.begin(), kept.end(), [&](const auto& k) {
                        return k.ID() == item.ID();
                    });

                if (false == held) { Unregister(parent, item.ID()); }
            }

            continue;
        }

        const auto at = static_cast<long>(i);
        nyms_.emplace(std::next(nyms_.begin(), at), nym);
        parties_.emplace(std::next(parties_.begin(), at), std::move(party));
    }
}

SectionPrivate::SectionPrivate(
    const SectionPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Section(alloc)
    , owner_(rhs.owner_, alloc)
    , type_(rhs.type_)
    , version_(rhs.version_)
    , index_(rhs.index_, alloc)
    , nyms_(rhs.nyms_, alloc)
    , parties_(rhs.parties_, alloc)
{
}

auto SectionPrivate::AddItem(
    const api::Session& api,
    internal::Data& parent,
    const identity::Nym& signer,
    const base::identifier::Nym& claimant,
    VersionNumber version,
    const ClaimID& claim,
    verification::Type value,
    Time start,
    Time end,
    Superscedes superscedes,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    const auto& verifier = signer.ID();
    check_section(claimant, verifier);

    return add_to(parent, party_for(claimant, verifier), [&](auto& party) {
        return party.Internal().AddItem(
            api, parent, *this, signer, version, claim, value, start, end,
            superscedes, reason, alloc);
    });
}

auto SectionPrivate::AddItem(
    const api::Session& api,
    internal::Data& parent,
    const base::identifier::Nym& claimant,
    const base::identifier::Nym& verifier,
    const Item& item,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    check_section(claimant, verifier);

    return add_to(parent, party_for(claimant, verifier), [&](auto& party) {
        return party.Internal().AddItem(api, parent, *this, item, alloc);
    });
}

auto SectionPrivate::add_to(
    internal::Data& parent,
    const base::identifier::Nym& nym,
    const std::function<bool(verification::Party&)>& add) noexcept(false)
    -> bool
{
    // A party made for an item that is then refused (or fails to sign)
    // would stay behind empty and be written as such.
    const auto existed = (nyms_.size() != find(nym));
    auto drop = [&] {
        if (existed) { return; }

        const auto i = find(nym);

        if ((nyms_.size() != i) && parties_[i].All().empty()) { remove(i); }
    };

    try {
        const auto out = add(GetOrCreate(parent, nym));
        drop();

        return out;
    } catch (...) {
        drop();

        throw;
    }
}

auto SectionPrivate::check_section(
    const base::identifier::Nym& claimant,
    const base::identifier::Nym& verifier) const noexcept(false) -> void
{
    if (SectionType::LocalClaimant == type_) {
        if (claimant != owner_) {
            throw std::invalid_argument{
                "attempting to add remote claimant to local claimant section"};
        }
    } else {
        if (claimant == owner_) {
            throw std::invalid_argument{
                "attempting to add local claimant to remote claimant section"};
        }

        if (verifier != owner_) {
            throw std::invalid_argument{
                "invalid remote verifier in remote claimant section"};
        }
    }
}

auto SectionPrivate::clear() noexcept -> void
{
    index_.clear();
    parties_.clear();
    nyms_.clear();
}

auto SectionPrivate::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::Section>
{
    return util::pmr::unique_ptr<internal::Section>{
        util::pmr::construct<SectionPrivate>(alloc, *this, alloc)};
}

auto SectionPrivate::DeleteItem(
    internal::Data& parent,
    const VerificationID& id,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    const auto entry = index_.find(id);

    if (index_.end() == entry) { return false; }

    const auto i = find(entry->second);

    if (nyms_.size() == i) { return false; }

    auto& party = parties_[i];
    const auto out = party.Internal().DeleteItem(parent, *this, id);

    if (party.All().empty()) { remove(i); }

    return out;
}

auto SectionPrivate::find(const base::identifier::Nym& nym) const noexcept
    -> std::size_t
{
    const auto i = position(nym);

    return ((nyms_.size() != i) && (nyms_[i] == nym)) ? i : nyms_.size();
}

auto SectionPrivate::get(const base::identifier::Nym& nym) const noexcept
    -> const verification::Party&
{
    const auto i = find(nym);

    return (nyms_.size() == i) ? verification::Party::Null() : parties_[i];
}

auto SectionPrivate::get(const base::identifier::Nym& nym) noexcept
    -> verification::Party&
{
    const auto i = find(nym);

    if (nyms_.size() == i) {
        return const_cast<verification::Party&>(verification::Party::Null());
    }

    return parties_[i];
}

auto SectionPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto SectionPrivate::GetOrCreate(
    internal::Data&,
    const base::identifier::Nym& nym) noexcept(false) -> verification::Party&
{
    const auto i = position(nym);

    if ((nyms_.size() != i) && (nyms_[i] == nym)) { return parties_[i]; }

    const auto version = protobuf::syntax::lowest_allowed_version(
        protobuf::syntax::VerificationGroupAllowedVerificationIdentity(),
        version_, "VerificationGroup", "VerificationIdentity");
    auto strategy =
        util::alloc::Strategy{get_allocator(), util::alloc::System()};
    const auto* verifier =
        (SectionType::RemoteClaimant == type_) ? &owner_ : nullptr;
    auto party = factory::verification_party(nym, verifier, version, strategy);
    const auto at = static_cast<long>(i);
    nyms_.emplace(std::next(nyms_.begin(), at), nym);
    parties_.emplace(std::next(parties_.begin(), at), std::move(party));

    return parties_[i];
}

auto SectionPrivate::Merge(
    internal::Data& parent,
    const verification::Section& rhs) noexcept(false) -> internal::Section&
{
    version_ = std::max(version_, rhs.Version());

    for (const auto& party : rhs.All()) {
        GetOrCreate(parent, party.ID()).Internal().Merge(parent, *this, party);
    }

    return *this;
}

auto SectionPrivate::Merge(
    internal::Data& parent,
    verification::Section& rhs) noexcept(false) -> internal::Section&
{
    version_ = std::max(version_, rhs.Version());

    for (auto& party : rhs.All()) {
        GetOrCreate(parent, party.ID()).Internal().Merge(parent, *this, party);
    }

    return *this;
}

auto SectionPrivate::party_for(
    const base::identifier::Nym& claimant,
    const base::identifier::Nym& verifier) const noexcept
    -> const base::identifier::Nym&
{
    return (SectionType::LocalClaimant == type_) ? verifier : claimant;
}

auto SectionPrivate::position(const base::identifier::Nym& nym) const noexcept
    -> std::size_t
{
    return static_cast<std::size_t>(std::distance(
        nyms_.begin(), std::lower_bound(nyms_.begin(), nyms_.end(), nym)));
}

auto SectionPrivate::Register(
    internal::Data& parent,
    const VerificationID& id,
    const base::identifier::Nym& nym) noexcept(false) -> void
{
    index_.insert_or_assign(id, nym);
    parent.Register(id, type_);
}

auto SectionPrivate::remove(std::size_t position) noexcept(false) -> void
{
    const auto at = static_cast<long>(position);
    nyms_.erase(std::next(nyms_.begin(), at));
    parties_.erase(std::next(parties_.begin(), at));
}

auto SectionPrivate::Serialize(bool withID, protobuf::VerificationGroup& group)
    const noexcept(false) -> void
{
    group.set_version(version_);

    for (const auto& party : parties_) {
        party.Internal().Serialize(withID, *group.add_identity());
    }
}

auto SectionPrivate::Unregister(
    internal::Data& parent,
    const VerificationID& id) noexcept(false) -> void
{
    index_.erase(id);
    parent.Unregister(id);
}

auto SectionPrivate::UpdateVersion(
    internal::Data& parent,
    VersionNumber version) noexcept(false) -> void
{
    version_ = std::max(version_, version);
    parent.UpdateVersion(protobuf::syntax::minimum_parent_version(
        protobuf::syntax::VerificationSetAllowedVerificationGroup(), version_,
        "VerificationSet", "VerificationGroup"));
}

SectionPrivate::~SectionPrivate() = default;
}  // namespace lumvex::base::web_of_trust::verification
