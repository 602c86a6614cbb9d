#pragma once

// A real verification party: its items in a flat map sorted by item id (the
// ids and the items in two parallel vectors on the party's allocator).

#include <span>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Party.internal.hpp"

namespace lumvex::base::web_of_trust::verification
{
class PartyPrivate final : public internal::Party
{
public:
    // What a new item does to an existing one of the party.
    enum class Match : std::uint8_t
    {
        Independent,
        Refuse,     // the new item is refused
        Supersede,  // the existing item goes
    };

    // Items of one claim: a new item lying within an existing period is
    // refused; one covering an existing period supersedes it; overlapping
    // periods conflict when the verdicts differ. Bounds are inclusive.
    static auto match(const Item& next, const Item& existing) noexcept -> Match;

    [[nodiscard]] auto All() const noexcept -> std::span<const Item> final
    {
        return items_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::Party> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto ID() const noexcept -> const base::identifier::Nym& final
    {
        return nym_;
    }
    [[nodiscard]] auto IsNull() const noexcept -> bool final { return false; }
    auto Serialize(bool withID, protobuf::VerificationIdentity& record) const
        noexcept(false) -> void final;
    [[nodiscard]] auto Verifier() const noexcept
        -> const base::identifier::Nym& final
    {
        return verifier_;
    }
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final
    {
        return version_;
    }
    auto AddItem(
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
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto AddItem(
        const api::Session& api,
        internal::Data& data,
        internal::Section& section,
        const Item& item,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    [[nodiscard]] auto All() noexcept -> std::span<Item> final
    {
        return items_;
    }
    auto DeleteItem(
        internal::Data& data,
        internal::Section& section,
        const VerificationID& id) noexcept(false) -> bool final;
    auto Merge(
        internal::Data& data,
        internal::Section& section,
        const verification::Party& rhs) noexcept(false)
        -> internal::Party& final;
    auto Merge(
        internal::Data& data,
        internal::Section& section,
        verification::Party& rhs) noexcept(false) -> internal::Party& final;

    // An empty party; verifier null means nym.
    PartyPrivate(
        const base::identifier::Nym& nym,
        const base::identifier::Nym* verifier,
        VersionNumber version,
        allocator_type alloc) noexcept(false);
    // Read from a record; every item registers itself in section as read.
    PartyPrivate(
        const api::Session& api,
        internal::Data& data,
        internal::Section& section,
        const base::identifier::Nym* verifier,
        const protobuf::VerificationIdentity& record,
        util::alloc::Strategy& strategy,
        allocator_type alloc) noexcept(false);
    PartyPrivate(const PartyPrivate& rhs, allocator_type alloc) noexcept(false);
    PartyPrivate(const PartyPrivate&) = delete;
    PartyPrivate(PartyPrivate&&) = delete;
    auto operator=(const PartyPrivate&) -> PartyPrivate& = delete;
    auto operator=(PartyPrivate&&) -> PartyPrivate& = delete;

    ~PartyPrivate() final;

private:
    const base::identifier::Nym nym_;
    const base::identifier::Nym verifier_;
    VersionNumber version_;
    // Sorted; items_[i] is the item of ids_[i].
    std::pmr::vector<VerificationID> ids_;
    std::pmr::vector<Item> items_;

    auto add_item(
        internal::Data& data,
        internal::Section& section,
        const Item& item) noexcept(false) -> bool;
    // Inserts item under id unless id is there; whether it was inserted.
    auto insert(const VerificationID& id, const Item& item) noexcept(false)
        -> bool;
    auto insert(const VerificationID& id, Item&& item) noexcept(false) -> bool;
    auto instantiate(
        const api::Session& api,
        internal::Data& data,
        internal::Section& section,
        const protobuf::VerificationIdentity& record,
        util::alloc::Strategy& strategy) noexcept(false) -> void;
    // Where id is or would go.
    auto position(const VerificationID& id) const noexcept -> std::size_t;
};
}  // namespace lumvex::base::web_of_trust::verification
