#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.Versions.hpp"

#include <string>

namespace lumvex::base
{
PaymentCodePrivate::V3::V3(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Fields& fields,
    allocator_type alloc) noexcept(false)
    : V1(crypto, factory, fields, alloc)
{
}

PaymentCodePrivate::V3::V3(const V3& rhs, allocator_type alloc) noexcept(false)
    : V1(rhs, alloc)
{
}

auto PaymentCodePrivate::V3::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::PaymentCode>
{
    return util::pmr::unique_ptr<internal::PaymentCode>{
        util::pmr::construct<V3>(alloc, *this, alloc)};
}

auto PaymentCodePrivate::V3::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

PaymentCodePrivate::V3::~V3() = default;
}  // namespace lumvex::base
