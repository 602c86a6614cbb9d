#pragma once

// A real verification section: its parties in a flat map sorted by nym (the
// nyms and the parties in two parallel vectors), and an index from each item
// id to the nym of the party holding it, all on the section's allocator.

#include <boost/unordered/unordered_flat_map.hpp>
#include <functional>
#include <memory_resource>
#include <span>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Party.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Section.internal.hpp"

namespace lumvex::base::web_of_trust::verification
{
class SectionPrivate final : public internal::Section
{
public:
    [[nodiscard]] auto All() const noexcept
        -> std::span<const verification::Party> final
    {
        return parties_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::Section> final;
    [[nodiscard]] auto get(const base::identifier::Nym& nym) const noexcept
        -> const verification::Party& final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsNull() const noexcept -> bool final { return false; }
    auto Serialize(bool withID, protobuf::VerificationGroup& group) const
        noexcept(false) -> void final;
    [[nodiscard]] auto Type() const noexcept -> SectionType final
    {
        return type_;
    }
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final
    {
        return version_;
    }
    auto AddItem(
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
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto AddItem(
        const api::Session& api,
        internal::Data& parent,
        const base::identifier::Nym& claimant,
        const base::identifier::Nym& verifier,
        const Item& item,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto clear() noexcept -> void final;
    auto DeleteItem(
        internal::Data& parent,
        const VerificationID& id,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    [[nodiscard]] auto All() noexcept -> std::span<verification::Party> final
    {
        return parties_;
    }
    [[nodiscard]] auto get(const base::identifier::Nym& nym) noexcept
        -> verification::Party& final;
    auto GetOrCreate(
        internal::Data& parent,
        const base::identifier::Nym& nym) noexcept(false)
        -> verification::Party& final;
    auto Merge(
        internal::Data& parent,
        const verification::Section& rhs) noexcept(false)
        -> internal::Section& final;
    auto Merge(internal::Data& parent, verification::Section& rhs) noexcept(
        false) -> internal::Section& final;
    auto Register(
        internal::Data& parent,
        const VerificationID& id,
        const base::identifier::Nym& nym) noexcept(false) -> void final;
    auto Unregister(internal::Data& parent, const VerificationID& id) noexcept(
        false) -> void final;
    auto UpdateVersion(internal::Data& parent, VersionNumber version) noexcept(
        false) -> void final;

    // An empty section of parent's nym.
    SectionPrivate(
        internal::Data& parent,
        VersionNumber version,
        SectionType type,
        allocator_type alloc) noexcept(false);
    // Read from a group; every item registers itself here and in parent.
    SectionPrivate(
        const api::Session& api,
        internal::Data& parent,
        SectionType type,
        const protobuf::VerificationGroup& group,
        allocator_type alloc) noexcept(false);
    SectionPrivate(const SectionPrivate& rhs, allocator_type alloc) noexcept(
        false);
    SectionPrivate(const SectionPrivate&) = delete;
    SectionPrivate(SectionPrivate&&) = delete;
    auto operator=(const SectionPrivate&) -> SectionPrivate& = delete;
    auto operator=(SectionPrivate&&) -> SectionPrivate& = delete;

    ~SectionPrivate() final;

private:
    using Index = boost::unordered_flat_map<
        VerificationID,
        base::identifier::Nym,
        std::hash<base::Identifier>,
        std::equal_to<>,
        std::pmr::polymorphic_allocator<
            std::pair<const VerificationID, base::identifier::Nym>>>;

    const base::identifier::Nym owner_;
    const SectionType type_;
    VersionNumber version_;
    Index index_;
    // Sorted; parties_[i] is the party of nyms_[i].
    std::pmr::vector<base::identifier::Nym> nyms_;
    std::pmr::vector<verification::Party> parties_;

    // Runs add on the party of nym, made when missing; a party made here
    // that holds no item afterwards is removed again.
    auto add_to(
        internal::Data& parent,
        const base::identifier::Nym& nym,
        const std::function<bool(verification::Party&)>& add) noexcept(false)
        -> bool;
    // Throws std::invalid_argument when the item does not belong here.
    auto check_section(
        const base::identifier::Nym& claimant,
        const base::identifier::Nym& verifier) const noexcept(false) -> void;
    auto find(const base::identifier::Nym& nym) const noexcept -> std::size_t;
    // The party of the item: the verifier's here when local, else the
    // claimant's.
    auto party_for(
        const base::identifier::Nym& claimant,
        const base::identifier::Nym& verifier) const noexcept
        -> const base::identifier::Nym&;
    auto position(const base::identifier::Nym& nym) const noexcept
        -> std::size_t;
    auto remove(std::size_t position) noexcept(false) -> void;
};
}  // namespace lumvex::base::web_of_trust::verification
