#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/DisplayDefinition.pb.h"
#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/protobuf/RPCAddClaim.pb.h"
#include "lumvex/protobuf/RPCCreateInstrumentDefinition.pb.h"
#include "lumvex/protobuf/RPCCreateNym.pb.h"
#include "lumvex/protobuf/RPCGetDisplayScales.pb.h"
#include "lumvex/protobuf/RPCGetWorkflow.pb.h"
#include "lumvex/protobuf/RPCHDSeed.pb.h"
#include "lumvex/protobuf/RPCModifyAccount.pb.h"
#include "lumvex/protobuf/RPCMoveFunds.pb.h"
#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCreateInstrumentDefinition.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCreateNym.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCGetDisplayScales.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCGetWorkflow.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCHDSeed.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCModifyAccount.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCMoveFunds.hpp"
#include "Output.hpp"
#include "Records.hpp"
#include "test/Vectors.hpp"

// The argument records of the commands that create nyms and units, import
// seeds, move funds, rename accounts and look up workflows and display
// scales.
namespace lumvex::protobuf::test
{
namespace
{
auto text(std::size_t size, char fill) -> std::string
{
    return std::string(size, fill);
}

auto unit() -> RPCCreateInstrumentDefinition
{
    auto out = RPCCreateInstrumentDefinition{};
    out.set_version(1);
    out.set_name("Bitcoin");
    out.set_symbol("BTC");
    out.set_redemptionincrement("1");
    out.set_terms("Bearer bonds of the bearer");
    out.set_unitofaccount(CITEMTYPE_BTC);

    return out;
}

// A published claim of a nym's scope, its item of version 1.
auto claim(std::uint32_t version) -> RPCAddClaim
{
    auto out = RPCAddClaim{};
    out.set_version(version);
    out.set_sectionversion(1);
    out.set_sectiontype(CONTACTSECTION_SCOPE);
    *out.mutable_item() = contact_item(1);

    return out;
}

auto nym(std::uint32_t version) -> RPCCreateNym
{
    auto out = RPCCreateNym{};
    out.set_version(version);
    out.set_type(CITEMTYPE_INDIVIDUAL);
    out.set_name("Alice");
    out.set_seedid(text(32, 's'));
    out.set_index(-1);
    *out.add_claims() = claim(1);

    return out;
}

auto definition(std::uint32_t version = 1) -> DisplayDefinition
{
    auto out = DisplayDefinition{};
    out.set_version(version);
    out.set_short_name("BTC");
    out.set_atomic_scale(7);
    out.set_default_scale(9);

    for (const auto* name : {"BTC", "sats"}) {
        auto& scale = *out.add_scale();
        scale.set_version(1);
        scale.set_name(name);
        auto& ratio = *scale.add_ratios();
        ratio.set_version(1);
        ratio.set_base(10);
        ratio.set_power(8);
    }

    return out;
}

auto scales() -> RPCGetDisplayScales
{
    auto out = RPCGetDisplayScales{};
    out.set_version(1);
    out.set_unit_definition(text(20, 'u'));
    *out.mutable_definition() = definition();

    return out;
}

auto workflow() -> RPCGetWorkflow
{
    auto out = RPCGetWorkflow{};
    out.set_version(1);
    out.set_nymid(text(32, 'n'));
    out.set_workflowid(text(32, 'w'));

    return out;
}

// Twelve words that name themselves as secret, so a test can look for them
// in the log.
constexpr auto words_ = "secretword secretword secretword secretword "
                        "secretword secretword secretword secretword "
                        "secretword secretword secretword secretword";
constexpr auto passphrase_ = "secretpassphrase";

auto seed() -> RPCHDSeed
{
    auto out = RPCHDSeed{};
    out.set_version(1);
    *out.mutable_id() = identifier('s');
    out.set_words(words_);
    out.set_passphrase(passphrase_);

    return out;
}

// Words of the given length, made of the secret word.
auto words(std::size_t size) -> std::string
{
    auto out = std::string{};

    while (out.size() < size) { out.append("secretword "); }

    out.resize(size);

    return out;
}

auto account() -> RPCModifyAccount
{
    auto out = RPCModifyAccount{};
    out.set_version(1);
    out.set_accountid(text(32, 'a'));
    out.set_label("Savings");

    return out;
}

auto move(PaymentType type) -> RPCMoveFunds
{
    auto out = RPCMoveFunds{};
    out.set_version(1);
    out.set_type(type);
    out.set_sourceaccount(text(32, 's'));
    out.set_memo("rent");
    out.set_amount("100");

    if (PAYMENTTYPE_TRANSFER == type) {
        out.set_destinationaccount(text(32, 'd'));
    }

    return out;
}
}  // namespace

TEST(RPCCreateInstrumentDefinitionValidator, TextsAndUnit)
{
    using Record = RPCCreateInstrumentDefinition;
    const auto rows = std::vector<Row<Record>>{
        {"unit", unit(), ""},
        {"name of 512 bytes",
         changed(unit(), [](auto& r) { r.set_name(text(512, 'n')); }), ""},
        {"no redemption increment",
         changed(unit(), [](auto& r) { r.clear_redemptionincrement(); }), ""},
        {"no name", changed(unit(), [](auto& r) { r.clear_name(); }),
         line<Record>(1, "missing name")},
        {"name of 513 bytes",
         changed(unit(), [](auto& r) { r.set_name(text(513, 'n')); }),
         line<Record>(1, "invalid name size(513)")},
        {"empty symbol", changed(unit(), [](auto& r) { r.set_symbol(""); }),
         line<Record>(1, "missing symbol")},
        {"symbol of 513 bytes",
         changed(unit(), [](auto& r) { r.set_symbol(text(513, 's')); }),
         line<Record>(1, "invalid symbol size(513)")},
        {"no terms", changed(unit(), [](auto& r) { r.clear_terms(); }),
         line<Record>(1, "missing terms")},
        {"terms of 513 bytes",
         changed(unit(), [](auto& r) { r.set_terms(text(513, 't')); }),
         line<Record>(1, "invalid terms size(513)")},
        {"no unit of account",
         changed(unit(), [](auto& r) { r.clear_unitofaccount(); }),
         line<Record>(1, "Invalid unit of account")},
        {"unit of account outside the contract section",
         changed(unit(), [](auto& r) { r.set_unitofaccount(CITEMTYPE_EMAIL); }),
         line<Record>(1, "Invalid unit of account")},
        {"version 2", changed(unit(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCCreateNymValidator, KindNameSeedAndClaims)
{
    using Record = RPCCreateNym;
    const auto rows = std::vector<Row<Record>>{
        {"version 1", nym(1), ""},
        {"bot without seed or claims",
         changed(
             nym(1),
             [](auto& r) {
                 r.set_type(CITEMTYPE_BOT);
                 r.clear_seedid();
                 r.clear_claims();
             }),
         ""},
        {"empty seed id", changed(nym(1), [](auto& r) { r.set_seedid(""); }),
         ""},
        {"seed id of 116 bytes",
         changed(nym(1), [](auto& r) { r.set_seedid(text(116, 's')); }), ""},
        {"version 2 with a claim of version 2",
         changed(nym(2), [](auto& r) { *r.add_claims() = claim(2); }), ""},
        // The kind is judged before the name.
        {"no type and no name",
         changed(
             nym(1),
             [](auto& r) {
                 r.clear_type();
                 r.clear_name();
             }),
         line<Record>(1, "Invalid type")},
        {"kind outside the scope section",
         changed(nym(2), [](auto& r) { r.set_type(CITEMTYPE_BTC); }),
         line<Record>(2, "Invalid type")},
        {"empty name", changed(nym(1), [](auto& r) { r.set_name(""); }),
         line<Record>(1, "missing name")},
        {"name of 513 bytes",
         changed(nym(2), [](auto& r) { r.set_name(text(513, 'n')); }),
         line<Record>(2, "invalid name size(513)")},
        {"seed id of 19 bytes",
         changed(nym(1), [](auto& r) { r.set_seedid(text(19, 's')); }),
         line<Record>(1, "invalid seedid size(19)")},
        {"seed id of 117 bytes",
         changed(nym(1), [](auto& r) { r.set_seedid(text(117, 's')); }),
         line<Record>(1, "invalid seedid size(117)")},
        {"version 1 with a claim of version 2",
         changed(nym(1), [](auto& r) { *r.add_claims() = claim(2); }),
         outside_range("RPCAddClaim", 2, "[1, 1]"), 2,
         line<Record>(1, "invalid claims")},
        {"version 3", changed(nym(1), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    expect_checked_rows(rows);

    const auto direct = Row<Record>{
        "version 3 under the shared rules",
        changed(nym(1), [](auto& r) { r.set_version(3); }),
        line<Record>(3, "allowed claims version not defined for version(3)")};

    expect_row(direct, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}

// A claim's item refused by its own rules leaves three reports, innermost
// first, each followed by its record's dump.
TEST(RPCCreateNymValidator, RefusedClaimItemReportsInnermostFirst)
{
    const auto record = changed(nym(2), [](auto& r) {
        *r.mutable_claims(0)->mutable_item()->mutable_id() = identifier('i');
    });
    auto output = Output{};

    EXPECT_FALSE(check(util::LogError(), record));

    const auto text = output.Text();
    const auto lines = std::vector<std::string>{
        line<ContactItem>(1, "unexpected id present"),
        line<RPCAddClaim>(1, "invalid item"),
        line<RPCCreateNym>(2, "invalid claims"),
    };
    auto from = std::size_t{0};

    for (const auto& expected : lines) {
        const auto at = text.find(" * " + expected + "\n", from);
        ASSERT_NE(at, std::string::npos) << expected << "\n" << text;
        const auto dump = text.find("input object:\n", at);
        ASSERT_NE(dump, std::string::npos) << text;
        from = dump;
    }

    EXPECT_EQ(count(text, " failed: "), 3u) << text;
    EXPECT_EQ(count(text, "input object:\n"), 3u) << text;
}

TEST(RPCGetDisplayScalesValidator, UnitAndDefinition)
{
    using Record = RPCGetDisplayScales;
    const auto rows = std::vector<Row<Record>>{
        {"unit and definition", scales(), ""},
        {"no definition",
         changed(scales(), [](auto& r) { r.clear_definition(); }), ""},
        {"unit of 116 bytes",
         changed(
             scales(), [](auto& r) { r.set_unit_definition(text(116, 'u')); }),
         ""},
        {"no unit",
         changed(scales(), [](auto& r) { r.clear_unit_definition(); }),
         line<Record>(1, "missing unit_definition")},
        {"unit of 19 bytes",
         changed(
             scales(), [](auto& r) { r.set_unit_definition(text(19, 'u')); }),
         line<Record>(1, "invalid unit_definition size(19)")},
        {"unit of 117 bytes",
         changed(
             scales(), [](auto& r) { r.set_unit_definition(text(117, 'u')); }),
         line<Record>(1, "invalid unit_definition size(117)")},
        {"definition of version 2",
         changed(
             scales(), [](auto& r) { r.mutable_definition()->set_version(2); }),
         outside_range("DisplayDefinition", 2, "[1, 1]"), 2,
         line<Record>(1, "invalid definition")},
        {"version 2", changed(scales(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}

// The child tables have rows for version 1 only: the rules of version 1
// run on another version refuse a child they cannot place.
TEST(RPCArgumentRecordValidators, ChildOfAVersionWithoutAWindow)
{
    const auto scale = Row<RPCGetDisplayScales>{
        "display scales of version 2 under the rules of version 1",
        changed(scales(), [](auto& r) { r.set_version(2); }),
        line<RPCGetDisplayScales>(
            2, "allowed definition version not defined for version(2)")};
    const auto seeded = Row<RPCHDSeed>{
        "seed of version 2 under the rules of version 1",
        changed(seed(), [](auto& r) { r.set_version(2); }),
        line<RPCHDSeed>(2, "allowed id version not defined for version(2)")};

    expect_row(scale, [](const auto& record) {
        return version_1(record, util::LogError());
    });
    expect_row(seeded, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}

TEST(RPCGetWorkflowValidator, NymAndWorkflow)
{
    using Record = RPCGetWorkflow;
    const auto rows = std::vector<Row<Record>>{
        {"workflow", workflow(), ""},
        {"identifiers of 20 and 116 bytes",
         changed(
             workflow(),
             [](auto& r) {
                 r.set_nymid(text(20, 'n'));
                 r.set_workflowid(text(116, 'w'));
             }),
         ""},
        {"no nym", changed(workflow(), [](auto& r) { r.clear_nymid(); }),
         line<Record>(1, "missing nymid")},
        {"nym of 19 bytes",
         changed(workflow(), [](auto& r) { r.set_nymid(text(19, 'n')); }),
         line<Record>(1, "invalid nymid size(19)")},
        {"empty workflow",
         changed(workflow(), [](auto& r) { r.set_workflowid(""); }),
         line<Record>(1, "missing workflowid")},
        {"workflow of 117 bytes",
         changed(workflow(), [](auto& r) { r.set_workflowid(text(117, 'w')); }),
         line<Record>(1, "invalid workflowid size(117)")},
        {"version 2", changed(workflow(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCHDSeedValidator, IdWordsAndPassphrase)
{
    using Record = RPCHDSeed;
    const auto sized = [](std::size_t size) {
        return changed(seed(), [size](auto& r) { r.set_words(words(size)); });
    };
    const auto rows = std::vector<Row<Record>>{
        {"twelve words", seed(), ""},
        {"no id, no passphrase",
         changed(
             seed(),
             [](auto& r) {
                 r.clear_id();
                 r.clear_passphrase();
             }),
         ""},
        {"words of 47 bytes", sized(47), ""},
        {"words of 215 bytes", sized(215), ""},
        // Long word lists of Japanese and Korean fit.
        {"words of 216 bytes", sized(216), ""},
        {"words of 4,096 bytes", sized(4096), ""},
        {"passphrase of 1,024 bytes",
         changed(seed(), [](auto& r) { r.set_passphrase(text(1024, 'p')); }),
         ""},
        {"id of version 2",
         changed(seed(), [](auto& r) { r.mutable_id()->set_version(2); }),
         outside_range("Identifier", 2, "[1, 1]"), 2,
         line<Record>(1, "invalid id")},
        {"no words", changed(seed(), [](auto& r) { r.clear_words(); }),
         line<Record>(1, "missing words")},
        {"empty words", sized(0), line<Record>(1, "Invalid word list")},
        {"words of 46 bytes", sized(46), line<Record>(1, "Invalid word list")},
        {"words of 4,097 bytes", sized(4097),
         line<Record>(1, "Invalid word list")},
        {"passphrase of 1,025 bytes",
         changed(seed(), [](auto& r) { r.set_passphrase(text(1025, 'p')); }),
         line<Record>(1, "Invalid passphrase")},
        {"version 2", changed(seed(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCHDSeedValidator, LongMnemonicsPass)
{
    const auto vectors = lumvex::test::LoadVectors("bip39/vectors.json");

    for (const auto* language : {"japanese", "korean"}) {
        const auto& rows = lumvex::test::Rows(vectors, language);
        auto longest = std::size_t{0};

        for (const auto& row : rows) {
            const auto sentence = row.at(1).get<std::string>();
            SCOPED_TRACE(std::string{language} + ": " + sentence);
            auto record = seed();
            record.set_words(sentence);
            // The published passphrase of the vectors.
            record.set_passphrase("TREZOR");
            auto output = Output{};

            EXPECT_TRUE(check(util::LogError(), record));
            EXPECT_TRUE(output.Text().empty());
            longest = std::max(longest, sentence.size());
        }

        // The 24-word lists of both languages exceed the old 215 bytes.
        EXPECT_GT(longest, 215u) << language;
    }
}

// Neither the words nor the passphrase reach the log, whichever rule
// refuses the seed, and also when the seed is refused at its version as a
// child of another record.
TEST(RPCHDSeedValidator, SecretsNeverLogged)
{
    using Record = RPCHDSeed;
    struct Case
    {
        std::string label_;
        Record record_;
        VersionNumber lowest_;
        VersionNumber highest_;
        std::string line_;
    };
    const auto cases = std::vector<Case>{
        {"words too long",
         changed(seed(), [](auto& r) { r.set_words(words(4097)); }), 1, 1,
         line<Record>(1, "Invalid word list")},
        {"passphrase too long",
         changed(
             seed(),
             [](auto& r) {
                 r.set_passphrase(std::string{passphrase_} + text(1024, 'p'));
             }),
         1, 1, line<Record>(1, "Invalid passphrase")},
        {"bad id",
         changed(seed(), [](auto& r) { r.mutable_id()->set_version(2); }), 1, 1,
         line<Record>(1, "invalid id")},
        {"undefined version",
         changed(seed(), [](auto& r) { r.set_version(2); }), 1, 2,
         line<Record>(2, "undefined version(2)")},
        {"refused at its version by a parent's window",
         changed(seed(), [](auto& r) { r.set_version(2); }), 1, 1,
         outside_range("RPCHDSeed", 2, "[1, 1]")},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.label_);
        auto output = Output{};

        EXPECT_FALSE(
            check_version(c.record_, util::LogError(), c.lowest_, c.highest_));

        const auto logged = output.Text();
        EXPECT_NE(logged.find(c.line_), std::string::npos) << logged;
        EXPECT_EQ(logged.find("secretword"), std::string::npos) << logged;
        EXPECT_EQ(logged.find(passphrase_), std::string::npos) << logged;
    }
}

TEST(RPCModifyAccountValidator, AccountAndLabel)
{
    using Record = RPCModifyAccount;
    const auto rows = std::vector<Row<Record>>{
        {"account and label", account(), ""},
        {"no label", changed(account(), [](auto& r) { r.clear_label(); }), ""},
        {"label of 512 bytes",
         changed(account(), [](auto& r) { r.set_label(text(512, 'l')); }), ""},
        {"no account", changed(account(), [](auto& r) { r.clear_accountid(); }),
         line<Record>(1, "missing accountid")},
        {"account of 19 bytes",
         changed(account(), [](auto& r) { r.set_accountid(text(19, 'a')); }),
         line<Record>(1, "invalid accountid size(19)")},
        {"account of 117 bytes",
         changed(account(), [](auto& r) { r.set_accountid(text(117, 'a')); }),
         line<Record>(1, "invalid accountid size(117)")},
        {"label of 513 bytes",
         changed(account(), [](auto& r) { r.set_label(text(513, 'l')); }),
         line<Record>(1, "invalid label size(513)")},
        {"version 2", changed(account(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCMoveFundsValidator, SourceMemoAndKind)
{
    using Record = RPCMoveFunds;
    const auto transfer = PAYMENTTYPE_TRANSFER;
    const auto rows = std::vector<Row<Record>>{
        {"transfer", move(transfer), ""},
        // Only a transfer names the receiving account.
        {"cheque without destination", move(PAYMENTTYPE_CHEQUE), ""},
        {"block chain with a short destination",
         changed(
             move(PAYMENTTYPE_BLOCKCHAIN),
             [](auto& r) { r.set_destinationaccount("x"); }),
         ""},
        {"no type", changed(move(transfer), [](auto& r) { r.clear_type(); }),
         ""},
        {"no source",
         changed(move(transfer), [](auto& r) { r.clear_sourceaccount(); }),
         line<Record>(1, "missing sourceaccount")},
        {"source of 19 bytes",
         changed(
             move(transfer),
             [](auto& r) { r.set_sourceaccount(text(19, 's')); }),
         line<Record>(1, "invalid sourceaccount size(19)")},
        // The memo is judged before the kind.
        {"memo of 600 bytes",
         changed(
             move(transfer),
             [](auto& r) {
                 r.set_memo(text(600, 'm'));
                 r.clear_destinationaccount();
             }),
         line<Record>(1, "invalid memo size(600)")},
        {"transfer without destination",
         changed(move(transfer), [](auto& r) { r.clear_destinationaccount(); }),
         line<Record>(1, "missing destinationaccount")},
        {"transfer to 117 bytes",
         changed(
             move(transfer),
             [](auto& r) { r.set_destinationaccount(text(117, 'd')); }),
         line<Record>(1, "invalid destinationaccount size(117)")},
        {"version 2",
         changed(move(transfer), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}

// Kinds are read from the wire as the schema knows them: a kind it does not
// know (7) is kept aside and reads as none, which passes here; the processor
// refuses what it cannot carry out.
TEST(RPCMoveFundsValidator, UnknownKindFromTheWirePasses)
{
    auto bytes = std::string{"\x08\x01\x10\x07\x1a\x14", 6};
    bytes.append(text(20, 's'));
    auto record = RPCMoveFunds{};

    ASSERT_TRUE(record.ParseFromString(bytes));
    EXPECT_EQ(record.type(), PAYMENTTYPE_ERROR);

    auto output = Output{};

    EXPECT_TRUE(check(util::LogError(), record));
    EXPECT_TRUE(output.Text().empty());
}
}  // namespace lumvex::protobuf::test
