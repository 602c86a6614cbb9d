#pragma once

// Amounts of money: signed fixed-point numbers with 64 fractional bits, held
// exactly as the integer amount × 2^64 in a checked signed-magnitude integer
// of at most 320 bits. Arithmetic that leaves that range raises an error
// instead of wrapping. The serialised form, used in records and messages, is
// the decimal text of the scaled integer.

#include <string_view>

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

namespace lumvex::factory
{
// The amount whose scaled integer is written in the text (decimal digits
// after an optional minus sign; a leading 0 selects octal and 0x
// hexadecimal, as Boost.Multiprecision reads integers). An empty text gives
// zero. Other text, or a value beyond the range, throws.
auto AmountFromSerialized(std::string_view serialized) noexcept(false)
    -> base::Amount;
}  // namespace lumvex::factory

namespace lumvex::base
{
class Amount
{
public:
    // Zero.
    Amount() noexcept(false);
    Amount(const Amount& rhs) noexcept(false);
    Amount(Amount&& rhs) noexcept;
    auto operator=(const Amount& rhs) noexcept(false) -> Amount&;
    auto operator=(Amount&& rhs) noexcept -> Amount&;

    // Throws std::overflow_error when the sum leaves the range.
    [[nodiscard]] auto operator+(const Amount& rhs) const noexcept(false)
        -> Amount;
    // Writes the decimal digits of the scaled integer, with a minus sign
    // when negative. False (logged) when the text cannot be made, or when the
    // writer refuses the space.
    [[nodiscard]] auto Serialize(Writer&& out) const noexcept -> bool;

    ~Amount();

private:
    friend auto factory::AmountFromSerialized(std::string_view) noexcept(false)
        -> Amount;

    // Null only in a moved-from amount, which reads as zero.
    util::pmr::unique_ptr<AmountPrivate> imp_;

    explicit Amount(util::pmr::unique_ptr<AmountPrivate> imp) noexcept;
};
}  // namespace lumvex::base
