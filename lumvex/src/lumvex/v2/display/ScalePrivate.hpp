#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/display/Scale.hpp"

namespace lumvex::display
{
// All arithmetic on displayed values uses 100 significant decimal digits.
using Decimal = boost::multiprecision::cpp_dec_float_100;

// The most ratios a scale may hold. Every built-in scale needs one or two;
// a longer list (a record from outside) only makes each scale costlier to
// build. The display-scale record check holds the same limit.
inline constexpr std::size_t maximum_ratios_{8};

// The product of a scale's ratios as the exact fraction numerator /
// denominator, in lowest terms.
struct ExactRatio
{
    boost::multiprecision::cpp_int numerator_{1};
    boost::multiprecision::cpp_int denominator_{1};
};

// Built from the exponent of each prime over all ratios, so the cost is
// linear in the number of ratios however much they cancel. Throws
// std::invalid_argument for a base of 0.
auto exact_ratio(std::span<const Ratio> ratios) noexcept(false) -> ExactRatio;

class ScalePrivate
{
public:
    // Computed from the ratios on first use, then read without locking.
    struct Calculated
    {
        ExactRatio exact_{};   // text to amount: product of base^power
        Decimal outgoing_{1};  // amount to text: its inverse
        std::uint8_t maximum_decimals_{20};
    };

    const std::string prefix_;
    const std::string suffix_;
    const std::vector<Ratio> ratios_;
    const DecimalPlaces default_minimum_;
    const DecimalPlaces default_maximum_;

    [[nodiscard]] auto calculated() const noexcept(false) -> const Calculated&;

    // Blank: no texts, no ratios, no default decimals.
    ScalePrivate() noexcept(false);
    // Throws std::invalid_argument for values that cannot make a scale,
    // more than maximum_ratios_ ratios included.
    ScalePrivate(
        std::string_view prefix,
        std::string_view suffix,
        std::vector<Ratio>&& ratios,
        DecimalPlaces minimum,
        DecimalPlaces maximum) noexcept(false);
    // Copies the values, never the calculated ones.
    ScalePrivate(const ScalePrivate& rhs) noexcept(false);
    ScalePrivate(ScalePrivate&&) = delete;
    auto operator=(const ScalePrivate&) -> ScalePrivate& = delete;
    auto operator=(ScalePrivate&&) -> ScalePrivate& = delete;

    ~ScalePrivate() = default;

private:
    mutable std::once_flag calculate_{};
    mutable Calculated calculated_{};
};

// The largest number of decimals the ratio product of ratios allows: 20
// plus its base-10 logarithm rounded toward zero, computed exactly. Empty
// when a base is 0 or the result lies outside 0..255.
auto maximum_decimals(std::span<const Ratio> ratios) noexcept(false)
    -> std::optional<std::uint8_t>;
// The same for a ratio already computed.
auto maximum_decimals(const ExactRatio& ratio) noexcept(false)
    -> std::optional<std::uint8_t>;
}  // namespace lumvex::display
