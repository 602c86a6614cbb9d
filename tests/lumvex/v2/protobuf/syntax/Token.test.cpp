#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/protobuf/CashEnums.pb.h"
#include "lumvex/protobuf/LucreTokenData.pb.h"
#include "lumvex/protobuf/Token.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/protobuf/syntax/check/Token.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
// 2^320 - 1, the largest scaled amount.
constexpr auto largest_ =
    "2135987035920910082395021706169552114602704522356652769947041607822219"
    "725780640550022962086936575";

// A Lucre token of the state, holding what that state requires.
auto token(TokenState state, std::string_view denomination = "100") -> Token
{
    auto out = Token{};
    out.set_version(1);
    out.set_type(CASHTYPE_LUCRE);
    out.set_state(state);
    out.set_notary(std::string(20, 'n'));
    out.set_mint(std::string(116, 'm'));
    out.set_series(3);
    out.set_denomination(std::string{denomination});
    out.set_validfrom(1000);
    out.set_validto(5000);
    auto& lucre = *out.mutable_lucre();
    lucre.set_version(1);

    if ((TOKENSTATE_BLINDED == state) || (TOKENSTATE_SIGNED == state)) {
        *lucre.mutable_privateprototoken() = ciphertext();
        *lucre.mutable_publicprototoken() = ciphertext();
    }

    if (TOKENSTATE_SIGNED == state) { lucre.set_signature("mint signature"); }

    if ((TOKENSTATE_READY == state) || (TOKENSTATE_SPENT == state)) {
        *lucre.mutable_spendable() = ciphertext();
    }

    return out;
}

// The running figures of one purse.
struct Figures
{
    std::string total_{};
    std::int64_t from_{-9223372036854};
    std::int64_t to_{9223372036854};
};

auto checked(
    const Token& record,
    Figures& figures,
    CashType expected = CASHTYPE_LUCRE,
    const std::set<TokenState>& states = {}) -> bool
{
    return check(
        util::LogError(), record, expected, states, figures.total_,
        figures.from_, figures.to_);
}
}  // namespace

TEST(TokenValidator, VersionOne)
{
    const auto rows = std::vector<Row<Token>>{
        {"blinded", token(TOKENSTATE_BLINDED), ""},
        {"signed", token(TOKENSTATE_SIGNED), ""},
        {"ready", token(TOKENSTATE_READY), ""},
        {"spent with an empty denomination", token(TOKENSTATE_SPENT, ""), ""},
        {"expired", token(TOKENSTATE_EXPIRED, "abc"), ""},
        {"state 0", token(TOKENSTATE_ERROR),
         line<Token>(1, "Invalid state(0)")},
        {"no notary",
         changed(token(TOKENSTATE_READY), [](auto& r) { r.clear_notary(); }),
         line<Token>(1, "missing notary")},
        {"19-byte notary",
         changed(
             token(TOKENSTATE_READY),
             [](auto& r) { r.set_notary(std::string(19, 'n')); }),
         line<Token>(1, "invalid notary size(19)")},
        {"empty mint",
         changed(token(TOKENSTATE_READY), [](auto& r) { r.set_mint(""); }),
         line<Token>(1, "missing mint")},
        {"117-byte mint",
         changed(
             token(TOKENSTATE_READY),
             [](auto& r) { r.set_mint(std::string(117, 'm')); }),
         line<Token>(1, "invalid mint size(117)")},
        {"no lucre",
         changed(token(TOKENSTATE_READY), [](auto& r) { r.clear_lucre(); }),
         line<Token>(1, "missing lucre")},
        {"lucre of version 2",
         changed(
             token(TOKENSTATE_READY),
             [](auto& r) { r.mutable_lucre()->set_version(2); }),
         "verify version 2 lumvex.protobuf.LucreTokenData failed: version "
         "outside allowed range [1, 1](2)",
         2, line<Token>(1, "invalid lucre")},
        {"ready lucre without its spendable token, the state travels down",
         changed(
             token(TOKENSTATE_READY),
             [](auto& r) { r.mutable_lucre()->clear_spendable(); }),
         line<LucreTokenData>(1, "missing spendable"), 2,
         line<Token>(1, "invalid lucre")},
        {"version 2",
         changed(token(TOKENSTATE_READY), [](auto& r) { r.set_version(2); }),
         line<Token>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            auto figures = Figures{};

            return checked(record, figures);
        });
    }

    const auto cases = std::vector<
        std::pair<Row<Token>, std::pair<CashType, std::set<TokenState>>>>{
        {{"lucre where no cash type is expected", token(TOKENSTATE_READY),
          line<Token>(1, "Incorrect type(1) expected (0)")},
         {CASHTYPE_ERROR, {}}},
        {{"type 0 where type 0 is expected",
          changed(
              token(TOKENSTATE_READY),
              [](auto& r) { r.set_type(CASHTYPE_ERROR); }),
          line<Token>(1, "Invalid type(0)")},
         {CASHTYPE_ERROR, {}}},
        {{"signed where only ready is admitted", token(TOKENSTATE_SIGNED),
          line<Token>(1, "Incorrect state(2)")},
         {CASHTYPE_LUCRE, {TOKENSTATE_READY}}},
        {{"ready where ready and spent are admitted", token(TOKENSTATE_READY),
          ""},
         {CASHTYPE_LUCRE, {TOKENSTATE_READY, TOKENSTATE_SPENT}}},
    };

    for (const auto& [row, arguments] : cases) {
        expect_row(row, [&](const auto& record) {
            auto figures = Figures{};

            return checked(record, figures, arguments.first, arguments.second);
        });
    }
}

TEST(TokenValidator, TheWrongTypeIsOneEntryWithItsDump)
{
    auto output = Output{};
    auto figures = Figures{};

    EXPECT_FALSE(checked(token(TOKENSTATE_READY), figures, CASHTYPE_ERROR));

    const auto text = output.Text();
    EXPECT_NE(text.find("expected (0)\ninput object:\n{"), std::string::npos)
        << text;
    EXPECT_EQ(count(text, "input object:"), 1u) << text;
}

TEST(TokenValidator, LiveTokensAddUpAndNarrowTheWindow)
{
    auto figures = Figures{};
    auto first = token(TOKENSTATE_READY, "100");
    first.set_validfrom(2000);
    first.set_validto(9000);
    auto second = token(TOKENSTATE_SIGNED, "250");
    second.set_validfrom(1500);
    second.set_validto(7000);
    auto output = Output{};

    EXPECT_TRUE(checked(first, figures));
    EXPECT_TRUE(checked(second, figures));
    EXPECT_EQ(figures.total_, "350");
    EXPECT_EQ(figures.from_, 2000);
    EXPECT_EQ(figures.to_, 7000);

    // Spent and expired tokens, and tokens the purse refuses, add nothing.
    EXPECT_TRUE(checked(token(TOKENSTATE_SPENT, ""), figures));
    EXPECT_TRUE(checked(token(TOKENSTATE_EXPIRED, "1"), figures));
    EXPECT_FALSE(checked(
        token(TOKENSTATE_SIGNED), figures, CASHTYPE_LUCRE, {TOKENSTATE_READY}));
    EXPECT_EQ(figures.total_, "350");
    EXPECT_EQ(figures.from_, 2000);
    EXPECT_EQ(figures.to_, 7000);

    // A live token is counted before its identifiers are checked.
    auto late = token(TOKENSTATE_READY, "50");
    late.set_notary(std::string(19, 'n'));
    late.set_validto(3000);
    EXPECT_FALSE(checked(late, figures));
    EXPECT_EQ(figures.total_, "400");
    EXPECT_EQ(figures.to_, 3000);
    EXPECT_NE(output.Text().find("invalid notary size(19)"), std::string::npos);
}

TEST(TokenValidator, OnlyCanonicalDecimalAmountsAreRead)
{
    // Denominations a peer could send, and the running total each leaves.
    const auto denominations = std::vector<std::string>{
        "abc", "0x10", "010", "-5", "+5", " 5", "5 ", "1e3", "", "00"};

    for (const auto& denomination : denominations) {
        SCOPED_TRACE(denomination);
        auto figures = Figures{};
        figures.total_ = "7";
        auto output = Output{};

        EXPECT_FALSE(checked(token(TOKENSTATE_READY, denomination), figures));
        EXPECT_EQ(figures.total_, "7");
        EXPECT_EQ(figures.from_, Figures{}.from_);
        const auto text = output.Text();
        EXPECT_NE(
            text.find(line<Token>(1, "Invalid value(7)\n")), std::string::npos)
            << text;
    }

    // A total that is not an amount's text is refused the same way.
    for (const auto* total : {"0x10", "-5", "010"}) {
        SCOPED_TRACE(total);
        auto figures = Figures{};
        figures.total_ = total;
        auto output = Output{};

        EXPECT_FALSE(checked(token(TOKENSTATE_READY, "1"), figures));
        EXPECT_EQ(figures.total_, total);
    }

    // Zero and the largest amount are read; a sum beyond it is refused.
    auto figures = Figures{};
    auto output = Output{};
    EXPECT_TRUE(checked(token(TOKENSTATE_READY, "0"), figures));
    EXPECT_EQ(figures.total_, "0");
    EXPECT_TRUE(checked(token(TOKENSTATE_READY, largest_), figures));
    EXPECT_EQ(figures.total_, largest_);
    EXPECT_FALSE(checked(token(TOKENSTATE_READY, "1"), figures));
    EXPECT_EQ(figures.total_, largest_);
    EXPECT_NE(
        output.Text().find("Invalid value(" + std::string{largest_} + ")"),
        std::string::npos);
}

TEST(TokenValidator, RunningTotalsAgreeWithAmountArithmetic)
{
    // Totals are summed on their decimal digits; reading both into amounts,
    // adding and writing the sum must give the same text, or refuse the same
    // sums. Carries, lengths up to the largest amount's and sums around it.
    auto random = std::mt19937_64{20261217u};
    const auto digits = [&](std::size_t length) {
        auto out = std::string{};
        out.push_back(static_cast<char>('1' + random() % 9u));

        while (out.size() < length) {
            // Runs of nines make long carries.
            out.push_back(
                (0u == random() % 3u)
                    ? '9'
                    : static_cast<char>('0' + random() % 10u));
        }

        return out;
    };
    const auto expected =
        [](const std::string& total,
           const std::string& value) -> std::optional<std::string> {
        try {
            const auto sum =
                (total.empty() ? factory::AmountFromSerialized("0")
                               : factory::AmountFromSerialized(total)) +
                factory::AmountFromSerialized(value);
            auto text = std::string{};

            if (false == sum.Serialize(util::writer(text))) {
                return std::nullopt;
            }

            return text;
        } catch (...) {
            return std::nullopt;
        }
    };
    auto cases = std::vector<std::pair<std::string, std::string>>{
        {"", "0"},
        {"0", "0"},
        {"999", "1"},
        {"1", "999999999999999999999"},
        {std::string{largest_}, "0"},
        {"1", std::string{largest_}},
        {std::string(96, '9'), std::string(96, '9')},
        {"", std::string(98, '1')}};

    for (auto i = 0; i < 400; ++i) {
        cases.emplace_back(
            digits(1u + random() % 97u), digits(1u + random() % 97u));
    }

    auto output = Output{};

    for (const auto& [total, value] : cases) {
        SCOPED_TRACE(total + " + " + value);
        auto figures = Figures{};
        figures.total_ = total;
        const auto want = expected(total, value);

        EXPECT_EQ(
            checked(token(TOKENSTATE_READY, value), figures), want.has_value());
        EXPECT_EQ(figures.total_, want.value_or(total));
    }
}
}  // namespace lumvex::protobuf::test
