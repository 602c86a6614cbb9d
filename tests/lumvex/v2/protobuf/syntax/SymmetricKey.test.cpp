#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/SymmetricKey.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto plain(std::uint32_t version) -> SymmetricKey
{
    return changed(symmetric_key(version), [](auto& r) {
        r.set_type(SKEYTYPE_RAW);
        r.clear_salt();
        r.clear_operations();
        r.clear_difficulty();
        r.clear_parallel();
    });
}

auto check_rows(const std::vector<Row<SymmetricKey>>& rows) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace

TEST(SymmetricKeyValidator, RulesBothVersionsShare)
{
    auto rows = std::vector<Row<SymmetricKey>>{};

    for (const auto v : {1u, 2u}) {
        rows.insert(
            rows.end(),
            {
                {"derived key", symmetric_key(v), ""},
                {"plain key", plain(v), ""},
                {"ECDH key",
                 changed(plain(v), [](auto& r) { r.set_type(SKEYTYPE_ECDH); }),
                 ""},
                {"size 0", changed(plain(v), [](auto& r) { r.set_size(0); }),
                 ""},
                {"no key material",
                 changed(symmetric_key(v), [](auto& r) { r.clear_key(); }),
                 line<SymmetricKey>(v, "missing key")},
                {"material of version 2",
                 changed(
                     symmetric_key(v),
                     [](auto& r) { r.mutable_key()->set_version(2); }),
                 "verify version 2 lumvex.protobuf.Ciphertext failed: version "
                 "outside allowed range [1, 1](2)",
                 2, line<SymmetricKey>(v, "invalid key")},
                {"material holding a key",
                 changed(
                     symmetric_key(v),
                     [](auto& r) {
                         *r.mutable_key()->mutable_key() = symmetric_key(1);
                     }),
                 "verify version 1 lumvex::protobuf::Ciphertext failed: "
                 "unexpected key present",
                 2, line<SymmetricKey>(v, "invalid key")},
                {"no size, no type",
                 changed(
                     symmetric_key(v),
                     [](auto& r) {
                         r.clear_size();
                         r.clear_type();
                     }),
                 line<SymmetricKey>(v, "missing size")},
                {"no type",
                 changed(symmetric_key(v), [](auto& r) { r.clear_type(); }),
                 line<SymmetricKey>(v, "missing type")},
                {"type 0",
                 changed(plain(v), [](auto& r) { r.set_type(SKEYTYPE_ERROR); }),
                 line<SymmetricKey>(v, "invalid type(0)")},
                {"derived without salt",
                 changed(symmetric_key(v), [](auto& r) { r.clear_salt(); }),
                 line<SymmetricKey>(v, "missing salt")},
                {"derived with operations 0",
                 changed(
                     symmetric_key(v), [](auto& r) { r.set_operations(0); }),
                 line<SymmetricKey>(v, "missing operations")},
                {"derived without difficulty",
                 changed(
                     symmetric_key(v), [](auto& r) { r.clear_difficulty(); }),
                 line<SymmetricKey>(v, "missing difficulty")},
                {"version 3",
                 changed(symmetric_key(2), [](auto& r) { r.set_version(3); }),
                 line<SymmetricKey>(3, "undefined version(3)"), 0},
            });
    }

    check_rows(rows);
}

TEST(SymmetricKeyValidator, VersionsDifferOnSaltAndParallelism)
{
    const auto bigSalt = std::string(65, 's');
    check_rows({
        {"v1 plain key with a 64-byte salt",
         changed(plain(1), [](auto& r) { r.set_salt(std::string(64, 's')); }),
         ""},
        {"v1 plain key with a 65-byte salt",
         changed(plain(1), [&](auto& r) { r.set_salt(bigSalt); }),
         line<SymmetricKey>(1, "salt too large")},
        {"v1 derived key without parallelism",
         changed(symmetric_key(1), [](auto& r) { r.clear_parallel(); }), ""},
        // Version 1 limits the salt before it looks at the type.
        {"v1 type 0 with a 65-byte salt",
         changed(
             plain(1),
             [&](auto& r) {
                 r.set_type(SKEYTYPE_ERROR);
                 r.set_salt(bigSalt);
             }),
         line<SymmetricKey>(1, "salt too large")},
        {"v2 plain key with an empty salt",
         changed(plain(2), [](auto& r) { r.set_salt(""); }),
         line<SymmetricKey>(2, "salt not valid for this key type")},
        {"v2 type 0 with a 65-byte salt",
         changed(
             plain(2),
             [&](auto& r) {
                 r.set_type(SKEYTYPE_ERROR);
                 r.set_salt(bigSalt);
             }),
         line<SymmetricKey>(2, "invalid type(0)")},
        {"v2 derived key with a 65-byte salt and operations 0",
         changed(
             symmetric_key(2),
             [&](auto& r) {
                 r.set_type(SKEYTYPE_ARGON2);
                 r.set_salt(bigSalt);
                 r.set_operations(0);
             }),
         line<SymmetricKey>(2, "missing operations")},
        {"v2 derived key with a 65-byte salt",
         changed(symmetric_key(2), [&](auto& r) { r.set_salt(bigSalt); }),
         line<SymmetricKey>(2, "salt too large")},
        {"v2 derived key without parallelism",
         changed(symmetric_key(2), [](auto& r) { r.clear_parallel(); }),
         line<SymmetricKey>(2, "missing parallel")},
    });
}

TEST(SymmetricKeyValidator, KeyVersionWithoutARowRefusesTheMaterial)
{
    const auto direct = [](const auto& record) {
        return version_1(record, util::LogError());
    };
    expect_row(
        Row<SymmetricKey>{
            "version 3 under the version-1 rules",
            changed(symmetric_key(1), [](auto& r) { r.set_version(3); }),
            line<SymmetricKey>(
                3, "allowed key version not defined for version(3)")},
        direct);
    expect_row(
        Row<SymmetricKey>{
            "version 3 without material",
            changed(
                symmetric_key(1),
                [](auto& r) {
                    r.set_version(3);
                    r.clear_key();
                }),
            line<SymmetricKey>(3, "missing key")},
        direct);
}
}  // namespace lumvex::protobuf::test
