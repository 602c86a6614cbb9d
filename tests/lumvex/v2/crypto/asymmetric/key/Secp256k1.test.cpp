// secp256k1 keys: built from key material, at random and from their records,
// they sign as the known answers say, lock their private key under the
// password, recover signers, tweak, and give their other public forms.

#include <gtest/gtest.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>

#include <array>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Secp256k1.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Secp256k1Private.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Fixture.hpp"

namespace
{
using namespace lumvex;
namespace asymmetric = crypto::asymmetric;
using asymmetric::Algorithm;
using asymmetric::Role;
using asymmetric::Subtype;
using crypto::HashType;
using crypto::SignatureFormat;

// Private key 1 and its compressed public key, the generator.
const auto key_one_ = test::UnhexString(
    "0000000000000000000000000000000000000000000000000000000000000001");
const auto generator_ = test::UnhexString(
    "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798");

class Secp256k1Key : public test::KeyClasses
{
protected:
    auto key(
        std::string_view privateKey,
        std::string_view publicKey,
        std::string_view chaincode = {},
        VersionNumber version = 2) -> asymmetric::key::Secp256k1
    {
        auto alloc = util::alloc::Strategy{};

        return factory::Secp256k1Key(
            session_.Self(), ecdsa(Algorithm::Secp256k1), privateKey, publicKey,
            {}, {}, chaincode, Subtype::none, Role::Sign, version, reason_,
            alloc);
    }
    auto random() -> asymmetric::key::Secp256k1
    {
        auto alloc = util::alloc::Strategy{};

        return factory::Secp256k1Key(
            session_.Self(), ecdsa(Algorithm::Secp256k1), Subtype::none,
            Role::Sign, 2, reason_, alloc);
    }
    auto load(const protobuf::AsymmetricKey& record)
        -> asymmetric::key::Secp256k1
    {
        auto alloc = util::alloc::Strategy{};

        return factory::Secp256k1Key(
            session_.Self(), ecdsa(Algorithm::Secp256k1),
            crypto::hd::Seed::Null(), record, alloc);
    }
};

TEST_F(Secp256k1Key, KeyOneSignsTheDeterministicSignatureOfRFC6979)
{
    const auto one = key(key_one_, generator_);
    ASSERT_TRUE(one.IsValid());
    ASSERT_TRUE(one.HasPrivate());
    EXPECT_EQ(one.Type(), Algorithm::Secp256k1);
    EXPECT_EQ(one.PublicKey(), generator_);

    auto signature = std::string{};
    ASSERT_TRUE(one.Sign(
        "Satoshi Nakamoto", util::writer(signature), HashType::Sha256,
        SignatureFormat::standard, reason_));
    EXPECT_EQ(
        test::Hex(signature),
        "934b1ea10a4b3c1757e2b0c017d0b6143ce3c9a7e6a4a49860d7a6ab210ee3d8"
        "2442ce9d2b916064108014783e923ec36b49743e2ffa1c4496f01a512aafd9e5");

    const auto& imp = one.Internal();
    EXPECT_TRUE(imp.Verify(
        "Satoshi Nakamoto", HashType::Sha256, SignatureFormat::standard,
        signature));
    EXPECT_FALSE(imp.Verify(
        "Satoshi Nakamoto!", HashType::Sha256, SignatureFormat::standard,
        signature));

    // The identifier is the factory's identifier of the public key.
    auto id = base::Identifier{};
    ASSERT_TRUE(imp.CalculateID(id));
    EXPECT_EQ(id.Bytes(), id_of(generator_).Bytes());
}

TEST_F(Secp256k1Key, RecordsRoundTripAtEveryVersionAndUnlockOnlyWithThePassword)
{
    for (const VersionNumber version : {1U, 2U}) {
        const auto original = key(key_one_, generator_, {}, version);
        auto record = protobuf::AsymmetricKey{};
        ASSERT_TRUE(original.Internal().Serialize(record)) << version;
        EXPECT_EQ(record.version(), version);
        EXPECT_EQ(record.mode(), 3);
        EXPECT_TRUE(record.has_encryptedkey());

        const auto loaded = load(record);
        ASSERT_TRUE(loaded.IsValid()) << version;
        EXPECT_TRUE(loaded.HasPrivate());
        EXPECT_EQ(loaded.PublicKey(), generator_);
        EXPECT_TRUE(loaded.Internal() == record);

        // A wrong password leaves the key locked; the right one opens it.
        EXPECT_TRUE(loaded.Internal().PrivateKey(wrong_).empty());
        EXPECT_EQ(loaded.Internal().PrivateKey(reason_), key_one_);

        auto id = base::Identifier{};
        ASSERT_TRUE(loaded.Internal().CalculateID(id));
        EXPECT_EQ(id.Bytes(), id_of(generator_).Bytes());
    }

    // A public key record reads back as public only.
    const auto pub = key({}, generator_);
    auto record = protobuf::AsymmetricKey{};
    ASSERT_TRUE(pub.Internal().Serialize(record));
    EXPECT_EQ(record.mode(), 2);
    const auto loaded = load(record);
    EXPECT_TRUE(loaded.IsValid());
    EXPECT_FALSE(loaded.HasPrivate());
    EXPECT_EQ(loaded.PublicKey(), generator_);
}

TEST_F(Secp256k1Key, PrivateMaterialThatCannotBeEncryptedMakesNoKey)
{
    // A symmetric key that encrypts nothing.
    auto blank = crypto::symmetric::Key{};
    const auto build = [&](std::string_view privateKey) {
        return asymmetric::key::Secp256k1Private{
            session_.Self(),
            ecdsa(Algorithm::Secp256k1),
            privateKey,
            generator_,
            {},
            {},
            {},
            Subtype::none,
            Role::Sign,
            2,
            blank,
            reason_,
            {}};
    };

    try {
        (void)build(key_one_);
        ADD_FAILURE() << "a private key was kept unencrypted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to instantiate encrypted_key_");
    }

    // A public key has nothing to encrypt.
    const auto pub = build({});
    EXPECT_TRUE(pub.IsValid());
    EXPECT_FALSE(pub.HasPrivate());
}

TEST_F(Secp256k1Key, RandomKeysSignAndVerify)
{
    const auto a = random();
    const auto b = random();
    ASSERT_TRUE(a.IsValid() && a.HasPrivate());
    ASSERT_TRUE(b.IsValid() && b.HasPrivate());
    EXPECT_EQ(a.PublicKey().size(), 33U);
    EXPECT_NE(a.PublicKey(), b.PublicKey());

    auto signature = std::string{};
    ASSERT_TRUE(a.Sign(
        "message", util::writer(signature), HashType::Sha256,
        SignatureFormat::der, reason_));
    EXPECT_TRUE(a.Internal().Verify(
        "message", HashType::Sha256, SignatureFormat::der, signature));
    EXPECT_FALSE(b.Internal().Verify(
        "message", HashType::Sha256, SignatureFormat::der, signature));
}

TEST_F(Secp256k1Key, RecoverableSignaturesRecoverOnlyTheSigner)
{
    const auto signer = random();
    const auto other = random();
    auto r = std::string{};
    auto s = std::string{};
    auto v = std::string{};
    ASSERT_TRUE(signer.Internal().AsEllipticCurve().SignRecoverable(
        HashType::Sha256, "preimage", reason_, util::writer(r), util::writer(s),
        util::writer(v)));
    ASSERT_EQ(r.size(), 32U);
    ASSERT_EQ(s.size(), 32U);
    ASSERT_EQ(v.size(), 1U);

    const auto& ec = signer.Internal().AsEllipticCurve();
    const auto recovered =
        ec.VerifyRecoverable(HashType::Sha256, "preimage", r + s + v);
    ASSERT_TRUE(recovered.has_value());
    EXPECT_EQ(recovered->PublicKey(), signer.PublicKey());
    EXPECT_FALSE(recovered->HasPrivate());
    EXPECT_TRUE(ec.VerifyRecoverable(HashType::Sha256, "preimage", r, s, v)
                    .has_value());

    // Another key's signature, or another preimage, gives no key.
    EXPECT_FALSE(other.Internal()
                     .AsEllipticCurve()
                     .VerifyRecoverable(HashType::Sha256, "preimage", r + s + v)
                     .has_value());
    EXPECT_FALSE(ec.VerifyRecoverable(HashType::Sha256, "preimage2", r + s + v)
                     .has_value());

    // Signing in the recoverable format writes the three parts together.
    auto joined = std::string{};
    ASSERT_TRUE(signer.Sign(
        "preimage", util::writer(joined), HashType::Sha256,
        SignatureFormat::recoverable, reason_));
    EXPECT_EQ(joined, r + s + v);
}

TEST_F(Secp256k1Key, TweaksOfBothHalvesMeet)
{
    std::pmr::monotonic_buffer_resource resource{};
    const auto parent = random();
    const auto pub = parent.AsPublic();
    const auto tweak = std::string(32, '\x07');

    const auto childPrivate =
        parent.IncrementPrivate(tweak, reason_, &resource);
    const auto childPublic =
        pub.AsEllipticCurve().IncrementPublic(tweak, &resource);
    ASSERT_TRUE(childPrivate.IsValid());
    ASSERT_TRUE(childPrivate.HasPrivate());
    ASSERT_TRUE(childPublic.IsValid());
    EXPECT_FALSE(childPublic.HasPrivate());
    EXPECT_EQ(childPrivate.PublicKey(), childPublic.PublicKey());
    EXPECT_NE(childPrivate.PublicKey(), parent.PublicKey());
    EXPECT_EQ(childPrivate.get_allocator().resource(), &resource);

    // A public key has no private key to tweak; a bad tweak tweaks nothing.
    EXPECT_FALSE(pub.AsEllipticCurve()
                     .IncrementPrivate(tweak, reason_, &resource)
                     .IsValid());
    EXPECT_FALSE(parent.IncrementPublic("short", &resource).IsValid());

    // The wrong password leaves the key locked; the right one still works.
    const auto loaded = [&] {
        auto record = protobuf::AsymmetricKey{};
        EXPECT_TRUE(parent.Internal().Serialize(record));
        return load(record);
    }();
    EXPECT_FALSE(loaded.IncrementPrivate(tweak, wrong_, {}).IsValid());
    EXPECT_EQ(
        loaded.IncrementPrivate(tweak, reason_, {}).PublicKey(),
        childPublic.PublicKey());
}

TEST_F(Secp256k1Key, UncompressedPublicKeyIsComputedOnceAndCopied)
{
    const auto one = key(key_one_, generator_);
    const auto uncompressed = one.UncompressedPubkey();
    ASSERT_EQ(uncompressed.size(), 65U);
    EXPECT_EQ(uncompressed[0], '\x04');
    EXPECT_EQ(uncompressed.substr(1, 32), generator_.substr(1));
    EXPECT_EQ(one.UncompressedPubkey().data(), uncompressed.data());

    const auto copy = asymmetric::key::Secp256k1{one};
    EXPECT_EQ(copy.UncompressedPubkey(), uncompressed);

    // A public key the provider cannot read has no uncompressed form.
    const auto bad = key({}, std::string(33, '\x05'));
    EXPECT_TRUE(bad.UncompressedPubkey().empty());
}

TEST_F(Secp256k1Key, CompressedPaymentCodeFormTakesTheHashOfThePublicKey)
{
    const auto pub = key({}, generator_);
    auto alloc = util::alloc::Strategy{};
    const auto first = pub.Internal().AsSecp256k1().OBPP5Compress(
        session_.Self(), reason_, alloc);
    const auto second = pub.Internal().AsSecp256k1().OBPP5Compress(
        session_.Self(), reason_, alloc);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.PublicKey(), generator_);
    EXPECT_EQ(second.PublicKey(), first.PublicKey());

    auto expected = std::string{};
    auto work = util::alloc::Strategy{};
    auto hasher =
        session_.Self().Crypto().Hash().HasherBasic(HashType::Sha256D, work);
    ASSERT_TRUE(hasher(generator_, util::writer(expected)));
    EXPECT_EQ(first.Chaincode(reason_), expected);
    EXPECT_EQ(second.Chaincode(reason_), expected);
}

TEST_F(Secp256k1Key, ExtendedKeysNeedAPath)
{
    const auto chaincode = std::string(32, '\x11');
    const auto plain = key(key_one_, generator_, chaincode);
    auto text = std::string{};
    EXPECT_FALSE(plain.Internal().AsHd().Xprv(reason_, util::writer(text)));
    EXPECT_FALSE(plain.Internal().AsHd().Xpub(reason_, util::writer(text)));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(plain.AsEllipticCurve()
                     .AsHd()
                     .ChildKey(session_.Self(), 0, reason_)
                     .IsValid());

    auto alloc = util::alloc::Strategy{};
    const auto children =
        std::array<crypto::hd::Index, 3>{0x8000002C, 0x80000000, 0x80000000};
    const auto path = factory::HDPath(
        crypto::hd::Seed::Null().ID(), crypto::hd::Algorithm::bip32, children,
        alloc);
    const auto placed = factory::Secp256k1Key(
        session_.Self(), ecdsa(Algorithm::Secp256k1), key_one_, chaincode,
        generator_, {}, {}, crypto::hd::Seed::Null(), path, 0x01020304,
        Subtype::none, Role::Sign, 2, reason_, alloc);
    ASSERT_TRUE(placed.IsValid());
    const auto& hd = placed.Internal().AsHd();

    const auto decode = [&](std::string_view in) {
        auto out = std::string{};
        EXPECT_TRUE(session_.Self().Crypto().Encode().Base58CheckDecode(
            in, util::writer(out)));
        return out;
    };
    auto xpub = std::string{};
    ASSERT_TRUE(hd.Xpub(reason_, util::writer(xpub)));
    const auto pub = decode(xpub);
    ASSERT_EQ(pub.size(), 78U);
    // Version, depth 3, parent, index of the last child, chain code, key.
    EXPECT_EQ(
        test::Hex(pub.substr(0, 13)), "0488b21e03010203048000000"
                                      "0");
    EXPECT_EQ(pub.substr(13, 32), chaincode);
    EXPECT_EQ(pub.substr(45), generator_);

    auto xprv = std::string{};
    ASSERT_TRUE(hd.Xprv(reason_, util::writer(xprv)));
    const auto prv = decode(xprv);
    ASSERT_EQ(prv.size(), 78U);
    EXPECT_EQ(test::Hex(prv.substr(0, 4)), "0488ade4");
    EXPECT_EQ(prv.substr(45), std::string(1, '\0') + key_one_);

    // A root key has depth 0 and index 0, and keeps its parent.
    const auto root = factory::Secp256k1Key(
        session_.Self(), ecdsa(Algorithm::Secp256k1), {}, chaincode, generator_,
        {}, {}, crypto::hd::Seed::Null(),
        factory::HDPath(
            crypto::hd::Seed::Null().ID(), crypto::hd::Algorithm::bip32, alloc),
        0x05060708, Subtype::none, Role::Sign, 2, reason_, alloc);
    auto rootText = std::string{};
    ASSERT_TRUE(root.Internal().AsHd().Xpub(reason_, util::writer(rootText)));
    EXPECT_EQ(
        test::Hex(decode(rootText).substr(0, 13)),
        "0488b21e000506070800000000");

    // The public half has no private key to write.
    const auto pubOnly = placed.AsPublic();
    auto none = std::string{};
    EXPECT_FALSE(pubOnly.Internal().AsHd().Xprv(reason_, util::writer(none)));

    // The child is the BIP-32 child of the key's secret and chain code.
    const auto child = placed.AsEllipticCurve().AsHd().ChildKey(
        session_.Self(), 0x80000000, reason_);
    ASSERT_TRUE(child.IsValid());
    const auto& crypto = session_.Self().Crypto();
    const auto node = factory::HDNodeFromSecret(
        crypto, crypto::hd::Seed::Null(),
        crypto::Parameters::HDKey(Algorithm::Secp256k1, 0),
        crypto::hd::Algorithm::bip32, {}, key_one_, {}, chaincode, {},
        children, alloc);
    const auto expected =
        node.Internal().DerivePrivate(crypto, 0x80000000, alloc);
    EXPECT_EQ(child.PublicKey(), expected.Internal().PublicKey(crypto));
}
// A valid seed that answers every child with the key it was given and
// remembers what it was asked.
class AnsweringSeed final : public crypto::hd::internal::Seed
{
public:
    mutable crypto::hd::Index index_{};
    mutable Role role_{};
    mutable VersionNumber version_{};

    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto DeriveKey(
        const api::session::Crypto&,
        const crypto::hd::Node&,
        crypto::hd::Index index,
        Role role,
        VersionNumber version,
        const PasswordPrompt&,
        util::alloc::Strategy&) const noexcept(false) -> asymmetric::Key final
    {
        index_ = index;
        role_ = role;
        version_ = version;

        return asymmetric::Key{answer_};
    }

    explicit AnsweringSeed(const asymmetric::Key& answer)
        : crypto::hd::internal::Seed(util::alloc::Default{})
        , answer_(answer)
    {
    }

private:
    const asymmetric::Key answer_;
};

TEST_F(Secp256k1Key, ChildrenOfAKeyOfAValidSeedComeFromTheSeed)
{
    const auto answer = random();
    const auto seed = crypto::hd::Seed{std::make_shared<AnsweringSeed>(answer)};
    auto alloc = util::alloc::Strategy{};
    const auto children = std::array<crypto::hd::Index, 1>{0x80000000};
    const auto path = factory::HDPath(
        crypto::hd::Seed::Null().ID(), crypto::hd::Algorithm::bip32, children,
        alloc);
    const auto parent = factory::Secp256k1Key(
        session_.Self(), ecdsa(Algorithm::Secp256k1), key_one_,
        std::string(32, '\x01'), generator_, {}, {}, seed, path, 0,
        Subtype::none, Role::Encrypt, 2, reason_, alloc);
    ASSERT_TRUE(parent.IsValid());
    EXPECT_TRUE(parent.Internal().AsHd().Seed().IsValid());

    const auto child =
        parent.AsEllipticCurve().AsHd().ChildKey(session_.Self(), 7, reason_);
    EXPECT_TRUE(child.IsValid());
    EXPECT_EQ(child.PublicKey(), answer.PublicKey());
    const auto& asked = dynamic_cast<const AnsweringSeed&>(
        parent.Internal().AsHd().Seed().Internal());
    EXPECT_EQ(asked.index_, 7U);
    EXPECT_EQ(asked.role_, Role::Encrypt);
    EXPECT_EQ(asked.version_, 2U);
}
}  // namespace
