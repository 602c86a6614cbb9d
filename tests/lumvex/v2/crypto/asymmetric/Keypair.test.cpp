// Key pairs: which half serialises, capabilities, transport keys, the keys
// that may have made a legacy signature, and legacy signed text.

#include <gtest/gtest.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <sodium.h>

#include <string>
#include <utility>

#include "core/armored/Signature.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Data.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Helpers.hpp"
#include "lumvex/v2/crypto/asymmetric/Keypair.internal.hpp"
#include "lvx/common/String.internal.hpp"
#include "lvx/common/StringPrivate.hpp"
#include "lvx/common/crypto/LVSignatureMetadata.hpp"

namespace
{
using namespace lumvex::test::keys;
namespace factory = lumvex::factory;

// A legacy signature that keeps its bytes as they are.
class TestSignature final
    : virtual public lumvex::Signature
    , public lumvex::implementation::String
{
public:
    std::string bytes_{};
    lumvex::LVSignatureMetadata metadata_;

    [[nodiscard]] auto clone() const -> TestSignature* final { return nullptr; }
    auto GetData(lumvex::base::Data& output, bool) const -> bool final
    {
        return output.Assign(bytes_);
    }
    auto GetMetaData() const -> const lumvex::LVSignatureMetadata& final
    {
        return metadata_;
    }
    auto GetMetaData() -> lumvex::LVSignatureMetadata& final
    {
        return metadata_;
    }
    auto LoadFromString(lumvex::lvx::String&, bool, std::string_view)
        -> bool final
    {
        return false;
    }
    auto SetData(const lumvex::base::Data& input, bool) -> bool final
    {
        bytes_ = std::string{input.Bytes()};

        return true;
    }
    auto WriteArmoredString(lumvex::lvx::String&, std::string_view, bool) const
        -> bool final
    {
        return false;
    }

    explicit TestSignature(const lumvex::api::Session& api)
        : metadata_(api)
    {
    }
};

class AsymmetricKeypair : public AsymmetricKeyModel
{
protected:
    auto pair() const -> asymmetric::Keypair
    {
        auto strategy = lumvex::util::alloc::Strategy{};
        auto secret = material(3);
        auto pub = secret.AsPublic();

        return lumvex::factory::Keypair(
            Role::Sign, std::move(pub), std::move(secret), strategy);
    }
};

TEST_F(AsymmetricKeypair, EitherHalfSerialises)
{
    const auto keys = pair();
    EXPECT_FALSE(keys.IsNull());
    EXPECT_TRUE(keys.SecretKey().HasPrivate());
    EXPECT_FALSE(keys.PublicKey().HasPrivate());
    EXPECT_EQ(keys.PublicKey().PublicKey(), one_public_);

    auto record = protobuf::AsymmetricKey{};
    ASSERT_TRUE(keys.Internal().Serialize(record, false));
    EXPECT_EQ(record.mode(), protobuf::KEYMODE_PUBLIC);
    ASSERT_TRUE(keys.Internal().Serialize(record, true));
    EXPECT_EQ(record.mode(), protobuf::KEYMODE_PRIVATE);

    const auto copy = asymmetric::Keypair{keys};
    EXPECT_NE(&copy.SecretKey().Internal(), &keys.SecretKey().Internal());
    EXPECT_EQ(copy.SecretKey().PublicKey(), one_public_);
    EXPECT_TRUE(copy.SecretKey().HasPrivate());
}

TEST_F(AsymmetricKeypair, CapabilityOfEitherKey)
{
    using lumvex::identity::NymCapability;
    auto strategy = lumvex::util::alloc::Strategy{};
    const auto onlyPublic = lumvex::factory::Keypair(
        Role::Sign, material(2).AsPublic(), asymmetric::Key{}, strategy);
    EXPECT_TRUE(onlyPublic.HasCapability(NymCapability::SignMessage));
    EXPECT_FALSE(onlyPublic.HasCapability(NymCapability::EncryptMessage));
    const auto onlySecret = lumvex::factory::Keypair(
        Role::Sign, asymmetric::Key{}, material(2), strategy);
    EXPECT_TRUE(
        onlySecret.HasCapability(NymCapability::AuthenticateConnection));
}

// The public key is offered unless one of the two carries metadata the
// other does not match; a pair whose public key did not build offers
// nothing and the process goes on.
TEST_F(AsymmetricKeypair, KeysThatMayHaveMadeALegacySignature)
{
    const auto keys = pair();
    auto found = asymmetric::internal::Keypair::Keys{};
    const auto plain = TestSignature{api_};
    EXPECT_EQ(keys.Internal().GetPublicKeyBySignature(found, plain, false), 0);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(keys.Internal().GetPublicKeyBySignature(found, plain, true), 1);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found.back(), &keys.PublicKey());

    auto strategy = lumvex::util::alloc::Strategy{};
    const auto blank = lumvex::factory::Keypair(
        Role::Sign, asymmetric::Key{}, material(2), strategy);
    EXPECT_EQ(blank.Internal().GetPublicKeyBySignature(found, plain, true), 0);
    EXPECT_EQ(found.size(), 1U);
}

TEST_F(AsymmetricKeypair, LegacySignedText)
{
    const auto keys = pair();
    auto text = lumvex::lvx::String::Factory("abc");
    auto signature = TestSignature{api_};
    auto strategy = lumvex::util::alloc::Strategy{};
    ASSERT_TRUE(keys.SecretKey().Internal().Sign(
        text.get(), HashType::Sha256, SignatureFormat::standard, signature,
        reason_, strategy));
    EXPECT_FALSE(signature.bytes_.empty());
    // The signature covers the text and its terminating zero byte.
    EXPECT_TRUE(keys.PublicKey().Internal().Verify(
        std::string{"abc", 4}, HashType::Sha256, SignatureFormat::standard,
        signature.bytes_));
    EXPECT_TRUE(keys.PublicKey().Internal().Verify(
        text.get(), signature, HashType::Sha256, SignatureFormat::standard,
        strategy));
    auto other = lumvex::lvx::String::Factory("abd");
    EXPECT_FALSE(keys.PublicKey().Internal().Verify(
        other.get(), signature, HashType::Sha256, SignatureFormat::standard,
        strategy));
    EXPECT_FALSE(keys.PublicKey().Internal().Sign(
        text.get(), HashType::Sha256, SignatureFormat::standard, signature,
        reason_, strategy));
}

// The transport key of an Ed25519 pair is the Curve25519 form of its
// secret key: the same key pair libsodium converts to.
TEST_F(AsymmetricKeypair, TransportKeyOfAnEd25519Pair)
{
    auto strategy = lumvex::util::alloc::Strategy{};
    const auto& ed =
        session_.Context().EllipticProvider(Algorithm::ED25519, Subtype::none);
    auto secret = factory::Ed25519Key(
        api_, ed, Subtype::none, Role::Encrypt, 2, reason_, strategy);
    ASSERT_TRUE(secret.HasPrivate());
    const auto edPublic = std::string{secret.PublicKey()};
    auto pub = secret.AsPublic();
    const auto keys = lumvex::factory::Keypair(
        Role::Encrypt, std::move(pub), std::move(secret), strategy);

    auto curvePublic = lumvex::base::ByteArray{};
    auto curvePrivate = lumvex::factory::Secret(0);
    ASSERT_TRUE(
        keys.Internal().GetTransportKey(curvePublic, curvePrivate, reason_));
    auto expected = std::string(crypto_scalarmult_curve25519_BYTES, '\0');
    ASSERT_EQ(
        0, crypto_sign_ed25519_pk_to_curve25519(
               reinterpret_cast<unsigned char*>(expected.data()),
               reinterpret_cast<const unsigned char*>(edPublic.data())));
    EXPECT_EQ(curvePublic.Bytes(), expected);
    auto derived = std::string(crypto_scalarmult_curve25519_BYTES, '\0');
    ASSERT_EQ(curvePrivate.size(), derived.size());
    ASSERT_EQ(
        0, crypto_scalarmult_curve25519_base(
               reinterpret_cast<unsigned char*>(derived.data()),
               reinterpret_cast<const unsigned char*>(curvePrivate.data())));
    EXPECT_EQ(derived, expected) << "the private half matches the public one";

    auto none = lumvex::base::ByteArray{};
    auto nothing = lumvex::factory::Secret(0);
    EXPECT_FALSE(
        keys.PublicKey().Internal().TransportKey(none, nothing, reason_))
        << "a public key has no transport key";
}
}  // namespace
