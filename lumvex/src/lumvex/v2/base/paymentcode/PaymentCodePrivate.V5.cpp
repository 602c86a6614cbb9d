#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.Versions.hpp"

#include <string>

#include "lumvex/v2/base/paymentcode/Secrets.hpp"

namespace lumvex::base
{
PaymentCodePrivate::V5::V5(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Fields& fields,
    allocator_type alloc) noexcept(false)
    : V3(crypto, factory, fields, alloc)
{
}

PaymentCodePrivate::V5::V5(const V5& rhs, allocator_type alloc) noexcept(false)
    : V3(rhs, alloc)
{
}

auto PaymentCodePrivate::V5::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::PaymentCode>
{
    return util::pmr::unique_ptr<internal::PaymentCode>{
        util::pmr::construct<V5>(alloc, *this, alloc)};
}

auto PaymentCodePrivate::V5::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto PaymentCodePrivate::V5::expected_chain_code_size() const noexcept
    -> std::size_t
{
    return 0;
}

auto PaymentCodePrivate::V5::locator(
    const api::Crypto& crypto,
    std::uint8_t version) const noexcept(false) -> std::string
{
    return paymentcode::LocatorFromKey(crypto, key_, requested(version));
}

PaymentCodePrivate::V5::~V5() = default;
}  // namespace lumvex::base
