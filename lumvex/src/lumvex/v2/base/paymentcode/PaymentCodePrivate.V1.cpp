#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.Versions.hpp"

#include <string>

#include "lumvex/v2/base/paymentcode/Secrets.hpp"

namespace lumvex::base
{
PaymentCodePrivate::V1::V1(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Fields& fields,
    allocator_type alloc) noexcept(false)
    : PaymentCodePrivate(crypto, factory, fields, alloc)
{
}

PaymentCodePrivate::V1::V1(const V1& rhs, allocator_type alloc) noexcept(false)
    : PaymentCodePrivate(rhs, alloc)
{
}

auto PaymentCodePrivate::V1::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::PaymentCode>
{
    return util::pmr::unique_ptr<internal::PaymentCode>{
        util::pmr::construct<V1>(alloc, *this, alloc)};
}

auto PaymentCodePrivate::V1::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto PaymentCodePrivate::V1::locator(
    const api::Crypto& crypto,
    std::uint8_t version) const noexcept(false) -> std::string
{
    return paymentcode::LocatorFromChaincode(
        crypto, chaincode_, requested(version));
}

PaymentCodePrivate::V1::~V1() = default;
}  // namespace lumvex::base
