#include "lumvex/v2/base/web_of_trust/imp/verification/PartyPrivate.hpp"

#include <algorithm>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/VerificationIdentity.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Section.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::base::web_of_trust::verification
{
PartyPrivate::PartyPrivate(
    const base::identifier::Nym& nym,
    const base::identifier::Nym* verifier,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : internal::Party(alloc)
    , nym_(nym, alloc)
    , verifier_((nullptr == verifier) ? nym : *verifier, alloc)
    , version_(version)
    , ids_(alloc)
    , items_(alloc)
{
}

PartyPrivate::PartyPrivate(
    const api::Session& api,
    internal::Data& data,
    internal::Section& section,
    const base::identifier::Nym* verifier,
    const protobuf::VerificationIdentity& record,
    util::alloc::Strategy& strategy,
    allocator_type alloc) noexcept(false)
    : PartyPrivate(
          api.Internal().SessionFactory().NymID(record.nym(), alloc),
          verifier,
          record.version(),
          alloc)
{
    instantiate(api, data, section, record, strategy);
}

PartyPrivate::PartyPrivate(
    const PartyPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Party(alloc)
    , nym_(rhs.nym_, alloc)
    , verifier_(rhs.verifier_, alloc)
    , version_(rhs.version_)
    , ids_(rhs.ids_, alloc)
    , items_(rhs.items_, alloc)
{
}

auto PartyPrivate::add_item(
    internal::Data& data,
    internal::Section& section,
    const Item& item) noexcept(false) -> bool
{
    if (item.IsNull()) { return false; }

    auto refused = false;

    for (auto i = std::size_t{0}; i < items_.size();) {
        switch (match(item, items_[i])) {
        case Match::Refuse: {
            refused = true;
            ++i;
        } break;
        case Match::Supersede: {
            // The set and the section index every item a party holds:
            // an item that leaves leaves their indexes too.
            section.Unregister(data, ids_[i]);
            ids_.erase(std::next(ids_.begin(), static_cast<long>(i)));
            items_.erase(std::next(items_.begin(), static_cast<long>(i)));
        } break;
        case Match::Independent: {
            ++i;
        } break;
        }
    }

    if (refused) { return false; }

    const auto id = VerificationID{item.ID(), get_allocator()};
    section.Register(data, id, nym_);
    using namespace protobuf::syntax;
    const auto needed = minimum_parent_version(
        VerificationIdentityAllowedVerificationItem(), item.Version(),
        "VerificationIdentity", "VerificationItem");
    version_ = std::max(version_, needed);
    section.UpdateVersion(
        data, minimum_parent_version(
                  VerificationGroupAllowedVerificationIdentity(), version_,
                  "VerificationGroup", "VerificationIdentity"));
    insert(id, item);

    return true;
}

auto PartyPrivate::AddItem(
    const api::Session& api,
    internal::Data& data,
    internal::Section& section,
    const identity::Nym& signer,
    VersionNumber version,
    const ClaimID& claim,
    Type value,
    Time start,
    Time end,
    Superscedes superscedes,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    const auto item = factory::verification_item(
        api, claim, signer, reason, value, start, end, version, superscedes,
        alloc);

    return add_item(data, section, item);
}

auto PartyPrivate::AddItem(
    const api::Session&,
    internal::Data& data,
    internal::Section& section,
    const Item& item,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return add_item(data, section, item);
}

auto PartyPrivate::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::Party>
{
    return util::pmr::unique_ptr<internal::Party>{
        util::pmr::construct<PartyPrivate>(alloc, *this, alloc)};
}

auto PartyPrivate::DeleteItem(
    internal::Data& data,
    internal::Section& section,
    const VerificationID& id) noexcept(false) -> bool
{
    const auto i = position(id);

    if ((ids_.size() == i) || (ids_[i] != id)) { return false; }

    section.Unregister(data, id);
    ids_.erase(std::next(ids_.begin(), static_cast<long>(i)));
    items_.erase(std::next(items_.begin(), static_cast<long>(i)));

    return true;
}

auto PartyPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto PartyPrivate::insert(const VerificationID& id, const Item& item) noexcept(
    false) -> bool
{
    const auto i = position(id);

    if ((ids_.size() != i) && (ids_[i] == id)) { return false; }

    const auto at = static_cast<long>(i);
    ids_.emplace(std::next(ids_.begin(), at), id);
    items_.emplace(std::next(items_.begin(), at), item);

    return true;
}

auto PartyPrivate::insert(const VerificationID& id, Item&& item) noexcept(false)
    -> bool
{
    const auto i = position(id);

    if ((ids_.size() != i) && (ids_[i] == id)) { return false; }

    const auto at = static_cast<long>(i);
    ids_.emplace(std::next(ids_.begin(), at), id);
    items_.emplace(std::next(items_.begin(), at), std::move(item));

    return true;
}

auto PartyPrivate::instantiate(
    const api::Session& api,
    internal::Data& data,
    internal::Section& section,
    const protobuf::VerificationIdentity& record,
    util::alloc::Strategy& strategy) noexcept(false) -> void
{
    const auto count = static_cast<std::size_t>(record.verification_size());
    ids_.reserve(count);
    items_.reserve(count);
    auto alloc = util::alloc::Strategy{get_allocator(), strategy.work};

    for (const auto& serialized : record.verification()) {
        auto item =
            factory::verification_item(api, verifier_, serialized, alloc);
        const auto id = VerificationID{item.ID(), get_allocator()};
        section.Register(data, id, nym_);
        // A repeated id keeps the first item; both were registered.
        insert(id, std::move(item));
    }
}

auto PartyPrivate::match(const Item& next, const Item& existing) noexcept
    -> Match
{
    if (next.Claim() != existing.Claim()) { return Match::Independent; }

    const auto nb = next.Begin();
    const auto ne = next.End();
    const auto eb = existing.Begin();
    const auto ee = existing.End();

    if ((nb >= eb) && (ne <= ee)) { return Match::Refuse; }

    if ((eb >= nb) && (ee <= ne)) { return Match::Supersede; }

    const auto within = [&](Time t) { return (t >= eb) && (t <= ee); };

    if (within(nb) || within(ne)) {
        return (next.Value() == existing.Value()) ? Match::Independent
                                                  : Match::Refuse;
    }

    return Match::Independent;
}

auto PartyPrivate::Merge(
    internal::Data& data,
    internal::Section& section,
    const verification::Party& rhs) noexcept(false) -> internal::Party&
{
    version_ = std::max(version_, rhs.Version());

    for (const auto& item : rhs.All()) {
        const auto id = VerificationID{item.ID(), get_allocator()};

        if (insert(id, item)) { section.Register(data, id, nym_); }
    }

    return *this;
}

auto PartyPrivate::Merge(
    internal::Data& data,
    internal::Section& section,
    verification::Party& rhs) noexcept(false) -> internal::Party&
{
    version_ = std::max(version_, rhs.Version());

    for (auto& item : rhs.All()) {
        const auto id = VerificationID{item.ID(), get_allocator()};
        const auto i = position(id);

        if ((ids_.size() != i) && (ids_[i] == id)) { continue; }

        insert(id, std::move(item));
        section.Register(data, id, nym_);
    }

    return *this;
}

auto PartyPrivate::position(const VerificationID& id) const noexcept
    -> std::size_t
{
    return static_cast<std::size_t>(std::distance(
        ids_.begin(), std::lower_bound(ids_.begin(), ids_.end(), id)));
}

auto PartyPrivate::Serialize(
    bool withID,
    protobuf::VerificationIdentity& record) const noexcept(false) -> void
{
    record.set_version(version_);
    nym_.Internal().Serialize(*record.mutable_nym());

    for (const auto& item : items_) {
        item.Internal().Serialize(withID, *record.add_verification());
    }
}

PartyPrivate::~PartyPrivate() = default;
}  // namespace lumvex::base::web_of_trust::verification
