#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/Cashtoken.pb.h"
#include "lumvex/protobuf/Issuer.pb.h"
#include "lumvex/protobuf/LucreTokenData.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/PaymentWorkflow.pb.h"
#include "lumvex/protobuf/PeerReply.pb.h"
#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/protobuf/ServerContext.pb.h"
#include "lumvex/protobuf/StoreSecret.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Cashtoken.hpp"
#include "lumvex/v2/protobuf/syntax/check/Issuer.hpp"
#include "lumvex/v2/protobuf/syntax/check/LucreTokenData.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentWorkflow.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequest.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCommand.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResponse.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerContext.hpp"
#include "lumvex/v2/protobuf/syntax/check/StoreSecret.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/Types.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
// Stands in for a record's validators: the gate reaches these through the
// probe argument, so they never collide with the real validators.
struct Probe
{
    VersionNumber called_{0};
    bool result_{true};
};

#define LUMVEX_TEST_VERSION(N)                                                 \
    template <typename T>                                                      \
    auto version_##N(const T&, const util::Logger&, Probe& probe)->bool        \
    {                                                                          \
        probe.called_ = N;                                                     \
                                                                               \
        return probe.result_;                                                  \
    }
LUMVEX_TEST_VERSION(1)
LUMVEX_TEST_VERSION(2)
LUMVEX_TEST_VERSION(3)
LUMVEX_TEST_VERSION(4)
LUMVEX_TEST_VERSION(5)
LUMVEX_TEST_VERSION(6)
LUMVEX_TEST_VERSION(7)
LUMVEX_TEST_VERSION(8)
LUMVEX_TEST_VERSION(9)
LUMVEX_TEST_VERSION(10)
LUMVEX_TEST_VERSION(11)
LUMVEX_TEST_VERSION(12)
LUMVEX_TEST_VERSION(13)
LUMVEX_TEST_VERSION(14)
LUMVEX_TEST_VERSION(15)
LUMVEX_TEST_VERSION(16)
LUMVEX_TEST_VERSION(17)
LUMVEX_TEST_VERSION(18)
LUMVEX_TEST_VERSION(19)
LUMVEX_TEST_VERSION(20)
#undef LUMVEX_TEST_VERSION

// A record type of the tests' own, whose versions the definition macros of
// the validator files write: 1 has rules, 2 and 3 run them, 4 to 20 are
// undefined.
namespace defined
{
struct Record
{
    VersionNumber version_{};

    auto version() const noexcept { return version_; }
};

auto version_1(const Record&, const util::Logger&, Probe& probe, int value)
    -> bool
{
    probe.called_ = static_cast<VersionNumber>(value);

    return probe.result_;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(Record, (Probe&, int), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Record, (Probe&, int), 4, 20)
}  // namespace defined

namespace
{
constexpr auto mnemonic_ = std::string_view{
    "abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon abandon about"};
constexpr auto passphrase_ = std::string_view{"TREZOR-passphrase"};
}  // namespace

TEST(ValidationGate, MissingVersionIsReportedWithTheRecord)
{
    auto probe = Probe{};
    auto nym = Nym{};
    nym.set_revision(4);
    auto output = Output{};

    EXPECT_FALSE(check(util::LogError(), nym, probe));

    const auto text = output.Text();
    const auto line = text.find("missing version for lumvex.protobuf.Nym");
    ASSERT_NE(line, std::string::npos) << text;
    const auto dump = text.find("input object:\n{\n \"revision\": \"4\"\n}");
    ASSERT_NE(dump, std::string::npos) << text;
    EXPECT_LT(line, dump);
    EXPECT_EQ(probe.called_, 0u);
}

TEST(ValidationGate, VersionsAreDispatchedOrRefused)
{
    struct Case
    {
        VersionNumber version_;
        VersionNumber lowest_;
        VersionNumber highest_;
        bool passes_;
        VersionNumber called_;
        std::string_view line_;
    };
    constexpr auto cases = std::to_array<Case>({
        {1, 1, 1, true, 1, ""},
        {20, 20, 20, true, 20, ""},
        {2, 1, 3, true, 2, ""},
        {1, 2, 3, false, 0,
         "verify version 1 lumvex.protobuf.PaymentWorkflow failed: version "
         "outside allowed range [2, 3](1)"},
        {7, 1, 3, false, 0,
         "verify version 7 lumvex.protobuf.PaymentWorkflow failed: version "
         "outside allowed range [1, 3](7)"},
        {0, 0, 0, false, 0,
         "verify version 0 lumvex.protobuf.PaymentWorkflow failed: "
         "unsupported version"},
        {21, 21, 21, false, 0,
         "verify version 21 lumvex.protobuf.PaymentWorkflow failed: "
         "unsupported version"},
        // A 0-0 window admits no child from version 1 up.
        {1, 0, 0, false, 0,
         "verify version 1 lumvex.protobuf.PaymentWorkflow failed: version "
         "outside allowed range [0, 0](1)"},
    });

    for (const auto& c : cases) {
        auto probe = Probe{};
        auto workflow = PaymentWorkflow{};
        workflow.set_version(c.version_);
        auto output = Output{};

        EXPECT_EQ(
            check_version(
                workflow, util::LogError(), c.lowest_, c.highest_, probe),
            c.passes_)
            << c.version_;
        EXPECT_EQ(probe.called_, c.called_) << c.version_;

        const auto text = output.Text();

        if (c.line_.empty()) {
            EXPECT_TRUE(text.empty()) << text;
        } else {
            // The line follows the caller's position prefix, byte for byte.
            EXPECT_NE(
                text.find(std::string{" * "} + std::string{c.line_} + "\n"),
                std::string::npos)
                << text;
            EXPECT_EQ(count(text, "input object:\n"), 1u) << text;
        }
    }
}

TEST(ValidationGate, ExtraArgumentsReachTheValidatorByReference)
{
    auto probe = Probe{};
    probe.result_ = false;
    auto nym = Nym{};
    nym.set_version(6);

    EXPECT_FALSE(check(util::LogError(), nym, probe));
    EXPECT_EQ(probe.called_, 6u);
}

TEST(ValidationGate, UndefinedVersionNamesTheClassWithoutADump)
{
    auto nym = Nym{};
    nym.set_version(5);
    auto output = Output{};

    EXPECT_FALSE(undefined_version(nym, util::LogError(), 5));

    const auto text = output.Text();
    EXPECT_NE(
        text.find("verify version 5 lumvex::protobuf::Nym failed: "
                  "undefined version(5)\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(count(text, "input object:"), 0u);
    EXPECT_EQ(get_protobuf_name(nym), "lumvex::protobuf::Nym");
    EXPECT_EQ(&get_protobuf_name(nym), &get_protobuf_name(Nym{}));
}

TEST(ValidationGate, DefinedVersionsForwardOrRefuse)
{
    const auto& log = util::LogError();
    auto probe = Probe{};
    auto output = Output{};

    // Forwarding passes every argument on, references included.
    EXPECT_TRUE(defined::version_3(defined::Record{3}, log, probe, 41));
    EXPECT_EQ(probe.called_, 41u);
    probe.result_ = false;
    EXPECT_FALSE(defined::version_2(defined::Record{2}, log, probe, 42));
    EXPECT_EQ(probe.called_, 42u);
    EXPECT_TRUE(output.Text().empty());

    auto undefined = Output{};
    probe = Probe{};
    EXPECT_FALSE(defined::version_4(defined::Record{4}, log, probe, 1));
    EXPECT_FALSE(defined::version_20(defined::Record{20}, log, probe, 1));
    EXPECT_EQ(probe.called_, 0u);
    const auto text = undefined.Text();
    EXPECT_NE(
        text.find("verify version 4 lumvex::protobuf::test::defined::Record "
                  "failed: undefined version(4)\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("failed: undefined version(20)\n"), std::string::npos);
    EXPECT_EQ(count(text, "input object:"), 0u);
}

TEST(ValidationGate, FailureLinesFollowTheirForms)
{
    auto output = Output{};
    const auto& log = util::LogError();
    print_error_message(log, "lumvex.protobuf.Nym", "missing version", LVX_LOC);
    print_error_message(log, "lumvex::protobuf::Nym", 2, "invalid id", LVX_LOC);
    print_error_message(
        log, "lumvex::protobuf::Nym", 2, "invalid id size", std::int64_t{-19},
        LVX_LOC);
    print_error_message(
        log, "lumvex::protobuf::Nym", 2, "invalid id",
        std::string_view{"ab\x01\n\\z"}, LVX_LOC);
    print_error_message(
        log, "lumvex::protobuf::Nym", 2, "invalid id", std::string(300, 'x'),
        LVX_LOC);

    const auto text = output.Text();
    EXPECT_NE(
        text.find(" * missing version for lumvex.protobuf.Nym\n"),
        std::string::npos);
    EXPECT_NE(
        text.find(
            " * verify version 2 lumvex::protobuf::Nym failed: invalid id\n"),
        std::string::npos);
    EXPECT_NE(text.find("failed: invalid id size(-19)\n"), std::string::npos);
    // Raw bytes are escaped, and a long value is cut.
    EXPECT_NE(
        text.find("failed: invalid id(ab\\x01\\x0a\\x5cz)\n"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("failed: invalid id(" + std::string(256, 'x') + "...)\n"),
        std::string::npos);
}

TEST(ValidationGate, DumpsNeverShowSecrets)
{
    auto secret = StoreSecret{};
    secret.set_primary(std::string{mnemonic_});
    secret.set_secondary(std::string{passphrase_});
    auto request = PeerRequest{};
    request.set_memo("nested");
    *request.mutable_storesecret() = secret;
    auto command = RPCCommand{};
    command.mutable_hdseed()->set_words(std::string{mnemonic_});
    command.mutable_hdseed()->set_passphrase(std::string{passphrase_});
    auto seed = Seed{};
    seed.mutable_words()->set_data(std::string{mnemonic_});
    seed.mutable_passphrase()->set_data(std::string{passphrase_});
    auto context = ServerContext{};
    context.set_adminpassword(std::string{passphrase_});
    auto reply = RPCResponse{};
    reply.set_type(RPCCOMMAND_GETSERVERPASSWORD);
    reply.add_identifier(std::string{passphrase_});
    auto listing = RPCResponse{};
    listing.set_type(RPCCOMMAND_LISTNYMS);
    listing.add_identifier("ot2listed");
    auto connection = PeerReply{};
    connection.mutable_connectioninfo()->set_login("visible-login");
    connection.mutable_connectioninfo()->set_password(std::string{passphrase_});
    auto issuer = Issuer{};
    issuer.set_pairingcode(std::string{passphrase_});
    auto token = LucreTokenData{};
    token.mutable_spendable()->set_data(std::string{mnemonic_});
    auto probe = Probe{};
    auto output = Output{};

    // None carries a version: each fails and dumps itself.
    EXPECT_FALSE(check(util::LogError(), secret, probe));
    EXPECT_FALSE(check(util::LogError(), request, probe));
    EXPECT_FALSE(check(util::LogError(), command, probe));
    EXPECT_FALSE(check(util::LogError(), seed, probe));
    EXPECT_FALSE(check(util::LogError(), context, probe));
    EXPECT_FALSE(check(util::LogError(), reply, probe));
    EXPECT_FALSE(check(util::LogError(), listing, probe));
    EXPECT_FALSE(check(util::LogError(), connection, probe));
    EXPECT_FALSE(check(util::LogError(), issuer, probe));
    EXPECT_FALSE(check(util::LogError(), token, probe));

    const auto text = output.Text();
    EXPECT_EQ(count(text, "input object:"), 10u) << text;
    EXPECT_NE(text.find("visible-login"), std::string::npos);
    // Identifiers of other replies are not secrets.
    EXPECT_NE(text.find("ot2listed"), std::string::npos);
    EXPECT_EQ(text.find("abandon"), std::string::npos) << text;
    EXPECT_EQ(text.find("TREZOR"), std::string::npos) << text;
    EXPECT_EQ(text.find("YWJhbmRvbi"), std::string::npos) << text;  // Base64
    EXPECT_NE(text.find("\"memo\": \"nested\""), std::string::npos);
    EXPECT_GE(count(text, "[redacted]"), 10u);
    // The record checked is left as it was.
    EXPECT_EQ(request.storesecret().primary(), mnemonic_);
}

TEST(ValidationGate, PrivateKeyBytesNeverReachADump)
{
    auto key = AsymmetricKey{};
    key.set_version(1);
    key.set_type(AKEYTYPE_LEGACY);
    key.set_key(std::string{mnemonic_});
    auto unmarked = key;
    key.set_mode(KEYMODE_PRIVATE);
    auto shown = AsymmetricKey{};
    shown.set_mode(KEYMODE_PUBLIC);
    shown.set_key("public-key-bytes");

    for (const auto* record : {&key, &unmarked}) {
        const auto json = redacted_json(*record);
        EXPECT_EQ(json.find("YWJhbmRvbi"), std::string::npos)
            << json;  // Base64
        // Bytes print as Base64: the marker's.
        EXPECT_NE(json.find("W3JlZGFjdGVkXQ"), std::string::npos) << json;
    }

    EXPECT_NE(
        redacted_json(shown).find("cHVibGljLWtleS1ieXRlcw"), std::string::npos);
    EXPECT_EQ(key.key(), mnemonic_);
}

TEST(ValidationGate, SingleEntryReportsCarryBothValuesAndTheDump)
{
    auto key = AsymmetricKey{};
    key.set_version(2);
    key.set_mode(KEYMODE_PRIVATE);
    key.set_key(std::string{mnemonic_});
    auto output = Output{};

    EXPECT_FALSE(fail(
        key, util::LogError(), "invalid mode", KEYMODE_PRIVATE, " expected ",
        KEYMODE_PUBLIC));
    EXPECT_FALSE(fail(
        key, util::LogError(), "too many keys: ", 2,
        " of type: ", std::string_view{"sign\x01\\"}));
    EXPECT_FALSE(fail(key, util::LogInsane(), "silent", 1, " and ", 2));

    const auto text = output.Text();
    EXPECT_NE(
        text.find(" * verify version 2 lumvex::protobuf::AsymmetricKey failed: "
                  "invalid mode(3) expected (2)\ninput object:\n{"),
        std::string::npos)
        << text;
    // Text values are escaped like raw bytes in the other failure lines.
    EXPECT_NE(
        text.find("failed: too many keys: (2) of type: (sign\\x01\\x5c)\ninput "
                  "object:\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(count(text, "input object:"), 2u);
    EXPECT_EQ(text.find("silent"), std::string::npos);
    EXPECT_EQ(text.find("YWJhbmRvbi"), std::string::npos) << text;
}

TEST(CashtokenValidator, VersionOneAcceptsAnyRecord)
{
    auto empty = Cashtoken{};
    empty.set_version(1);
    auto full = empty;
    full.set_category(std::string(300, '\xff'));
    full.set_nft(true);
    full.set_capability(99);
    full.set_commitment(std::string(1000, 'x'));
    full.set_amount("not a number");
    auto later = full;
    later.set_version(2);
    auto last = full;
    last.set_version(20);
    const auto rows = std::vector<Row<Cashtoken>>{
        {"empty", empty, ""},
        {"any content", full, ""},
        {"version 2", later,
         "verify version 2 lumvex::protobuf::Cashtoken failed: undefined "
         "version(2)",
         0},
        {"version 20", last,
         "verify version 20 lumvex::protobuf::Cashtoken failed: undefined "
         "version(20)",
         0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(ValidationGate, DumpsAreCappedAndSkippedWhenSilent)
{
    auto nym = Nym{};
    nym.mutable_id()->set_hash(std::string(200'000, 'h'));
    const auto json = redacted_json(nym);
    EXPECT_LE(json.size(), 64u * 1024u + 32u);
    EXPECT_NE(json.find("(truncated)"), std::string::npos);

    auto output = Output{};
    print_input_object(util::LogInsane(), nym);
    print_error_message(util::LogInsane(), "x", "missing version", LVX_LOC);
    EXPECT_TRUE(output.Text().empty());
}

TEST(ValidationGate, VersionLookups)
{
    const auto one = AllowedVersionTable{{1, {1, 1}}, {2, {1, 2}}};
    EXPECT_EQ(highest_allowed_version(one, "Nym", "Authority"), 2u);
    EXPECT_EQ(highest_allowed_version(one, 1, "Nym", "Authority"), 1u);
    EXPECT_EQ(highest_defined_version(one, "Nym"), 2u);

    const auto steps =
        AllowedVersionTable{{1, {1, 1}}, {2, {2, 2}}, {3, {3, 3}}};
    EXPECT_EQ(lowest_allowed_version(steps, 2, "Nym", "Authority"), 2u);

    const auto growing =
        AllowedVersionTable{{1, {1, 1}}, {2, {1, 2}}, {3, {1, 3}}};
    EXPECT_EQ(minimum_parent_version(growing, 3, "Nym", "Authority"), 3u);
    EXPECT_EQ(minimum_parent_version(growing, 1, "Nym", "Authority"), 1u);

    const auto late = AllowedVersionTable{{4, {1, 1}}, {11, {1, 2}}};
    EXPECT_EQ(highest_defined_version(late, "StorageNym"), 11u);

    const auto empty = AllowedVersionTable{};
    struct Case
    {
        std::function<void()> call_;
        std::string_view text_;
    };
    const auto cases = std::to_array<Case>({
        {[&] { (void)highest_allowed_version(one, 3, "Nym", "Authority"); },
         "maximum Authority version not defined for version 3 Nym"},
        {[&] { (void)highest_allowed_version(empty, "Nym", "Authority"); },
         "maximum Authority version not defined as child object of Nym"},
        {[&] { (void)highest_defined_version(empty, "Nym"); },
         "maximum Nym version not defined"},
        {[&] { (void)lowest_allowed_version(one, 0, "Nym", "Authority"); },
         "minimum Authority version not defined for version 0 Nym"},
        {[&] { (void)minimum_parent_version(growing, 4, "Nym", "Authority"); },
         "no version of Nym will accept a child Authority of version 4"},
        // The walk stops at the first entry above the child version.
        {[&] {
             (void)minimum_parent_version(
                 AllowedVersionTable{{1, {2, 2}}, {2, {1, 1}}}, 1, "Nym",
                 "Authority");
         },
         "no version of Nym will accept a child Authority of version 1"},
        {[&] { (void)highest_allowed_version(empty, {}, std::string_view{}); },
         "maximum <child object> version not defined as child object of "
         "<parent object>"},
    });

    for (const auto& [call, expected] : cases) {
        try {
            call();
            ADD_FAILURE() << "no exception for " << expected;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string_view{e.what()}, expected);
        }
    }
}

TEST(ValidationGate, RpcSuccessIsFoundInStatusesAndResults)
{
    auto response = RPCResponse{};
    EXPECT_FALSE(at_least_one(response.status()));
    response.add_status()->set_code(RPCRESPONSE_NONE);
    EXPECT_FALSE(at_least_one(response.status()));
    response.add_status()->set_code(RPCRESPONSE_SUCCESS);
    EXPECT_TRUE(at_least_one(response.status()));

    EXPECT_FALSE(at_least_one(response.results()));
    auto* results = response.add_results();
    EXPECT_FALSE(at_least_one(response.results()));
    results->add_result()->set_task_id("task");
    EXPECT_FALSE(at_least_one(response.results()));
    results->add_result()->set_code(RPCRESPONSE_SUCCESS);
    EXPECT_TRUE(at_least_one(response.results()));
}
}  // namespace lumvex::protobuf::test
