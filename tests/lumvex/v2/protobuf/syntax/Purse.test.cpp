#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/CashEnums.pb.h"
#include "lumvex/protobuf/Envelope.pb.h"
#include "lumvex/protobuf/LucreTokenData.pb.h"
#include "lumvex/protobuf/Purse.pb.h"
#include "lumvex/protobuf/Token.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Purse.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
constexpr auto earliest = std::int64_t{-9223372036854};
constexpr auto latest = std::int64_t{9223372036854};
const auto notary = std::string(32, 'n');
const auto mint = std::string(32, 'm');

// A password envelope sealed to one public key, of the version a purse of
// the given version holds (2 for purse version 1, 3 for version 2).
auto password(std::uint32_t purseVersion) -> Envelope
{
    auto out = Envelope{};
    out.set_version(purseVersion + 1u);
    auto& key = *out.add_dhkey();
    key.set_version(1);
    key.set_type(AKEYTYPE_SECP256K1);
    key.set_mode(KEYMODE_PUBLIC);
    key.set_role(KEYROLE_ENCRYPT);
    key.set_key(std::string(33, 'p'));
    *out.mutable_ciphertext() = ciphertext();

    return out;
}

auto token(
    TokenState state,
    const std::string& denomination,
    std::int64_t validFrom = 1000,
    std::int64_t validTo = 2000) -> Token
{
    auto out = Token{};
    out.set_version(1);
    out.set_type(CASHTYPE_LUCRE);
    out.set_state(state);
    out.set_notary(notary);
    out.set_mint(mint);
    out.set_series(1);
    out.set_denomination(denomination);
    out.set_validfrom(validFrom);
    out.set_validto(validTo);
    auto& lucre = *out.mutable_lucre();
    lucre.set_version(1);

    switch (state) {
    case TOKENSTATE_BLINDED: {
        *lucre.mutable_privateprototoken() = ciphertext();
        *lucre.mutable_publicprototoken() = ciphertext();
    } break;
    case TOKENSTATE_SIGNED: {
        *lucre.mutable_privateprototoken() = ciphertext();
        *lucre.mutable_publicprototoken() = ciphertext();
        lucre.set_signature("signature");
    } break;
    case TOKENSTATE_READY:
    case TOKENSTATE_SPENT: {
        *lucre.mutable_spendable() = ciphertext();
    } break;
    case TOKENSTATE_ERROR:
    case TOKENSTATE_EXPIRED: {
    } break;
    }

    return out;
}

// A normal purse without tokens: nothing counts, so it states zero and the
// widest window.
auto normal_purse(std::uint32_t version = 1) -> Purse
{
    auto out = Purse{};
    out.set_version(version);
    out.set_type(CASHTYPE_LUCRE);
    out.set_state(PURSETYPE_NORMAL);
    out.set_notary(notary);
    out.set_mint(mint);
    out.set_totalvalue("0");
    out.set_latestvalidfrom(earliest);
    out.set_earliestvalidto(latest);
    *out.mutable_primarykey() = symmetric_key(version);

    return out;
}

// A request or issue purse holding one token of the matching state.
auto sealed_purse(PurseType state, std::uint32_t version = 1) -> Purse
{
    auto out = normal_purse(version);
    out.set_state(state);
    *out.mutable_secondarykey() = symmetric_key(1);
    *out.mutable_secondarypassword() = password(version);
    *out.add_token() = token(
        (PURSETYPE_REQUEST == state) ? TOKENSTATE_BLINDED : TOKENSTATE_SIGNED,
        "100");
    out.set_totalvalue("100");
    out.set_latestvalidfrom(1000);
    out.set_earliestvalidto(2000);

    return out;
}

// A normal purse of the given tokens stating the given figures.
auto holding(
    std::vector<Token> tokens,
    const std::string& total,
    std::int64_t validFrom,
    std::int64_t validTo) -> Purse
{
    auto out = normal_purse();

    for (auto& item : tokens) { *out.add_token() = std::move(item); }

    out.set_totalvalue(total);
    out.set_latestvalidfrom(validFrom);
    out.set_earliestvalidto(validTo);

    return out;
}

auto token_line(std::string_view text) -> std::string
{
    return line<Token>(1, text);
}

auto check_rows(const std::vector<Row<Purse>>& rows) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace

TEST(PurseValidator, TypeStateAndKeys)
{
    check_rows({
        {"normal purse without tokens", normal_purse(), ""},
        {"normal purse with two primary passwords",
         changed(
             normal_purse(),
             [](auto& r) {
                 *r.add_primarypassword() = password(1);
                 *r.add_primarypassword() = password(1);
             }),
         ""},
        {"version 2 normal purse", normal_purse(2), ""},
        {"version 2 purse with a version 1 key",
         changed(
             normal_purse(2),
             [](auto& r) { *r.mutable_primarykey() = symmetric_key(1); }),
         ""},
        {"request purse", sealed_purse(PURSETYPE_REQUEST), ""},
        {"issue purse", sealed_purse(PURSETYPE_ISSUE), ""},
        {"version 2 issue purse", sealed_purse(PURSETYPE_ISSUE, 2), ""},
        {"error type before anything else",
         changed(
             normal_purse(),
             [](auto& r) {
                 r.set_type(CASHTYPE_ERROR);
                 r.clear_notary();
             }),
         line<Purse>(1, "Invalid type(0)")},
        {"error state",
         changed(normal_purse(), [](auto& r) { r.set_state(PURSETYPE_ERROR); }),
         line<Purse>(1, "Invalid state(0)")},
        {"request purse without a secondary key",
         changed(
             sealed_purse(PURSETYPE_REQUEST),
             [](auto& r) { r.clear_secondarykey(); }),
         line<Purse>(1, "missing secondarykey")},
        {"issue purse with a bad secondary key",
         changed(
             sealed_purse(PURSETYPE_ISSUE),
             [](auto& r) { r.mutable_secondarykey()->clear_salt(); }),
         line<SymmetricKey>(1, "missing salt"), 2,
         line<Purse>(1, "invalid secondarykey")},
        {"issue purse without a secondary password",
         changed(
             sealed_purse(PURSETYPE_ISSUE),
             [](auto& r) { r.clear_secondarypassword(); }),
         line<Purse>(1, "missing secondarypassword")},
        // A version 1 purse holds version 2 envelopes, a version 2 purse
        // version 3 ones.
        {"version 2 password in a version 2 purse",
         changed(
             sealed_purse(PURSETYPE_REQUEST, 2),
             [](auto& r) { *r.mutable_secondarypassword() = password(1); }),
         "verify version 2 lumvex.protobuf.Envelope failed: version outside "
         "allowed range [3, 3](2)",
         2, line<Purse>(2, "invalid secondarypassword")},
        {"normal purse with a valid secondary key",
         changed(
             normal_purse(),
             [](auto& r) { *r.mutable_secondarykey() = symmetric_key(1); }),
         line<Purse>(1, "unexpected secondarykey present")},
        {"normal purse with a secondary password",
         changed(
             normal_purse(),
             [](auto& r) { *r.mutable_secondarypassword() = password(1); }),
         line<Purse>(1, "unexpected secondarypassword present")},
        {"no primary key",
         changed(normal_purse(), [](auto& r) { r.clear_primarykey(); }),
         line<Purse>(1, "missing primarykey")},
        {"version 3 primary key",
         changed(
             normal_purse(),
             [](auto& r) { r.mutable_primarykey()->set_version(3); }),
         "verify version 3 lumvex.protobuf.SymmetricKey failed: version "
         "outside "
         "allowed range [1, 2](3)",
         2, line<Purse>(1, "invalid primarykey")},
        {"version 3 primary password in a version 1 purse",
         changed(
             normal_purse(),
             [](auto& r) { *r.add_primarypassword() = password(2); }),
         "verify version 3 lumvex.protobuf.Envelope failed: version outside "
         "allowed range [2, 2](3)",
         2, line<Purse>(1, "invalid primarypassword")},
    });
}

TEST(PurseValidator, NotaryAndMint)
{
    auto rows = std::vector<Row<Purse>>{};

    for (const auto size : {20u, 116u}) {
        rows.push_back(
            {"notary and mint of " + std::to_string(size) + " bytes",
             changed(
                 normal_purse(),
                 [&](auto& r) {
                     r.set_notary(std::string(size, 'n'));
                     r.set_mint(std::string(size, 'm'));
                 }),
             ""});
    }

    for (const auto size : {19u, 117u}) {
        const auto number = "(" + std::to_string(size) + ")";
        rows.push_back(
            {"notary of " + std::to_string(size) + " bytes",
             changed(
                 normal_purse(),
                 [&](auto& r) { r.set_notary(std::string(size, 'n')); }),
             line<Purse>(1, "invalid notary size" + number)});
        rows.push_back(
            {"mint of " + std::to_string(size) + " bytes",
             changed(
                 normal_purse(),
                 [&](auto& r) { r.set_mint(std::string(size, 'm')); }),
             line<Purse>(1, "invalid mint size" + number)});
    }

    rows.push_back(
        {"empty notary",
         changed(normal_purse(), [](auto& r) { r.set_notary(""); }),
         line<Purse>(1, "missing notary")});
    rows.push_back(
        {"no mint", changed(normal_purse(), [](auto& r) { r.clear_mint(); }),
         line<Purse>(1, "missing mint")});
    check_rows(rows);
}

TEST(PurseValidator, StatedFiguresMatchTheTokensThatCount)
{
    check_rows({
        {"only spent and expired tokens",
         holding(
             {token(TOKENSTATE_SPENT, "100"), token(TOKENSTATE_EXPIRED, "")},
             "0", earliest, latest),
         ""},
        {"one ready and one spent token",
         holding(
             {token(TOKENSTATE_READY, "250", 1500, 9000),
              token(TOKENSTATE_SPENT, "100", 3000, 4000)},
             "250", 1500, 9000),
         ""},
        {"two ready tokens",
         holding(
             {token(TOKENSTATE_READY, "100", 1000, 5000),
              token(TOKENSTATE_READY, "250", 1200, 4000)},
             "350", 1200, 4000),
         ""},
        // The total is compared as text.
        {"total 00",
         changed(normal_purse(), [](auto& r) { r.set_totalvalue("00"); }),
         line<Purse>(1, "Incorrect value(00)")},
        {"no total",
         changed(normal_purse(), [](auto& r) { r.clear_totalvalue(); }),
         line<Purse>(1, "Incorrect value()")},
        {"total of the spent token too",
         holding(
             {token(TOKENSTATE_READY, "250", 1500, 9000),
              token(TOKENSTATE_SPENT, "100", 3000, 4000)},
             "350", 1500, 9000),
         line<Purse>(1, "Incorrect value(350)")},
        {"window of the spent token",
         holding(
             {token(TOKENSTATE_READY, "250", 1500, 9000),
              token(TOKENSTATE_SPENT, "100", 3000, 4000)},
             "250", 3000, 9000),
         line<Purse>(1, "Incorrect valid from(3000)")},
        {"valid-to of the token not stated",
         holding(
             {token(TOKENSTATE_READY, "250", 1500, 9000)}, "250", 1500, latest),
         line<Purse>(1, "Incorrect valid to(9223372036854)")},
        {"signed token in a request purse",
         changed(
             sealed_purse(PURSETYPE_REQUEST),
             [](auto& r) {
                 *r.mutable_token(0) = token(TOKENSTATE_SIGNED, "100");
             }),
         token_line("Incorrect state(2)"), 2, line<Purse>(1, "invalid token")},
    });
}

TEST(PurseValidator, AmountsAreCanonicalDecimalText)
{
    auto rows = std::vector<Row<Purse>>{};

    // What a peer may send instead of an amount: the token is refused, the
    // purse with it, and nothing throws.
    for (const auto* text : {"abc", "0x10", "010", "-5", "1 0", "+5", " 5"}) {
        rows.push_back(
            {std::string{"denomination "} + text,
             holding({token(TOKENSTATE_READY, text)}, text, 1000, 2000),
             token_line("Invalid value(0)"), 2,
             line<Purse>(1, "invalid token")});
    }

    // The first token counts; the second is refused with the total so far.
    rows.push_back(
        {"bad second denomination",
         holding(
             {token(TOKENSTATE_READY, "7"), token(TOKENSTATE_READY, "0x10")},
             "7", 1000, 2000),
         token_line("Invalid value(7)"), 2, line<Purse>(1, "invalid token")});
    // Each half of the range reads as an amount; their sum does not.
    const auto half = std::string{"10679935179604550411975108530847760573013522"
                                  "6117832638497352080391110986"
                                  "2890320275011481043468288"};
    rows.push_back(
        {"half the range once",
         holding({token(TOKENSTATE_READY, half)}, half, 1000, 2000), ""});
    rows.push_back(
        {"overflowing sum",
         holding(
             {token(TOKENSTATE_READY, half), token(TOKENSTATE_READY, half)},
             "0", 1000, 2000),
         token_line("Invalid value(" + half + ")"), 2,
         line<Purse>(1, "invalid token")});
    rows.push_back(
        {"beyond the range",
         holding(
             {token(TOKENSTATE_READY, std::string(97, '9'))}, "0", 1000, 2000),
         token_line("Invalid value(0)"), 2, line<Purse>(1, "invalid token")});
    rows.push_back(
        {"zero denomination",
         holding({token(TOKENSTATE_READY, "0")}, "0", 1000, 2000), ""});
    check_rows(rows);
}

TEST(PurseValidator, LaterVersionsFailAtTheirFirstWindow)
{
    check_rows({
        {"version 3 request purse",
         changed(
             sealed_purse(PURSETYPE_REQUEST),
             [](auto& r) { r.set_version(3); }),
         line<Purse>(
             3, "allowed secondarykey version not defined for version(3)")},
        {"version 20 normal purse with a token",
         changed(
             holding({token(TOKENSTATE_READY, "5")}, "5", 1000, 2000),
             [](auto& r) { r.set_version(20); }),
         line<Purse>(20, "allowed token version not defined for version(20)")},
        {"version 4 normal purse without tokens",
         changed(normal_purse(), [](auto& r) { r.set_version(4); }),
         line<Purse>(
             4, "allowed primarykey version not defined for version(4)")},
    });
}
}  // namespace lumvex::protobuf::test
