// Blank keys and key pairs: what every handle answers without an
// implementation of its own, and how handles move and copy their
// implementations between memory resources.

#include <gtest/gtest.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Signature.pb.h>

#include <array>
#include <functional>
#include <memory_resource>
#include <string>
#include <utility>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/crypto/asymmetric/key/Curve25519.hpp"
#include "lumvex/crypto/asymmetric/key/Ed25519.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/asymmetric/key/MLDSA.hpp"
#include "lumvex/crypto/asymmetric/key/MLKEM.hpp"
#include "lumvex/crypto/asymmetric/key/RSA.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Keypair.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Curve25519.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Ed25519.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/MLDSA.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/MLKEM.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/RSA.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Secp256k1.internal.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "test/CountingResource.hpp"

namespace
{
namespace asymmetric = lumvex::crypto::asymmetric;
namespace key = asymmetric::key;
using asymmetric::Algorithm;
using lumvex::crypto::HashType;
using lumvex::crypto::SignatureFormat;

// The answers every blank key gives, whatever its class.
auto expect_blank(const asymmetric::Key& key) -> void
{
    EXPECT_FALSE(key.IsValid());
    EXPECT_FALSE(key.HasPrivate());
    EXPECT_TRUE(key.PublicKey().empty());
    EXPECT_EQ(key.Type(), Algorithm::invalid_asymmetric_algorithm);
    EXPECT_EQ(key.Role(), asymmetric::Role::Error);
    EXPECT_EQ(key.Version(), 0U);
    EXPECT_EQ(key.PreferredHash(), HashType::invalid);
    EXPECT_EQ(key.DefaultSignature(), SignatureFormat::invalid);

    const auto& imp = key.Internal();
    EXPECT_FALSE(imp.HasPublic());
    EXPECT_EQ(imp.Depth(), -1);
    EXPECT_EQ(imp.Fingerprint(), 0U);
    EXPECT_EQ(imp.Parent(), 0U);
    EXPECT_TRUE(imp.Capabilities().empty());
    EXPECT_TRUE(imp.Params().empty());
    EXPECT_EQ(imp.GetMetadata(), nullptr);
    EXPECT_FALSE(imp.HasCapability(asymmetric::Capability::Sign));

    auto id = lumvex::base::Identifier{};
    EXPECT_FALSE(imp.CalculateID(id));

    auto record = lumvex::protobuf::AsymmetricKey{};
    EXPECT_FALSE(imp.Serialize(record));
    EXPECT_FALSE(imp == record);

    EXPECT_FALSE(imp.Verify(
        "preimage", HashType::Sha256, SignatureFormat::standard, "signature"));
    EXPECT_FALSE(key.AsPublic().IsValid());
}

TEST(AsymmetricKeyBlank, EveryClassAnswersAsTheBlankKey)
{
    auto resource = lumvex::test::CountingResource{};
    auto alloc = asymmetric::Key::allocator_type{&resource};
    {
        const auto keys = std::array<asymmetric::Key, 9>{
            asymmetric::Key{alloc}, key::EllipticCurve{alloc},
            key::HD{alloc},         key::Ed25519{alloc},
            key::Secp256k1{alloc},  key::Curve25519{alloc},
            key::RSA{alloc},        key::MLDSA{alloc},
            key::MLKEM{alloc},
        };
        for (const auto& key : keys) { expect_blank(key); }

        // The elliptic-curve classes know they are, and only those below HD
        // are HD keys.
        EXPECT_FALSE(keys[0].Internal().IsEC());
        EXPECT_FALSE(keys[0].Internal().IsHD());
        EXPECT_TRUE(keys[1].Internal().IsEC());
        EXPECT_FALSE(keys[1].Internal().IsHD());
        EXPECT_TRUE(keys[2].Internal().IsHD());
        EXPECT_TRUE(keys[3].Internal().IsHD());
        EXPECT_TRUE(keys[4].Internal().IsHD());
        EXPECT_FALSE(keys[5].Internal().IsEC());
    }
    EXPECT_EQ(resource.live(), 0U);
    EXPECT_EQ(resource.mismatched_, 0U);
}

// A blank key of a class views itself as that class and every other class
// as its process-wide blank object.
TEST(AsymmetricKeyBlank, ViewsOfEachClass)
{
    const auto rsa = key::RSA{};
    const auto mldsa = key::MLDSA{};
    const auto mlkem = key::MLKEM{};
    const auto curve = key::Curve25519{};
    const auto ed = key::Ed25519{};
    const auto secp = key::Secp256k1{};
    namespace internal = key::internal;

    EXPECT_EQ(&rsa.Internal().AsRsa(), &rsa.Internal());
    EXPECT_EQ(&mldsa.Internal().AsMlDsa(), &mldsa.Internal());
    EXPECT_EQ(&mlkem.Internal().AsMlKem(), &mlkem.Internal());
    EXPECT_EQ(&curve.Internal().AsCurve25519(), &curve.Internal());
    EXPECT_EQ(&ed.Internal().AsEd25519(), &ed.Internal());
    EXPECT_EQ(&secp.Internal().AsSecp256k1(), &secp.Internal());
    EXPECT_EQ(&ed.Internal().AsHd(), &ed.Internal());
    EXPECT_EQ(&secp.Internal().AsEllipticCurve(), &secp.Internal());

    EXPECT_EQ(&rsa.Internal().AsMlDsa(), &internal::MLDSA::Null());
    EXPECT_EQ(&mldsa.Internal().AsRsa(), &internal::RSA::Null());
    EXPECT_EQ(
        &curve.Internal().AsEllipticCurve(), &internal::EllipticCurve::Null());
    EXPECT_EQ(&ed.Internal().AsSecp256k1(), &internal::Secp256k1::Null());
    EXPECT_EQ(&secp.Internal().AsCurve25519(), &internal::Curve25519::Null());
    EXPECT_EQ(&rsa.Internal().AsRsaPublic(), &key::RSA::Blank());
    EXPECT_EQ(&curve.Internal().AsHdPublic(), &key::HD::Blank());
    EXPECT_EQ(
        &asymmetric::Key::Null().AsEllipticCurve(),
        &key::EllipticCurve::Blank());

    // A clone of a blank key is a new blank of the same class.
    const auto copy = key::MLKEM{mlkem};
    EXPECT_NE(&copy.Internal(), &mlkem.Internal());
    EXPECT_EQ(&copy.Internal().AsMlKem(), &copy.Internal());
    EXPECT_FALSE(copy.IsValid());
}

TEST(AsymmetricKeyBlank, OperationsWithoutPasswordFail)
{
    const auto& imp = asymmetric::Key::Null().Internal();
    auto record = lumvex::protobuf::Signature{};
    EXPECT_FALSE(imp.Verify("preimage", record));
    auto strategy = lumvex::util::alloc::Strategy{};
    auto first = lumvex::base::Secret::Blank(lumvex::base::Secret::Mode::Bytes);
    auto second =
        lumvex::base::Secret::Blank(lumvex::base::Secret::Mode::Bytes);
    EXPECT_FALSE(imp.EncapsulateKey(
        HashType::Sha256, "input", 32, first, second, strategy));
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());

    auto key = asymmetric::Key{};
    EXPECT_TRUE(key.ErasePrivateData());
    EXPECT_FALSE(key.IsValid());
}

TEST(AsymmetricKeyBlank, BlankPair)
{
    const auto& pair = asymmetric::Keypair::Null();
    EXPECT_TRUE(pair.IsNull());
    EXPECT_EQ(&pair.PublicKey(), &asymmetric::Key::Null());
    EXPECT_EQ(&pair.SecretKey(), &asymmetric::Key::Null());
    EXPECT_FALSE(
        pair.HasCapability(static_cast<lumvex::identity::NymCapability>(0)));
    auto record = lumvex::protobuf::AsymmetricKey{};
    EXPECT_FALSE(pair.Internal().Serialize(record, true));
    auto keys = asymmetric::internal::Keypair::Keys{};

    auto copy = asymmetric::Keypair{pair};
    EXPECT_TRUE(copy.IsNull());
    EXPECT_NE(&copy.Internal(), &pair.Internal());
}

// A handle adopts an implementation on its own memory resource, and copies
// one that lives on another; a move between handles on one resource swaps.
TEST(AsymmetricKeyBlank, HandlesKeepImplementationsOnTheirResource)
{
    auto one = lumvex::test::CountingResource{};
    auto two = lumvex::test::CountingResource{};
    auto alloc1 = asymmetric::Key::allocator_type{&one};
    auto alloc2 = asymmetric::Key::allocator_type{&two};
    {
        auto imp = asymmetric::internal::Key::Blank(alloc1);
        const auto* raw = imp.get();
        auto same = asymmetric::Key{std::move(imp), alloc1};
        EXPECT_EQ(&same.Internal(), raw);

        auto other = asymmetric::Key{key::internal::RSA::Blank(alloc1), alloc2};
        EXPECT_EQ(other.Internal().get_allocator().resource(), &two);
        EXPECT_EQ(&other.Internal().AsRsa(), &other.Internal())
            << "the copy keeps the class";
        EXPECT_EQ(one.live(), 1U) << "the original went back";

        auto third = asymmetric::Key{alloc1};
        const auto* a = &same.Internal();
        const auto* b = &third.Internal();
        third = std::move(same);
        EXPECT_EQ(&third.Internal(), a);
        EXPECT_EQ(&same.Internal(), b);

        other = third;
        EXPECT_EQ(other.Internal().get_allocator().resource(), &two);
        EXPECT_EQ(two.live(), 1U);

        auto moved = asymmetric::Key{std::move(third), alloc2};
        EXPECT_EQ(moved.Internal().get_allocator().resource(), &two);
    }
    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
    EXPECT_EQ(one.mismatched_ + two.mismatched_, 0U);
}

TEST(AsymmetricKeyBlankDeathTest, NullImplementationOrUnequalSwapEnds)
{
    lumvex::util::log::internal::set_fatal_delay({});
    EXPECT_DEATH(
        asymmetric::Key(
            lumvex::util::pmr::unique_ptr<asymmetric::internal::Key>{},
            asymmetric::Key::allocator_type{}),
        "");
    auto one = lumvex::test::CountingResource{};
    auto two = lumvex::test::CountingResource{};
    EXPECT_DEATH(
        {
            auto a = asymmetric::Key{asymmetric::Key::allocator_type{&one}};
            auto b = asymmetric::Key{asymmetric::Key::allocator_type{&two}};
            a.swap(b);
        },
        "");
}
}  // namespace
