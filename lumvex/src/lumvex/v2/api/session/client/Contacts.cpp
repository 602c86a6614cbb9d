#include "lumvex/v2/api/session/client/Contacts.internal.hpp"

#include <utility>

#include "lumvex/util/Logger.hpp"

namespace lumvex::api::session::client::internal
{
Contacts::Contacts(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

Contacts::Contacts(const Contacts&, allocator_type alloc) noexcept
    : Contacts(alloc)
{
}

auto Contacts::clone(allocator_type alloc) const noexcept -> Contacts*
{
    return util::pmr::construct<Contacts>(alloc, *this, alloc);
}

auto Contacts::ContactID(const base::identifier::Nym&) const noexcept
    -> base::Identifier
{
    return base::Identifier{};
}

auto Contacts::ContactName(
    const base::Identifier&,
    contract::unittype::UnitType) const noexcept -> std::string
{
    return {};
}

auto Contacts::NymToContact(const base::identifier::Nym&) const noexcept
    -> base::Identifier
{
    return base::Identifier{};
}

auto Contacts::PaymentCodeToContact(
    const base::PaymentCode&,
    contract::unittype::UnitType) const noexcept -> base::Identifier
{
    return base::Identifier{};
}

auto Contacts::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

Contacts::~Contacts() = default;
}  // namespace lumvex::api::session::client::internal

namespace lumvex::api::session::client
{
namespace
{
auto adopt(
    util::pmr::unique_ptr<internal::Contacts> imp,
    util::alloc::Default alloc) noexcept
    -> util::pmr::unique_ptr<internal::Contacts>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return util::pmr::unique_ptr<internal::Contacts>{imp->clone(alloc)};
}
}  // namespace

Contacts::Contacts(
    util::pmr::unique_ptr<internal::Contacts> imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

auto Contacts::Blank() noexcept -> const Contacts&
{
    static const auto blank = Contacts{
        util::pmr::unique_ptr<internal::Contacts>{
            util::pmr::construct<internal::Contacts>({}, allocator_type{})},
        {}};

    return blank;
}

auto Contacts::ContactID(const base::identifier::Nym& nym) const noexcept
    -> base::Identifier
{
    return imp_->ContactID(nym);
}

auto Contacts::ContactName(
    const base::Identifier& contact,
    contract::unittype::UnitType unit) const noexcept -> std::string
{
    return imp_->ContactName(contact, unit);
}

auto Contacts::NymToContact(const base::identifier::Nym& nym) const noexcept
    -> base::Identifier
{
    return imp_->NymToContact(nym);
}

auto Contacts::PaymentCodeToContact(
    const base::PaymentCode& code,
    contract::unittype::UnitType unit) const noexcept -> base::Identifier
{
    return imp_->PaymentCodeToContact(code, unit);
}

auto Contacts::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Contacts::Internal() const noexcept -> const internal::Contacts&
{
    return *imp_;
}

auto Contacts::Internal() noexcept -> internal::Contacts&
{
    return *imp_;
}

Contacts::~Contacts() = default;
}  // namespace lumvex::api::session::client
