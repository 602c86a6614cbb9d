#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/KeyCredential.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
// Public keys of a legacy credential, of the given version and roles, in
// that order.
auto keys(
    std::uint32_t version,
    std::uint32_t keyVersion,
    std::initializer_list<KeyRole> roles) -> KeyCredential
{
    auto out = KeyCredential{};
    out.set_version(version);
    out.set_mode(KEYMODE_PUBLIC);

    for (const auto role : roles) {
        *out.add_key() = credential_key(keyVersion, role);
    }

    return out;
}

auto three(std::uint32_t version, std::uint32_t keyVersion) -> KeyCredential
{
    return keys(
        version, keyVersion, {KEYROLE_AUTH, KEYROLE_ENCRYPT, KEYROLE_SIGN});
}

auto check_rows(const std::vector<Row<KeyCredential>>& rows) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(
                util::LogError(), record, CREDTYPE_LEGACY, KEYMODE_PUBLIC);
        });
    }
}
}  // namespace

TEST(KeyCredentialValidator, ThreeKeysByPosition)
{
    check_rows({
        {"version 1", three(1, 1), ""},
        {"version 2 with keys of version 2", three(2, 2), ""},
        {"version 2 with keys of version 1", three(2, 1), ""},
        {"no mode", changed(three(1, 1), [](auto& r) { r.clear_mode(); }),
         line<KeyCredential>(1, "missing mode")},
        {"private where public is demanded",
         changed(three(1, 1), [](auto& r) { r.set_mode(KEYMODE_PRIVATE); }),
         line<KeyCredential>(1, "incorrect mode(3)")},
        // One entry holds the line and the dump.
        {"four keys",
         changed(
             three(1, 1), [](auto& r) { *r.add_key() = credential_key(1); }),
         line<KeyCredential>(
             1, "wrong number of keys(4) required: (3)\ninput object:")},
        {"no keys", keys(1, 1, {}),
         line<KeyCredential>(
             1, "wrong number of keys(0) required: (3)\ninput object:")},
        // Every key reports its own failure; the record names the first.
        {"sign, auth, encrypt",
         keys(1, 1, {KEYROLE_SIGN, KEYROLE_AUTH, KEYROLE_ENCRYPT}),
         line<AsymmetricKey>(1, "invalid role(3) expected (1)\ninput object:"),
         4, line<KeyCredential>(1, "invalid auth key")},
        {"bad sign key",
         changed(three(1, 1), [](auto& r) { r.mutable_key(2)->clear_key(); }),
         line<AsymmetricKey>(1, "missing key"), 2,
         line<KeyCredential>(1, "invalid sign key")},
        {"version 1 with keys of version 2", three(1, 2),
         "verify version 2 lumvex.protobuf.AsymmetricKey failed: version "
         "outside allowed range [1, 1](2)",
         4, line<KeyCredential>(1, "invalid auth key")},
        {"version 4", changed(three(1, 1), [](auto& r) { r.set_version(4); }),
         line<KeyCredential>(4, "undefined version(4)"), 0},
    });
}

TEST(KeyCredentialValidator, OneKeyPerRoleAndASigningKey)
{
    check_rows({
        {"one signing key", keys(3, 3, {KEYROLE_SIGN}), ""},
        {"auth and sign", keys(3, 3, {KEYROLE_AUTH, KEYROLE_SIGN}), ""},
        {"all three in any order",
         keys(3, 3, {KEYROLE_SIGN, KEYROLE_ENCRYPT, KEYROLE_AUTH}), ""},
        {"private where public is demanded",
         changed(
             keys(3, 3, {KEYROLE_SIGN}),
             [](auto& r) { r.set_mode(KEYMODE_PRIVATE); }),
         line<KeyCredential>(3, "invalid mode(3) expected (2)\ninput object:")},
        {"no keys", keys(3, 3, {}), line<KeyCredential>(3, "missing key")},
        {"key of version 2", keys(3, 2, {KEYROLE_SIGN}),
         "verify version 2 lumvex.protobuf.AsymmetricKey failed: version "
         "outside allowed range [3, 3](2)",
         2, line<KeyCredential>(3, "invalid key")},
        {"two signing keys", keys(3, 3, {KEYROLE_SIGN, KEYROLE_SIGN}),
         line<KeyCredential>(
             3, "too many keys: (2) of type: (Sign)\ninput object:")},
        {"auth and encrypt only", keys(3, 3, {KEYROLE_AUTH, KEYROLE_ENCRYPT}),
         line<KeyCredential>(
             3, "a credential must contain at least one signing key")},
        {"unspecified role", keys(3, 3, {KEYROLE_SIGN, KEYROLE_UNSPECIFIED}),
         line<KeyCredential>(3, "wrong key role: (Unspecified)")},
        // The wrong role is found before the repeated one.
        {"sign, error role, sign",
         keys(3, 3, {KEYROLE_SIGN, KEYROLE_ERROR, KEYROLE_SIGN}),
         line<KeyCredential>(3, "wrong key role: (error)")},
    });
}

TEST(KeyCredentialValidator, VersionWithoutARowRefusesTheKeys)
{
    const auto positional = Row<KeyCredential>{
        "version 4 under the version-1 rules",
        changed(three(1, 1), [](auto& r) { r.set_version(4); }),
        line<KeyCredential>(
            4, "allowed asymmetric key version not defined for version(4)")};
    const auto census = Row<KeyCredential>{
        "version 4 under the version-3 rules",
        changed(keys(3, 3, {KEYROLE_SIGN}), [](auto& r) { r.set_version(4); }),
        line<KeyCredential>(
            4, "allowed key version not defined for version(4)")};

    expect_row(positional, [](const auto& record) {
        return version_1(
            record, util::LogError(), CREDTYPE_LEGACY, KEYMODE_PUBLIC);
    });
    expect_row(census, [](const auto& record) {
        return version_3(
            record, util::LogError(), CREDTYPE_LEGACY, KEYMODE_PUBLIC);
    });
}
}  // namespace lumvex::protobuf::test
