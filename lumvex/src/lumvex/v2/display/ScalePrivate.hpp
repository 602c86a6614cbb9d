#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/display/Scale.hpp"

namespace lumvex::display
{
// All arithmetic on displayed values uses 100 significant decimal digits.
using Decimal = boost::multiprecision::cpp_dec_float_100;

class ScalePrivate
{
public:
    // Computed from the ratios on first use, then read without locking.
    struct Calculated
    {
        Decimal incoming_{1};  // text to amount: product of base^power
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
    // Throws std::invalid_argument for values that cannot make a scale.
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
}  // namespace lumvex::display
