#include "ScalePrivate.hpp"

#include <boost/multiprecision/cpp_int.hpp>
#include <stdexcept>
#include <utility>

namespace lumvex::display
{
namespace
{
using boost::multiprecision::cpp_int;

// The ratio product as the exact fraction numerator / denominator.
auto exact_ratio(std::span<const Ratio> ratios) noexcept(false)
    -> std::pair<cpp_int, cpp_int>
{
    auto numerator = cpp_int{1};
    auto denominator = cpp_int{1};

    for (const auto& [base, power] : ratios) {
        const cpp_int factor = boost::multiprecision::pow(
            cpp_int{base}, static_cast<unsigned>(power < 0 ? -power : power));

        if (power < 0) {
            denominator *= factor;
        } else {
            numerator *= factor;
        }
    }

    return {std::move(numerator), std::move(denominator)};
}

auto to_decimal(const cpp_int& numerator, const cpp_int& denominator) noexcept(
    false) -> Decimal
{
    return Decimal{numerator.str()} / Decimal{denominator.str()};
}
}  // namespace

auto maximum_decimals(std::span<const Ratio> ratios) noexcept(false)
    -> std::optional<std::uint8_t>
{
    for (const auto& ratio : ratios) {
        if (0u == ratio.first) { return std::nullopt; }
    }

    const auto [numerator, denominator] = exact_ratio(ratios);
    // floor(log10(numerator / denominator)), and whether the fraction is an
    // exact power of ten.
    auto floor_log = 0;
    auto exact = false;

    if (numerator >= denominator) {
        auto scaled = denominator;

        // Past 235 no scale is possible: stop there.
        while ((scaled * 10 <= numerator) && (floor_log <= 235)) {
            scaled *= 10;
            ++floor_log;
        }

        exact = (scaled == numerator);
    } else {
        auto scaled = numerator;

        while ((scaled < denominator) && (floor_log >= -22)) {
            scaled *= 10;
            --floor_log;
        }

        exact = (scaled == denominator);
    }

    // 20 + log10(ratio), truncated toward zero: a value between -1 and 0
    // truncates to 0.
    const auto whole = 20 + floor_log;
    const auto result = ((-1 == whole) && (false == exact)) ? 0 : whole;

    if ((result < 0) || (result > 255)) { return std::nullopt; }

    return static_cast<std::uint8_t>(result);
}

ScalePrivate::ScalePrivate() noexcept(false)
    : ScalePrivate({}, {}, {}, std::nullopt, std::nullopt)
{
}

ScalePrivate::ScalePrivate(
    std::string_view prefix,
    std::string_view suffix,
    std::vector<Ratio>&& ratios,
    DecimalPlaces minimum,
    DecimalPlaces maximum) noexcept(false)
    : prefix_(prefix)
    , suffix_(suffix)
    , ratios_(std::move(ratios))
    , default_minimum_(minimum)
    , default_maximum_(maximum)
{
    if (default_minimum_.value_or(0u) > default_maximum_.value_or(0u)) {
        throw std::invalid_argument{
            "display scale: default minimum decimals above the default "
            "maximum"};
    }

    if (false == maximum_decimals(ratios_).has_value()) {
        throw std::invalid_argument{
            "display scale: ratio base of 0, or a ratio that allows no "
            "number of decimals from 0 to 255"};
    }
}

ScalePrivate::ScalePrivate(const ScalePrivate& rhs) noexcept(false)
    : prefix_(rhs.prefix_)
    , suffix_(rhs.suffix_)
    , ratios_(rhs.ratios_)
    , default_minimum_(rhs.default_minimum_)
    , default_maximum_(rhs.default_maximum_)
{
}

auto ScalePrivate::calculated() const noexcept(false) -> const Calculated&
{
    std::call_once(calculate_, [this] {
        const auto [numerator, denominator] = exact_ratio(ratios_);
        calculated_.incoming_ = to_decimal(numerator, denominator);
        calculated_.outgoing_ = to_decimal(denominator, numerator);
        // Checked at construction.
        calculated_.maximum_decimals_ = *maximum_decimals(ratios_);
    });

    return calculated_;
}
}  // namespace lumvex::display
