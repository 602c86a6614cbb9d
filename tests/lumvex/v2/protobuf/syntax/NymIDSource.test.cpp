#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/NymIDSource.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto key_source(std::uint32_t version, std::uint32_t keyVersion) -> NymIDSource
{
    auto out = NymIDSource{};
    out.set_version(version);
    out.set_type(SOURCETYPE_PUBKEY);
    *out.mutable_key() = credential_key(keyVersion);

    return out;
}

auto code_source(std::uint32_t version, std::uint32_t codeVersion)
    -> NymIDSource
{
    auto out = NymIDSource{};
    out.set_version(version);
    out.set_type(SOURCETYPE_BIP47);
    *out.mutable_paymentcode() = payment_code(codeVersion);

    return out;
}
}  // namespace

TEST(NymIDSourceValidator, KeyOrPaymentCode)
{
    const auto outsideKeyWindow = [](std::uint32_t v, const char* window) {
        return "verify version " + std::to_string(v) +
               " lumvex.protobuf.AsymmetricKey failed: version outside "
               "allowed range " +
               window + "(" + std::to_string(v) + ")";
    };
    const auto rows = std::vector<Row<NymIDSource>>{
        {"key, version 1", key_source(1, 1), ""},
        {"key of version 2 in version 2", key_source(2, 2), ""},
        {"payment code, version 1", code_source(1, 1), ""},
        {"payment code of version 3 in version 2", code_source(2, 3), ""},
        {"payment code of version 3 in version 3", code_source(3, 3), ""},
        {"no type, with a key",
         changed(key_source(1, 1), [](auto& r) { r.clear_type(); }),
         line<NymIDSource>(1, "incorrect or unknown type(0)")},
        {"key type without key",
         changed(key_source(1, 1), [](auto& r) { r.clear_key(); }),
         line<NymIDSource>(1, "missing key")},
        {"key type with a payment code",
         changed(
             key_source(1, 1),
             [](auto& r) { *r.mutable_paymentcode() = payment_code(1); }),
         line<NymIDSource>(1, "unexpected paymentcode present")},
        {"payment code type without payment code",
         changed(code_source(1, 1), [](auto& r) { r.clear_paymentcode(); }),
         line<NymIDSource>(1, "missing paymentcode")},
        {"payment code type with a key",
         changed(
             code_source(1, 1),
             [](auto& r) { *r.mutable_key() = credential_key(1); }),
         line<NymIDSource>(1, "unexpected key present")},
        // A child's own report and dump come first.
        {"private key",
         changed(
             key_source(1, 1),
             [](auto& r) { r.mutable_key()->set_mode(KEYMODE_PRIVATE); }),
         line<AsymmetricKey>(1, "invalid mode(3) expected (2)"), 2,
         line<NymIDSource>(1, "invalid key")},
        {"encryption key",
         changed(
             key_source(1, 1),
             [](auto& r) { r.mutable_key()->set_role(KEYROLE_ENCRYPT); }),
         line<AsymmetricKey>(1, "invalid role(2) expected (3)"), 2,
         line<NymIDSource>(1, "invalid key")},
        {"key of version 2 in version 3", key_source(3, 2),
         outsideKeyWindow(2, "[3, 3]"), 2, line<NymIDSource>(3, "invalid key")},
        {"key of version 2 in version 1", key_source(1, 2),
         outsideKeyWindow(2, "[1, 1]"), 2, line<NymIDSource>(1, "invalid key")},
        {"payment code of version 2 in version 1", code_source(1, 2),
         "verify version 2 lumvex.protobuf.PaymentCode failed: version "
         "outside allowed range [1, 1](2)",
         2, line<NymIDSource>(1, "invalid paymentcode")},
        {"version 4",
         changed(key_source(3, 3), [](auto& r) { r.set_version(4); }),
         line<NymIDSource>(4, "undefined version(4)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
