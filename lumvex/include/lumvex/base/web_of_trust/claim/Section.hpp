#pragma once

// One section of a nym's claim data (scope, identifier, address,
// communication, profile, ...): one category per claim type, in ascending
// claim type. The scope section holds one category at most. A handle on one
// implementation; the blank section holds nothing and equals nothing, not
// even another blank.

#include <span>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::web_of_trust::claim::internal
{
class Section;
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::base::web_of_trust::claim
{
class Section : public util::pmr::Allocated
{
public:
    // One process-wide blank object.
    static auto Null() noexcept -> const Section&;

    // The categories, ascending claim type.
    [[nodiscard]] auto All() const noexcept -> std::span<const Category>;
    [[nodiscard]] auto All() noexcept -> std::span<Category>;
    // The item of that id, or the blank item.
    [[nodiscard]] auto get(const ClaimID& id) const noexcept -> const Item&;
    // The category of that type, or the blank category.
    [[nodiscard]] auto get(claim::Type type) const noexcept -> const Category&;
    [[nodiscard]] auto get(claim::Type type) noexcept -> Category&;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Section&;
    [[nodiscard]] auto Internal() noexcept -> internal::Section&;
    [[nodiscard]] auto IsNull() const noexcept -> bool;
    // Both must sit on equal memory resources, otherwise the process ends.
    auto swap(Section& rhs) noexcept -> void;
    [[nodiscard]] auto Type() const noexcept -> SectionType;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto operator==(const Section& rhs) const noexcept -> bool;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc.
    Section(
        util::pmr::unique_ptr<internal::Section> imp,
        allocator_type alloc) noexcept(false);
    // A blank object.
    explicit Section(allocator_type alloc = {}) noexcept(false);
    Section(const Section& rhs, allocator_type alloc = {}) noexcept(false);
    // Takes the implementation over; rhs may then only be assigned to or
    // destroyed.
    Section(Section&& rhs) noexcept;
    // Takes the implementation over when the resources match, else copies.
    Section(Section&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Section& rhs) noexcept(false) -> Section&;
    auto operator=(Section&& rhs) noexcept(false) -> Section&;

    ~Section() override;

private:
    util::pmr::unique_ptr<internal::Section> imp_;
};
}  // namespace lumvex::base::web_of_trust::claim
