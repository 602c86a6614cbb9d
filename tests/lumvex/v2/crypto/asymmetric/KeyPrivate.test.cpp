// The key model over a session: records at every version, decryption with
// the right and the wrong password, identifiers and fingerprints, signing,
// verifying and key agreement, through a minimal secp256k1 key class.

#include <gtest/gtest.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Enums.pb.h>
#include <lumvex/protobuf/Signature.pb.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "FakeSession.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/identity/Authority.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/AuthorityTag.hpp"
#include "lumvex/v2/crypto/asymmetric/KeyPrivate.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"
#include "lvx/common/crypto/LVSignatureMetadata.hpp"
#include "lumvex/v2/crypto/asymmetric/Helpers.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex::test::keys;

TEST_F(AsymmetricKeyModel, RecordsRoundTripAtEveryVersion)
{
    struct Case
    {
        VersionNumber version;
        bool parent;
        bool strength;
        bool witness;
    };
    for (const auto& [version, parent, strength, witness] :
         std::array<Case, 3>{{
             {1, false, false, false},
             {2, true, false, false},
             {3, true, true, true},
         }}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(key_.IsValid());
        const auto original = material(version);
        ASSERT_TRUE(original.IsValid());
        const auto record = serialize(original);
        EXPECT_EQ(record.version(), version);
        EXPECT_EQ(record.mode(), protobuf::KEYMODE_PRIVATE);
        EXPECT_EQ(record.type(), protobuf::AKEYTYPE_SECP256K1);
        EXPECT_EQ(record.role(), protobuf::KEYROLE_SIGN);
        EXPECT_EQ(record.key(), one_public_);
        EXPECT_TRUE(record.has_encryptedkey());
        EXPECT_TRUE(record.has_chaincode());
        EXPECT_TRUE(record.has_path());
        EXPECT_EQ(record.has_bip32_parent(), parent);
        EXPECT_EQ(record.has_strength(), strength);
        EXPECT_EQ(record.has_witness(), witness);
        EXPECT_FALSE(record.has_scalar());
        EXPECT_FALSE(record.has_subtype()) << "none is never written";
        EXPECT_FALSE(serialize(make(api_, provider_, version, key_, reason_))
                         .has_strength())
            << "a strength of 0 is never written";
        EXPECT_TRUE(protobuf::check(
            lumvex::util::LogError(), record, protobuf::CREDTYPE_HD,
            protobuf::KEYMODE_PRIVATE, protobuf::KEYROLE_SIGN));

        const auto restored = stored(record);
        EXPECT_TRUE(restored.HasPrivate());
        EXPECT_EQ(restored.Version(), version);
        EXPECT_EQ(restored.PublicKey(), one_public_);
        EXPECT_TRUE(restored.Internal() == record)
            << "the stored key writes the same bytes";
        EXPECT_EQ(restored.Internal().Depth(), 3);
        EXPECT_EQ(restored.Internal().Parent(), parent ? 0x01020304U : 0U);

        // The public form keeps only what anyone may see.
        const auto pub = serialize(restored.AsPublic());
        EXPECT_EQ(pub.mode(), protobuf::KEYMODE_PUBLIC);
        EXPECT_EQ(pub.key(), one_public_);
        EXPECT_FALSE(pub.has_encryptedkey());
        EXPECT_FALSE(pub.has_chaincode());
        EXPECT_FALSE(pub.has_path());
        EXPECT_FALSE(pub.has_witness());
        EXPECT_TRUE(protobuf::check(
            lumvex::util::LogError(), pub, protobuf::CREDTYPE_HD,
            protobuf::KEYMODE_PUBLIC, protobuf::KEYROLE_SIGN));
    }
}

// A stored private key decrypts only with the right password; a failure
// caches nothing, so the right password still works afterwards.
TEST_F(AsymmetricKeyModel, WrongPasswordLeavesTheKeyLocked)
{
    const auto record = serialize(material(3));
    const auto restored = stored(record);
    const auto& imp = restored.Internal();
    const auto wrong = session_.Prompt("test", "not the password");
    session_.SetCallback(lumvex::test::FakeSession::Callback::Fail);

    EXPECT_TRUE(imp.PrivateKey(wrong).empty());
    EXPECT_TRUE(imp.Chaincode(wrong).empty());
    EXPECT_TRUE(imp.Witness(wrong).empty());
    auto signature = std::string{};
    EXPECT_FALSE(restored.Sign(
        "message", lumvex::util::writer(signature), HashType::Sha256,
        SignatureFormat::standard, wrong));

    const auto right = session_.Prompt("test", password_);
    EXPECT_EQ(imp.PrivateKey(right), one_);
    EXPECT_EQ(imp.Chaincode(right), chaincode_);
    EXPECT_EQ(imp.Witness(right), witness_);
    EXPECT_TRUE(imp.Scalar(right).empty()) << "the key has no scalar";
    // Once decrypted, the plaintext stays.
    EXPECT_EQ(imp.PrivateKey(wrong), one_);
}

// A key whose private half exists only in plaintext is written as a public
// key, and a private record without its encrypted key reads back as one.
TEST_F(AsymmetricKeyModel, PlaintextOnlyPrivateKeysAreNeverWrittenAsPrivate)
{
    const auto plain = material(3, false);
    EXPECT_TRUE(plain.HasPrivate());
    auto record = serialize(plain);
    EXPECT_EQ(record.mode(), protobuf::KEYMODE_PUBLIC);
    EXPECT_FALSE(record.has_encryptedkey());
    EXPECT_EQ(record.key(), one_public_);

    record.set_mode(protobuf::KEYMODE_PRIVATE);
    const auto restored = stored(record);
    EXPECT_FALSE(restored.HasPrivate());
    EXPECT_TRUE(restored.IsValid());
    EXPECT_TRUE(restored.Internal().PrivateKey(reason_).empty());
}

TEST_F(AsymmetricKeyModel, PublicRecordsAndErasedKeys)
{
    auto record = protobuf::AsymmetricKey{};
    record.set_version(2);
    record.set_type(protobuf::AKEYTYPE_SECP256K1);
    record.set_mode(protobuf::KEYMODE_PUBLIC);
    record.set_role(protobuf::KEYROLE_SIGN);
    const auto empty = stored(record);
    EXPECT_FALSE(empty.HasPrivate());
    EXPECT_TRUE(empty.IsValid()) << "also with an empty key field";
    EXPECT_EQ(empty.Internal().Depth(), -1);
    EXPECT_EQ(empty.Internal().Parent(), 0U);
    EXPECT_FALSE(empty.Path().IsValid());

    auto key = material(2);
    EXPECT_EQ(key.Internal().PrivateKey(reason_), one_);
    EXPECT_TRUE(key.ErasePrivateData());
    EXPECT_FALSE(key.HasPrivate());
    EXPECT_TRUE(key.Internal().PrivateKey(reason_).empty());
    EXPECT_EQ(key.Internal().Depth(), -1) << "the path goes with it";
    EXPECT_EQ(key.Internal().Parent(), 0x01020304U);
    EXPECT_EQ(key.Internal().Chaincode(reason_), chaincode_)
        << "the plaintext chain code stays";
    EXPECT_EQ(serialize(key).mode(), protobuf::KEYMODE_PUBLIC);

    // A stored key has its chain code only once it was decrypted.
    const auto locked = stored(serialize(material(2)));
    EXPECT_TRUE(locked.AsPublic().Chaincode(reason_).empty());
    EXPECT_EQ(locked.Chaincode(reason_), chaincode_);
    EXPECT_EQ(locked.AsPublic().Chaincode(reason_), chaincode_);
}

// A record from a peer that the model cannot accept is refused with an
// exception, which a factory turns into a blank key; the process goes on.
TEST_F(AsymmetricKeyModel, UnacceptableRecordsThrow)
{
    auto record = serialize(material(2));
    record.set_version(0);
    EXPECT_THROW(stored(record), std::invalid_argument);
}

TEST_F(AsymmetricKeyModel, CopiesWithAnotherPublicKeyOrSubtype)
{
    const auto original = material(2);
    const auto& imp = dynamic_cast<const TestKey&>(original.Internal());

    const auto pub = make(imp, ReadView{one_public_});
    EXPECT_FALSE(pub.HasPrivate());
    EXPECT_EQ(pub.PublicKey(), one_public_);
    EXPECT_EQ(pub.Internal().Depth(), -1);
    EXPECT_EQ(pub.Internal().Parent(), 0U);
    EXPECT_EQ(pub.Version(), 2U);

    struct Case
    {
        VersionNumber from;
        Subtype subtype;
        VersionNumber version;
    };
    for (const auto& [from, subtype, version] : std::array<Case, 4>{{
             {2, Subtype::expanded, 3},
             {2, Subtype::none, 2},
             {3, Subtype::expanded, 3},
             {1, Subtype::expanded, 3},
         }}) {
        const auto source = material(from);
        const auto rekeyed = make(
            dynamic_cast<const TestKey&>(source.Internal()), subtype,
            ReadView{one_});
        EXPECT_EQ(rekeyed.Version(), version);
        EXPECT_EQ(rekeyed.Internal().Subtype(), subtype);
        EXPECT_TRUE(rekeyed.HasPrivate());
        EXPECT_EQ(rekeyed.Internal().PrivateKey(reason_), one_);
        EXPECT_EQ(rekeyed.Internal().Depth(), -1);
        EXPECT_EQ(serialize(rekeyed).mode(), protobuf::KEYMODE_PUBLIC)
            << "its private key exists only in plaintext";
    }
}

TEST_F(AsymmetricKeyModel, IdentifierIsTheFactorysOfThePublicKey)
{
    const auto key = material(2);
    auto id = lumvex::base::Identifier{};
    ASSERT_TRUE(key.Internal().CalculateID(id));
    EXPECT_EQ(id, api_.Factory().IdentifierFromPreimage(one_public_));

    auto other = lumvex::base::Identifier{};
    ASSERT_TRUE(material(3).Internal().CalculateID(other));
    EXPECT_EQ(id, other) << "the version takes no part";
}

TEST_F(AsymmetricKeyModel, FingerprintOfCompressedKeysOnly)
{
    using asymmetric::internal::Key;
    const auto& hash = api_.Crypto().Hash();
    auto strategy = lumvex::util::alloc::Strategy{};
    auto hash160 = std::string{};
    ASSERT_TRUE(hash.HasherBasic(HashType::Bitcoin, strategy)(
        one_public_, lumvex::util::writer(hash160)));
    const auto* b = reinterpret_cast<const unsigned char*>(hash160.data());
    const auto expected = (std::uint32_t{b[0]} << 24U) |
                          (std::uint32_t{b[1]} << 16U) |
                          (std::uint32_t{b[2]} << 8U) | std::uint32_t{b[3]};
    EXPECT_EQ(Key::CalculateFingerprint(hash, one_public_), expected);
    EXPECT_EQ(material(2).Internal().Fingerprint(), expected);
    EXPECT_EQ(Key::CalculateFingerprint(hash, one_), 0U);
    EXPECT_EQ(Key::CalculateFingerprint(hash, std::string(65, '\x04')), 0U);
}

TEST_F(AsymmetricKeyModel, SignAndVerify)
{
    const auto key = material(3);
    const auto pub = key.AsPublic();
    auto signature = std::string{};
    ASSERT_TRUE(key.Sign(
        "message", lumvex::util::writer(signature), HashType::Sha256,
        SignatureFormat::standard, reason_));
    EXPECT_TRUE(pub.Internal().Verify(
        "message", HashType::Sha256, SignatureFormat::standard, signature));
    EXPECT_FALSE(pub.Internal().Verify(
        "massage", HashType::Sha256, SignatureFormat::standard, signature));

    auto unused = std::string{};
    EXPECT_FALSE(pub.Sign(
        "message", lumvex::util::writer(unused), HashType::Sha256,
        SignatureFormat::standard, reason_))
        << "a public key cannot sign";
    EXPECT_FALSE(key.Sign(
        "message", lumvex::util::writer(unused), HashType::Sha256,
        SignatureFormat::recoverable, reason_))
        << "this key class is not an elliptic-curve key";
    EXPECT_TRUE(unused.empty());
}

TEST_F(AsymmetricKeyModel, SignatureRecords)
{
    const auto key = material(3);
    const auto credential = api_.Factory().IdentifierFromPreimage("credential");
    auto record = protobuf::Signature{};
    auto preimage = [] { return std::string{"message"}; };
    ASSERT_TRUE(key.Internal().Sign(
        preimage, SignatureRole::Claim, record, credential, HashType::invalid,
        SignatureFormat::standard, reason_));
    EXPECT_EQ(record.hashtype(), protobuf::HASHTYPE_BLAKE2B256)
        << "invalid means the preferred hash";
    EXPECT_EQ(record.format(), 2U);
    EXPECT_EQ(record.role(), protobuf::SIGROLE_CLAIM);
    EXPECT_TRUE(record.has_credentialid());
    EXPECT_FALSE(record.signature().empty());
    EXPECT_TRUE(key.AsPublic().Internal().Verify("message", record));
    EXPECT_FALSE(key.AsPublic().Internal().Verify("other", record));

    // Without a format the record is read as legacy; an unknown format as
    // invalid, which nothing verifies.
    auto unknown = record;
    unknown.set_format(99);
    EXPECT_FALSE(key.Internal().Verify("message", unknown));
    auto legacy = protobuf::Signature{};
    ASSERT_TRUE(key.Internal().Sign(
        preimage, SignatureRole::Claim, legacy, credential, HashType::Sha256,
        SignatureFormat::legacy, reason_));
    legacy.clear_format();
    EXPECT_TRUE(key.Internal().Verify("message", legacy));
}

// Both sides of an agreement reach the same secret and the same tag; a
// remote key of another algorithm is refused before the private key is used.
TEST_F(AsymmetricKeyModel, KeyAgreementAndTags)
{
    const auto alice = material(2);
    const auto bob = make(api_, provider_, 2, key_, reason_);
    ASSERT_TRUE(bob.HasPrivate());
    ASSERT_EQ(bob.PublicKey().size(), 33U);
    const auto id = api_.Factory().IdentifierFromPreimage("credential");
    auto strategy = lumvex::util::alloc::Strategy{};

    auto a = lumvex::factory::Secret(0);
    auto b = lumvex::factory::Secret(0);
    ASSERT_TRUE(alice.SharedSecret(
        lumvex::crypto::SecretStyle::Default, bob, reason_, a, strategy));
    ASSERT_TRUE(bob.SharedSecret(
        lumvex::crypto::SecretStyle::Default, alice, reason_, b, strategy));
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a.Bytes(), b.Bytes());

    auto tagA = std::uint32_t{};
    auto tagB = std::uint32_t{};
    ASSERT_TRUE(alice.Internal().CalculateTag(bob, id, reason_, tagA));
    ASSERT_TRUE(bob.Internal().CalculateTag(alice, id, reason_, tagB));
    EXPECT_EQ(tagA, tagB);
    auto digest = std::string{};
    ASSERT_TRUE(api_.Crypto().Hash().HMAC(
        HashType::Sha256, a.Bytes(), id.Bytes(), lumvex::util::writer(digest)));
    const auto* d = reinterpret_cast<const unsigned char*>(digest.data());
    EXPECT_EQ(
        tagA, std::uint32_t{d[0]} | (std::uint32_t{d[1]} << 8U) |
                  (std::uint32_t{d[2]} << 16U) | (std::uint32_t{d[3]} << 24U))
        << "the digest's first four bytes, little-endian";

    auto password = lumvex::factory::Secret(0);
    EXPECT_TRUE(
        alice.Internal().CalculateSessionPassword(bob, reason_, password));
    EXPECT_EQ(password.Bytes(), a.Bytes());

    auto refused = lumvex::factory::Secret(0);
    EXPECT_FALSE(alice.SharedSecret(
        lumvex::crypto::SecretStyle::Default, asymmetric::Key::Null(), reason_,
        refused, strategy));
    EXPECT_FALSE(
        alice.AsPublic().Internal().CalculateTag(bob, id, reason_, tagA));
}

// What the installed look-up answers in the test below.
const asymmetric::Key* tag_key_{nullptr};
const lumvex::base::Identifier* tag_id_{nullptr};

auto tag_lookup(const lumvex::identity::Authority&, Algorithm type)
    -> asymmetric::AuthorityTagKey
{
    if (Algorithm::Secp256k1 != type) {
        throw std::out_of_range{"No matching credential"};
    }

    return {*tag_key_, *tag_id_};
}

// Towards an authority a key computes the tag it would compute towards the
// authority's encryption key over its primary credential's id, and the
// session password of that agreement; what cannot be computed is refused.
TEST_F(AsymmetricKeyModel, TagAndPasswordTowardsAnAuthority)
{
    const auto alice = material(2);
    const auto bob = make(api_, provider_, 2, key_, reason_);
    const auto bobPublic = bob.AsPublic();
    const auto id = api_.Factory().IdentifierFromPreimage("primary");
    // A key sees an authority only through the installed look-up, which
    // this test replaces with its own.
    const auto authority = lumvex::identity::internal::Authority{};
    const auto installed = asymmetric::authority_tag_key_.exchange(nullptr);
    auto tag = std::uint32_t{};
    auto password = lumvex::factory::Secret(0);
    EXPECT_FALSE(alice.Internal().CalculateTag(
        authority, Algorithm::Secp256k1, reason_, tag, password))
        << "without authorities nothing is tagged";

    tag_key_ = &bobPublic;
    tag_id_ = &id;
    asymmetric::authority_tag_key_.store(&tag_lookup);
    ASSERT_TRUE(alice.Internal().CalculateTag(
        authority, Algorithm::Secp256k1, reason_, tag, password));
    auto expected = std::uint32_t{};
    ASSERT_TRUE(alice.Internal().CalculateTag(bob, id, reason_, expected));
    EXPECT_EQ(tag, expected);
    auto theirs = std::uint32_t{};
    ASSERT_TRUE(bob.Internal().CalculateTag(alice, id, reason_, theirs));
    EXPECT_EQ(theirs, tag) << "the authority's side finds the same tag";
    auto secret = lumvex::factory::Secret(0);
    ASSERT_TRUE(
        bob.Internal().CalculateSessionPassword(alice, reason_, secret));
    EXPECT_EQ(password.Bytes(), secret.Bytes());

    struct Case
    {
        const char* what;
        const asymmetric::Key& key;
        Algorithm type;
    };
    const auto publicOnly = alice.AsPublic();
    for (const auto& [what, key, type] : std::array<Case, 3>{{
             {"an algorithm the authority cannot encrypt with", alice,
              Algorithm::ED25519},
             {"a key without its private half", publicOnly,
              Algorithm::Secp256k1},
             {"the blank key", asymmetric::Key::Null(), Algorithm::Secp256k1},
         }}) {
        SCOPED_TRACE(what);
        auto refused = lumvex::factory::Secret(0);
        EXPECT_FALSE(key.Internal().CalculateTag(
            authority, type, reason_, tag, refused));
        EXPECT_TRUE(refused.empty());
    }

    asymmetric::authority_tag_key_.store(installed);
}

TEST_F(AsymmetricKeyModel, CapabilitiesAndMetadata)
{
    using lumvex::identity::NymCapability;
    const auto key = material(2);
    struct Case
    {
        NymCapability capability;
        bool expected;
    };
    for (const auto& [capability, expected] : std::array<Case, 5>{{
             {NymCapability::SignMessage, true},
             {NymCapability::EncryptMessage, false},
             {NymCapability::AuthenticateConnection, true},
             {NymCapability::SignCredential, true},
             {NymCapability::SignContract, true},
         }}) {
        EXPECT_EQ(key.HasCapability(capability), expected)
            << static_cast<int>(capability);
    }
    // A legacy key authenticates connections whatever its capabilities.
    for (const auto type : {Algorithm::Legacy, Algorithm::Secp256k1}) {
        const auto bare = make(api_, provider_, type, ReadView{one_public_});
        EXPECT_TRUE(bare.Internal().Capabilities().empty());
        EXPECT_EQ(
            bare.HasCapability(NymCapability::AuthenticateConnection),
            Algorithm::Legacy == type);
        EXPECT_FALSE(bare.HasCapability(NymCapability::SignMessage));
    }

    const auto* metadata = key.Internal().GetMetadata();
    ASSERT_NE(metadata, nullptr);
    EXPECT_FALSE(metadata->HasMetadata());
    EXPECT_EQ(key.PreferredHash(), HashType::Blake2b256);
    EXPECT_EQ(key.DefaultSignature(), SignatureFormat::legacy);
    EXPECT_EQ(material(3).DefaultSignature(), SignatureFormat::standard);
}

TEST_F(AsymmetricKeyModel, HashOfThePrivateOrThePublicKey)
{
    const auto key = material(2);
    auto strategy = lumvex::util::alloc::Strategy{};
    auto expected = std::string{};
    ASSERT_TRUE(api_.Crypto().Hash().HasherBasic(HashType::Sha256, strategy)(
        one_, lumvex::util::writer(expected)));
    EXPECT_EQ(
        key.Internal().CalculateHash(HashType::Sha256, reason_).Bytes(),
        expected);

    auto pub = std::string{};
    ASSERT_TRUE(api_.Crypto().Hash().HasherBasic(HashType::Sha256, strategy)(
        one_public_, lumvex::util::writer(pub)));
    EXPECT_EQ(
        key.AsPublic()
            .Internal()
            .CalculateHash(HashType::Sha256, reason_)
            .Bytes(),
        pub);
}
}  // namespace
