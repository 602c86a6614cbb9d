#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Ciphertext.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto with_key(Ciphertext record, std::uint32_t keyVersion) -> Ciphertext
{
    *record.mutable_key() = symmetric_key(keyVersion);

    return record;
}
}  // namespace

TEST(CiphertextValidator, VersionOne)
{
    struct Case
    {
        Row<Ciphertext> row_;
        bool forbidKey_;
    };
    const auto cases = std::vector<Case>{
        {{"valid", ciphertext(), ""}, false},
        {{"valid, key forbidden", ciphertext(), ""}, true},
        {{"1-byte iv, no tag, empty data",
          changed(
              ciphertext(),
              [](auto& r) {
                  r.set_iv("n");
                  r.clear_tag();
                  r.set_data("");
              }),
          ""},
         false},
        {{"64-byte iv and tag",
          changed(
              ciphertext(),
              [](auto& r) {
                  r.set_iv(std::string(64, 'n'));
                  r.set_tag(std::string(64, 't'));
              }),
          ""},
         false},
        {{"payload flag",
          changed(ciphertext(), [](auto& r) { r.set_is_payload(true); }), ""},
         true},
        {{"key of version 1", with_key(ciphertext(), 1), ""}, false},
        {{"key of version 2", with_key(ciphertext(), 2), ""}, false},
        {{"no mode, key forbidden and present",
          changed(with_key(ciphertext(), 1), [](auto& r) { r.clear_mode(); }),
          line<Ciphertext>(1, "missing mode")},
         true},
        {{"mode 0",
          changed(ciphertext(), [](auto& r) { r.set_mode(SMODE_ERROR); }),
          line<Ciphertext>(1, "invalid mode(0)")},
         false},
        {{"valid key where none may be", with_key(ciphertext(), 1),
          line<Ciphertext>(1, "unexpected key present")},
         true},
        {{"key of version 3",
          changed(
              with_key(ciphertext(), 1),
              [](auto& r) { r.mutable_key()->set_version(3); }),
          "verify version 3 lumvex.protobuf.SymmetricKey failed: version "
          "outside "
          "allowed range [1, 2](3)",
          2, line<Ciphertext>(1, "invalid key")},
         false},
        // The key's material may not hold a key of its own.
        {{"key whose material holds a key",
          changed(
              with_key(ciphertext(), 1),
              [](auto& r) {
                  *r.mutable_key()->mutable_key()->mutable_key() =
                      symmetric_key(1);
              }),
          line<Ciphertext>(1, "unexpected key present"), 3,
          "verify version 1 lumvex::protobuf::SymmetricKey failed: invalid "
          "key"},
         false},
        {{"no iv", changed(ciphertext(), [](auto& r) { r.clear_iv(); }),
          line<Ciphertext>(1, "iv too small")},
         false},
        {{"empty iv, no data",
          changed(
              ciphertext(),
              [](auto& r) {
                  r.set_iv("");
                  r.clear_data();
              }),
          line<Ciphertext>(1, "iv too small")},
         false},
        {{"65-byte iv",
          changed(
              ciphertext(), [](auto& r) { r.set_iv(std::string(65, 'n')); }),
          line<Ciphertext>(1, "iv too large")},
         false},
        {{"65-byte tag",
          changed(
              ciphertext(), [](auto& r) { r.set_tag(std::string(65, 't')); }),
          line<Ciphertext>(1, "tag too large")},
         false},
        {{"no data", changed(ciphertext(), [](auto& r) { r.clear_data(); }),
          line<Ciphertext>(1, "missing data")},
         false},
        {{"version 2", changed(ciphertext(), [](auto& r) { r.set_version(2); }),
          line<Ciphertext>(2, "undefined version(2)"), 0},
         true},
        {{"version 20",
          changed(ciphertext(), [](auto& r) { r.set_version(20); }),
          line<Ciphertext>(20, "undefined version(20)"), 0},
         false},
    };

    for (const auto& [row, forbidKey] : cases) {
        expect_row(row, [&](const auto& record) {
            return check(util::LogError(), record, forbidKey);
        });
    }
}

TEST(CiphertextValidator, UndeclaredModeFromTheWireIsMissing)
{
    // A closed enumeration keeps an undeclared value out of the field.
    auto bytes = changed(ciphertext(), [](auto& r) {
                     r.clear_mode();
                 }).SerializeAsString();
    bytes.append("\x10\x07");  // field 2 (mode), varint 7
    auto parsed = Ciphertext{};
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    ASSERT_FALSE(parsed.has_mode());

    expect_row(
        Row<Ciphertext>{"mode 7", parsed, line<Ciphertext>(1, "missing mode")},
        [](const auto& r) { return check(util::LogError(), r, false); });
}

TEST(CiphertextValidator, ParentVersionWithoutARowRefusesTheKey)
{
    const auto row = Row<Ciphertext>{
        "version 2 under the version-1 rules",
        changed(with_key(ciphertext(), 1), [](auto& r) { r.set_version(2); }),
        line<Ciphertext>(2, "allowed key version not defined for version(2)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError(), false);
    });
}
}  // namespace lumvex::protobuf::test
