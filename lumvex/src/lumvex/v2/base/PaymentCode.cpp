#include "lumvex/base/PaymentCode.hpp"

#include <utility>

#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::internal
{
PaymentCode::PaymentCode(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto PaymentCode::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<PaymentCode>
{
    return util::pmr::unique_ptr<PaymentCode>{
        util::pmr::construct<PaymentCode>(alloc, alloc)};
}

auto PaymentCode::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto PaymentCode::IsValid() const noexcept -> bool
{
    return false;
}

PaymentCode::~PaymentCode() = default;
}  // namespace lumvex::base::internal

namespace lumvex::base
{
PaymentCode::PaymentCode(
    util::pmr::unique_ptr<internal::PaymentCode> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

PaymentCode::PaymentCode(allocator_type alloc) noexcept(false)
    : PaymentCode(
          util::pmr::unique_ptr<internal::PaymentCode>{
              util::pmr::construct<internal::PaymentCode>(alloc, alloc)},
          alloc)
{
}

PaymentCode::PaymentCode(const PaymentCode& rhs, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

PaymentCode::PaymentCode(PaymentCode&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

PaymentCode::PaymentCode(PaymentCode&& rhs, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(rhs.imp_), alloc))
{
}

auto PaymentCode::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto PaymentCode::Internal() const noexcept -> const internal::PaymentCode&
{
    return *imp_;
}

auto PaymentCode::Internal() noexcept -> internal::PaymentCode&
{
    return *imp_;
}

auto PaymentCode::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto PaymentCode::Null() noexcept -> const PaymentCode&
{
    static const auto blank = PaymentCode{util::alloc::System()};

    return blank;
}

auto PaymentCode::operator=(const PaymentCode& rhs) noexcept(false)
    -> PaymentCode&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto PaymentCode::operator=(PaymentCode&& rhs) noexcept(false) -> PaymentCode&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

PaymentCode::~PaymentCode() = default;
}  // namespace lumvex::base
