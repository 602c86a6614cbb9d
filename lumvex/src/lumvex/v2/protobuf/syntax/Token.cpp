#include "lumvex/v2/protobuf/syntax/check/Token.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <utility>

#include "lumvex/protobuf/Token.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/LucreTokenData.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// What Amount::Serialize writes for a non-negative amount: decimal digits
// without a sign or a leading zero. Only such text reaches the amount
// parser, which would also read signs, octal and hexadecimal.
auto canonical_amount(std::string_view text) noexcept -> bool
{
    if (text.empty()) { return false; }

    if ((1u < text.size()) && ('0' == text.front())) { return false; }

    return std::all_of(text.begin(), text.end(), [](char c) {
        return ('0' <= c) && (c <= '9');
    });
}

// The largest amount, 2^320 - 1, as Amount::Serialize writes it.
constexpr auto largest_amount_ = std::string_view{
    "213598703592091008239502170616955211460270452235665276994704160782221972"
    "5780640550022962086936575"};
static_assert(97u == largest_amount_.size());

// Canonical text within the range of an amount.
auto within_range(std::string_view digits) noexcept -> bool
{
    return (digits.size() < largest_amount_.size()) ||
           ((digits.size() == largest_amount_.size()) &&
            (digits <= largest_amount_));
}

// Adds a denomination to the purse's running total (empty at the start of a
// purse); false, with the total left alone, for text other than a canonical
// amount and for a sum beyond the range of an amount. The sum is taken on
// the decimal digits themselves: the same result as reading both into
// amounts, adding and writing the sum, without an allocation per token.
auto add_to_total(std::string& total, std::string_view denomination) noexcept
    -> bool
{
    if ((false == total.empty()) && ((false == canonical_amount(total)) ||
                                     (false == within_range(total)))) {
        return false;
    }

    if ((false == canonical_amount(denomination)) ||
        (false == within_range(denomination))) {
        return false;
    }

    const auto lhs = std::string_view{total};
    auto sum = std::array<char, largest_amount_.size() + 1u>{};
    auto out = sum.size();
    auto carry = 0;

    for (auto i = std::size_t{0};
         (i < lhs.size()) || (i < denomination.size()) || (0 != carry); ++i) {
        const auto a = (i < lhs.size()) ? (lhs[lhs.size() - 1u - i] - '0') : 0;
        const auto b = (i < denomination.size())
                           ? (denomination[denomination.size() - 1u - i] - '0')
                           : 0;
        const auto digit = a + b + carry;
        carry = digit / 10;
        sum[--out] = static_cast<char>('0' + (digit % 10));
    }

    const auto result = std::string_view{sum.data() + out, sum.size() - out};

    if (false == within_range(result)) { return false; }

    try {
        total.assign(result);
    } catch (const std::exception&) {
        return false;
    }

    return true;
}

auto is_live(TokenState state) noexcept -> bool
{
    return (TOKENSTATE_BLINDED == state) || (TOKENSTATE_SIGNED == state) ||
           (TOKENSTATE_READY == state);
}
}  // namespace

// A token of the purse's cash type in a state the purse admits. A live token
// adds its value to the purse's total and narrows the purse's validity
// window before its identifiers are checked; a spent or expired one adds
// nothing.
auto version_1(
    const Token& input,
    const util::Logger& log,
    CashType expectedType,
    const std::set<TokenState>& allowedStates,
    std::string& runningTotal,
    std::int64_t& latestValidFrom,
    std::int64_t& earliestValidTo) -> bool
{
    const auto type = input.type();
    const auto state = input.state();

    if (type != expectedType) {
        return fail(
            input, log, "Incorrect type", type, " expected ", expectedType);
    }

    if ((false == allowedStates.empty()) &&
        (0u == allowedStates.count(state))) {
        return fail(input, log, "Incorrect state", state);
    }

    if (is_live(state)) {
        if (false == add_to_total(runningTotal, input.denomination())) {
            return fail(input, log, "Invalid value", runningTotal);
        }

        latestValidFrom = std::max(latestValidFrom, input.validfrom());
        earliestValidTo = std::min(earliestValidTo, input.validto());
    } else if ((TOKENSTATE_SPENT != state) && (TOKENSTATE_EXPIRED != state)) {
        return fail(input, log, "Invalid state", state);
    }

    const auto notary = input.notary().size();

    if (0u == notary) { return fail(input, log, "missing notary"); }

    if (false == in_identifier_bounds(notary)) {
        return fail(
            input, log, "invalid notary size",
            static_cast<std::int64_t>(notary));
    }

    const auto mint = input.mint().size();

    if (0u == mint) { return fail(input, log, "missing mint"); }

    if (false == in_identifier_bounds(mint)) {
        return fail(
            input, log, "invalid mint size", static_cast<std::int64_t>(mint));
    }

    if (CASHTYPE_LUCRE != type) {
        return fail(input, log, "Invalid type", type);
    }

    if (false == input.has_lucre()) {
        return fail(input, log, "missing lucre");
    }

    return check_child(
        input, log, TokenAllowedLucreTokenData(), "lucre", input.lucre(),
        state);
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    Token,
    (CashType,
     const std::set<TokenState>&,
     std::string&,
     std::int64_t&,
     std::int64_t&),
    2,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf
