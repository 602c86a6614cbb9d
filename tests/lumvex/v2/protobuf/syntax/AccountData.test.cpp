#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/AccountData.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/AccountData.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
using Record = AccountData;

// A row of an account list; version 2 adds the account type.
auto account_row(std::uint32_t version) -> Record
{
    auto out = Record{};
    out.set_version(version);
    out.set_id(std::string(32, 'i'));
    out.set_label("Savings");
    out.set_unit(std::string(32, 'u'));
    out.set_owner(std::string(32, 'o'));
    out.set_issuer(std::string(32, 's'));
    out.set_balance("100");
    out.set_balanceformatted("1.00");

    if (2u == version) { out.set_type(ACCOUNTTYPE_NORMAL); }

    return out;
}
}  // namespace

TEST(AccountDataValidator, VersionsOneAndTwo)
{
    auto rows = std::vector<Row<Record>>{};

    for (const auto v : {1u, 2u}) {
        const auto sized = [v](auto set, std::size_t size) {
            return changed(account_row(v), [&](auto& r) {
                set(r, std::string(size, 'x'));
            });
        };
        const auto id = [](auto& r, const std::string& value) {
            r.set_id(value);
        };
        const auto label = [](auto& r, const std::string& value) {
            r.set_label(value);
        };
        rows.insert(
            rows.end(),
            {
                {"a row", account_row(v), ""},
                {"id of 20 bytes", sized(id, 20), ""},
                {"id of 116 bytes", sized(id, 116), ""},
                {"id of 19 bytes", sized(id, 19),
                 line<Record>(v, "invalid id size(19)")},
                {"id of 117 bytes", sized(id, 117),
                 line<Record>(v, "invalid id size(117)")},
                {"empty id", sized(id, 0), line<Record>(v, "missing id")},
                {"label of 512 bytes", sized(label, 512), ""},
                {"empty label", sized(label, 0), ""},
                {"no label",
                 changed(account_row(v), [](auto& r) { r.clear_label(); }), ""},
                {"label of 513 bytes", sized(label, 513),
                 line<Record>(v, "invalid label size(513)")},
                {"no unit",
                 changed(account_row(v), [](auto& r) { r.clear_unit(); }),
                 line<Record>(v, "missing unit")},
                {"unit of 19 bytes",
                 sized(
                     [](auto& r, const std::string& value) {
                         r.set_unit(value);
                     },
                     19),
                 line<Record>(v, "invalid unit size(19)")},
                {"empty owner",
                 sized(
                     [](auto& r, const std::string& value) {
                         r.set_owner(value);
                     },
                     0),
                 line<Record>(v, "missing owner")},
                {"owner of 117 bytes",
                 sized(
                     [](auto& r, const std::string& value) {
                         r.set_owner(value);
                     },
                     117),
                 line<Record>(v, "invalid owner size(117)")},
                // The issuer is reported before the type.
                {"no issuer and no type",
                 changed(
                     account_row(v),
                     [](auto& r) {
                         r.clear_issuer();
                         r.clear_type();
                     }),
                 line<Record>(v, "missing issuer")},
                {"issuer of 19 bytes",
                 sized(
                     [](auto& r, const std::string& value) {
                         r.set_issuer(value);
                     },
                     19),
                 line<Record>(v, "invalid issuer size(19)")},
            });
    }

    rows.insert(
        rows.end(),
        {
            {"version 1 with a type",
             changed(
                 account_row(1),
                 [](auto& r) { r.set_type(ACCOUNTTYPE_NORMAL); }),
             line<Record>(1, "unexpected type present")},
            {"version 1 with the error type",
             changed(
                 account_row(1),
                 [](auto& r) { r.set_type(ACCOUNTTYPE_ERROR); }),
             line<Record>(1, "unexpected type present")},
            {"version 2, issuer account",
             changed(
                 account_row(2),
                 [](auto& r) { r.set_type(ACCOUNTTYPE_ISSUER); }),
             ""},
            {"version 2, block-chain account",
             changed(
                 account_row(2),
                 [](auto& r) { r.set_type(ACCOUNTTYPE_BLOCKCHAIN); }),
             ""},
            {"version 2 without a type",
             changed(account_row(2), [](auto& r) { r.clear_type(); }),
             line<Record>(2, "Invalid type")},
            {"version 2 with the error type",
             changed(
                 account_row(2),
                 [](auto& r) { r.set_type(ACCOUNTTYPE_ERROR); }),
             line<Record>(2, "Invalid type")},
            {"version 3", account_row(3),
             line<Record>(3, "undefined version(3)"), 0},
        });

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
