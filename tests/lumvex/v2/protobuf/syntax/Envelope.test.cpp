#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/Envelope.pb.h"
#include "lumvex/protobuf/TaggedKey.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Envelope.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
// A public encryption key a message may be sealed to.
auto dh_key(AsymmetricKeyType type, std::uint32_t version = 1) -> AsymmetricKey
{
    auto out = AsymmetricKey{};
    out.set_version(version);
    out.set_type(type);
    out.set_mode(KEYMODE_PUBLIC);
    out.set_role(KEYROLE_ENCRYPT);
    out.set_key(std::string(33, 'p'));

    return out;
}

auto session_key() -> TaggedKey
{
    auto out = TaggedKey{};
    out.set_version(1);
    out.set_tag(7);
    out.set_type(AKEYTYPE_SECP256K1);
    *out.mutable_key() = symmetric_key(1);

    return out;
}

auto envelope(
    std::uint32_t version,
    std::initializer_list<AsymmetricKeyType> types) -> Envelope
{
    auto out = Envelope{};
    out.set_version(version);

    for (const auto type : types) { *out.add_dhkey() = dh_key(type); }

    *out.add_sessionkey() = session_key();
    *out.mutable_ciphertext() = ciphertext();

    return out;
}
}  // namespace

TEST(EnvelopeValidator, KeysSessionKeysCiphertextThenKeyTypes)
{
    const auto l = [](std::uint32_t v, const std::string& text) {
        return line<Envelope>(v, text);
    };
    const auto secp = envelope(1, {AKEYTYPE_SECP256K1});
    const auto rows = std::vector<Row<Envelope>>{
        {"one secp256k1 key", secp, ""},
        {"no session key", changed(secp, [](auto& r) { r.clear_sessionkey(); }),
         ""},
        {"one key of each type",
         envelope(1, {AKEYTYPE_ED25519, AKEYTYPE_LEGACY, AKEYTYPE_SECP256K1}),
         ""},
        {"legacy keys beside one of each other",
         envelope(
             2, {AKEYTYPE_LEGACY, AKEYTYPE_SECP256K1, AKEYTYPE_LEGACY,
                 AKEYTYPE_ED25519, AKEYTYPE_LEGACY}),
         ""},
        {"a ciphertext with its wrapped key",
         changed(
             secp,
             [](auto& r) {
                 *r.mutable_ciphertext()->mutable_key() = symmetric_key(1);
             }),
         ""},
        {"v3", envelope(3, {AKEYTYPE_ED25519}), ""},
        {"v2 with a key of version 2",
         changed(
             envelope(2, {}),
             [](auto& r) { *r.add_dhkey() = dh_key(AKEYTYPE_SECP256K1, 2); }),
         ""},
        {"no dh key, nor ciphertext",
         changed(envelope(1, {}), [](auto& r) { r.clear_ciphertext(); }),
         l(1, "missing dhkey")},
        {"v1 with a key of version 2",
         changed(
             envelope(1, {}),
             [](auto& r) { *r.add_dhkey() = dh_key(AKEYTYPE_SECP256K1, 2); }),
         "verify version 2 lumvex.protobuf.AsymmetricKey failed: version "
         "outside allowed range [1, 1](2)",
         2, l(1, "invalid dhkey")},
        {"a signing key",
         changed(
             secp, [](auto& r) { r.mutable_dhkey(0)->set_role(KEYROLE_SIGN); }),
         line<AsymmetricKey>(1, "invalid role(3) expected (2)"), 2,
         l(1, "invalid dhkey")},
        {"a session key without its key",
         changed(secp, [](auto& r) { r.mutable_sessionkey(0)->clear_key(); }),
         line<TaggedKey>(1, "missing key"), 2, l(1, "invalid sessionkey")},
        {"no ciphertext", changed(secp, [](auto& r) { r.clear_ciphertext(); }),
         l(1, "missing ciphertext")},
        {"a ciphertext of version 2",
         changed(secp, [](auto& r) { r.mutable_ciphertext()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Ciphertext failed: version outside "
         "allowed range [1, 1](2)",
         2, l(1, "invalid ciphertext")},
        {"a curve25519 key in a v3 envelope",
         changed(
             envelope(3, {}),
             [](auto& r) { *r.add_dhkey() = dh_key(AKEYTYPE_CURVE25519, 3); }),
         l(3, "Invalid dh key type")},
        {"two secp256k1 keys",
         envelope(1, {AKEYTYPE_SECP256K1, AKEYTYPE_SECP256K1}),
         l(1, "Duplicate dh key type")},
        {"two ed25519 keys among legacy ones",
         envelope(2, {AKEYTYPE_ED25519, AKEYTYPE_LEGACY, AKEYTYPE_ED25519}),
         l(2, "Duplicate dh key type")},
        {"a wrong type after a repeated one",
         changed(
             envelope(3, {AKEYTYPE_SECP256K1, AKEYTYPE_SECP256K1}),
             [](auto& r) { *r.add_dhkey() = dh_key(AKEYTYPE_FIPS203, 3); }),
         l(3, "Invalid dh key type")},
        {"a wrong type and no ciphertext",
         changed(
             envelope(3, {}),
             [](auto& r) {
                 *r.add_dhkey() = dh_key(AKEYTYPE_FIPS204, 3);
                 r.clear_ciphertext();
             }),
         l(3, "missing ciphertext")},
        {"version 4", envelope(4, {AKEYTYPE_SECP256K1}),
         l(4, "undefined version(4)"), 0},
        {"version 20", envelope(20, {AKEYTYPE_SECP256K1}),
         l(20, "undefined version(20)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
