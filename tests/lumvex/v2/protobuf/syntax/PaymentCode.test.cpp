#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/HDPath.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentCode.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto code(std::uint32_t version) -> PaymentCode
{
    auto out = PaymentCode{};
    out.set_version(version);

    if (5u == version) {
        out.set_key(std::string(32, 'k'));
    } else {
        out.set_key(std::string(33, 'k'));
        out.set_chaincode(std::string(32, 'c'));
    }

    return out;
}

auto with_path(PaymentCode record, std::uint32_t pathVersion) -> PaymentCode
{
    *record.mutable_path() = hd_path(pathVersion);

    return record;
}
}  // namespace

TEST(PaymentCodeValidator, VersionsOneToThree)
{
    auto rows = std::vector<Row<PaymentCode>>{};

    for (const auto v : {1u, 2u, 3u}) {
        const auto bitmessage = changed(code(v), [](auto& r) {
            r.set_bitmessage(true);
            r.set_bitmessageversion(255);
            r.set_bitmessagestream(255);
        });
        rows.insert(
            rows.end(),
            {
                {"valid", code(v), ""},
                {"16-byte key and chain code",
                 changed(
                     code(v),
                     [](auto& r) {
                         r.set_key(std::string(16, 'k'));
                         r.set_chaincode(std::string(16, 'c'));
                     }),
                 ""},
                {"with a version 2 path", with_path(code(v), 2), ""},
                {"bitmessage false, no parameters",
                 changed(code(v), [](auto& r) { r.set_bitmessage(false); }),
                 ""},
                {"bitmessage 255/255", bitmessage, ""},
                {"no key", changed(code(v), [](auto& r) { r.clear_key(); }),
                 line<PaymentCode>(v, "missing pubkey")},
                {"15-byte key",
                 changed(
                     code(v), [](auto& r) { r.set_key(std::string(15, 'k')); }),
                 line<PaymentCode>(v, "invalid pubkey")},
                {"no chain code",
                 changed(code(v), [](auto& r) { r.clear_chaincode(); }),
                 line<PaymentCode>(v, "missing chaincode")},
                {"15-byte chain code",
                 changed(
                     code(v),
                     [](auto& r) { r.set_chaincode(std::string(15, 'c')); }),
                 line<PaymentCode>(v, "invalid chaincode")},
                {"bitmessage without version",
                 changed(
                     bitmessage, [](auto& r) { r.clear_bitmessageversion(); }),
                 line<PaymentCode>(v, "missing bitmessageversion")},
                {"bitmessage without stream",
                 changed(
                     bitmessage, [](auto& r) { r.clear_bitmessagestream(); }),
                 line<PaymentCode>(v, "missing bitmessagestream")},
                {"bitmessage version 256",
                 changed(
                     bitmessage, [](auto& r) { r.set_bitmessageversion(256); }),
                 line<PaymentCode>(v, "invalid Bitmessage address version")},
                {"bitmessage stream 256",
                 changed(
                     bitmessage, [](auto& r) { r.set_bitmessagestream(256); }),
                 line<PaymentCode>(v, "invalid Bitmessage address stream")},
                {"version 1 path", with_path(code(v), 1),
                 "verify version 1 lumvex.protobuf.HDPath failed: version "
                 "outside allowed range [2, 2](1)",
                 2, line<PaymentCode>(v, "invalid path")},
            });
    }

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(PaymentCodeValidator, VersionFiveIsABareKey)
{
    const auto rows = std::vector<Row<PaymentCode>>{
        {"32-byte key", code(5), ""},
        {"with a version 2 path", with_path(code(5), 2), ""},
        {"no key", changed(code(5), [](auto& r) { r.clear_key(); }),
         line<PaymentCode>(5, "missing key")},
        {"33-byte key",
         changed(code(5), [](auto& r) { r.set_key(std::string(33, 'k')); }),
         line<PaymentCode>(5, "unexpected key present (33)")},
        {"chain code",
         changed(
             code(5), [](auto& r) { r.set_chaincode(std::string(32, 'c')); }),
         line<PaymentCode>(5, "unexpected chaincode present")},
        {"bitmessage false",
         changed(code(5), [](auto& r) { r.set_bitmessage(false); }),
         line<PaymentCode>(5, "unexpected bitmessage present")},
        {"bitmessage version",
         changed(code(5), [](auto& r) { r.set_bitmessageversion(1); }),
         line<PaymentCode>(5, "unexpected bitmessageversion present")},
        {"bitmessage stream",
         changed(code(5), [](auto& r) { r.set_bitmessagestream(1); }),
         line<PaymentCode>(5, "unexpected bitmessagestream present")},
        {"path without algorithm",
         changed(
             with_path(code(5), 2),
             [](auto& r) { r.mutable_path()->clear_algorithm(); }),
         "verify version 2 lumvex::protobuf::HDPath failed: missing algorithm",
         2, line<PaymentCode>(5, "invalid path")},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(PaymentCodeValidator, ForbiddenFieldsReportTheirOwnRule)
{
    auto output = Output{};
    EXPECT_FALSE(check(util::LogError(), changed(code(5), [](auto& r) {
                           r.set_bitmessagestream(1);
                       })));
    const auto text = output.Text();
    EXPECT_NE(text.find("PaymentCode.cpp: "), std::string::npos) << text;
    EXPECT_EQ(text.find("Types.internal.hpp"), std::string::npos) << text;
}

TEST(PaymentCodeValidator, VersionsFourAndSixUpAreUndefined)
{
    const auto rows = std::vector<Row<PaymentCode>>{
        {"version 4", changed(code(1), [](auto& r) { r.set_version(4); }),
         line<PaymentCode>(4, "undefined version(4)"), 0},
        {"version 6", changed(code(5), [](auto& r) { r.set_version(6); }),
         line<PaymentCode>(6, "undefined version(6)"), 0},
        {"version 20", changed(code(5), [](auto& r) { r.set_version(20); }),
         line<PaymentCode>(20, "undefined version(20)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
