// Curve25519 keys: X25519 agreement as RFC 7748 computes it, the fixed
// capabilities, random keys with the caller's strength, records, and the
// blank key that a node without key material gives.

#include <gtest/gtest.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Enums.pb.h>

#include <array>
#include <stdexcept>
#include <string>

#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/key/Curve25519.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Curve25519Private.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Fixture.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"

namespace
{
using namespace lumvex;
namespace asymmetric = crypto::asymmetric;
using asymmetric::Algorithm;
using asymmetric::Capability;
using asymmetric::Role;
using asymmetric::Subtype;

// RFC 7748, section 6.1.
const auto alice_private_ = test::UnhexString(
    "77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
const auto alice_public_ = test::UnhexString(
    "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
const auto bob_private_ = test::UnhexString(
    "5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb");
const auto bob_public_ = test::UnhexString(
    "de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
constexpr auto shared_ = std::string_view{
    "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742"};

class Curve25519Key : public test::KeyClasses
{
protected:
    // A key of the material an HD node would give, at m / 1'.
    auto key(
        std::string_view privateKey,
        std::string_view publicKey,
        std::string_view chaincode = {},
        asymmetric::KeyStrength strength = 0) -> asymmetric::key::Curve25519
    {
        auto alloc = util::alloc::Strategy{};
        const auto children = std::array<crypto::hd::Index, 1>{0x80000001};
        const auto path = factory::HDPath(
            crypto::hd::Seed::Null().ID(), crypto::hd::Algorithm::qbip32,
            children, alloc);
        auto sessionKey = session_.Self().Crypto().Symmetric().Key(
            crypto::symmetric::Algorithm::ChaCha20Poly1305, reason_);

        return asymmetric::key::Curve25519{
            util::pmr::unique_ptr<asymmetric::internal::Key>{
                util::pmr::construct<asymmetric::key::Curve25519Private>(
                    alloc.result, session_.Self(),
                    asymmetric(Algorithm::Curve25519), path, 0x01020304,
                    privateKey, publicKey, ReadView{}, ReadView{}, chaincode,
                    Subtype::none, strength, Role::Encrypt, VersionNumber{3},
                    sessionKey, reason_, alloc.result)},
            alloc.result};
    }
    auto load(const protobuf::AsymmetricKey& record)
        -> asymmetric::key::Curve25519
    {
        auto alloc = util::alloc::Strategy{};

        return factory::Curve25519Key(
            session_.Self(), asymmetric(Algorithm::Curve25519), record, alloc);
    }
    auto agree(
        const asymmetric::Key& local,
        const asymmetric::Key& remote,
        const PasswordPrompt& reason) -> std::string
    {
        auto out = session_.Self().Factory().Secret(0);
        auto alloc = util::alloc::Strategy{};

        if (false ==
            local.SharedSecret(
                crypto::SecretStyle::Default, remote, reason, out, alloc)) {
            return {};
        }

        return test::Hex(out.Bytes());
    }
};

TEST_F(Curve25519Key, AgreesOnTheSharedSecretOfRFC7748)
{
    // An HD node always has a chain code.
    const auto chaincode = std::string(32, '\x0c');
    const auto alice = key(alice_private_, alice_public_, chaincode);
    const auto bob = key(bob_private_, bob_public_, chaincode);
    ASSERT_TRUE(alice.HasPrivate() && bob.HasPrivate());
    EXPECT_EQ(agree(alice, bob, reason_), shared_);
    EXPECT_EQ(agree(bob, alice, reason_), shared_);

    // Through their records, with the right password only.
    for (const auto* original : {&alice, &bob}) {
        auto record = protobuf::AsymmetricKey{};
        ASSERT_TRUE(original->Internal().Serialize(record));
        EXPECT_EQ(record.mode(), 3);
        EXPECT_TRUE(protobuf::check(
            util::LogError(), record, protobuf::CREDTYPE_HD,
            protobuf::KEYMODE_PRIVATE, protobuf::KEYROLE_ENCRYPT));
        const auto loaded = load(record);
        ASSERT_TRUE(loaded.IsValid());
        EXPECT_TRUE(loaded.Internal() == record);
        EXPECT_TRUE(
            agree(loaded, original == &alice ? bob : alice, wrong_).empty());
        EXPECT_EQ(
            agree(loaded, original == &alice ? bob : alice, reason_), shared_);
    }

    // A key of another algorithm is refused.
    auto alloc = util::alloc::Strategy{};
    const auto secp = factory::Secp256k1Key(
        session_.Self(), ecdsa(Algorithm::Secp256k1), Subtype::none,
        Role::Encrypt, 2, reason_, alloc);
    EXPECT_TRUE(agree(alice, secp, reason_).empty());
}

TEST_F(Curve25519Key, EncryptsAndAuthenticatesButNeverSigns)
{
    const auto alice = key(alice_private_, alice_public_);
    const auto& imp = alice.Internal();
    const auto expected =
        std::array{Capability::Encrypt, Capability::Authenticate};
    EXPECT_TRUE(std::equal(
        imp.Capabilities().begin(), imp.Capabilities().end(), expected.begin(),
        expected.end()));
    EXPECT_TRUE(imp.HasCapability(Capability::Encrypt));
    EXPECT_TRUE(imp.HasCapability(Capability::Authenticate));
    EXPECT_FALSE(imp.HasCapability(Capability::Sign));
    EXPECT_EQ(alice.DefaultSignature(), crypto::SignatureFormat::invalid);
    EXPECT_EQ(alice.PreferredHash(), crypto::HashType::Blake2b256);
    EXPECT_FALSE(imp.IsEC());

    auto signature = std::string{};
    EXPECT_FALSE(alice.Sign(
        "message", util::writer(signature), crypto::HashType::Sha256,
        crypto::SignatureFormat::recoverable, reason_));

    // The view of itself shares its public key and owns nothing.
    EXPECT_EQ(imp.AsCurve25519Public().PublicKey(), alice_public_);
}

TEST_F(Curve25519Key, PublicMaterialGivesAPublicKeyWithItsPlace)
{
    const auto pub = key({}, alice_public_, std::string(32, '\x05'));
    EXPECT_TRUE(pub.IsValid());
    EXPECT_FALSE(pub.HasPrivate());
    EXPECT_EQ(pub.Internal().Depth(), 1);
    EXPECT_EQ(pub.Internal().Parent(), 0x01020304U);

    // A public record carrying an encrypted key still reads back public.
    const auto alice = key(alice_private_, alice_public_);
    auto record = protobuf::AsymmetricKey{};
    ASSERT_TRUE(alice.Internal().Serialize(record));
    record.set_mode(protobuf::KEYMODE_PUBLIC);
    const auto loaded = load(record);
    EXPECT_TRUE(loaded.IsValid());
    EXPECT_FALSE(loaded.HasPrivate());
}

TEST_F(Curve25519Key, MaterialThatCannotBeEncryptedStaysInPlaintext)
{
    auto blank = crypto::symmetric::Key{};
    const auto children = std::array<crypto::hd::Index, 1>{0x80000001};
    auto alloc = util::alloc::Strategy{};
    const auto path = factory::HDPath(
        crypto::hd::Seed::Null().ID(), crypto::hd::Algorithm::qbip32, children,
        alloc);
    const auto alice = asymmetric::key::Curve25519Private{
        session_.Self(),
        asymmetric(Algorithm::Curve25519),
        path,
        0,
        alice_private_,
        alice_public_,
        {},
        {},
        {},
        Subtype::none,
        0,
        Role::Encrypt,
        3,
        blank,
        reason_,
        {}};
    EXPECT_TRUE(alice.HasPrivate());
    EXPECT_EQ(alice.PrivateKey(reason_), alice_private_);

    // A random key whose private key cannot be encrypted is not made.
    auto params = base::ByteArray{};
    EXPECT_THROW(
        (asymmetric::key::Curve25519Private{
            session_.Self(),
            asymmetric(Algorithm::Curve25519),
            Subtype::none,
            Role::Encrypt,
            3,
            crypto::Parameters{},
            params,
            blank,
            reason_,
            {}}),
        std::runtime_error);
}

TEST_F(Curve25519Key, RandomKeysTakeTheStrengthOfTheParameters)
{
    auto parameters = crypto::Parameters{};
    parameters.SetKeyStrength(Algorithm::Curve25519, 256);
    auto alloc = util::alloc::Strategy{};
    const auto made = factory::Curve25519Key(
        session_.Self(), asymmetric(Algorithm::Curve25519), Subtype::none,
        Role::Encrypt, 3, parameters, reason_, alloc);
    ASSERT_TRUE(made.IsValid());
    ASSERT_TRUE(made.HasPrivate());
    EXPECT_EQ(made.PublicKey().size(), 32U);
    auto record = protobuf::AsymmetricKey{};
    ASSERT_TRUE(made.Internal().Serialize(record));
    EXPECT_EQ(record.strength(), 256);

    const auto other = factory::Curve25519Key(
        session_.Self(), asymmetric(Algorithm::Curve25519), Subtype::none,
        Role::Encrypt, 3, parameters, reason_, alloc);
    EXPECT_EQ(agree(made, other, reason_), agree(other, made, reason_));
    EXPECT_FALSE(agree(made, other, reason_).empty());
}

TEST_F(Curve25519Key, ANodeWithoutMaterialGivesABlankKey)
{
    auto alloc = util::alloc::Strategy{};
    const auto made = factory::Curve25519Key(
        session_.Self(), asymmetric(Algorithm::Curve25519),
        crypto::hd::Node::Null(), Role::Encrypt, 2, reason_, alloc);
    EXPECT_FALSE(made.IsValid());
    EXPECT_TRUE(made.Internal().AsCurve25519Public().PublicKey().empty());
}
}  // namespace
