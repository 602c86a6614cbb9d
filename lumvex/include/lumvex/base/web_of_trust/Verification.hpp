#pragma once

// A signed statement of one nym, the verifier, about another party's claim:
// one verification item bound to its verifier and signed by it. It does not
// change once built; the blank verification (from a factory that failed)
// holds no item.

#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::identifier
{
class Nym;
}  // namespace lumvex::base::identifier

namespace lumvex::base::web_of_trust::internal
{
class Verification;
}  // namespace lumvex::base::web_of_trust::internal

namespace lumvex::base::web_of_trust::verification
{
class Item;
}  // namespace lumvex::base::web_of_trust::verification

namespace lumvex::base::web_of_trust
{
class Verification : virtual public util::pmr::Allocated
{
public:
    [[nodiscard]] auto Internal() const noexcept
        -> const internal::Verification&;
    [[nodiscard]] auto Item() const noexcept -> const verification::Item&;
    [[nodiscard]] auto Verifier() const noexcept
        -> const base::identifier::Nym&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc and left to the caller's pointer.
    Verification(
        util::pmr::unique_ptr<internal::Verification> imp,
        allocator_type alloc) noexcept(false);
    Verification(const Verification& rhs, allocator_type alloc = {}) noexcept(
        false);
    // Takes rhs's allocator and implementation; rhs may then only be
    // assigned to or destroyed.
    Verification(Verification&& rhs) noexcept;
    // Takes the implementation over when the resources match, else copies.
    Verification(Verification&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Verification& rhs) noexcept(false) -> Verification&;
    auto operator=(Verification&& rhs) noexcept(false) -> Verification&;

    ~Verification() override;

private:
    util::pmr::unique_ptr<internal::Verification> imp_;
};
}  // namespace lumvex::base::web_of_trust
