#pragma once

// A display scale: one way of showing amounts of a unit (whole coins, a
// smaller denomination, cents). It writes an amount as text and reads text
// back into an amount. Amount text does not depend on the user's locale:
// "." is the decimal point, "," groups integer digits by three and a narrow
// no-break space (U+202F) groups decimals by three.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::display
{
class Scale;
class ScalePrivate;

// (base, power): one displayed unit is worth the product of base^power over
// a scale's pairs, counted in units of the amount.
using Ratio = std::pair<std::uint8_t, std::int8_t>;
using DecimalPlaces = std::optional<std::uint8_t>;
}  // namespace lumvex::display

namespace lumvex::factory
{
// A scale with the given texts, ratios and default decimal counts. Throws
// std::invalid_argument when the values cannot make a scale: more than 8
// ratios, a base of 0, a ratio product outside the range that allows 0 to
// 255 decimals, or a default minimum above the default maximum.
auto DisplayScale(
    std::string_view prefix,
    std::string_view suffix,
    std::vector<display::Ratio>&& ratios,
    display::DecimalPlaces minimum,
    display::DecimalPlaces maximum) noexcept(false) -> display::ScalePrivate*;
}  // namespace lumvex::factory

namespace lumvex::display
{
class Scale
{
public:
    // Takes ownership; a null imp is an assertion failure.
    explicit Scale(ScalePrivate* imp) noexcept;
    // No prefix, suffix, ratios or default decimals: amounts show as whole
    // units.
    Scale() noexcept(false);
    Scale(const Scale& rhs) noexcept(false);
    // Leaves rhs empty: it may only be destroyed.
    Scale(Scale&& rhs) noexcept;
    auto operator=(const Scale&) -> Scale& = delete;
    auto operator=(Scale&&) -> Scale& = delete;

    [[nodiscard]] auto DefaultMaxDecimals() const noexcept -> DecimalPlaces;
    [[nodiscard]] auto DefaultMinDecimals() const noexcept -> DecimalPlaces;
    // The amount as text: prefix, the number with at least minimum and at
    // most maximum decimals (each falling back to the scale's default, then
    // to 0; maximum never above MaximumDecimals()), then a space and the
    // suffix. Rounds to nearest, ties to even. With no decimals allowed the
    // value is rounded to one decimal which is then dropped.
    [[nodiscard]] auto Format(
        const base::Amount& amount,
        DecimalPlaces minimum = std::nullopt,
        DecimalPlaces maximum = std::nullopt) const noexcept(false)
        -> std::string;
    // The same text, allocated from alloc.result.
    [[nodiscard]] auto Format(
        const base::Amount& amount,
        util::alloc::Strategy alloc,
        DecimalPlaces minimum = std::nullopt,
        DecimalPlaces maximum = std::nullopt) const noexcept(false)
        -> std::pmr::string;
    // Reads text written in this scale. Prefix, suffix, surrounding
    // whitespace, group separators and other characters that are neither
    // digits, the point nor a leading sign are ignored; use CheckAmount
    // first for text typed by a user. The number is rounded to the nearest
    // amount (ties to even), so the text Format writes with all
    // MaximumDecimals() reads back as the amount it was written from. Empty
    // (with an error line) when the number cannot be read or its amount is
    // out of range.
    [[nodiscard]] auto Import(std::string_view text) const noexcept
        -> std::optional<base::Amount>;
    // The most decimals this scale can show: 20 plus the base-10 logarithm
    // of its ratio, rounded toward zero.
    [[nodiscard]] auto MaximumDecimals() const noexcept -> std::uint8_t;
    [[nodiscard]] auto Prefix() const noexcept -> std::string_view;
    [[nodiscard]] auto Ratios() const noexcept -> std::span<const Ratio>;
    [[nodiscard]] auto Suffix() const noexcept -> std::string_view;

    ~Scale();

private:
    ScalePrivate* imp_;
};

// Whether text is a well-formed amount in scale, as a user would type it:
// optional prefix and suffix, at most one leading sign, digits with either
// no group separators or "," after every third integer digit from the
// point, at most one point, decimals optionally grouped by three with a
// narrow no-break space. Anything else (letters, an exponent, a trailing
// or second sign, a misplaced separator, several points) is refused with an
// error line. Paths that send funds call this before Import, which would
// otherwise drop the offending characters.
[[nodiscard]] auto CheckAmount(
    const Scale& scale,
    std::string_view text) noexcept -> bool;
}  // namespace lumvex::display
