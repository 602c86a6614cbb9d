#pragma once

// The contact book of a client session: which contact stands for a nym.
// The handle owns its implementation and forwards every call to it.

#include <string>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::api::session::client::internal
{
class Contacts;
}  // namespace lumvex::api::session::client::internal

namespace lumvex::api::session::client
{
class Contacts final : public util::pmr::Allocated
{
public:
    // A handle over a process-wide implementation that knows no contact.
    [[nodiscard]] static auto Blank() noexcept -> const Contacts&;

    // The contact that holds the nym; empty when none does.
    [[nodiscard]] auto ContactID(
        const base::identifier::Nym& nym) const noexcept -> base::Identifier;
    // The display name of contact for unit; empty when it has none.
    [[nodiscard]] auto ContactName(
        const base::Identifier& contact,
        contract::unittype::UnitType unit) const noexcept -> std::string;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Contacts&;
    [[nodiscard]] auto Internal() noexcept -> internal::Contacts&;

    // The contact that represents the nym; empty when none does.
    [[nodiscard]] auto NymToContact(
        const base::identifier::Nym& nym) const noexcept -> base::Identifier;
    // The contact that owns code for unit, made when needed; empty on
    // failure.
    [[nodiscard]] auto PaymentCodeToContact(
        const base::PaymentCode& code,
        contract::unittype::UnitType unit) const noexcept -> base::Identifier;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes imp over when it lives on alloc's resource, else keeps a copy
    // made on alloc; a null implementation ends the process.
    Contacts(
        util::pmr::unique_ptr<internal::Contacts> imp,
        allocator_type alloc) noexcept;
    Contacts(const Contacts&) = delete;
    Contacts(Contacts&&) = delete;
    auto operator=(const Contacts&) -> Contacts& = delete;
    auto operator=(Contacts&&) -> Contacts& = delete;

    ~Contacts() final;

private:
    util::pmr::unique_ptr<internal::Contacts> imp_;
};
}  // namespace lumvex::api::session::client
