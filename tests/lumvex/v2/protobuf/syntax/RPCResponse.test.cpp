#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/protobuf/RPCEnums.pb.h"
#include "lumvex/protobuf/RPCHDSeed.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/protobuf/RPCResult.pb.h"
#include "lumvex/protobuf/RPCResults.pb.h"
#include "lumvex/protobuf/RPCStatus.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResponse.hpp"
#include "NymRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
using Reply = RPCResponse;

// The rules of one command type, one cell per field in the order below, as
// the rule tables write them: "-" no entry (a value: empty), "=1", ">=1",
// ">=0", "set" (a value that is not empty), "." not looked at, and
// "S:x/F:y" for x with success and y without.
struct Expected
{
    int type_;
    std::string_view cells_;
};

// The fields after the outcome (status up to version 4, results from 5 on),
// with the record type of their entries ("" for identifier and the values).
struct FieldInfo
{
    std::string_view name_;
    std::string_view record_;
};

const auto fields_ = std::vector<FieldInfo>{
    {"sessions", "RPCSessionData"},
    {"identifier", ""},
    {"seed", "RPCHDSeed"},
    {"nym", "Nym"},
    {"balance", "AccountData"},
    {"contact", "Contact"},
    {"accountevent", "AccountEvent"},
    {"contactevent", "ContactEvent"},
    {"task", "RPCTask"},
    {"notary", "ServerContract"},
    {"workflow", "PaymentWorkflow"},
    {"unit", "UnitDefinition"},
    {"transactiondata", "RPCTransactionData"},
    {"displayscales", "RPCGetDisplayScales"},
    {"byte_value", ""},
    {"string_value", ""},
};

// Versions 1 and 2 (version 1 knows types 1 to 39), by command type.
const auto version_2_ = std::vector<Expected>{
    {1, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {2, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {3, "=1|>=0|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {4, "=1|>=0|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {5, "=1|-|S:=1/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {6, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {7, ">=1|-|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {8, "=1|-|S:=1/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {9, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {10, ">=1|-|-|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {11, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {12, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {13, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {14, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {15, "=1|-|-|-|-|-|-|-|-|>=0|-|-|-|-|-|-|-"},
    {16, "=1|-|S:=1/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {17, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {18, "=1|-|>=0|-|-|-|-|-|-|>=0|-|-|-|-|-|-|-"},
    {19, "=1|-|S:=1/F:-|-|-|-|-|-|-|>=0|-|-|-|-|-|-|-"},
    {20, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {21, ">=1|-|-|-|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-"},
    {22, ">=1|-|-|-|-|-|-|>=0|-|-|-|-|-|-|-|-|-"},
    {23, "=1|-|-|-|-|-|-|-|-|>=0|-|-|-|-|-|-|-"},
    {24, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {25, ">=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {26, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {27, "=1|-|-|-|-|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-"},
    {28, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {29, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {30, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {31, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {32, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {33, "=1|-|-|-|-|-|-|-|>=0|-|-|-|-|-|-|-|-"},
    {34, ">=1|-|-|-|-|-|-|-|-|-|S:>=0/F:-|-|-|-|-|-|-"},
    {35, "=1|-|-|-|-|-|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-"},
    {36, ">=1|-|-|-|-|-|-|-|-|>=0|-|-|-|-|-|-|-"},
    {37, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {38, "=1|-|S:=1/F:-|-|-|-|-|-|-|>=0|-|-|-|-|-|-|-"},
    {39, "=1|-|-|-|-|-|-|-|-|-|-|S:>=0/F:-|-|-|-|-|-"},
    {40, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {41, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {42, "=1|-|-|-|-|-|-|-|-|-|-|-|S:>=0/F:-|-|-|-|-"},
    {43, "=1|-|-|-|-|-|-|-|-|-|-|-|-|S:>=0/F:-|-|-|-"},
    {44, "=1|-|S:>=0/F:-|-|-|.|-|-|-|-|-|-|-|-|-|-|-"},
    {45, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {46, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|>=0|-|-"},
};

// The amount conversions (version 3 on): the converted value is required
// only of an answer that reports success; a failure answer's value is not
// looked at.
const auto version_3_ = std::vector<Expected>{
    {47, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|.|S:set/F:.|-"},
    {48, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|.|-|S:set/F:."},
};

// The block-chain types (version 4 on).
const auto version_4_ = std::vector<Expected>{
    {49, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {50, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {51, ">=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {52, ">=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
};

// Version 5 (and 6, 7): the outcome is results; no type takes tasks.
const auto version_5_ = std::vector<Expected>{
    {1, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {2, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {3, "=1|>=0|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {4, "=1|>=0|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {5, "=1|-|S:=1/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {6, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {7, ">=1|-|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {8, "=1|-|S:=1/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {9, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {10, ">=1|-|-|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {11, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {12, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {13, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {14, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {15, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {16, "=1|-|S:=1/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {17, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {18, "=1|-|>=0|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {19, "=1|-|S:=1/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {20, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {21, ">=1|-|-|-|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-"},
    {22, ">=1|-|-|-|-|-|-|>=0|-|-|-|-|-|-|-|-|-"},
    {23, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {24, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {25, ">=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {26, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {27, "=1|-|-|-|-|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-"},
    {28, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {29, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {30, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {31, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {32, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {33, "=1|-|-|-|-|-|-|-|>=0|-|-|-|-|-|-|-|-"},
    {34, ">=1|-|-|-|-|-|-|-|-|-|S:>=0/F:-|-|-|-|-|-|-"},
    {35, "=1|-|-|-|-|-|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-"},
    {36, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {37, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {38, "=1|-|S:=1/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {39, "=1|-|-|-|-|-|-|-|-|-|-|S:>=0/F:-|-|-|-|-|-"},
    {40, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {41, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {42, "=1|-|-|-|-|-|-|-|-|-|-|-|S:>=0/F:-|-|-|-|-"},
    {43, "=1|-|-|-|-|-|-|-|-|-|-|-|-|S:>=0/F:-|-|-|-"},
    {44, "=1|-|S:>=0/F:-|-|-|.|-|-|-|-|-|-|-|-|-|-|-"},
    {45, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {46, "=1|-|-|-|-|-|-|-|-|-|-|-|-|-|>=0|-|-"},
    {47, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|.|S:set/F:.|-"},
    {48, ">=1|-|-|-|-|-|-|-|-|-|-|-|-|-|.|-|S:set/F:."},
    {49, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {50, "=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {51, ">=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    {52, ">=1|-|S:>=0/F:-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
};

// The rows a version runs: its own and those it hands on.
auto rows_of(std::uint32_t version) -> std::vector<Expected>
{
    if (5u <= version) { return version_5_; }

    auto out = std::vector<Expected>{};

    for (const auto& row : version_2_) {
        if ((1u < version) || (39 >= row.type_)) { out.emplace_back(row); }
    }

    if (3u <= version) {
        out.insert(out.end(), version_3_.begin(), version_3_.end());
    }

    if (4u <= version) {
        out.insert(out.end(), version_4_.begin(), version_4_.end());
    }

    return out;
}

// The cells of a row, split at '|'.
auto split(std::string_view cells) -> std::vector<std::string_view>
{
    auto out = std::vector<std::string_view>{};

    for (auto i = cells.find('|'); std::string_view::npos != i;
         i = cells.find('|')) {
        out.emplace_back(cells.substr(0, i));
        cells.remove_prefix(i + 1u);
    }

    out.emplace_back(cells);

    return out;
}

// The rule a cell gives with or without success.
auto rule(std::string_view cell, bool success) -> std::string_view
{
    if (cell.starts_with("S:")) {
        const auto slash = cell.find("/F:");

        return success ? cell.substr(2u, slash - 2u) : cell.substr(slash + 3u);
    }

    return cell;
}

constexpr auto cookie_ = std::string_view{"cookie-of-the-command-0123456789"};

auto status(std::uint32_t version, RPCResponseCode code) -> RPCStatus
{
    auto out = RPCStatus{};
    out.set_version(version);
    out.set_index(0);
    out.set_code(code);

    return out;
}

auto result_code(RPCResponseCode code) -> RPCResult
{
    auto out = RPCResult{};
    out.set_version(1);
    out.set_code(code);

    return out;
}

auto results(RPCResponseCode code) -> RPCResults
{
    auto out = RPCResults{};
    out.set_version(1);
    out.set_index(0);
    *out.add_result() = result_code(code);

    return out;
}

// One outcome entry with the code: status before version 5, results from 5.
auto add_outcome(Reply& reply, RPCResponseCode code) -> void
{
    if (5u > reply.version()) {
        *reply.add_status() = status(1, code);
    } else {
        *reply.add_results() = results(code);
    }
}

auto outcome_name(std::uint32_t version) -> std::string
{
    return (5u > version) ? "status" : "results";
}

// A reply that carries the cookie, the type and one outcome entry.
auto reply(std::uint32_t version, int type, bool success) -> Reply
{
    auto out = Reply{};
    out.set_version(version);
    out.set_cookie(std::string{cookie_});
    out.set_type(static_cast<RPCCommandType>(type));
    add_outcome(out, success ? RPCRESPONSE_SUCCESS : RPCRESPONSE_ERROR);

    return out;
}

// The smallest reply a row accepts: what =1 and set demand, nothing more.
auto smallest(std::uint32_t version, const Expected& row, bool success) -> Reply
{
    auto out = reply(version, row.type_, success);
    const auto cells = split(row.cells_);

    for (auto i = std::size_t{0}; i < fields_.size(); ++i) {
        const auto& name = fields_[i].name_;
        const auto want = rule(cells[i + 1u], success);

        if ("=1" == want) {
            // Only identifier takes exactly one entry.
            out.add_identifier(std::string(32, 'i'));
        } else if ("set" == want) {
            if ("byte_value" == name) {
                out.set_byte_value("\x01\x02");
            } else {
                out.set_string_value("1.5");
            }
        }
    }

    return out;
}

// A record entry without a version, which its gate refuses.
auto add_blank_entry(Reply& reply, std::string_view field) -> void
{
    const auto* descriptor =
        Reply::descriptor()->FindFieldByName(std::string{field});
    ASSERT_NE(descriptor, nullptr);
    reply.GetReflection()->AddMessage(&reply, descriptor);
}

auto label(std::uint32_t version, int type, bool success, std::string_view what)
    -> std::string
{
    return "version " + std::to_string(version) + " type " +
           std::to_string(type) + (success ? " S: " : " F: ") +
           std::string{what};
}

// The rows of a version, each field probed on the row's smallest reply: an
// outcome list emptied and doubled, a bad entry in each list, a value set or
// cleared.
auto probe_rows(std::uint32_t version) -> std::vector<Row<Reply>>
{
    auto out = std::vector<Row<Reply>>{};
    const auto head = [&](std::string_view text) {
        return line<Reply>(version, text);
    };

    for (const auto& row : rows_of(version)) {
        const auto cells = split(row.cells_);
        EXPECT_EQ(cells.size(), fields_.size() + 1u) << row.type_;

        for (const auto success : {true, false}) {
            const auto base = smallest(version, row, success);
            const auto name = outcome_name(version);
            const auto is = [&](std::string_view what) {
                return label(version, row.type_, success, what);
            };
            out.push_back({is("smallest"), base, ""});

            // The outcome: none, and a second entry.
            auto none = base;
            none.clear_status();
            none.clear_results();
            auto twice = base;
            add_outcome(twice, RPCRESPONSE_ERROR);

            if ("=1" == cells[0]) {
                out.push_back(
                    {is("no outcome"), none,
                     head("unexpected " + name + " present (0)")});
                out.push_back(
                    {is("two outcomes"), twice,
                     head("unexpected " + name + " present (2)")});
            } else {
                EXPECT_EQ(cells[0], ">=1") << row.type_;
                out.push_back(
                    {is("no outcome"), none, head("missing " + name)});
                out.push_back({is("two outcomes"), twice, ""});
            }

            for (auto i = std::size_t{0}; i < fields_.size(); ++i) {
                const auto& [field, record] = fields_[i];
                const auto want = rule(cells[i + 1u], success);
                const auto unexpected =
                    head("unexpected " + std::string{field} + " present");
                const auto pass = std::string{};

                if (("byte_value" == field) || ("string_value" == field)) {
                    auto changed = base;
                    auto* reflection = changed.GetReflection();
                    const auto* descriptor =
                        Reply::descriptor()->FindFieldByName(
                            std::string{field});

                    if ("set" == want) {
                        reflection->SetString(&changed, descriptor, "");
                        out.push_back(
                            {is(std::string{field} + " emptied"), changed,
                             head("missing " + std::string{field})});
                    } else {
                        reflection->SetString(&changed, descriptor, "v");
                        out.push_back(
                            {is(std::string{field} + " set"), changed,
                             ("-" == want) ? unexpected : pass});
                    }

                    continue;
                }

                if ("identifier" == field) {
                    auto added = base;
                    added.add_identifier(std::string(10, 'x'));
                    const auto size = head("invalid identifier size(10)");

                    if ("=1" == want) {
                        out.push_back(
                            {is("second identifier"), added,
                             head("unexpected identifier present (2)")});
                        auto bad = base;
                        bad.set_identifier(0, std::string(10, 'x'));
                        out.push_back({is("short identifier"), bad, size});
                        auto missing = base;
                        missing.clear_identifier();
                        out.push_back(
                            {is("no identifier"), missing,
                             head("unexpected identifier present (0)")});
                    } else if (">=0" == want) {
                        out.push_back({is("short identifier"), added, size});
                    } else {
                        EXPECT_EQ(want, "-") << row.type_;
                        out.push_back({is("identifier"), added, unexpected});
                    }

                    continue;
                }

                auto added = base;
                add_blank_entry(added, field);

                if (">=0" == want) {
                    out.push_back(
                        {is(std::string{field} + " entry refused"), added,
                         "missing version for lumvex.protobuf." +
                             std::string{record},
                         2u, head("invalid " + std::string{field})});
                } else if ("." == want) {
                    out.push_back(
                        {is(std::string{field} + " ignored"), added, pass});
                } else {
                    EXPECT_EQ(want, "-") << row.type_;
                    out.push_back(
                        {is(std::string{field} + " entry"), added, unexpected});
                }
            }
        }
    }

    return out;
}
}  // namespace

TEST(RPCResponseValidator, RowsOfVersionsOneToFive)
{
    for (const auto version : {1u, 2u, 3u, 4u, 5u}) {
        expect_checked_rows(probe_rows(version));
    }
}

TEST(RPCResponseValidator, VersionsSixAndSevenRunTheRowsOfFive)
{
    for (const auto version : {6u, 7u}) {
        expect_checked_rows(probe_rows(version));
    }
}

TEST(RPCResponseValidator, FrameOfVersionsOneToFour)
{
    const auto base = [](std::uint32_t version) {
        return reply(version, RPCCOMMAND_ADDCLIENTSESSION, true);
    };
    auto rows = std::vector<Row<Reply>>{};

    for (const auto version : {1u, 2u, 3u, 4u}) {
        const auto head = [&](std::string_view text) {
            return line<Reply>(version, text);
        };
        const auto v = " v" + std::to_string(version);
        rows.push_back({"passes" + v, base(version), ""});
        rows.push_back(
            {"results before a missing cookie" + v,
             changed(
                 base(version),
                 [](auto& r) {
                     r.clear_cookie();
                     *r.add_results() = results(RPCRESPONSE_SUCCESS);
                 }),
             head("unexpected results present")});
        rows.push_back(
            {"no cookie" + v,
             changed(base(version), [](auto& r) { r.clear_cookie(); }),
             head("missing cookie")});
        rows.push_back(
            {"empty cookie" + v,
             changed(base(version), [](auto& r) { r.set_cookie(""); }),
             head("missing cookie")});

        for (const auto size : {19u, 20u, 116u, 117u}) {
            const auto fits = (20u == size) || (116u == size);
            rows.push_back(
                {"cookie of " + std::to_string(size) + v,
                 changed(
                     base(version),
                     [&](auto& r) { r.set_cookie(std::string(size, 'c')); }),
                 fits ? ""
                      : head(
                            "invalid cookie size(" + std::to_string(size) +
                            ")")});
        }

        rows.push_back(
            {"no type" + v,
             changed(base(version), [](auto& r) { r.clear_type(); }),
             head("invalid type")});
        rows.push_back(
            {"session is not read" + v,
             changed(base(version), [](auto& r) { r.set_session(7); }), ""});
    }

    // The first type a version does not know; the line carries the reply's
    // own version whichever version's rules refused it.
    rows.push_back(
        {"type 40 at version 1", reply(1, RPCCOMMAND_GETSERVERPASSWORD, false),
         line<Reply>(1, "invalid type")});
    rows.push_back(
        {"type 47 at version 2", reply(2, RPCCOMMAND_STRINGTOAMOUNT, false),
         line<Reply>(2, "invalid type")});
    rows.push_back(
        {"type 49 at version 3",
         reply(3, RPCCOMMAND_LISTAVAILABLEBLOCKCHAINS, false),
         line<Reply>(3, "invalid type")});
    rows.push_back(
        {"type 38 is type 19",
         changed(
             reply(1, RPCCOMMAND_CREATECOMPATIBLEACCOUNT, false),
             [](auto& r) { r.add_identifier(std::string(32, 'a')); }),
         line<Reply>(1, "unexpected identifier present")});
    expect_checked_rows(rows);
}

TEST(RPCResponseValidator, FrameOfVersionFive)
{
    const auto base = [](std::uint32_t version) {
        return reply(version, RPCCOMMAND_ADDCLIENTSESSION, true);
    };
    auto rows = std::vector<Row<Reply>>{};

    for (const auto version : {5u, 6u, 7u}) {
        const auto head = [&](std::string_view text) {
            return line<Reply>(version, text);
        };
        const auto v = " v" + std::to_string(version);
        rows.push_back({"passes" + v, base(version), ""});
        rows.push_back(
            {"status before task and cookie" + v,
             changed(
                 base(version),
                 [](auto& r) {
                     r.clear_cookie();
                     r.clear_type();
                     r.add_task();
                     *r.add_status() = status(1, RPCRESPONSE_SUCCESS);
                 }),
             head("unexpected status present")});
        rows.push_back(
            {"task before cookie" + v,
             changed(
                 base(version),
                 [](auto& r) {
                     r.clear_cookie();
                     r.clear_type();
                     r.add_task();
                 }),
             head("unexpected task present")});
        rows.push_back(
            {"cookie before type" + v,
             changed(
                 base(version),
                 [](auto& r) {
                     r.set_cookie("");
                     r.clear_type();
                 }),
             head("missing cookie")});

        for (const auto size : {19u, 20u, 116u, 117u}) {
            const auto fits = (20u == size) || (116u == size);
            rows.push_back(
                {"cookie of " + std::to_string(size) + v,
                 changed(
                     base(version),
                     [&](auto& r) { r.set_cookie(std::string(size, 'c')); }),
                 fits ? ""
                      : head(
                            "invalid cookie size(" + std::to_string(size) +
                            ")")});
        }

        // A type without a row: the line alone, no dump, the number 5 at
        // every version.
        rows.push_back(
            {"no type" + v,
             changed(
                 base(version),
                 [](auto& r) {
                     r.clear_type();
                     r.add_identifier("x");
                 }),
             head("undefined version(5)"), 0u});
        rows.push_back(
            {"type 0" + v,
             changed(
                 base(version), [](auto& r) { r.set_type(RPCCOMMAND_ERROR); }),
             head("undefined version(5)"), 0u});
    }

    expect_checked_rows(rows);
}

// Command type 53 is not a value of the closed enumeration: read from the
// wire, the type stays unset.
TEST(RPCResponseValidator, UnknownTypeOnTheWire)
{
    auto bytes = reply(5, RPCCOMMAND_ADDCLIENTSESSION, true);
    bytes.clear_type();
    auto wire = bytes.SerializeAsString();
    wire += std::string{"\x18\x35", 2};  // type = 53
    auto parsed = Reply{};
    ASSERT_TRUE(parsed.ParseFromString(wire));
    EXPECT_FALSE(parsed.has_type());
    expect_checked_rows(std::vector<Row<Reply>>{
        {"type 53", parsed, line<Reply>(5, "undefined version(5)"), 0u}});
}

// The forms a reader must tell apart: a count after "present " or none, a
// missing list against an empty one under =1, a value set but empty.
TEST(RPCResponseValidator, FormsOfTheReports)
{
    const auto success = [](int type, std::uint32_t version = 2) {
        return reply(version, type, true);
    };
    const auto rows = std::vector<Row<Reply>>{
        {"identifier where none may be",
         changed(
             success(RPCCOMMAND_ADDCLAIM),
             [](auto& r) { r.add_identifier(std::string(32, 'i')); }),
         line<Reply>(2, "unexpected identifier present")},
        {"two identifiers where one must be",
         changed(
             success(RPCCOMMAND_CREATENYM),
             [](auto& r) {
                 r.add_identifier(std::string(32, 'i'));
                 r.add_identifier(std::string(32, 'j'));
             }),
         line<Reply>(2, "unexpected identifier present (2)")},
        {"no status where one must be",
         changed(
             success(RPCCOMMAND_ADDCLIENTSESSION),
             [](auto& r) { r.clear_status(); }),
         line<Reply>(2, "unexpected status present (0)")},
        {"no status where some must be",
         changed(
             success(RPCCOMMAND_ADDCLAIM), [](auto& r) { r.clear_status(); }),
         line<Reply>(2, "missing status")},
        {"no results where one must be",
         changed(
             success(RPCCOMMAND_LISTNYMS, 5),
             [](auto& r) { r.clear_results(); }),
         line<Reply>(5, "unexpected results present (0)")},
        {"a value set but empty is absent",
         changed(
             success(RPCCOMMAND_ADDCLIENTSESSION),
             [](auto& r) {
                 r.set_byte_value("");
                 r.set_string_value("");
             }),
         ""},
        {"a value set but empty is missing",
         changed(
             success(RPCCOMMAND_STRINGTOAMOUNT, 5),
             [](auto& r) { r.set_byte_value(""); }),
         line<Reply>(5, "missing byte_value")},
        {"a non-empty value where none may be",
         changed(
             success(RPCCOMMAND_ADDCLIENTSESSION),
             [](auto& r) { r.set_string_value("x"); }),
         line<Reply>(2, "unexpected string_value present")},
    };
    expect_checked_rows(rows);
}

// The first failed check ends the validation.
TEST(RPCResponseValidator, EarliestFieldIsReported)
{
    const auto rows = std::vector<Row<Reply>>{
        {"sessions before a bad identifier",
         changed(
             reply(1, RPCCOMMAND_LISTNYMS, true),
             [](auto& r) {
                 r.add_identifier("short");
                 r.add_sessions();
             }),
         line<Reply>(1, "unexpected sessions present")},
        {"seed before a bad nym",
         changed(
             reply(5, RPCCOMMAND_GETNYM, true),
             [](auto& r) {
                 r.add_nym();
                 r.add_seed();
             }),
         line<Reply>(5, "unexpected seed present")},
        {"the first bad identifier",
         changed(
             reply(4, RPCCOMMAND_LISTACTIVEBLOCKCHAINS, true),
             [](auto& r) {
                 r.add_identifier(std::string(20, 'a'));
                 r.add_identifier(std::string(10, 'b'));
                 r.add_identifier(std::string(117, 'c'));
             }),
         line<Reply>(4, "invalid identifier size(10)")},
        {"status count before the payload",
         changed(
             reply(2, RPCCOMMAND_ADDCLIENTSESSION, true),
             [](auto& r) {
                 r.add_sessions();
                 *r.add_status() = status(1, RPCRESPONSE_SUCCESS);
             }),
         line<Reply>(2, "unexpected status present (2)")},
    };
    expect_checked_rows(rows);
}

// The success flag of versions 1 to 4 is computed once, by the entry of the
// reply's version; the versions it hands on use it unchanged.
TEST(RPCResponseValidator, HandedOnVersionsKeepTheFlag)
{
    // A list of accounts with one identifier: passes only with success.
    auto failed = reply(4, RPCCOMMAND_LISTACCOUNTS, false);
    failed.add_identifier(std::string(32, 'a'));
    auto succeeded = failed;
    succeeded.set_version(3);

    {
        auto output = Output{};
        EXPECT_TRUE(version_4(failed, util::LogError(), true));
        EXPECT_TRUE(version_3(succeeded, util::LogError(), true));
        EXPECT_TRUE(output.Text().empty()) << output.Text();
    }

    for (const auto version : {2u, 3u, 4u}) {
        auto record = failed;
        record.set_version(version);
        auto output = Output{};

        switch (version) {
        case 2u: {
            EXPECT_FALSE(version_2(record, util::LogError(), false));
        } break;
        case 3u: {
            EXPECT_FALSE(version_3(record, util::LogError(), false));
        } break;
        default: {
            EXPECT_FALSE(version_4(record, util::LogError(), false));
        }
        }

        EXPECT_NE(
            output.Text().find(
                line<Reply>(version, "unexpected identifier present") + "\n"),
            std::string::npos)
            << output.Text();
    }

    // A version 4 amount conversion is judged by the version 3 row with the
    // caller's flag: without success its value is not looked at.
    auto conversion = reply(4, RPCCOMMAND_STRINGTOAMOUNT, true);
    auto output = Output{};
    EXPECT_TRUE(version_4(conversion, util::LogError(), false));
    EXPECT_FALSE(version_4(conversion, util::LogError(), true));
    EXPECT_NE(
        output.Text().find(line<Reply>(4, "missing byte_value") + "\n"),
        std::string::npos)
        << output.Text();
}

// Only a result holding the code 1 reports success; a task id, another
// code or no result does not.
TEST(RPCResponseValidator, SuccessComesFromResultCodeOne)
{
    const auto with = [](auto&& change) {
        auto out = reply(5, RPCCOMMAND_ADDCONTACT, false);
        out.clear_results();
        out.add_identifier(std::string(32, 'c'));
        change(out);

        return out;
    };
    const auto refused = line<Reply>(5, "unexpected identifier present");
    const auto rows = std::vector<Row<Reply>>{
        {"code 1",
         with([](auto& r) { *r.add_results() = results(RPCRESPONSE_SUCCESS); }),
         ""},
        {"code 1 in the second results", with([](auto& r) {
             *r.add_results() = results(RPCRESPONSE_ERROR);
             *r.add_results() = results(RPCRESPONSE_SUCCESS);
         }),
         ""},
        {"code 1 in the second result", with([](auto& r) {
             auto& entry = *r.add_results();
             entry = results(RPCRESPONSE_QUEUED);
             *entry.add_result() = result_code(RPCRESPONSE_SUCCESS);
         }),
         ""},
        {"a task id", with([](auto& r) {
             auto& entry = *r.add_results();
             entry.set_version(1);
             auto& result = *entry.add_result();
             result.set_version(1);
             result.set_task_id(std::string(32, 't'));
         }),
         refused},
        {"queued",
         with([](auto& r) { *r.add_results() = results(RPCRESPONSE_QUEUED); }),
         refused},
        {"an empty results entry",
         with([](auto& r) { r.add_results()->set_version(1); }), refused},
        // Status entries say nothing about success from version 5 on, and
        // are refused there.
        {"status code 1", with([](auto& r) {
             *r.add_results() = results(RPCRESPONSE_ERROR);
             *r.add_status() = status(1, RPCRESPONSE_SUCCESS);
         }),
         line<Reply>(5, "unexpected status present")},
    };
    expect_checked_rows(rows);
}

// The windows come from the reply's own version: a nym of version 7 is too
// new for a version 5 reply and fits versions 6 and 7.
TEST(RPCResponseValidator, ChildWindowsFollowTheReplyVersion)
{
    const auto get_nym = [](std::uint32_t version, std::uint32_t nymVersion) {
        auto out = reply(version, RPCCOMMAND_GETNYM, true);
        auto& entry = *out.add_nym();
        entry = nym(nymVersion);

        if (7u == nymVersion) {
            *entry.mutable_source() = key_source(3);
            *entry.mutable_activecredentials(0) = full_authority(7);
            *entry.mutable_revokedcredentials(0) = full_authority(7);
        }

        return out;
    };
    const auto rows = std::vector<Row<Reply>>{
        {"nym 7 at 5", get_nym(5, 7), outside_range("Nym", 7, "[1, 6]"), 2u,
         line<Reply>(5, "invalid nym")},
        {"nym 7 at 6", get_nym(6, 7), ""},
        {"nym 7 at 7", get_nym(7, 7), ""},
        {"nym 6 at 5", get_nym(5, 6), ""},
        {"nym 5 at 1", get_nym(1, 5), ""},
        {"nym 6 at 1", get_nym(1, 6), outside_range("Nym", 6, "[1, 5]"), 2u,
         line<Reply>(1, "invalid nym")},
        {"nym 6 at 2", get_nym(2, 6), ""},
        {"status 2 at 1",
         changed(
             reply(1, RPCCOMMAND_ADDCLAIM, true),
             [](auto& r) { *r.add_status() = status(2, RPCRESPONSE_ERROR); }),
         outside_range("RPCStatus", 2, "[1, 1]"), 2u,
         line<Reply>(1, "invalid status")},
        {"status 3 at 3",
         changed(
             reply(3, RPCCOMMAND_ADDCLAIM, true),
             [](auto& r) { *r.add_status() = status(3, RPCRESPONSE_ERROR); }),
         outside_range("RPCStatus", 3, "[1, 2]"), 2u,
         line<Reply>(3, "invalid status")},
    };
    expect_checked_rows(rows);
}

// A refused result gives three reports, innermost first: the result's, its
// results entry's, the reply's.
TEST(RPCResponseValidator, BadResultInsideResults)
{
    auto bad = reply(6, RPCCOMMAND_ADDCLIENTSESSION, true);
    auto* result = bad.mutable_results(0)->add_result();
    result->set_version(1);
    result->set_task_id(std::string(19, 't'));
    auto output = Output{};
    EXPECT_FALSE(check(util::LogError(), bad));
    const auto text = output.Text();
    const auto first =
        text.find(line<RPCResult>(1, "invalid task_id size(19)") + "\n");
    const auto second = text.find(line<RPCResults>(1, "invalid result") + "\n");
    const auto third = text.find(line<Reply>(6, "invalid results") + "\n");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    ASSERT_NE(third, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(count(text, "input object:\n"), 3u) << text;
}

// Versions the reply does not define, and one no validator has.
TEST(RPCResponseValidator, UndefinedVersions)
{
    const auto at = [](std::uint32_t version) {
        return reply(version, RPCCOMMAND_ADDCLIENTSESSION, true);
    };
    const auto rows = std::vector<Row<Reply>>{
        {"version 8", at(8), line<Reply>(8, "undefined version(8)"), 0u},
        {"version 20", at(20), line<Reply>(20, "undefined version(20)"), 0u},
        {"version 21", at(21),
         "verify version 21 lumvex.protobuf.RPCResponse failed: unsupported "
         "version"},
    };
    expect_checked_rows(rows);

    // Called directly, a version whose tables have no row reports the miss.
    auto direct = reply(1, RPCCOMMAND_ADDCLIENTSESSION, true);
    direct.set_version(8);
    auto output = Output{};
    EXPECT_FALSE(version_1(direct, util::LogError(), true));
    EXPECT_NE(
        output.Text().find(
            line<Reply>(
                8, "allowed status version not defined for version(8)") +
            "\n"),
        std::string::npos)
        << output.Text();
}

// Replies to a seed request carry the words and passphrase, replies to a
// password request the administrator password: none of it is printed.
TEST(RPCResponseValidator, SecretsStayOutOfTheLog)
{
    constexpr auto words = std::string_view{"abandon ability able about"};
    constexpr auto passphrase = std::string_view{"correct-horse-battery"};
    constexpr auto password = std::string_view{"hunter2"};
    constexpr auto long_password =
        std::string_view{"a-password-of-32-bytes-123456789"};

    auto seed = RPCHDSeed{};
    seed.set_version(2);  // the window is 1 to 1
    *seed.mutable_id() = identifier('s');
    seed.set_words(std::string{words});
    seed.set_passphrase(std::string{passphrase});
    auto seed_reply = reply(5, RPCCOMMAND_GETHDSEED, true);
    *seed_reply.add_seed() = seed;
    auto seed_refused = seed_reply;
    seed_refused.set_cookie("");
    auto seed_v1 = reply(1, RPCCOMMAND_GETHDSEED, false);
    seed.set_version(1);
    *seed_v1.add_seed() = seed;

    auto short_password = reply(5, RPCCOMMAND_GETSERVERPASSWORD, true);
    short_password.add_identifier(std::string{password});
    auto refused_password = reply(5, RPCCOMMAND_GETSERVERPASSWORD, false);
    refused_password.add_identifier(std::string{long_password});

    const auto rows = std::vector<Row<Reply>>{
        {"seed refused at its version", seed_reply,
         outside_range("RPCHDSeed", 2, "[1, 1]"), 2u,
         line<Reply>(5, "invalid seed")},
        {"reply refused with its seed", seed_refused,
         line<Reply>(5, "missing cookie")},
        {"seed without success", seed_v1,
         line<Reply>(1, "unexpected seed present")},
        {"short password", short_password,
         line<Reply>(5, "invalid identifier size(7)")},
        {"password without success", refused_password,
         line<Reply>(5, "unexpected identifier present")},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
        auto output = Output{};
        EXPECT_FALSE(check(util::LogError(), row.record_));
        const auto text = output.Text();

        for (const auto secret : {words, passphrase, password, long_password}) {
            EXPECT_EQ(text.find(secret), std::string::npos)
                << row.label_ << ": " << text;
        }
    }
}

// Kept as the rules have them: one results entry for the types whose
// commands name several items.
TEST(RPCResponseValidator, SingleResultsForListCommands)
{
    auto rows = std::vector<Row<Reply>>{};

    for (const auto type :
         {RPCCOMMAND_GETCONTACT, RPCCOMMAND_GETWORKFLOW,
          RPCCOMMAND_GETUNITDEFINITION, RPCCOMMAND_GETTRANSACTIONDATA}) {
        auto two = reply(5, type, true);
        *two.add_results() = results(RPCRESPONSE_SUCCESS);
        rows.push_back(
            {"type " + std::to_string(type), two,
             line<Reply>(5, "unexpected results present (2)")});
    }

    expect_checked_rows(rows);
}

// An amount conversion that failed answers without a value, or with
// whatever the converter left there: both pass. Only a success must carry
// its value, and only in its own field.
TEST(RPCResponseValidator, AmountConversionFailuresValidate)
{
    auto rows = std::vector<Row<Reply>>{};

    for (const auto version : {3u, 4u, 5u, 7u}) {
        const auto v = " v" + std::to_string(version);
        const auto head = [&](std::string_view text) {
            return line<Reply>(version, text);
        };
        const auto failed = [&](RPCCommandType type) {
            return reply(version, type, false);
        };
        const auto succeeded = [&](RPCCommandType type) {
            return reply(version, type, true);
        };
        rows.push_back(
            {"failed, no amount" + v, failed(RPCCOMMAND_STRINGTOAMOUNT), ""});
        rows.push_back(
            {"failed, an amount" + v,
             changed(
                 failed(RPCCOMMAND_STRINGTOAMOUNT),
                 [](auto& r) { r.set_byte_value("\x01"); }),
             ""});
        rows.push_back(
            {"failed, no text" + v, failed(RPCCOMMAND_AMOUNTTOSTRING), ""});
        rows.push_back(
            {"failed, a text" + v,
             changed(
                 failed(RPCCOMMAND_AMOUNTTOSTRING),
                 [](auto& r) { r.set_string_value("1.5"); }),
             ""});
        rows.push_back(
            {"failed, text for an amount" + v,
             changed(
                 failed(RPCCOMMAND_STRINGTOAMOUNT),
                 [](auto& r) { r.set_string_value("1.5"); }),
             head("unexpected string_value present")});
        rows.push_back(
            {"succeeded, no amount" + v, succeeded(RPCCOMMAND_STRINGTOAMOUNT),
             head("missing byte_value")});
        rows.push_back(
            {"succeeded, no text" + v, succeeded(RPCCOMMAND_AMOUNTTOSTRING),
             head("missing string_value")});
        rows.push_back(
            {"succeeded, an amount for text" + v,
             changed(
                 succeeded(RPCCOMMAND_AMOUNTTOSTRING),
                 [](auto& r) {
                     r.set_byte_value("\x01");
                     r.set_string_value("1.5");
                 }),
             head("unexpected byte_value present")});
    }

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
