#pragma once

// Amounts of money: signed fixed-point numbers with 64 fractional bits, held
// exactly as the integer amount × 2^64 in a checked signed-magnitude integer
// of at most 320 bits, so amounts lie in the open range (-2^256, 2^256).
// Arithmetic that leaves that range, and division or remainder by zero,
// throws std::overflow_error instead of wrapping. The serialised form, used
// in records and messages, is the decimal text of the scaled integer.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::base
{
class Amount;
class AmountPrivate;

namespace internal
{
class Amount;
}  // namespace internal
}  // namespace lumvex::base

namespace lumvex::network::zeromq
{
class Frame;
}  // namespace lumvex::network::zeromq

namespace lumvex::factory
{
// The amount whose scaled integer is written in the text: decimal digits
// after an optional minus sign; a leading 0 selects octal and 0x
// hexadecimal, as stored data may hold them. An empty text or a lone minus
// gives zero. Other text throws std::runtime_error, a value beyond the range
// std::overflow_error. Text from outside is read by the frame form below.
auto AmountFromSerialized(std::string_view serialized) noexcept(false)
    -> base::Amount;
// The amount whose scaled integer is written in the frame, as peers send it:
// decimal digits after an optional minus sign, leading zeros included (never
// octal or hexadecimal). An empty frame gives zero. Other bytes throw
// std::runtime_error, a value beyond the range std::overflow_error.
auto Amount(const network::zeromq::Frame& frame) noexcept(false)
    -> base::Amount;
// The amount whose scaled integer is the unsigned integer in the bytes, least
// significant byte first when lsb_first is set. Of more than 256 bytes only
// the 256 least significant count. An integer of 2^256 or more cannot be
// scaled: it gives zero and an error line.
auto AmountFromBytes(std::string_view bytes, bool lsb_first) noexcept(false)
    -> base::Amount;
}  // namespace lumvex::factory

namespace lumvex::base
{
class Amount
{
public:
    // The shared zero.
    static auto Null() noexcept -> const Amount&;
    // The largest amount: scaled integer 2^320 - 1.
    static auto max() noexcept(false) -> Amount;
    // The integer in the bytes as an amount; see factory::AmountFromBytes.
    static auto FromBytes(std::string_view bytes, bool lsb_first) noexcept(
        false) -> Amount;

    // The integer part of the amount as decimal digits, with a minus sign
    // when negative (truncated toward zero: -1.5 gives -1).
    [[nodiscard]] auto Decimal() const noexcept(false) -> std::string;
    // Lower-case hex of the integer part's magnitude, big-endian, padded at
    // the front with zero bytes to at least minimum bytes; the sign is not
    // shown. Empty (logged) when the bytes cannot be made.
    [[nodiscard]] auto AsHex(std::size_t minimum = 0) const noexcept
        -> std::string;
    // The amount in the display definition of amounts without a unit: whole
    // units with "," grouping. A program without the display library logs
    // an error and gets Decimal().
    [[nodiscard]] auto Unscaled() const noexcept(false) -> std::string;
    // Replaces the value from its serialised text. False, and the value
    // unchanged, for text that does not parse.
    [[nodiscard]] auto ImportSerialized(std::string_view text) noexcept -> bool;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Amount&;
    [[nodiscard]] auto Internal() noexcept(false) -> internal::Amount&;
    // Writes the decimal digits of the scaled integer, with a minus sign
    // when negative. False (logged) when the text cannot be made, or when the
    // writer refuses the space.
    [[nodiscard]] auto Serialize(Writer&& out) const noexcept -> bool;

    auto operator+(const Amount& rhs) const noexcept(false) -> Amount;
    auto operator-(const Amount& rhs) const noexcept(false) -> Amount;
    // Keeps 64 fractional bits; the product truncates toward zero.
    auto operator*(const Amount& rhs) const noexcept(false) -> Amount;
    // Keeps 64 fractional bits; the quotient truncates toward zero.
    auto operator/(const Amount& rhs) const noexcept(false) -> Amount;
    // The remainder of the scaled integers: the sign is the dividend's.
    auto operator%(const Amount& rhs) const noexcept(false) -> Amount;
    auto operator-() const noexcept(false) -> Amount;
    auto operator+=(const Amount& rhs) noexcept(false) -> Amount&;
    auto operator-=(const Amount& rhs) noexcept(false) -> Amount&;
    auto operator*=(const Amount& rhs) noexcept(false) -> Amount&;

    // Whole units added. Only these exact types: a signed count converts to
    // an Amount instead of wrapping to unsigned.
    template <typename T>
    requires(std::is_same_v<T, std::uint32_t>) auto operator+(T rhs) const
        noexcept(false) -> Amount
    {
        auto out = Amount{*this};
        out.add_units(rhs);

        return out;
    }
    template <typename T>
    requires(
        std::is_same_v<T, std::uint32_t> ||
        std::is_same_v<T, std::uint64_t>) auto
    operator+=(T rhs) noexcept(false) -> Amount&
    {
        add_units(rhs);

        return *this;
    }
    // The amount times or divided by a plain count, without rescaling (the
    // quotient truncates toward zero).
    auto operator*(int rhs) const noexcept(false) -> Amount;
    template <typename T>
    requires(std::is_same_v<T, std::size_t>) auto operator*(T rhs) const
        noexcept(false) -> Amount
    {
        return times(rhs);
    }
    auto operator/(int rhs) const noexcept(false) -> Amount;
    template <typename T>
    requires(std::is_same_v<T, std::size_t>) auto operator/(T rhs) const
        noexcept(false) -> Amount
    {
        return divided(rhs);
    }

    auto operator==(const Amount& rhs) const noexcept -> bool;
    auto operator<=>(const Amount& rhs) const noexcept -> std::strong_ordering;
    // Against whole units.
    auto operator==(int rhs) const noexcept -> bool;
    auto operator<=>(int rhs) const noexcept -> std::strong_ordering;
    auto operator<=>(std::int64_t rhs) const noexcept -> std::strong_ordering;
    auto operator<=>(std::uint64_t rhs) const noexcept -> std::strong_ordering;

    auto swap(Amount& rhs) noexcept -> void;

    // Zero.
    Amount() noexcept(false);
    // Whole units. The most negative value of each type works.
    Amount(int value) noexcept(false);
    Amount(unsigned int value) noexcept(false);
    Amount(long value) noexcept(false);
    Amount(long long value) noexcept(false);
    Amount(unsigned long value) noexcept(false);
    Amount(unsigned long long value) noexcept(false);
    // The value truncated toward zero to 64 fractional bits. Not a number and
    // the infinities give zero and an error line; a value beyond the range
    // throws std::overflow_error.
    Amount(double value) noexcept(false);
    // Takes imp; a null imp ends the process.
    explicit Amount(util::pmr::unique_ptr<AmountPrivate> imp) noexcept;
    Amount(const Amount& rhs) noexcept(false);
    // The source is left zero.
    Amount(Amount&& rhs) noexcept;
    auto operator=(const Amount& rhs) noexcept(false) -> Amount&;
    // Swaps.
    auto operator=(Amount&& rhs) noexcept -> Amount&;

    ~Amount();

private:
    // Null only in a moved-from amount, which reads as zero.
    util::pmr::unique_ptr<AmountPrivate> imp_;

    [[nodiscard]] auto imp() const noexcept -> const AmountPrivate&;
    [[nodiscard]] auto imp() noexcept(false) -> AmountPrivate&;
    auto add_units(std::uint64_t units) noexcept(false) -> void;
    [[nodiscard]] auto times(std::size_t count) const noexcept(false) -> Amount;
    [[nodiscard]] auto divided(std::size_t count) const noexcept(false)
        -> Amount;
};
}  // namespace lumvex::base
