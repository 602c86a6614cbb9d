#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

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

namespace lumvex::protobuf::test
{
// Stands in for a record's validators: the gate reaches these through the
// probe argument, so they never collide with the real validators.
struct Probe {
    VersionNumber called_{0};
    bool result_{true};
};

#define LUMVEX_TEST_VERSION(N)                                                \
    template <typename T>                                                     \
    auto version_##N(const T&, const util::Logger&, Probe& probe) -> bool     \
    {                                                                         \
        probe.called_ = N;                                                    \
                                                                              \
        return probe.result_;                                                 \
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

namespace
{
// Collects what the console back end prints during one check.
class Output
{
public:
    Output()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }

    auto Text() -> std::string
    {
        if (false == done_) {
            text_ = testing::internal::GetCapturedStdout() +
                    testing::internal::GetCapturedStderr();
            done_ = true;
        }

        return text_;
    }

    ~Output() { Text(); }

private:
    bool done_{false};
    std::string text_{};
};

auto count(const std::string& text, std::string_view what) -> std::size_t
{
    auto out = std::size_t{0};

    for (auto i = text.find(what); std::string::npos != i;
         i = text.find(what, i + 1u)) {
        ++out;
    }

    return out;
}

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
    struct Case {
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
            check_version(workflow, util::LogError(), c.lowest_, c.highest_, probe),
            c.passes_)
            << c.version_;
        EXPECT_EQ(probe.called_, c.called_) << c.version_;

        const auto text = output.Text();

        if (c.line_.empty()) {
            EXPECT_TRUE(text.empty()) << text;
        } else {
            // The line follows the caller's position prefix, byte for byte.
            EXPECT_NE(text.find(std::string{" * "} + std::string{c.line_} + "\n"),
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

TEST(ValidationGate, FailureLinesFollowTheirForms)
{
    auto output = Output{};
    const auto& log = util::LogError();
    print_error_message(log, "lumvex.protobuf.Nym", "missing version", LVX_LOC);
    print_error_message(log, "lumvex::protobuf::Nym", 2, "invalid id", LVX_LOC);
    print_error_message(
        log, "lumvex::protobuf::Nym", 2, "invalid id size", std::int64_t{-19}, LVX_LOC);
    print_error_message(
        log,
        "lumvex::protobuf::Nym",
        2,
        "invalid id",
        std::string_view{"ab\x01\n\\z"},
        LVX_LOC);
    print_error_message(
        log, "lumvex::protobuf::Nym", 2, "invalid id", std::string(300, 'x'), LVX_LOC);

    const auto text = output.Text();
    EXPECT_NE(text.find(" * missing version for lumvex.protobuf.Nym\n"), std::string::npos);
    EXPECT_NE(
        text.find(" * verify version 2 lumvex::protobuf::Nym failed: invalid id\n"),
        std::string::npos);
    EXPECT_NE(
        text.find("failed: invalid id size(-19)\n"), std::string::npos);
    // Raw bytes are escaped, and a long value is cut.
    EXPECT_NE(text.find("failed: invalid id(ab\\x01\\x0a\\x5cz)\n"), std::string::npos)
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

    const auto steps = AllowedVersionTable{{1, {1, 1}}, {2, {2, 2}}, {3, {3, 3}}};
    EXPECT_EQ(lowest_allowed_version(steps, 2, "Nym", "Authority"), 2u);

    const auto growing = AllowedVersionTable{{1, {1, 1}}, {2, {1, 2}}, {3, {1, 3}}};
    EXPECT_EQ(minimum_parent_version(growing, 3, "Nym", "Authority"), 3u);
    EXPECT_EQ(minimum_parent_version(growing, 1, "Nym", "Authority"), 1u);

    const auto late = AllowedVersionTable{{4, {1, 1}}, {11, {1, 2}}};
    EXPECT_EQ(highest_defined_version(late, "StorageNym"), 11u);

    const auto empty = AllowedVersionTable{};
    struct Case {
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
                 AllowedVersionTable{{1, {2, 2}}, {2, {1, 1}}}, 1, "Nym", "Authority");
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
