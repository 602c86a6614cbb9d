#pragma once

// All claims of one claim type within one section of a nym's claim data,
// ordered by claim id, with at most one of them primary. A handle on one
// implementation; the blank category holds nothing and equals nothing, not
// even another blank.

#include <span>
#include <string_view>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::web_of_trust::claim::internal
{
class Category;
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::base::web_of_trust::claim
{
class Category : public util::pmr::Allocated
{
public:
    // One process-wide blank object.
    static auto Null() noexcept -> const Category&;

    // The items, ascending claim id.
    [[nodiscard]] auto All() const noexcept -> std::span<const Item>;
    [[nodiscard]] auto All() noexcept -> std::span<Item>;
    // The primary item when one is set (the blank item when it was erased);
    // otherwise the first active item, or the first item.
    [[nodiscard]] auto Best() const noexcept -> const Item&;
    // Whether some item's value is exactly text.
    [[nodiscard]] auto contains(std::string_view text) const noexcept -> bool;
    [[nodiscard]] auto get(const ClaimID& id) const noexcept -> const Item&;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Category&;
    [[nodiscard]] auto Internal() noexcept -> internal::Category&;
    [[nodiscard]] auto IsNull() const noexcept -> bool;
    [[nodiscard]] auto Primary() const noexcept -> const Item&;
    // Both must sit on equal memory resources, otherwise the process ends.
    auto swap(Category& rhs) noexcept -> void;
    [[nodiscard]] auto Type() const noexcept -> claim::Type;

    [[nodiscard]] auto operator==(const Category& rhs) const noexcept -> bool;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc.
    Category(
        util::pmr::unique_ptr<internal::Category> imp,
        allocator_type alloc) noexcept(false);
    // A blank object.
    explicit Category(allocator_type alloc = {}) noexcept(false);
    Category(const Category& rhs, allocator_type alloc = {}) noexcept(false);
    // Takes the implementation over; rhs may then only be assigned to or
    // destroyed.
    Category(Category&& rhs) noexcept;
    // Takes the implementation over when the resources match, else copies.
    Category(Category&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Category& rhs) noexcept(false) -> Category&;
    auto operator=(Category&& rhs) noexcept(false) -> Category&;

    ~Category() override;

private:
    util::pmr::unique_ptr<internal::Category> imp_;
};
}  // namespace lumvex::base::web_of_trust::claim
