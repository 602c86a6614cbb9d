// Ed25519 keys: the RFC 8032 signatures through the key, expansion into the
// RFC 8032 form, the BIP32-Ed25519 tweaks of both halves, the hash names of
// older records, and the two orders of key material.

#include <gtest/gtest.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Enums.pb.h>
#include <lumvex/protobuf/Signature.pb.h>
#include <sodium.h>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/asymmetric/key/Ed25519.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Ed25519.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Fixture.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
namespace asymmetric = crypto::asymmetric;
using asymmetric::Algorithm;
using asymmetric::Role;
using asymmetric::Subtype;
using crypto::HashType;
using crypto::SignatureFormat;

class Ed25519Key : public test::KeyClasses
{
protected:
    // The libsodium form: the seed followed by the public key.
    static auto secret(const std::string& seed, const std::string& pub)
        -> std::string
    {
        return seed + pub;
    }

    auto key(
        std::string_view privateKey,
        std::string_view publicKey,
        VersionNumber version = 2,
        std::string_view chaincode = {}) -> asymmetric::key::Ed25519
    {
        auto alloc = util::alloc::Strategy{};

        return factory::Ed25519Key(
            session_.Self(), ecdsa(Algorithm::ED25519), privateKey, publicKey,
            "witness", "scalar", chaincode, Subtype::none, Role::Sign, version,
            reason_, alloc);
    }
    auto random() -> asymmetric::key::Ed25519
    {
        auto alloc = util::alloc::Strategy{};

        return factory::Ed25519Key(
            session_.Self(), ecdsa(Algorithm::ED25519), Subtype::none,
            Role::Sign, 2, reason_, alloc);
    }
};

TEST_F(Ed25519Key, SignsTheSignaturesOfRFC8032)
{
    const auto vectors = test::LoadVectors("rfc8032/ed25519_vectors.json");

    for (const auto& row : test::Rows(vectors, "tests")) {
        const auto name = row.at("name").get<std::string>();
        const auto seed =
            test::UnhexString(row.at("secret_key_hex").get<std::string>());
        const auto pub =
            test::UnhexString(row.at("public_key_hex").get<std::string>());
        const auto message =
            test::UnhexString(row.at("message_hex").get<std::string>());
        const auto expected = row.at("signature_hex").get<std::string>();
        const auto ed = key(secret(seed, pub), pub);
        ASSERT_TRUE(ed.HasPrivate()) << name;
        EXPECT_EQ(ed.PreferredHash(), HashType::Sha512);

        auto signature = std::string{};
        ASSERT_TRUE(ed.Sign(
            message, util::writer(signature), HashType::Sha512,
            SignatureFormat::legacy, reason_))
            << name;
        EXPECT_EQ(test::Hex(signature), expected) << name;
        EXPECT_TRUE(ed.Internal().Verify(
            message, HashType::Sha512, SignatureFormat::legacy, signature))
            << name;
        signature[0] ^= 0x01;
        EXPECT_FALSE(ed.Internal().Verify(
            message, HashType::Sha512, SignatureFormat::legacy, signature))
            << name;

        auto id = base::Identifier{};
        ASSERT_TRUE(ed.Internal().CalculateID(id));
        EXPECT_EQ(id.Bytes(), id_of(pub).Bytes()) << name;
    }
}

TEST_F(Ed25519Key, ExpansionGivesTheRFC8032FormUnderVersionThree)
{
    const auto seed = test::UnhexString(
        "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
    const auto pub = test::UnhexString(
        "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    const auto ed = key(secret(seed, pub), pub);
    ASSERT_EQ(ed.Version(), 2U);

    const auto expanded = ed.Internal().AsEd25519().Expand(reason_, {});
    ASSERT_TRUE(expanded.IsValid());
    EXPECT_EQ(expanded.Version(), 3U);
    EXPECT_EQ(expanded.Internal().Subtype(), Subtype::expanded);
    EXPECT_EQ(expanded.PublicKey(), pub);

    auto digest = std::array<unsigned char, 64>{};
    ::crypto_hash_sha512(
        digest.data(), reinterpret_cast<const unsigned char*>(seed.data()),
        seed.size());
    digest[0] &= 0xF8;
    digest[31] = (digest[31] & 0x3F) | 0x40;
    EXPECT_EQ(
        expanded.Internal().PrivateKey(reason_),
        std::string(reinterpret_cast<const char*>(digest.data()), 64));

    // Its private key exists in plaintext only, so its record is that of
    // the public key, of version 3.
    auto record = protobuf::AsymmetricKey{};
    ASSERT_TRUE(expanded.Internal().Serialize(record));
    EXPECT_EQ(record.version(), 3U);
    EXPECT_EQ(record.mode(), protobuf::KEYMODE_PUBLIC);
    EXPECT_FALSE(record.has_encryptedkey());
    EXPECT_TRUE(protobuf::check(
        util::LogError(), record, protobuf::CREDTYPE_HD,
        protobuf::KEYMODE_PUBLIC, protobuf::KEYROLE_SIGN));

    // The expanded key keeps nothing but its key pair.
    EXPECT_TRUE(expanded.Internal().Witness(reason_).empty());
    EXPECT_FALSE(expanded.Path().IsValid());

    // A key without its private key has nothing to expand.
    const auto pubOnly = key({}, pub);
    try {
        (void)pubOnly.Internal().AsEd25519().Expand(reason_, {});
        ADD_FAILURE() << "a public key expanded";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(
            e.what(), "incorrect secret key size: 0 vs required size: 64");
    }
}

TEST_F(Ed25519Key, TweaksOfBothHalvesGiveTheSameChild)
{
    const auto parent = random().Internal().AsEd25519().Expand(reason_, {});
    ASSERT_TRUE(parent.IsValid());
    auto tweak = std::array<std::byte, 64>{};
    ::randombytes_buf(tweak.data(), tweak.size());
    auto alloc = util::alloc::Strategy{};

    const auto& imp = parent.Internal().AsEd25519();
    const auto childPrivate = imp.TweakPrivate(tweak, reason_, alloc);
    const auto childPublic = imp.TweakPublic(tweak, alloc);
    ASSERT_TRUE(childPrivate.HasPrivate());
    EXPECT_FALSE(childPublic.HasPrivate());
    EXPECT_EQ(childPrivate.PublicKey(), childPublic.PublicKey());
    EXPECT_NE(childPublic.PublicKey(), parent.PublicKey());
    EXPECT_EQ(childPrivate.Internal().Subtype(), Subtype::expanded);

    // A public key of the wrong size cannot be tweaked.
    const auto odd = key({}, std::string(31, '\x01'));
    EXPECT_THROW(
        (void)odd.Internal().AsEd25519().TweakPublic(tweak, alloc),
        std::logic_error);
}

TEST_F(Ed25519Key, OlderRecordsNameBlake2bForTheSignatureHash)
{
    const auto seed = std::string(32, '\x21');
    auto pub = std::string(32, '\0');
    auto sk = std::string(64, '\0');
    ::crypto_sign_seed_keypair(
        reinterpret_cast<unsigned char*>(pub.data()),
        reinterpret_cast<unsigned char*>(sk.data()),
        reinterpret_cast<const unsigned char*>(seed.data()));

    struct Case
    {
        VersionNumber version_;
        protobuf::HashType recorded_;
    };
    const Case cases[] = {
        {2, protobuf::HASHTYPE_BLAKE2B256},
        {3, protobuf::HASHTYPE_SHA512},
    };

    for (const auto& c : cases) {
        const auto ed = key(sk, pub, c.version_);
        auto signature = protobuf::Signature{};
        ASSERT_TRUE(ed.Internal().Sign(
            [] { return std::string{"credential"}; },
            crypto::SignatureRole::PublicCredential, signature, id_of(pub),
            HashType::invalid, SignatureFormat::legacy, reason_))
            << c.version_;
        EXPECT_EQ(signature.hashtype(), c.recorded_) << c.version_;
        EXPECT_TRUE(ed.Internal().Verify("credential", signature))
            << c.version_;
        EXPECT_FALSE(ed.Internal().Verify("other", signature)) << c.version_;
    }
}

TEST_F(Ed25519Key, BothOrdersOfMaterialBuildTheSameKey)
{
    const auto seed = std::string(32, '\x42');
    auto pub = std::string(32, '\0');
    auto sk = std::string(64, '\0');
    ::crypto_sign_seed_keypair(
        reinterpret_cast<unsigned char*>(pub.data()),
        reinterpret_cast<unsigned char*>(sk.data()),
        reinterpret_cast<const unsigned char*>(seed.data()));
    const auto chaincode = std::string(32, '\x09');

    const auto plain = key(sk, pub, 2, chaincode);
    auto alloc = util::alloc::Strategy{};
    const auto children = std::array<crypto::hd::Index, 1>{0x80000001};
    const auto path = factory::HDPath(
        crypto::hd::Seed::Null().ID(), crypto::hd::Algorithm::sodium, children,
        alloc);
    const auto placed = factory::Ed25519Key(
        session_.Self(), ecdsa(Algorithm::ED25519), sk, chaincode, pub,
        "witness", "scalar", crypto::hd::Seed::Null(), path, 0x0A0B0C0D,
        Subtype::none, Role::Sign, 2, reason_, alloc);

    for (const auto* ed : {&plain, &placed}) {
        const auto& imp = ed->Internal();
        EXPECT_EQ(ed->PublicKey(), pub);
        EXPECT_EQ(imp.PrivateKey(reason_), sk);
        EXPECT_EQ(imp.Witness(reason_), "witness");
        EXPECT_EQ(imp.Scalar(reason_), "scalar");
        EXPECT_EQ(imp.Chaincode(reason_), chaincode);
    }

    EXPECT_FALSE(plain.Path().IsValid());
    EXPECT_EQ(plain.Internal().Parent(), 0U);
    EXPECT_EQ(placed.Internal().Depth(), 1);
    EXPECT_EQ(placed.Internal().Parent(), 0x0A0B0C0DU);

    // Its extended keys carry the Ed25519 versions and the whole key.
    const auto decode = [&](std::string_view in) {
        auto out = std::string{};
        EXPECT_TRUE(session_.Self().Crypto().Encode().Base58CheckDecode(
            in, util::writer(out)));
        return out;
    };
    const auto& hd = placed.Internal().AsHd();
    auto xpub = std::string{};
    ASSERT_TRUE(hd.Xpub(reason_, util::writer(xpub)));
    const auto pubPayload = decode(xpub);
    ASSERT_EQ(pubPayload.size(), 77U);
    EXPECT_EQ(
        test::Hex(pubPayload.substr(0, 13)), "14031244010a0b0c0d80000001");
    EXPECT_EQ(pubPayload.substr(13, 32), chaincode);
    EXPECT_EQ(pubPayload.substr(45), pub);
    auto xprv = std::string{};
    ASSERT_TRUE(hd.Xprv(reason_, util::writer(xprv)));
    const auto prvPayload = decode(xprv);
    ASSERT_EQ(prvPayload.size(), 109U);
    EXPECT_EQ(test::Hex(prvPayload.substr(0, 4)), "435d8cc4");
    EXPECT_EQ(prvPayload.substr(45), sk);

    // The record of the placed key keeps its path, and reads back.
    auto record = protobuf::AsymmetricKey{};
    ASSERT_TRUE(placed.Internal().Serialize(record));
    const auto loaded = factory::Ed25519Key(
        session_.Self(), ecdsa(Algorithm::ED25519), crypto::hd::Seed::Null(),
        record, alloc);
    ASSERT_TRUE(loaded.IsValid());
    EXPECT_EQ(loaded.Internal().Depth(), 1);
    EXPECT_EQ(loaded.Internal().Chaincode(reason_), chaincode);
    EXPECT_TRUE(loaded.Internal() == record);
    EXPECT_TRUE(protobuf::check(
        util::LogError(), record, protobuf::CREDTYPE_HD,
        protobuf::KEYMODE_PRIVATE, protobuf::KEYROLE_SIGN));
}
}  // namespace
