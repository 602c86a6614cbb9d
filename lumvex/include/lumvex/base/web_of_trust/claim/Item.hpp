#pragma once

// One claim of a nym's published contact data, as the claim tree holds it:
// the leaf under a category (Category.hpp). A handle on one implementation;
// the blank item answers with empty or zero values and ignores changes.

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::base::web_of_trust::claim::internal
{
class Item;
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::base::web_of_trust::claim
{
class Item : public util::pmr::Allocated
{
public:
    // One process-wide blank object.
    static auto Null() noexcept -> const Item&;

    auto Add(Attribute attribute) noexcept -> void;
    [[nodiscard]] auto AsClaim() const noexcept -> const web_of_trust::Claim&;
    // Equal ids and equal attribute sets.
    [[nodiscard]] auto CompareExact(const Item& rhs) const noexcept -> bool;
    [[nodiscard]] auto End() const noexcept -> Time;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto HasAttribute(Attribute attribute) const noexcept -> bool;
    [[nodiscard]] auto ID() const noexcept -> const ClaimID&;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Item&;
    [[nodiscard]] auto Internal() noexcept -> internal::Item&;
    [[nodiscard]] auto IsNull() const noexcept -> bool;
    auto Remove(Attribute attribute) noexcept -> void;
    [[nodiscard]] auto Section() const noexcept -> SectionType;
    auto SetVersion(VersionNumber version) noexcept -> void;
    [[nodiscard]] auto Start() const noexcept -> Time;
    [[nodiscard]] auto Subtype() const noexcept -> ReadView;
    // Both must sit on equal memory resources, otherwise the process ends.
    auto swap(Item& rhs) noexcept -> void;
    [[nodiscard]] auto Type() const noexcept -> claim::Type;
    [[nodiscard]] auto Value() const noexcept -> ReadView;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc.
    Item(
        util::pmr::unique_ptr<internal::Item> imp,
        allocator_type alloc) noexcept(false);
    // A blank object.
    explicit Item(allocator_type alloc = {}) noexcept(false);
    Item(const Item& rhs, allocator_type alloc = {}) noexcept(false);
    // Takes the implementation over; rhs may then only be assigned to or
    // destroyed.
    Item(Item&& rhs) noexcept;
    // Takes the implementation over when the resources match, else copies.
    Item(Item&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Item& rhs) noexcept(false) -> Item&;
    auto operator=(Item&& rhs) noexcept(false) -> Item&;

    ~Item() override;

private:
    util::pmr::unique_ptr<internal::Item> imp_;
};
}  // namespace lumvex::base::web_of_trust::claim
