#include "lumvex/base/Amount.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <ios>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AmountFormat.hpp"
#include "AmountPrivate.hpp"
#include "lumvex/base/Data.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::base::amount
{
std::atomic<UnitFormat> unit_format_{nullptr};

namespace
{
using Wide384 = CheckedInteger<384>;
using Wide640 = CheckedInteger<640>;
using Unsigned =
    boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
        2048,
        2048,
        boost::multiprecision::unsigned_magnitude,
        boost::multiprecision::unchecked,
        void>>;

// Amounts hold at most 256 bits of whole units.
auto units_fit(const Integer& units) noexcept -> bool
{
    return (0 == units) || (256u > boost::multiprecision::msb(abs(units)));
}

auto scaled_units(std::uint64_t units) noexcept -> Integer
{
    auto out = Integer{units};
    out <<= 64u;

    return out;
}

// Boost.Multiprecision checks some divisions by zero but not all (a
// remainder by zero divides by zero in the processor): every division and
// remainder checks first.
template <typename Divisor>
auto refuse_zero(const Divisor& divisor) noexcept(false) -> void
{
    if (0 == divisor) {
        throw std::overflow_error{"Integer Division by zero."};
    }
}

auto ordering(int compared) noexcept -> std::strong_ordering
{
    if (0 > compared) { return std::strong_ordering::less; }

    if (0 < compared) { return std::strong_ordering::greater; }

    return std::strong_ordering::equal;
}

auto serialized(const Integer& scaled) noexcept(false) -> std::string
{
    return scaled.str();
}

// Boost reads an empty text and a lone minus sign as zero itself; the check
// keeps that documented behaviour independent of its version.
auto parse(std::string_view text) noexcept(false) -> Integer
{
    if (text.empty() || ("-" == text)) { return Integer{}; }

    // Boost would stop at a terminator inside the text and read what came
    // before it.
    if (std::string_view::npos != text.find('\0')) {
        throw std::runtime_error{"Unexpected character encountered in input."};
    }

    // Boost reads terminated text: every amount's text (at most 98
    // characters) is terminated on the stack instead of in a heap string.
    auto buffer = std::array<char, 128>{};

    if (text.size() < buffer.size()) {
        std::memcpy(buffer.data(), text.data(), text.size());

        return Integer{buffer.data()};
    }

    return Integer{std::string{text}};
}

// Text from outside: an optional minus sign, then decimal digits. Leading
// zeros are dropped before the parser sees the digits, which would take them
// for an octal number.
auto parse_decimal(std::string_view text) noexcept(false) -> Integer
{
    if (text.empty()) { return Integer{}; }

    const auto negative = text.starts_with('-');
    auto digits = negative ? text.substr(1) : text;
    const auto decimal = (false == digits.empty()) &&
                         std::all_of(digits.begin(), digits.end(), [](char c) {
                             return ('0' <= c) && ('9' >= c);
                         });

    if (false == decimal) {
        throw std::runtime_error{
            "an amount from outside is decimal digits after an optional minus "
            "sign"};
    }

    digits.remove_prefix(
        std::min(digits.find_first_not_of('0'), digits.size() - 1u));
    auto out = parse(digits);

    if (negative && (0 != out)) { out = -out; }

    return out;
}

auto magnitude_bytes(const Integer& value) noexcept(false)
    -> std::vector<unsigned char>
{
    auto out = std::vector<unsigned char>{};
    boost::multiprecision::export_bits(
        abs(value), std::back_inserter(out), 8, true);

    if (out.empty()) { out.emplace_back(0u); }

    return out;
}
}  // namespace

auto get_scale() noexcept(false) -> Float
{
    static const auto scale = [] {
        auto integer = Integer{1};
        integer <<= 64u;

        return Float{integer};
    }();

    return scale;
}

auto float_to_integer(const Float& value) noexcept(false) -> Integer
{
    const auto scaled =
        Float{boost::multiprecision::trunc(value * get_scale())};

    // Boost's conversion of a float zero to an integer negates INT_MIN.
    if (0 == scaled) { return {}; }

    return scaled.convert_to<Integer>();
}

auto integer_to_float(const Integer& scaled) noexcept(false) -> Float
{
    return Float{scaled} / get_scale();
}

auto from_float(const Float& value) noexcept(false)
    -> util::pmr::unique_ptr<AmountPrivate>
{
    using boost::multiprecision::isfinite;

    if (false == isfinite(value)) {
        util::LogError()(LVX_LOC)("an amount cannot be made of ")(value.str())(
            ": it is read as zero")
            .Flush();

        return make_amount();
    }

    return make_amount(float_to_integer(value));
}
}  // namespace lumvex::base::amount

namespace lumvex::factory
{
auto AmountFromSerialized(std::string_view serialized) noexcept(false)
    -> base::Amount
{
    return base::Amount{base::make_amount(base::amount::parse(serialized))};
}

auto Amount(const network::zeromq::Frame& frame) noexcept(false) -> base::Amount
{
    return base::Amount{
        base::make_amount(base::amount::parse_decimal(frame.Bytes()))};
}

auto Amount(const base::amount::Integer& value) noexcept(false) -> base::Amount
{
    if (false == base::amount::units_fit(value)) {
        util::LogError()(LVX_LOC)(
            "an integer of 2^256 or more is no amount: it is read as zero")
            .Flush();

        return base::Amount{};
    }

    return base::Amount{
        base::make_amount(base::AmountPrivate::Unscaled{}, value)};
}

auto AmountFromBytes(std::string_view bytes, bool lsb_first) noexcept(false)
    -> base::Amount
{
    constexpr auto limit = std::size_t{256};

    if (limit < bytes.size()) {
        bytes = lsb_first ? bytes.substr(0, limit)
                          : bytes.substr(bytes.size() - limit);
    }

    // Boost's import writes before its buffer when given no bytes.
    if (bytes.empty()) { return base::Amount{}; }

    auto integer = base::amount::Unsigned{};
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    boost::multiprecision::import_bits(
        integer, begin, begin + bytes.size(), 8, false == lsb_first);

    if ((0 != integer) && (256u <= boost::multiprecision::msb(integer))) {
        util::LogError()(LVX_LOC)(
            "an integer of 2^256 or more is no amount: it is read as zero")
            .Flush();

        return base::Amount{};
    }

    return Amount(integer.convert_to<base::amount::Integer>());
}
}  // namespace lumvex::factory

namespace lumvex::base
{
auto AmountPrivate::Max() noexcept(false) -> const AmountPrivate&
{
    static const auto* max = [] {
        auto* out = make_amount().release();
        out->value_ = std::numeric_limits<amount::Integer>::max();

        return out;
    }();

    return *max;
}

auto AmountPrivate::integer_part() const noexcept(false) -> amount::Integer
{
    auto out = value_;
    shift_right_inplace(out, 64u);

    return out;
}

auto AmountPrivate::as_hex(std::size_t minimum) const noexcept(false)
    -> std::string
{
    auto bytes = amount::magnitude_bytes(integer_part());

    if (bytes.size() < minimum) {
        bytes.insert(bytes.begin(), minimum - bytes.size(), 0u);
    }

    return to_hex(
        reinterpret_cast<const std::byte*>(bytes.data()), bytes.size());
}

template <typename Out>
static auto extract_int(const AmountPrivate& amount) noexcept -> Out
{
    try {
        return amount.integer_part().convert_to<Out>();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Error converting Amount to int: ")(e.what())
            .Flush();

        return 0;
    }
}

auto AmountPrivate::ExtractInt64() const noexcept -> std::int64_t
{
    return extract_int<std::int64_t>(*this);
}

auto AmountPrivate::ExtractUInt64() const noexcept -> std::uint64_t
{
    return extract_int<std::uint64_t>(*this);
}

auto AmountPrivate::SerializeBitcoin(Writer&& out) const noexcept -> bool
{
    try {
        const auto integer = integer_part();
        constexpr auto limit = std::numeric_limits<std::int64_t>::max();

        if ((0 > integer.sign()) || (limit < integer)) { return false; }

        auto value = integer.convert_to<std::uint64_t>();
        auto bytes = std::array<char, 8>{};

        for (auto& byte : bytes) {
            byte = static_cast<char>(value & 0xffu);
            value >>= 8u;
        }

        return util::copy({bytes.data(), bytes.size()}, std::move(out));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Error serializing amount: ")(e.what())
            .Flush();

        return false;
    }
}

auto AmountPrivate::SerializeEthereum(Writer&& out) const noexcept -> bool
{
    try {
        const auto integer = integer_part();

        if (0 > integer.sign()) { return false; }

        const auto bytes = amount::magnitude_bytes(integer);
        const auto hex = to_hex(
            reinterpret_cast<const std::byte*>(bytes.data()), bytes.size());
        const auto digits = hex.find_first_not_of('0');
        const auto text = std::string{"0x"} + ((std::string::npos == digits)
                                                   ? std::string{"0"}
                                                   : hex.substr(digits));

        return util::copy(text, std::move(out));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Error serializing amount: ")(e.what())
            .Flush();

        return false;
    }
}

auto AmountPrivate::ToFloat() const noexcept(false) -> amount::Float
{
    return amount::integer_to_float(value_);
}
}  // namespace lumvex::base

namespace lumvex::base
{
auto Amount::Null() noexcept -> const Amount&
{
    static const auto zero = Amount{};

    return zero;
}

auto Amount::max() noexcept(false) -> Amount
{
    return Amount{make_amount(AmountPrivate::Max().value_)};
}

auto Amount::FromBytes(std::string_view bytes, bool lsb_first) noexcept(false)
    -> Amount
{
    return factory::AmountFromBytes(bytes, lsb_first);
}

Amount::Amount(util::pmr::unique_ptr<AmountPrivate> imp) noexcept
    : imp_(std::move(imp))
{
    if (false == static_cast<bool>(imp_)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

Amount::Amount() noexcept(false)
    : Amount(make_amount())
{
}

Amount::Amount(int value) noexcept(false)
    : Amount(static_cast<long long>(value))
{
}

Amount::Amount(unsigned int value) noexcept(false)
    : Amount(static_cast<unsigned long long>(value))
{
}

Amount::Amount(long value) noexcept(false)
    : Amount(static_cast<long long>(value))
{
}

Amount::Amount(long long value) noexcept(false)
    : Amount(make_amount(AmountPrivate::Signed{}, std::int64_t{value}))
{
}

Amount::Amount(unsigned long value) noexcept(false)
    : Amount(static_cast<unsigned long long>(value))
{
}

Amount::Amount(unsigned long long value) noexcept(false)
    : Amount(make_amount(AmountPrivate::Unscaled{}, std::uint64_t{value}))
{
}

Amount::Amount(double value) noexcept(false)
    : Amount(amount::from_float(amount::Float{value}))
{
}

Amount::Amount(const Amount& rhs) noexcept(false)
    : Amount(make_amount(rhs.imp().value_))
{
}

Amount::Amount(Amount&& rhs) noexcept
    : imp_(std::move(rhs.imp_))
{
}

auto Amount::operator=(const Amount& rhs) noexcept(false) -> Amount&
{
    if (this != &rhs) { imp().value_ = rhs.imp().value_; }

    return *this;
}

auto Amount::operator=(Amount&& rhs) noexcept -> Amount&
{
    swap(rhs);

    return *this;
}

auto Amount::swap(Amount& rhs) noexcept -> void
{
    imp_.swap(rhs.imp_);
}

auto Amount::imp() const noexcept -> const AmountPrivate&
{
    if (imp_) { return *imp_; }

    return *Null().imp_;
}

auto Amount::imp() noexcept(false) -> AmountPrivate&
{
    if (false == static_cast<bool>(imp_)) { imp_ = make_amount(); }

    return *imp_;
}

auto Amount::Internal() const noexcept -> const internal::Amount&
{
    return imp();
}

auto Amount::Internal() noexcept(false) -> internal::Amount&
{
    return imp();
}

auto Amount::Decimal() const noexcept(false) -> std::string
{
    return imp().integer_part().str();
}

auto Amount::AsHex(std::size_t minimum) const noexcept -> std::string
{
    try {
        return imp().as_hex(minimum);
    } catch (...) {
        util::LogError()(LVX_LOC)("Failed to encode number").Flush();

        return {};
    }
}

auto Amount::Unscaled() const noexcept(false) -> std::string
{
    if (const auto format = amount::unit_format_.load(); nullptr != format) {
        return format(*this, contract::unittype::UnitType{amount::no_unit_});
    }

    util::LogError()(LVX_LOC)(
        "no display definitions in this program: the amount is shown in whole "
        "units")
        .Flush();

    return Decimal();
}

auto Amount::ImportSerialized(std::string_view text) noexcept -> bool
{
    try {
        auto value = amount::parse(text);
        imp().value_ = std::move(value);

        return true;
    } catch (...) {
        return false;
    }
}

auto Amount::Serialize(Writer&& out) const noexcept -> bool
{
    try {
        return util::copy(amount::serialized(imp().value_), std::move(out));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Error serializing amount: ")(e.what())
            .Flush();

        return false;
    }
}

auto Amount::operator+(const Amount& rhs) const noexcept(false) -> Amount
{
    return Amount{
        make_amount(amount::Integer{imp().value_ + rhs.imp().value_})};
}

auto Amount::operator-(const Amount& rhs) const noexcept(false) -> Amount
{
    return Amount{
        make_amount(amount::Integer{imp().value_ - rhs.imp().value_})};
}

auto Amount::operator*(const Amount& rhs) const noexcept(false) -> Amount
{
    auto product = amount::Wide640{imp().value_};
    product *= amount::Wide640{rhs.imp().value_};
    AmountPrivate::shift_right_inplace(product, 64u);

    return Amount{make_amount(product.convert_to<amount::Integer>())};
}

auto Amount::operator/(const Amount& rhs) const noexcept(false) -> Amount
{
    amount::refuse_zero(rhs.imp().value_);
    auto dividend = amount::Wide384{imp().value_};
    AmountPrivate::shift_left_inplace(dividend, 64u);
    dividend /= amount::Wide384{rhs.imp().value_};

    return Amount{make_amount(dividend.convert_to<amount::Integer>())};
}

auto Amount::operator%(const Amount& rhs) const noexcept(false) -> Amount
{
    amount::refuse_zero(rhs.imp().value_);
    return Amount{
        make_amount(amount::Integer{imp().value_ % rhs.imp().value_})};
}

auto Amount::operator-() const noexcept(false) -> Amount
{
    return Amount{make_amount(amount::Integer{-imp().value_})};
}

auto Amount::operator+=(const Amount& rhs) noexcept(false) -> Amount&
{
    auto sum = amount::Integer{imp().value_ + rhs.imp().value_};
    imp().value_ = std::move(sum);

    return *this;
}

auto Amount::operator-=(const Amount& rhs) noexcept(false) -> Amount&
{
    auto difference = amount::Integer{imp().value_ - rhs.imp().value_};
    imp().value_ = std::move(difference);

    return *this;
}

auto Amount::operator*=(const Amount& rhs) noexcept(false) -> Amount&
{
    *this = *this * rhs;

    return *this;
}

auto Amount::add_units(std::uint64_t units) noexcept(false) -> void
{
    auto sum = amount::Integer{imp().value_ + amount::scaled_units(units)};
    imp().value_ = std::move(sum);
}

auto Amount::operator*(int rhs) const noexcept(false) -> Amount
{
    return Amount{make_amount(amount::Integer{imp().value_ * rhs})};
}

auto Amount::times(std::size_t count) const noexcept(false) -> Amount
{
    return Amount{make_amount(amount::Integer{imp().value_ * count})};
}

auto Amount::operator/(int rhs) const noexcept(false) -> Amount
{
    amount::refuse_zero(rhs);
    return Amount{make_amount(amount::Integer{imp().value_ / rhs})};
}

auto Amount::divided(std::size_t count) const noexcept(false) -> Amount
{
    amount::refuse_zero(count);
    return Amount{make_amount(amount::Integer{imp().value_ / count})};
}

auto Amount::operator==(const Amount& rhs) const noexcept -> bool
{
    return imp().value_ == rhs.imp().value_;
}

auto Amount::operator<=>(const Amount& rhs) const noexcept
    -> std::strong_ordering
{
    return amount::ordering(imp().value_.compare(rhs.imp().value_));
}

auto Amount::operator==(int rhs) const noexcept -> bool
{
    return std::is_eq(*this <=> static_cast<std::int64_t>(rhs));
}

auto Amount::operator<=>(int rhs) const noexcept -> std::strong_ordering
{
    return *this <=> static_cast<std::int64_t>(rhs);
}

auto Amount::operator<=>(std::int64_t rhs) const noexcept
    -> std::strong_ordering
{
    // Whole units up to 2^63 scale into 128 bits: nothing can overflow.
    auto units = amount::Integer{rhs};
    AmountPrivate::shift_left_inplace(units, 64u);

    return amount::ordering(imp().value_.compare(units));
}

auto Amount::operator<=>(std::uint64_t rhs) const noexcept
    -> std::strong_ordering
{
    return amount::ordering(imp().value_.compare(amount::scaled_units(rhs)));
}

Amount::~Amount() = default;
}  // namespace lumvex::base

namespace lumvex::util
{
namespace
{
auto serialized_text(const base::Amount& amount) noexcept(false) -> std::string
{
    auto out = std::string{};

    if (false == amount.Serialize(util::writer(out))) { return {}; }

    return out;
}

auto log_text(const std::string& value, const base::Amount& amount) noexcept(
    false) -> std::string
{
    return value + " (" + serialized_text(amount) + ")";
}
}  // namespace

auto Logger::operator()(const base::Amount& amount) const noexcept
    -> const Logger&
{
    if (IsActive()) {
        try {
            const auto value =
                amount.Internal().ToFloat().str(0, std::ios_base::fmtflags{});

            return (*this)(log_text(value, amount));
        } catch (...) {
            return (*this)("(an amount that cannot be printed)");
        }
    }

    return *this;
}

auto Logger::operator()(
    const base::Amount& amount,
    contract::unittype::UnitType unit) const noexcept -> const Logger&
{
    const auto format = base::amount::unit_format_.load();
    const auto none =
        (base::amount::no_unit_ == static_cast<std::uint32_t>(unit));

    if (none || (nullptr == format)) { return (*this)(amount); }

    if (IsActive()) {
        try {
            return (*this)(log_text(format(amount, unit), amount));
        } catch (...) {
            return (*this)(amount);
        }
    }

    return *this;
}
}  // namespace lumvex::util
