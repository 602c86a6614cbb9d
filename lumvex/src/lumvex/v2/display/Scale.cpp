#include "lumvex/display/Scale.hpp"

#include <algorithm>
#include <exception>
#include <ios>
#include <stdexcept>
#include <string>
#include <utility>

#include "ScalePrivate.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::display
{
namespace
{
// An amount holds its value times 2^64 as an integer.
const auto fraction_scale_ = Decimal{"18446744073709551616"};
constexpr auto narrow_space_ = std::string_view{"\u202F"};
constexpr auto whitespace_ = std::string_view{" \t\n\v\f\r"};

auto to_decimal(const base::Amount& amount) noexcept(false) -> Decimal
{
    auto serialized = std::string{};

    if (false == amount.Serialize(util::writer(serialized))) {
        throw std::runtime_error{"amount could not be written"};
    }

    return Decimal{serialized} / fraction_scale_;
}

// The number written in digits (decimal digits with at most one point), times
// the ratio and 2^64, rounded to the nearest integer (ties to even): the
// scaled integer of its amount. Computed exactly in integers, so that the
// text of an amount reads back as that amount. Throws when out of the
// amount's range.
auto to_amount(
    std::string_view digits,
    bool negative,
    const ExactRatio& ratio) noexcept(false) -> base::Amount
{
    using boost::multiprecision::cpp_int;
    const auto point = digits.find('.');
    auto whole = digits.substr(0, point);
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));

    // A scale's ratio is at least 10^-21, so a number of 10^99 or more is at
    // least 2^64 × 10^78 units: beyond the range of any amount. Such text is
    // refused before its digits are multiplied out.
    if (whole.size() > 99u) {
        throw std::overflow_error{"the number is beyond the range of amounts"};
    }

    auto fraction = (std::string_view::npos == point)
                        ? std::string_view{}
                        : digits.substr(point + 1u);
    // Trailing zeros of the fraction change nothing and would only make the
    // power of ten larger.
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1u);
    auto integer = std::string{whole};
    integer += fraction;
    // The integer parser reads a leading zero as octal.
    integer.erase(0, integer.find_first_not_of('0'));

    if (integer.empty()) { return base::Amount{}; }

    auto numerator = cpp_int{integer};
    numerator *= ratio.numerator_;
    numerator <<= 64u;
    cpp_int denominator = boost::multiprecision::pow(
        cpp_int{10}, static_cast<unsigned>(fraction.size()));
    denominator *= ratio.denominator_;
    auto quotient = cpp_int{};
    auto remainder = cpp_int{};
    boost::multiprecision::divide_qr(
        numerator, denominator, quotient, remainder);
    remainder <<= 1u;

    if ((remainder > denominator) ||
        ((remainder == denominator) &&
         boost::multiprecision::bit_test(quotient, 0u))) {
        ++quotient;
    }

    if (negative && (0 != quotient)) { quotient = -quotient; }

    return factory::AmountFromSerialized(quotient.str());
}

auto trim(std::string_view text) noexcept -> std::string_view
{
    const auto first = text.find_first_not_of(whitespace_);

    if (std::string_view::npos == first) { return {}; }

    const auto last = text.find_last_not_of(whitespace_);

    return text.substr(first, last - first + 1);
}

// Surrounding whitespace, then the prefix and the suffix with the
// whitespace beside them.
auto remove_decoration(
    std::string_view prefix,
    std::string_view suffix,
    std::string_view text) noexcept -> std::string_view
{
    text = trim(text);

    if ((false == prefix.empty()) && text.starts_with(prefix)) {
        text = trim(text.substr(prefix.size()));
    }

    if ((false == suffix.empty()) && text.ends_with(suffix)) {
        text = trim(text.substr(0, text.size() - suffix.size()));
    }

    return text;
}

auto is_digit(char c) noexcept -> bool
{
    return ('0' <= c) && ('9' >= c);
}

auto reject(std::string_view why) noexcept -> bool
{
    util::LogError()(LVX_LOC)("amount refused: ")(why).Flush();

    return false;
}
}  // namespace
}  // namespace lumvex::display

namespace lumvex::factory
{
auto DisplayScale(
    std::string_view prefix,
    std::string_view suffix,
    std::vector<display::Ratio>&& ratios,
    display::DecimalPlaces minimum,
    display::DecimalPlaces maximum) noexcept(false) -> display::ScalePrivate*
{
    return new display::ScalePrivate{
        prefix, suffix, std::move(ratios), minimum, maximum};
}
}  // namespace lumvex::factory

namespace lumvex::display
{
Scale::Scale(ScalePrivate* imp) noexcept
    : imp_(imp)
{
    util::Expects(nullptr != imp_);
}

Scale::Scale() noexcept(false)
    : Scale(new ScalePrivate{})
{
}

Scale::Scale(const Scale& rhs) noexcept(false)
    : Scale(new ScalePrivate{*rhs.imp_})
{
}

Scale::Scale(Scale&& rhs) noexcept
    : imp_(std::exchange(rhs.imp_, nullptr))
{
    util::Expects(nullptr != imp_);
}

auto Scale::DefaultMaxDecimals() const noexcept -> DecimalPlaces
{
    return imp_->default_maximum_;
}

auto Scale::DefaultMinDecimals() const noexcept -> DecimalPlaces
{
    return imp_->default_minimum_;
}

auto Scale::Format(
    const base::Amount& amount,
    DecimalPlaces requestedMin,
    DecimalPlaces requestedMax) const noexcept(false) -> std::string
{
    const auto& calc = imp_->calculated();
    const auto value = Decimal{to_decimal(amount) * calc.outgoing_};
    const int minimum =
        requestedMin.value_or(imp_->default_minimum_.value_or(0));
    const int maximum = std::min<int>(
        requestedMax.value_or(imp_->default_maximum_.value_or(0)),
        calc.maximum_decimals_);
    const auto precision = (maximum >= 2) ? maximum : 1;
    auto number = value.str(precision, std::ios_base::fixed);
    auto decimals = precision;

    if (maximum > 0) {
        while ((decimals > minimum) && number.ends_with('0')) {
            number.pop_back();
            --decimals;
        }
    } else {
        number.resize(number.size() - 2u);
        decimals = 0;
    }

    if (number.ends_with('.')) { number.pop_back(); }

    const auto point = number.find('.');
    const auto negative = number.starts_with('-');
    const auto integers =
        ((std::string::npos == point) ? number.size() : point) -
        (negative ? 1u : 0u);
    auto out = std::string{imp_->prefix_};
    out.reserve(out.size() + number.size() * 2u + imp_->suffix_.size() + 1u);
    auto integer = std::size_t{0};
    auto fraction = std::size_t{0};
    auto in_fraction = false;

    for (auto i = std::size_t{0}; i < number.size(); ++i) {
        const auto c = number[i];

        if ('.' == c) {
            in_fraction = true;
            out += c;
        } else if (false == is_digit(c)) {
            out += c;
        } else if (in_fraction) {
            out += c;
            ++fraction;
            const auto more = (i + 1u) < number.size();

            if ((0u == fraction % 3u) && more) { out += narrow_space_; }
        } else {
            out += c;
            ++integer;
            const auto after = integers - integer;

            if ((0u < after) && (0u == after % 3u)) { out += ','; }
        }
    }

    if (false == imp_->suffix_.empty()) {
        out += ' ';
        out += imp_->suffix_;
    }

    return out;
}

auto Scale::Format(
    const base::Amount& amount,
    util::alloc::Strategy alloc,
    DecimalPlaces minimum,
    DecimalPlaces maximum) const noexcept(false) -> std::pmr::string
{
    const auto text = Format(amount, minimum, maximum);

    return std::pmr::string{text.begin(), text.end(), alloc.result};
}

auto Scale::Import(std::string_view text) const noexcept
    -> std::optional<base::Amount>
{
    try {
        const auto& calc = imp_->calculated();
        const auto stripped =
            remove_decoration(imp_->prefix_, imp_->suffix_, text);
        auto negative = false;
        auto seen = false;  // a digit, point or sign
        auto digits = std::string{};
        auto points = 0;

        for (const auto c : stripped) {
            if (('+' == c) || ('-' == c)) {
                if (false == seen) { negative = ('-' == c); }

                seen = true;
            } else if (is_digit(c) || ('.' == c)) {
                seen = true;
                digits += c;
                points += ('.' == c) ? 1 : 0;
            }
        }

        if (points > 1) {
            // The decimal parser would accept this and read only a part.
            throw std::runtime_error{
                "Can not construct a floating point with non-numeric content"};
        }

        return to_amount(digits, negative, calc.exact_);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::nullopt;
    }
}

auto Scale::MaximumDecimals() const noexcept -> std::uint8_t
{
    // Construction proved the value exists; only allocation can fail here.
    try {
        return imp_->calculated().maximum_decimals_;
    } catch (...) {
        return *maximum_decimals(imp_->ratios_);
    }
}

auto Scale::Prefix() const noexcept -> std::string_view
{
    return imp_->prefix_;
}

auto Scale::Ratios() const noexcept -> std::span<const Ratio>
{
    return imp_->ratios_;
}

auto Scale::Suffix() const noexcept -> std::string_view
{
    return imp_->suffix_;
}

Scale::~Scale()
{
    delete imp_;
}

auto CheckAmount(const Scale& scale, std::string_view text) noexcept -> bool
{
    text = remove_decoration(scale.Prefix(), scale.Suffix(), text);

    if (text.starts_with('+') || text.starts_with('-')) {
        text.remove_prefix(1);
    }

    const auto point = text.find('.');
    const auto whole = text.substr(0, point);
    const auto fraction = (std::string_view::npos == point)
                              ? std::string_view{}
                              : text.substr(point + 1u);

    if (std::string_view::npos != fraction.find('.')) {
        return reject(
            "Can not construct a floating point with non-numeric content");
    }

    for (const auto c : text) {
        if (('+' == c) || ('-' == c)) {
            return reject("a sign may only lead the number");
        }
    }

    // Integer digits: all plain, or groups of three after a first group of
    // one to three.
    const auto grouped = std::string_view::npos != whole.find(',');
    auto run = std::size_t{0};
    auto groups = std::size_t{0};
    auto digits = std::size_t{0};

    for (const auto c : whole) {
        if (is_digit(c)) {
            ++run;
            ++digits;
        } else if (',' == c) {
            const auto first = (0u == groups);

            if ((first && ((0u == run) || (3u < run))) ||
                ((false == first) && (3u != run))) {
                return reject("misplaced group separator");
            }

            ++groups;
            run = 0u;
        } else {
            return reject(
                "only digits, one point and one leading sign allowed");
        }
    }

    if (grouped && (3u != run)) { return reject("misplaced group separator"); }

    // Decimals: all plain, or a narrow no-break space after every third
    // digit that another digit follows.
    run = 0u;

    for (auto i = std::size_t{0}; i < fraction.size();) {
        if (is_digit(fraction[i])) {
            ++run;
            ++digits;
            ++i;
        } else if (fraction.substr(i).starts_with(narrow_space_)) {
            const auto rest = fraction.substr(i + narrow_space_.size());

            if ((0u == run) || (0u != run % 3u) || rest.empty() ||
                (false == is_digit(rest.front()))) {
                return reject("misplaced group separator");
            }

            i += narrow_space_.size();
        } else {
            return reject(
                "only digits, one point and one leading sign allowed");
        }
    }

    if (0u == digits) { return reject("no digits"); }

    return true;
}
}  // namespace lumvex::display
