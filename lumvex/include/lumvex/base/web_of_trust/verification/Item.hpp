#pragma once

// One signed verdict of a verifier nym about one claim, named by the claim's
// id: the verdict, its period of validity and the ids of the earlier items
// it supersedes. Its id is derived from its content and the verifier's nym
// id. An item never changes once built; the blank item (Null) holds none.

#include <span>

#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::web_of_trust::verification::internal
{
class Item;
}  // namespace lumvex::base::web_of_trust::verification::internal

namespace lumvex::base::web_of_trust::verification
{
class Item : virtual public util::pmr::Allocated
{
public:
    // One process-wide blank item.
    static auto Null() noexcept -> const Item&;

    [[nodiscard]] auto Begin() const noexcept -> Time;
    [[nodiscard]] auto Claim() const noexcept -> const ClaimID&;
    [[nodiscard]] auto End() const noexcept -> Time;
    [[nodiscard]] auto ID() const noexcept -> const VerificationID&;
    // Reaches the record form, the signature and its check.
    [[nodiscard]] auto Internal() const noexcept -> const internal::Item&;
    [[nodiscard]] auto IsNull() const noexcept -> bool;
    [[nodiscard]] auto Superscedes() const noexcept
        -> std::span<const VerificationID>;
    [[nodiscard]] auto Value() const noexcept -> Type;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Both items must live on equal memory resources; anything else ends the
    // process.
    auto swap(Item& rhs) noexcept -> void;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc and left to the caller's pointer.
    Item(
        util::pmr::unique_ptr<internal::Item> imp,
        allocator_type alloc) noexcept(false);
    // A blank item.
    explicit Item(allocator_type alloc = {}) noexcept(false);
    Item(const Item& rhs, allocator_type alloc = {}) noexcept(false);
    // Takes rhs's allocator and implementation; rhs may then only be
    // assigned to or destroyed.
    Item(Item&& rhs) noexcept;
    // Takes the implementation over when the resources match, else copies.
    Item(Item&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Item& rhs) noexcept(false) -> Item&;
    auto operator=(Item&& rhs) noexcept(false) -> Item&;

    ~Item() override;

private:
    util::pmr::unique_ptr<internal::Item> imp_;
};
}  // namespace lumvex::base::web_of_trust::verification
