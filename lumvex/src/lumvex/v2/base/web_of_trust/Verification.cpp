// The blank verification and the verification handle.

#include "lumvex/base/web_of_trust/Verification.hpp"

#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/web_of_trust/Verification.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::web_of_trust::internal
{
auto Verification::Blank(allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Verification>
{
    return util::pmr::unique_ptr<Verification>{
        util::pmr::construct<Verification>(alloc, alloc)};
}

Verification::Verification(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Verification::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Verification>
{
    return Blank(alloc);
}

auto Verification::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Verification::ID() const noexcept -> const VerificationID&
{
    return base::Identifier::Null();
}

auto Verification::IsNull() const noexcept -> bool
{
    return true;
}

auto Verification::Item() const noexcept -> const verification::Item&
{
    return verification::Item::Null();
}

auto Verification::Serialize(Writer&&) const noexcept -> bool
{
    return false;
}

auto Verification::Serialize(protobuf::Verification&) const noexcept(false)
    -> void
{
}

auto Verification::Verifier() const noexcept -> const base::identifier::Nym&
{
    return base::identifier::Nym::Null();
}

Verification::~Verification() = default;
}  // namespace lumvex::base::web_of_trust::internal

namespace lumvex::base::web_of_trust
{
Verification::Verification(
    util::pmr::unique_ptr<internal::Verification> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Verification::Verification(
    const Verification& rhs,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Verification::Verification(Verification&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

Verification::Verification(Verification&& rhs, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(rhs.imp_), alloc))
{
}

auto Verification::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Verification::Internal() const noexcept -> const internal::Verification&
{
    return *imp_;
}

auto Verification::Item() const noexcept -> const verification::Item&
{
    return imp_->Item();
}

auto Verification::operator=(const Verification& rhs) noexcept(false)
    -> Verification&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto Verification::operator=(Verification&& rhs) noexcept(false)
    -> Verification&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

auto Verification::Verifier() const noexcept -> const base::identifier::Nym&
{
    return imp_->Verifier();
}

Verification::~Verification() = default;
}  // namespace lumvex::base::web_of_trust
