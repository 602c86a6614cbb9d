#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
// The place a key is checked in: its credential type and the mode and role
// expected there.
struct Place
{
    CredentialType credential_{CREDTYPE_LEGACY};
    KeyMode mode_{KEYMODE_PUBLIC};
    KeyRole role_{KEYROLE_SIGN};
};

struct Case
{
    Row<AsymmetricKey> row_;
    Place place_{};
};

auto public_key(std::uint32_t version) -> AsymmetricKey
{
    auto out = AsymmetricKey{};
    out.set_version(version);
    out.set_type(AKEYTYPE_SECP256K1);
    out.set_mode(KEYMODE_PUBLIC);
    out.set_role(KEYROLE_SIGN);
    out.set_key(std::string(33, 'p'));

    return out;
}

// A private key of an HD credential: encrypted key, chain code and path.
auto private_key(std::uint32_t version) -> AsymmetricKey
{
    auto out = public_key(version);
    out.set_mode(KEYMODE_PRIVATE);
    *out.mutable_encryptedkey() = ciphertext();
    *out.mutable_chaincode() = ciphertext();
    *out.mutable_path() = hd_path((3u == version) ? 2u : 1u);

    if (1u == version) { out.clear_key(); }

    return out;
}

constexpr auto hd_private = Place{CREDTYPE_HD, KEYMODE_PRIVATE, KEYROLE_SIGN};

auto check_cases(const std::vector<Case>& cases) -> void
{
    for (const auto& [row, place] : cases) {
        expect_row(row, [&](const auto& record) {
            return check(
                util::LogError(), record, place.credential_, place.mode_,
                place.role_);
        });
    }
}
}  // namespace

TEST(AsymmetricKeyValidator, TypeModeRoleAndKeyBytes)
{
    auto cases = std::vector<Case>{};

    for (const auto v : {1u, 2u, 3u}) {
        cases.insert(
            cases.end(),
            {
                {{"public key", public_key(v), ""}},
                {{"private HD key", private_key(v), ""}, hd_private},
                {{"16-byte key",
                  changed(
                      public_key(v),
                      [](auto& r) { r.set_key(std::string(16, 'p')); }),
                  ""}},
                {{"8192-byte key",
                  changed(
                      public_key(v),
                      [](auto& r) { r.set_key(std::string(8192, 'p')); }),
                  ""}},
                {{"no type",
                  changed(public_key(v), [](auto& r) { r.clear_type(); }),
                  line<AsymmetricKey>(v, "invalid type(0)")}},
                {{"null type",
                  changed(
                      public_key(v),
                      [](auto& r) { r.set_type(AKEYTYPE_NULL); }),
                  line<AsymmetricKey>(v, "invalid type(1)")}},
                {{"no mode",
                  changed(public_key(v), [](auto& r) { r.clear_mode(); }),
                  line<AsymmetricKey>(v, "missing mode")}},
                // One entry holds the line and the dump.
                {{"private where public is expected", private_key(v),
                  line<AsymmetricKey>(
                      v, "invalid mode(3) expected (2)\ninput object:")}},
                {{"no key",
                  changed(public_key(v), [](auto& r) { r.clear_key(); }),
                  line<AsymmetricKey>(v, "missing key")}},
                {{"empty key",
                  changed(public_key(v), [](auto& r) { r.set_key(""); }),
                  line<AsymmetricKey>(v, "missing key")}},
                {{"15-byte key",
                  changed(
                      public_key(v),
                      [](auto& r) { r.set_key(std::string(15, 'p')); }),
                  line<AsymmetricKey>(v, "invalid key size(15)")}},
                {{"8193-byte key",
                  changed(
                      public_key(v),
                      [](auto& r) { r.set_key(std::string(8193, 'p')); }),
                  line<AsymmetricKey>(v, "invalid key size(8193)")}},
                // A short key is reported before the encrypted key.
                {{"short public key with an encrypted key",
                  changed(
                      public_key(v),
                      [](auto& r) {
                          r.set_key(std::string(10, 'p'));
                          *r.mutable_encryptedkey() = ciphertext();
                      }),
                  line<AsymmetricKey>(v, "invalid key size(10)")}},
                {{"public key with an encrypted key",
                  changed(
                      public_key(v),
                      [](auto& r) {
                          *r.mutable_encryptedkey() = ciphertext();
                      }),
                  line<AsymmetricKey>(v, "unexpected encryptedkey present")}},
                {{"private key without encrypted key",
                  changed(
                      private_key(v),
                      [](auto& r) {
                          r.set_key(std::string(32, 'k'));
                          r.clear_encryptedkey();
                      }),
                  line<AsymmetricKey>(v, "missing encryptedkey")},
                 hd_private},
                {{"encrypted key of version 2",
                  changed(
                      private_key(v),
                      [](auto& r) {
                          r.mutable_encryptedkey()->set_version(2);
                      }),
                  "verify version 2 lumvex.protobuf.Ciphertext failed: version "
                  "outside allowed range [1, 1](2)",
                  2, line<AsymmetricKey>(v, "invalid encryptedkey")},
                 hd_private},
                {{"private HD key without chain code",
                  changed(private_key(v), [](auto& r) { r.clear_chaincode(); }),
                  line<AsymmetricKey>(v, "missing chaincode")},
                 hd_private},
                {{"private HD key without path",
                  changed(private_key(v), [](auto& r) { r.clear_path(); }),
                  line<AsymmetricKey>(v, "missing path")},
                 hd_private},
                {{"path of the wrong version",
                  changed(
                      private_key(v),
                      [&](auto& r) {
                          *r.mutable_path() = hd_path((3u == v) ? 1u : 2u);
                      }),
                  (3u == v) ? "verify version 1 lumvex.protobuf.HDPath failed: "
                              "version outside allowed range [2, 2](1)"
                            : "verify version 2 lumvex.protobuf.HDPath failed: "
                              "version outside allowed range [1, 1](2)",
                  2, line<AsymmetricKey>(v, "invalid path")},
                 hd_private},
                {{"public key with a chain code",
                  changed(
                      public_key(v),
                      [](auto& r) { *r.mutable_chaincode() = ciphertext(); }),
                  line<AsymmetricKey>(v, "unexpected chaincode present")},
                 {CREDTYPE_HD, KEYMODE_PUBLIC, KEYROLE_SIGN}},
                {{"legacy credential key with a path",
                  changed(
                      public_key(v),
                      [](auto& r) { *r.mutable_path() = hd_path(1); }),
                  line<AsymmetricKey>(v, "unexpected path present")}},
                {{"unknown credential type", public_key(v),
                  line<AsymmetricKey>(v, "incorrect or unknown type(0)")},
                 {CREDTYPE_ERROR, KEYMODE_PUBLIC, KEYROLE_SIGN}},
                {{"version 4",
                  changed(public_key(v), [](auto& r) { r.set_version(4); }),
                  line<AsymmetricKey>(4, "undefined version(4)"), 0}},
            });
    }

    check_cases(cases);
}

TEST(AsymmetricKeyValidator, RolesAndTypesByVersion)
{
    const auto unspecified =
        Place{CREDTYPE_LEGACY, KEYMODE_PUBLIC, KEYROLE_UNSPECIFIED};
    const auto noRole = Place{CREDTYPE_LEGACY, KEYMODE_PUBLIC, KEYROLE_ERROR};
    check_cases({
        {{"v1 without role",
          changed(public_key(1), [](auto& r) { r.clear_role(); }),
          line<AsymmetricKey>(1, "missing role")}},
        {{"v2 signing key where encryption is expected", public_key(2),
          line<AsymmetricKey>(
              2, "invalid role(3) expected (2)\ninput object:")},
         {CREDTYPE_LEGACY, KEYMODE_PUBLIC, KEYROLE_ENCRYPT}},
        {{"v2 signing key, role unspecified", public_key(2),
          line<AsymmetricKey>(
              2, "invalid role(3) expected (255)\ninput object:")},
         unspecified},
        {{"v2 signing key, no role asked", public_key(2),
          line<AsymmetricKey>(
              2, "invalid role(3) expected (0)\ninput object:")},
         noRole},
        // Version 3 checks the role only where the caller names one.
        {{"v3 signing key, role unspecified", public_key(3), ""}, unspecified},
        {{"v3 without role, no role asked",
          changed(public_key(3), [](auto& r) { r.clear_role(); }), ""},
         noRole},
        {{"v3 without role, signing asked",
          changed(public_key(3), [](auto& r) { r.clear_role(); }),
          line<AsymmetricKey>(3, "missing role")}},
        {{"v1 FIPS 204 key",
          changed(public_key(1), [](auto& r) { r.set_type(AKEYTYPE_FIPS204); }),
          line<AsymmetricKey>(1, "invalid type(5)")}},
        {{"v2 FIPS 204 key",
          changed(public_key(2), [](auto& r) { r.set_type(AKEYTYPE_FIPS204); }),
          line<AsymmetricKey>(2, "invalid type(5)")}},
        {{"v3 FIPS 204 key",
          changed(public_key(3), [](auto& r) { r.set_type(AKEYTYPE_FIPS204); }),
          ""}},
        {{"v3 Curve25519 private HD key",
          changed(
              private_key(3), [](auto& r) { r.set_type(AKEYTYPE_CURVE25519); }),
          ""},
         hd_private},
    });
}

TEST(AsymmetricKeyValidator, FieldsEachVersionAdmits)
{
    const auto legacyPrivate =
        Place{CREDTYPE_LEGACY, KEYMODE_PRIVATE, KEYROLE_SIGN};
    const auto legacyEncrypt =
        Place{CREDTYPE_LEGACY, KEYMODE_PUBLIC, KEYROLE_ENCRYPT};
    const auto encryptionKey = [](std::uint32_t v) {
        return changed(public_key(v), [](auto& r) {
            r.set_type(AKEYTYPE_LEGACY);
            r.set_role(KEYROLE_ENCRYPT);
            r.set_params(std::string(16, 'q'));
        });
    };
    const auto legacyPrivateKey = [](std::uint32_t v) {
        return changed(public_key(v), [](auto& r) {
            r.set_type(AKEYTYPE_LEGACY);
            r.set_mode(KEYMODE_PRIVATE);
        });
    };
    check_cases({
        // Version 1: a private key of a legacy type is kept in the clear.
        {{"v1 legacy private key", legacyPrivateKey(1), ""}, legacyPrivate},
        {{"v1 legacy private key with an encrypted key",
          changed(
              legacyPrivateKey(1),
              [](auto& r) { *r.mutable_encryptedkey() = ciphertext(); }),
          line<AsymmetricKey>(1, "unexpected encryptedkey present")},
         legacyPrivate},
        {{"v2 legacy private key without encrypted key", legacyPrivateKey(2),
          line<AsymmetricKey>(2, "missing encryptedkey")},
         legacyPrivate},
        {{"v2 legacy private key",
          changed(
              legacyPrivateKey(2),
              [](auto& r) { *r.mutable_encryptedkey() = ciphertext(); }),
          ""},
         legacyPrivate},
        {{"v2 private HD key without key bytes",
          changed(private_key(2), [](auto& r) { r.clear_key(); }),
          line<AsymmetricKey>(2, "missing key")},
         hd_private},
        {{"v1 bip32 parent",
          changed(public_key(1), [](auto& r) { r.set_bip32_parent(7); }),
          line<AsymmetricKey>(1, "unexpected bip32_parent present")}},
        {{"v2 bip32 parent",
          changed(public_key(2), [](auto& r) { r.set_bip32_parent(7); }), ""}},
        {{"v1 params",
          changed(encryptionKey(1), [](auto& r) { r.clear_params(); }), ""},
         legacyEncrypt},
        {{"v1 params on an encryption key", encryptionKey(1),
          line<AsymmetricKey>(1, "unexpected params present")},
         legacyEncrypt},
        {{"v2 encryption key with params", encryptionKey(2), ""},
         legacyEncrypt},
        {{"v3 encryption key without params",
          changed(encryptionKey(3), [](auto& r) { r.clear_params(); }),
          line<AsymmetricKey>(3, "missing params")},
         legacyEncrypt},
        {{"v2 encryption key with 15-byte params",
          changed(
              encryptionKey(2),
              [](auto& r) { r.set_params(std::string(15, 'q')); }),
          line<AsymmetricKey>(2, "invalid params size(15)")},
         legacyEncrypt},
        {{"v2 signing key with params",
          changed(
              public_key(2),
              [](auto& r) { r.set_params(std::string(16, 'q')); }),
          line<AsymmetricKey>(2, "unexpected params present")}},
        {{"v1 strength",
          changed(public_key(1), [](auto& r) { r.set_strength(256); }),
          line<AsymmetricKey>(1, "unexpected strength present")}},
        {{"v2 strength",
          changed(public_key(2), [](auto& r) { r.set_strength(256); }),
          line<AsymmetricKey>(2, "unexpected strength present")}},
        {{"v3 strength",
          changed(public_key(3), [](auto& r) { r.set_strength(256); }), ""}},
        {{"v2 subtype",
          changed(public_key(2), [](auto& r) { r.set_subtype(1); }),
          line<AsymmetricKey>(2, "unexpected subtype present")}},
        {{"v3 public subtype",
          changed(public_key(3), [](auto& r) { r.set_subtype(1); }),
          line<AsymmetricKey>(3, "unexpected subtype present")}},
        {{"v3 private subtype",
          changed(private_key(3), [](auto& r) { r.set_subtype(1); }), ""},
         hd_private},
        {{"v2 witness",
          changed(
              private_key(2),
              [](auto& r) { *r.mutable_witness() = ciphertext(); }),
          line<AsymmetricKey>(2, "unexpected witness present")},
         hd_private},
        {{"v3 witness and scalar",
          changed(
              private_key(3),
              [](auto& r) {
                  *r.mutable_witness() = ciphertext();
                  *r.mutable_scalar() = ciphertext();
              }),
          ""},
         hd_private},
        {{"v3 scalar of version 2",
          changed(
              private_key(3),
              [](auto& r) {
                  *r.mutable_scalar() = ciphertext();
                  r.mutable_scalar()->set_version(2);
              }),
          "verify version 2 lumvex.protobuf.Ciphertext failed: version outside "
          "allowed range [1, 1](2)",
          2, line<AsymmetricKey>(3, "invalid scalar")},
         hd_private},
        {{"v3 public witness",
          changed(
              public_key(3),
              [](auto& r) { *r.mutable_witness() = ciphertext(); }),
          line<AsymmetricKey>(3, "unexpected witness present")}},
        {{"v3 legacy-type private HD key with a chain code",
          changed(private_key(3), [](auto& r) { r.set_type(AKEYTYPE_LEGACY); }),
          line<AsymmetricKey>(3, "unexpected chaincode present")},
         hd_private},
        {{"v3 legacy-type private HD key",
          changed(
              private_key(3),
              [](auto& r) {
                  r.set_type(AKEYTYPE_LEGACY);
                  r.clear_chaincode();
              }),
          ""},
         hd_private},
    });
}

TEST(AsymmetricKeyValidator, FailingPrivateKeyLogsNoSecret)
{
    const auto secret = std::string{"legacy-private-key-material"};
    auto key = public_key(1);
    key.set_type(AKEYTYPE_LEGACY);
    key.set_mode(KEYMODE_PRIVATE);
    key.set_key(secret);
    key.set_strength(1);
    auto output = Output{};

    // Fails late (strength), and where a public key is expected.
    EXPECT_FALSE(check(
        util::LogError(), key, CREDTYPE_LEGACY, KEYMODE_PRIVATE, KEYROLE_SIGN));
    EXPECT_FALSE(check(
        util::LogError(), key, CREDTYPE_LEGACY, KEYMODE_PUBLIC, KEYROLE_SIGN));

    const auto text = output.Text();
    EXPECT_EQ(count(text, "input object:"), 2u) << text;
    EXPECT_EQ(text.find("bGVnYWN5LXByaXZhdGUta2V5"), std::string::npos) << text;
    EXPECT_EQ(text.find(secret), std::string::npos) << text;
}
}  // namespace lumvex::protobuf::test
