// Key factories of the algorithms this library names but does not
// implement: RSA, ML-DSA and ML-KEM keys are always blank.

#include <gtest/gtest.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>

#include <functional>
#include <string>
#include <vector>

#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Helpers.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/MLDSA.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/MLKEM.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/RSA.internal.hpp"
#include "test/CountingResource.hpp"

namespace
{
using namespace lumvex::test::keys;
namespace factory = lumvex::factory;

TEST_F(AsymmetricKeyModel, UnimplementedAlgorithmsGiveBlankKeys)
{
    auto resource = lumvex::test::CountingResource{};
    auto strategy = lumvex::util::alloc::Strategy{&resource, {}};
    const auto parameters = lumvex::crypto::Parameters{};
    // A record that would make a valid key of an implemented algorithm.
    const auto record = serialize(material(3));
    const auto& p = provider_;
    using Make = std::function<asymmetric::Key()>;
    const auto cases = std::vector<std::pair<std::string, Make>>{
        {"RSA record",
         [&] { return factory::RSAKey(api_, p, record, strategy); }},
        {"RSA new",
         [&] {
             return factory::RSAKey(
                 api_, p, Subtype::none, Role::Sign, 2, parameters, reason_,
                 strategy);
         }},
        {"ML-DSA record",
         [&] { return factory::MLDSAKey(api_, p, record, strategy); }},
        {"ML-DSA new",
         [&] {
             return factory::MLDSAKey(
                 api_, p, Subtype::none, Role::Sign, 3, parameters, reason_,
                 strategy);
         }},
        {"ML-KEM record",
         [&] { return factory::MLKEMKey(api_, p, record, strategy); }},
        {"ML-KEM new",
         [&] {
             return factory::MLKEMKey(
                 api_, p, Subtype::none, Role::Encrypt, 3, parameters, reason_,
                 strategy);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const auto key = make();
        EXPECT_EQ(key.get_allocator().resource(), &resource);
        EXPECT_EQ(key.Internal().get_allocator().resource(), &resource);
        EXPECT_FALSE(key.IsValid());
        EXPECT_FALSE(key.HasPrivate());
        EXPECT_FALSE(key.Internal().HasPublic());
        EXPECT_TRUE(key.PublicKey().empty());
        EXPECT_EQ(key.Type(), Algorithm::invalid_asymmetric_algorithm);
        auto out = protobuf::AsymmetricKey{};
        EXPECT_FALSE(key.Internal().Serialize(out));
    }
    EXPECT_EQ(resource.live(), 0U);

    // Each is a blank of its own class.
    const auto rsa = factory::RSAKey(api_, p, record, strategy);
    EXPECT_EQ(&rsa.Internal().AsRsa(), &rsa.Internal());
    const auto mldsa = factory::MLDSAKey(api_, p, record, strategy);
    EXPECT_EQ(&mldsa.Internal().AsMlDsa(), &mldsa.Internal());
    const auto mlkem = factory::MLKEMKey(api_, p, record, strategy);
    EXPECT_EQ(&mlkem.Internal().AsMlKem(), &mlkem.Internal());
}

TEST(AsymmetricKeyHandle, MovingIntoAnEllipticCurveHandle)
{
    auto curve = asymmetric::Key{
        lumvex::crypto::asymmetric::key::internal::EllipticCurve::Blank({}),
        {}};
    const auto* imp = &curve.Internal();
    const auto ec = std::move(curve).AsEllipticCurve();
    EXPECT_EQ(&ec.Internal(), imp) << "the implementation moved";

    auto plain = asymmetric::Key{};
    const auto* kept = &plain.Internal();
    const auto blank = std::move(plain).AsEllipticCurve();
    EXPECT_EQ(&plain.Internal(), kept) << "a key that is not one keeps it";
    EXPECT_TRUE(blank.Internal().IsEC());
    EXPECT_FALSE(blank.IsValid());
}

// Records that no key can be built from give blank keys of their class with
// an error line; a private record without its encrypted key gives a public
// key. The process goes on either way.
TEST_F(AsymmetricKeyModel, RecordsThatDoNotBuildGiveBlankKeys)
{
    auto strategy = lumvex::util::alloc::Strategy{};
    const auto& seed = lumvex::crypto::hd::Seed::Null();
    const auto& secp = session_.Context().EllipticProvider(
        Algorithm::Secp256k1, Subtype::none);
    const auto& ed =
        session_.Context().EllipticProvider(Algorithm::ED25519, Subtype::none);
    const auto& curve = session_.Context().AsymmetricProvider(
        Algorithm::Curve25519, Subtype::none);
    auto good = serialize(material(3));
    auto versionZero = good;
    versionZero.set_version(0);
    auto badPath = good;
    badPath.mutable_path()->set_algorithm(200);

    for (const auto* record : {&versionZero, &badPath}) {
        EXPECT_FALSE(factory::Secp256k1Key(api_, secp, seed, *record, strategy)
                         .IsValid());
        auto ed25519 = *record;
        ed25519.set_type(protobuf::AKEYTYPE_ED25519);
        EXPECT_FALSE(
            factory::Ed25519Key(api_, ed, seed, ed25519, strategy).IsValid());
        auto x25519 = *record;
        x25519.set_type(protobuf::AKEYTYPE_CURVE25519);
        EXPECT_FALSE(
            factory::Curve25519Key(api_, curve, x25519, strategy).IsValid());
    }

    good.clear_encryptedkey();
    const auto pub = factory::Secp256k1Key(api_, secp, seed, good, strategy);
    EXPECT_TRUE(pub.IsValid());
    EXPECT_FALSE(pub.HasPrivate());
    EXPECT_EQ(pub.PublicKey(), one_public_);
}

// The chain code stands fifth in the plain material form and second in the
// HD form.
TEST_F(AsymmetricKeyModel, MaterialFormsTakeTheirViewsInOrder)
{
    auto strategy = lumvex::util::alloc::Strategy{};
    const auto& secp = session_.Context().EllipticProvider(
        Algorithm::Secp256k1, Subtype::none);
    const auto plain = factory::Secp256k1Key(
        api_, secp, {}, one_public_, {}, {}, {}, Subtype::none, Role::Sign, 2,
        reason_, strategy);
    EXPECT_TRUE(plain.IsValid());
    EXPECT_FALSE(plain.HasPrivate());
    EXPECT_EQ(plain.PublicKey(), one_public_);

    const auto hd = factory::Secp256k1Key(
        api_, secp, {}, one_public_, {}, {}, {},
        lumvex::crypto::hd::Seed::Null(), path(), 0, Subtype::none, Role::Sign,
        2, reason_, strategy);
    EXPECT_TRUE(hd.PublicKey().empty());
    EXPECT_EQ(hd.Chaincode(reason_), one_public_);
}
}  // namespace
