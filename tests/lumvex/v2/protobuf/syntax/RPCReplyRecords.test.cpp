#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/RPCSessionData.pb.h"
#include "lumvex/protobuf/RPCStatus.pb.h"
#include "lumvex/protobuf/RPCTask.pb.h"
#include "lumvex/protobuf/RPCTaskComplete.pb.h"
#include "lumvex/protobuf/RPCTransactionData.pb.h"
#include "lumvex/protobuf/RPCVerifyClaim.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCSessionData.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCStatus.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCTask.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCTaskComplete.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCTransactionData.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCVerifyClaim.hpp"
#include "Output.hpp"
#include "Records.hpp"

// The small records of replies, pushes and claim verification: sessions,
// statuses, tasks, task completions, transaction data.
namespace lumvex::protobuf::test
{
namespace
{
auto text(std::size_t size, char fill) -> std::string
{
    return std::string(size, fill);
}

auto status(std::uint32_t version, int code) -> RPCStatus
{
    auto out = RPCStatus{};
    out.set_version(version);
    out.set_index(3);
    out.set_code(static_cast<RPCResponseCode>(code));

    return out;
}

auto task(std::size_t id) -> RPCTask
{
    auto out = RPCTask{};
    out.set_version(1);
    out.set_index(0);
    out.set_id(text(id, 't'));

    return out;
}

auto completion(std::uint32_t version) -> RPCTaskComplete
{
    auto out = RPCTaskComplete{};
    out.set_version(version);
    out.set_id(text(32, 't'));
    out.set_result(true);

    if (2u == version) {
        out.set_code(RPCRESPONSE_SUCCESS);
        out.set_identifier(text(32, 'i'));
    }

    return out;
}

auto transaction() -> RPCTransactionData
{
    auto out = RPCTransactionData{};
    out.set_version(1);
    out.set_uuid(text(36, 'u'));

    return out;
}

auto verify() -> RPCVerifyClaim
{
    auto out = RPCVerifyClaim{};
    out.set_version(1);
    out.set_targetnym(text(32, 'n'));
    out.set_claimid(text(32, 'c'));
    out.set_value(true);
    // An end before the start is the verifier's business.
    out.set_start(200);
    out.set_end(100);

    return out;
}
}  // namespace

TEST(RPCSessionDataValidator, AnyInstance)
{
    using Record = RPCSessionData;
    auto only = Record{};
    only.set_version(1);
    const auto rows = std::vector<Row<Record>>{
        {"version only", only, ""},
        {"instance", changed(only, [](auto& r) { r.set_instance(0xffffffff); }),
         ""},
        {"version 2", changed(only, [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCStatusValidator, CodesByVersion)
{
    using Record = RPCStatus;
    // The codes each version knows, at the edges of its sets.
    struct Case
    {
        int code_;
        bool v1_;
        bool v2_;
        bool v3_;
    };
    const auto cases = std::vector<Case>{
        {0, true, true, true},    {1, true, true, true},
        {7, true, true, true},    {8, false, true, true},
        {30, false, true, true},  {31, false, false, true},
        {32, false, false, true}, {254, false, true, true},
        {255, true, true, true},
    };
    auto rows = std::vector<Row<Record>>{
        {"no code", changed(status(1, 1), [](auto& r) { r.clear_code(); }), ""},
        {"version 4", status(4, 1), line<Record>(4, "undefined version(4)"), 0},
    };

    for (const auto& c : cases) {
        const auto passes = std::vector<bool>{c.v1_, c.v2_, c.v3_};

        for (auto version = 1u; version <= 3u; ++version) {
            rows.push_back(
                {"code " + std::to_string(c.code_) + " at version " +
                     std::to_string(version),
                 status(version, c.code_),
                 passes[version - 1u]
                     ? std::string{}
                     : line<Record>(version, "invalid success code")});
        }
    }

    expect_checked_rows(rows);
}

TEST(RPCTaskValidator, OptionalId)
{
    using Record = RPCTask;
    const auto rows = std::vector<Row<Record>>{
        {"id of 20 bytes", task(20), ""},
        {"id of 116 bytes", task(116), ""},
        {"empty id", task(0), ""},
        {"no id", changed(task(20), [](auto& r) { r.clear_id(); }), ""},
        {"id of 19 bytes", task(19), line<Record>(1, "invalid id size(19)")},
        {"id of 117 bytes", task(117), line<Record>(1, "invalid id size(117)")},
        {"version 2", changed(task(20), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCTaskCompleteValidator, IdCodeAndIdentifier)
{
    using Record = RPCTaskComplete;
    const auto rows = std::vector<Row<Record>>{
        {"version 1", completion(1), ""},
        {"version 2", completion(2), ""},
        // The result is never judged.
        {"version 2 without result",
         changed(completion(2), [](auto& r) { r.clear_result(); }), ""},
        // Version 1 reads nothing but the id.
        {"version 1 with code 32 and a short identifier",
         changed(
             completion(1),
             [](auto& r) {
                 r.set_code(RPCRESPONSE_BLOCKCHAIN_ERROR);
                 r.set_identifier(text(10, 'i'));
             }),
         ""},
        {"version 2 with an empty identifier",
         changed(completion(2), [](auto& r) { r.set_identifier(""); }), ""},
        {"version 2 without identifier",
         changed(completion(2), [](auto& r) { r.clear_identifier(); }), ""},
        {"version 2 with code 254",
         changed(
             completion(2),
             [](auto& r) { r.set_code(RPCRESPONSE_UNIMPLEMENTED); }),
         ""},
        {"version 1 without id",
         changed(completion(1), [](auto& r) { r.clear_id(); }),
         line<Record>(1, "missing id")},
        {"version 2 with an empty id",
         changed(completion(2), [](auto& r) { r.set_id(""); }),
         line<Record>(2, "missing id")},
        {"id of 19 bytes",
         changed(completion(1), [](auto& r) { r.set_id(text(19, 't')); }),
         line<Record>(1, "invalid id size(19)")},
        // The id comes before the code, the code before the identifier.
        {"version 2, long id, code 32, short identifier",
         changed(
             completion(2),
             [](auto& r) {
                 r.set_id(text(117, 't'));
                 r.set_code(RPCRESPONSE_BLOCKCHAIN_ERROR);
                 r.set_identifier(text(10, 'i'));
             }),
         line<Record>(2, "invalid id size(117)")},
        {"version 2 with code 32 and a short identifier",
         changed(
             completion(2),
             [](auto& r) {
                 r.set_code(RPCRESPONSE_BLOCKCHAIN_ERROR);
                 r.set_identifier(text(10, 'i'));
             }),
         line<Record>(2, "invalid success code")},
        // A version-2 completion knows the codes up to 30 only.
        {"version 2 with code 31",
         changed(
             completion(2),
             [](auto& r) { r.set_code(RPCRESPONSE_INVALID_BLOCKCHAIN); }),
         line<Record>(2, "invalid success code")},
        {"version 2 with an identifier of 10 bytes",
         changed(
             completion(2), [](auto& r) { r.set_identifier(text(10, 'i')); }),
         line<Record>(2, "invalid identifier size(10)")},
        {"version 3", changed(completion(2), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCTransactionDataValidator, UuidAndAccounts)
{
    using Record = RPCTransactionData;
    const auto rows = std::vector<Row<Record>>{
        {"uuid and no accounts", transaction(), ""},
        {"type, amount, state and accounts",
         changed(
             transaction(),
             [](auto& r) {
                 r.set_type(PAYMENTWORKFLOWTYPE_OUTGOINGCHEQUE);
                 r.set_amount("10");
                 r.set_state(PAYMENTWORKFLOWSTATE_CONVEYED);
                 r.add_sourceaccounts(text(20, 's'));
                 r.add_destinationaccounts(text(116, 'd'));
             }),
         ""},
        {"uuid of 116 bytes",
         changed(transaction(), [](auto& r) { r.set_uuid(text(116, 'u')); }),
         ""},
        {"no uuid", changed(transaction(), [](auto& r) { r.clear_uuid(); }),
         line<Record>(1, "missing uuid")},
        {"empty uuid", changed(transaction(), [](auto& r) { r.set_uuid(""); }),
         line<Record>(1, "missing uuid")},
        {"uuid of 19 bytes",
         changed(transaction(), [](auto& r) { r.set_uuid(text(19, 'u')); }),
         line<Record>(1, "invalid uuid size(19)")},
        {"uuid of 117 bytes",
         changed(transaction(), [](auto& r) { r.set_uuid(text(117, 'u')); }),
         line<Record>(1, "invalid uuid size(117)")},
        // Every source account is judged before the destinations.
        {"second source of 5 bytes, empty destination",
         changed(
             transaction(),
             [](auto& r) {
                 r.add_sourceaccounts(text(32, 's'));
                 r.add_sourceaccounts(text(5, 's'));
                 r.add_destinationaccounts("");
             }),
         line<Record>(1, "invalid sourceaccounts size(5)")},
        {"empty destination",
         changed(
             transaction(),
             [](auto& r) {
                 r.add_sourceaccounts(text(32, 's'));
                 r.add_destinationaccounts("");
             }),
         line<Record>(1, "invalid destinationaccounts size(0)")},
        {"version 2", changed(transaction(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCVerifyClaimValidator, NymAndClaim)
{
    using Record = RPCVerifyClaim;
    const auto rows = std::vector<Row<Record>>{
        {"verification", verify(), ""},
        {"no value, start or end",
         changed(
             verify(),
             [](auto& r) {
                 r.clear_value();
                 r.clear_start();
                 r.clear_end();
             }),
         ""},
        {"identifiers of 20 and 116 bytes",
         changed(
             verify(),
             [](auto& r) {
                 r.set_targetnym(text(20, 'n'));
                 r.set_claimid(text(116, 'c'));
             }),
         ""},
        {"neither",
         changed(
             verify(),
             [](auto& r) {
                 r.clear_targetnym();
                 r.clear_claimid();
             }),
         line<Record>(1, "missing targetnym")},
        {"nym of 117 bytes",
         changed(verify(), [](auto& r) { r.set_targetnym(text(117, 'n')); }),
         line<Record>(1, "invalid targetnym size(117)")},
        {"empty claim", changed(verify(), [](auto& r) { r.set_claimid(""); }),
         line<Record>(1, "missing claimid")},
        {"claim of 200 bytes",
         changed(verify(), [](auto& r) { r.set_claimid(text(200, 'c')); }),
         line<Record>(1, "invalid claimid size(200)")},
        {"claim of 19 bytes",
         changed(verify(), [](auto& r) { r.set_claimid(text(19, 'c')); }),
         line<Record>(1, "invalid claimid size(19)")},
        {"version 2", changed(verify(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
