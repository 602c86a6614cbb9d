#pragma once

// One party of a verification section: the items of that section that
// concern one nym, with the nym that signed them. In the local-claimant
// section a party is a verifier of the owner's claims; in the
// remote-claimant section a claimant whose claims the owner verified. The
// blank party (Null) stands for a nym the section does not hold.

#include <span>

#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::identifier
{
class Nym;
}  // namespace lumvex::base::identifier

namespace lumvex::base::web_of_trust::verification::internal
{
class Party;
}  // namespace lumvex::base::web_of_trust::verification::internal

namespace lumvex::base::web_of_trust::verification
{
class Item;

class Party : public util::pmr::Allocated
{
public:
    // One process-wide blank party.
    static auto Null() noexcept -> const Party&;

    // The items in ascending id order.
    [[nodiscard]] auto All() const noexcept -> std::span<const Item>;
    [[nodiscard]] auto All() noexcept -> std::span<Item>;
    [[nodiscard]] auto ID() const noexcept -> const base::identifier::Nym&;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Party&;
    [[nodiscard]] auto Internal() noexcept -> internal::Party&;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Both parties must live on equal memory resources; anything else ends
    // the process.
    auto swap(Party& rhs) noexcept -> void;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc and left to the caller's pointer.
    Party(
        util::pmr::unique_ptr<internal::Party> imp,
        allocator_type alloc) noexcept(false);
    Party(const Party& rhs, allocator_type alloc) noexcept(false);
    // Takes the implementation over when the resources match, else copies.
    Party(Party&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Party& rhs) noexcept(false) -> Party&;
    auto operator=(Party&& rhs) noexcept(false) -> Party&;

    ~Party() override;

private:
    util::pmr::unique_ptr<internal::Party> imp_;
};
}  // namespace lumvex::base::web_of_trust::verification
