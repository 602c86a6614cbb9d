#pragma once

// The implementation interface of a session's contact book. An object of
// exactly this class knows no contact: every lookup answers empty.

#include <string>

#include "lumvex/api/session/client/Contacts.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::session::client::internal
{
class Contacts : public util::pmr::Allocated
{
public:
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> Contacts*;
    // The contact that holds the nym; empty when none does.
    [[nodiscard]] virtual auto ContactID(
        const base::identifier::Nym& nym) const noexcept -> base::Identifier;
    // The display name of contact for unit; empty when it has none.
    [[nodiscard]] virtual auto ContactName(
        const base::Identifier& contact,
        contract::unittype::UnitType unit) const noexcept -> std::string;
    // The contact that represents the nym; empty when none does.
    [[nodiscard]] virtual auto NymToContact(
        const base::identifier::Nym& nym) const noexcept -> base::Identifier;
    // The contact that owns code for unit, made when needed; empty on
    // failure.
    [[nodiscard]] virtual auto PaymentCodeToContact(
        const base::PaymentCode& code,
        contract::unittype::UnitType unit) const noexcept -> base::Identifier;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Contacts(allocator_type alloc) noexcept;
    Contacts(const Contacts& rhs, allocator_type alloc) noexcept;
    Contacts(const Contacts&) = delete;
    Contacts(Contacts&&) = delete;
    auto operator=(const Contacts&) -> Contacts& = delete;
    auto operator=(Contacts&&) -> Contacts& = delete;

    ~Contacts() override;
};
}  // namespace lumvex::api::session::client::internal
