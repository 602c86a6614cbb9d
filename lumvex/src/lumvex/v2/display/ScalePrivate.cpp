#include "ScalePrivate.hpp"

#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <stdexcept>
#include <string>
#include <utility>

namespace lumvex::display
{
namespace
{
using boost::multiprecision::cpp_int;

// Every prime a ratio's 8-bit base can hold.
constexpr auto primes_ = [] {
    auto out = std::array<std::uint8_t, 54>{};
    auto count = std::size_t{0};

    for (auto n = 2u; n < 256u; ++n) {
        auto prime = true;

        for (auto d = 2u; (d * d) <= n; ++d) {
            if (0u == n % d) {
                prime = false;
                break;
            }
        }

        if (prime) { out[count++] = static_cast<std::uint8_t>(n); }
    }

    return out;
}();
static_assert(251u == primes_.back());

auto to_decimal(const cpp_int& numerator, const cpp_int& denominator) noexcept(
    false) -> Decimal
{
    return Decimal{numerator.str()} / Decimal{denominator.str()};
}
}  // namespace

auto exact_ratio(std::span<const Ratio> ratios) noexcept(false) -> ExactRatio
{
    auto exponents = std::array<int, primes_.size()>{};

    for (const auto& [base, power] : ratios) {
        if (0u == base) {
            throw std::invalid_argument{"display scale: ratio base of 0"};
        }

        auto rest = unsigned{base};

        for (auto i = std::size_t{0}; (1u < rest) && (i < primes_.size());
             ++i) {
            while (0u == rest % primes_[i]) {
                rest /= primes_[i];
                exponents[i] += power;
            }
        }
    }

    auto out = ExactRatio{};

    for (auto i = std::size_t{0}; i < primes_.size(); ++i) {
        const auto exponent = exponents[i];

        if (0 < exponent) {
            out.numerator_ *= boost::multiprecision::pow(
                cpp_int{primes_[i]}, static_cast<unsigned>(exponent));
        } else if (0 > exponent) {
            out.denominator_ *= boost::multiprecision::pow(
                cpp_int{primes_[i]}, static_cast<unsigned>(-exponent));
        }
    }

    return out;
}

auto maximum_decimals(std::span<const Ratio> ratios) noexcept(false)
    -> std::optional<std::uint8_t>
{
    for (const auto& ratio : ratios) {
        if (0u == ratio.first) { return std::nullopt; }
    }

    return maximum_decimals(exact_ratio(ratios));
}

auto maximum_decimals(const ExactRatio& ratio) noexcept(false)
    -> std::optional<std::uint8_t>
{
    const auto& numerator = ratio.numerator_;
    const auto& denominator = ratio.denominator_;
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

    if (maximum_ratios_ < ratios_.size()) {
        throw std::invalid_argument{
            "display scale: more than " + std::to_string(maximum_ratios_) +
            " ratios"};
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
        calculated_.exact_ = exact_ratio(ratios_);
        const auto& [numerator, denominator] = calculated_.exact_;
        calculated_.outgoing_ = to_decimal(denominator, numerator);
        // Checked at construction.
        calculated_.maximum_decimals_ = *maximum_decimals(calculated_.exact_);
    });

    return calculated_;
}
}  // namespace lumvex::display
