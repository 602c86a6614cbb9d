#pragma once

// What the library beside the public handle needs of an amount: its 64-bit
// integer parts, the chain families' integer forms and its decimal-float
// value, and the integer and float types those rest on.

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>

#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::base
{
class Amount;
class AmountPrivate;
}  // namespace lumvex::base

namespace lumvex::base::amount
{
template <unsigned Bits>
using CheckedInteger =
    boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
        Bits,
        Bits,
        boost::multiprecision::signed_magnitude,
        boost::multiprecision::checked,
        void>>;
// The scaled integer of an amount: 320 bits and a sign, checked.
using Integer = CheckedInteger<320>;
// Decimal floats for conversions with floating values.
using Float =
    boost::multiprecision::number<boost::multiprecision::cpp_dec_float<100>>;

// 2^64 as a decimal float.
auto get_scale() noexcept(false) -> Float;
// trunc(value × 2^64); throws std::overflow_error beyond 320 bits.
auto float_to_integer(const Float& value) noexcept(false) -> Integer;
// scaled / 2^64.
auto integer_to_float(const Integer& scaled) noexcept(false) -> Float;
// An implementation holding trunc(value × 2^64), for the caller to wrap. Not
// a number and the infinities give zero and an error line.
auto from_float(const Float& value) noexcept(false)
    -> util::pmr::unique_ptr<AmountPrivate>;
}  // namespace lumvex::base::amount

namespace lumvex::factory
{
// The amount value × 2^64: value is whole units. Beyond 2^256 it gives zero
// and an error line.
auto Amount(const base::amount::Integer& value) noexcept(false) -> base::Amount;
}  // namespace lumvex::factory

namespace lumvex::base::internal
{
class Amount
{
public:
    // The integer part (truncated toward zero); 0 and an error line when it
    // does not fit.
    [[nodiscard]] virtual auto ExtractInt64() const noexcept
        -> std::int64_t = 0;
    [[nodiscard]] virtual auto ExtractUInt64() const noexcept
        -> std::uint64_t = 0;
    // The integer part as 8 little-endian bytes; false, writing nothing, when
    // it is negative or 2^63 or more.
    [[nodiscard]] virtual auto SerializeBitcoin(Writer&& out) const noexcept
        -> bool = 0;
    // The integer part as "0x" and lower-case hex without leading zeros;
    // false, writing nothing, when it is negative.
    [[nodiscard]] virtual auto SerializeEthereum(Writer&& out) const noexcept
        -> bool = 0;
    [[nodiscard]] virtual auto ToFloat() const noexcept(false)
        -> amount::Float = 0;

    Amount(const Amount&) = delete;
    Amount(Amount&&) = delete;
    auto operator=(const Amount&) -> Amount& = delete;
    auto operator=(Amount&&) -> Amount& = delete;

    virtual ~Amount() = default;

protected:
    Amount() = default;
};
}  // namespace lumvex::base::internal
