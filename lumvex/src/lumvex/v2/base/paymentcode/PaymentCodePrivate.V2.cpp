#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.Versions.hpp"

#include <string>

#include "lumvex/v2/base/paymentcode/Secrets.hpp"

namespace lumvex::base
{
PaymentCodePrivate::V2::V2(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Fields& fields,
    allocator_type alloc) noexcept(false)
    : V1(crypto, factory, fields, alloc)
{
}

PaymentCodePrivate::V2::V2(const V2& rhs, allocator_type alloc) noexcept(false)
    : V1(rhs, alloc)
{
}

auto PaymentCodePrivate::V2::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::PaymentCode>
{
    return util::pmr::unique_ptr<internal::PaymentCode>{
        util::pmr::construct<V2>(alloc, *this, alloc)};
}

auto PaymentCodePrivate::V2::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto PaymentCodePrivate::V2::locator(const api::Crypto& crypto, std::uint8_t)
    const noexcept(false) -> std::string
{
    return paymentcode::LocatorV2(crypto, binary());
}

PaymentCodePrivate::V2::~V2() = default;
}  // namespace lumvex::base
