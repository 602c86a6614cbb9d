// The blank verification party and the party handle.

#include "lumvex/base/web_of_trust/verification/Party.hpp"

#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Party.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::web_of_trust::verification::internal
{
Party::Party(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Party::AddItem(
    const api::Session&,
    Data&,
    Section&,
    const identity::Nym&,
    VersionNumber,
    const ClaimID&,
    Type,
    Time,
    Time,
    Superscedes,
    const PasswordPrompt&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return false;
}

auto Party::AddItem(
    const api::Session&,
    Data&,
    Section&,
    const verification::Item&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return false;
}

auto Party::All() const noexcept -> std::span<const verification::Item>
{
    return {};
}

auto Party::All() noexcept -> std::span<verification::Item>
{
    return {};
}

auto Party::Blank(allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Party>
{
    return util::pmr::unique_ptr<Party>{
        util::pmr::construct<Party>(alloc, alloc)};
}

auto Party::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Party>
{
    return Blank(alloc);
}

auto Party::DeleteItem(Data&, Section&, const VerificationID&) noexcept(false)
    -> bool
{
    return false;
}

auto Party::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Party::ID() const noexcept -> const base::identifier::Nym&
{
    return base::identifier::Nym::Null();
}

auto Party::IsNull() const noexcept -> bool
{
    return true;
}

auto Party::Merge(Data&, Section&, const verification::Party&) noexcept(false)
    -> Party&
{
    return *this;
}

auto Party::Merge(Data&, Section&, verification::Party&) noexcept(false)
    -> Party&
{
    return *this;
}

auto Party::Serialize(bool, protobuf::VerificationIdentity&) const
    noexcept(false) -> void
{
}

auto Party::Verifier() const noexcept -> const base::identifier::Nym&
{
    return base::identifier::Nym::Null();
}

auto Party::Version() const noexcept -> VersionNumber
{
    return 0;
}

Party::~Party() = default;
}  // namespace lumvex::base::web_of_trust::verification::internal

namespace lumvex::base::web_of_trust::verification
{
Party::Party(
    util::pmr::unique_ptr<internal::Party> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Party::Party(const Party& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Party::Party(Party&& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(nullptr)
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }
}

auto Party::All() const noexcept -> std::span<const Item>
{
    return std::as_const(*imp_).All();
}

auto Party::All() noexcept -> std::span<Item>
{
    return imp_->All();
}

auto Party::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Party::ID() const noexcept -> const base::identifier::Nym&
{
    return imp_->ID();
}

auto Party::Internal() const noexcept -> const internal::Party&
{
    return *imp_;
}

auto Party::Internal() noexcept -> internal::Party&
{
    return *imp_;
}

auto Party::Null() noexcept -> const Party&
{
    // Not const: the blank section hands it out as a mutable party, which
    // ignores every change.
    static auto blank = Party{
        internal::Party::Blank(util::alloc::System()), util::alloc::System()};

    return blank;
}

auto Party::operator=(const Party& rhs) noexcept(false) -> Party&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto Party::operator=(Party&& rhs) noexcept(false) -> Party&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

auto Party::swap(Party& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    std::swap(imp_, rhs.imp_);
}

auto Party::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

Party::~Party() = default;
}  // namespace lumvex::base::web_of_trust::verification
