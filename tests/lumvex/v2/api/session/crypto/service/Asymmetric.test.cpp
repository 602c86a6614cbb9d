// A session's asymmetric-key service: which key class each algorithm gets
// from an HD node, a stored record and fresh parameters, with its defaults
// and refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "FakeSession.hpp"
#include "tests/lumvex/v2/api/session/crypto/service/Helpers.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Node.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"
#include "lumvex/v2/api/session/crypto/service/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
using lumvex::crypto::Parameters;
using lumvex::crypto::asymmetric::Algorithm;
using lumvex::crypto::asymmetric::Role;
using lumvex::crypto::asymmetric::Subtype;
using lumvex::test::keys::generator_;
using lumvex::test::keys::key_one_;
using lumvex::test::keys::logged;
using HDSeed = lumvex::crypto::hd::Seed;
using Key = lumvex::crypto::asymmetric::Key;

class SessionAsymmetricService : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    std::unique_ptr<internal::Asymmetric> service_{
        lumvex::factory::AsymmetricAPI(session_)};
    const PasswordPrompt reason_{session_.Prompt("keys")};
    util::alloc::Strategy alloc_{};

    auto keys() const -> const internal::Asymmetric& { return *service_; }
    static auto parameters(Role role, Algorithm algorithm) -> Parameters
    {
        const auto roles = std::array{std::make_pair(role, algorithm)};

        return Parameters::Key(roles);
    }
    auto record(const Key& key) const -> protobuf::AsymmetricKey
    {
        auto out = protobuf::AsymmetricKey{};
        EXPECT_TRUE(key.Internal().Serialize(out));

        return out;
    }
    // A BIP-32 node of private key 1 below seed.
    auto node(const HDSeed& seed) -> lumvex::crypto::hd::Node
    {
        const auto children = std::array<lumvex::crypto::hd::Index, 1>{7};

        return lumvex::factory::HDNodeFromSecret(
            session_.Self().Crypto(), seed,
            Parameters::HDKey(Algorithm::Secp256k1, 0),
            lumvex::crypto::hd::Algorithm::bip32, {}, key_one_, {},
            std::string(32, '\x01'), {}, children, alloc_);
    }
    auto seed() -> HDSeed
    {
        auto entropy = base::Secret::Blank(base::Secret::Mode::Bytes);
        EXPECT_TRUE(entropy.DecodeHex("000102030405060708090a0b0c0d0e0f"));

        return HDSeed{lumvex::factory::SoftwareSeed(
            session_.Self(), entropy,
            util::Time{std::chrono::seconds{1797465600}}, "keys", false,
            reason_, alloc_)};
    }
};

TEST_F(SessionAsymmetricService, NewKeysOfEachCurveWithTheirDefaults)
{
    const struct
    {
        Algorithm type_;
    } cases[] = {{Algorithm::Secp256k1}, {Algorithm::ED25519}};

    for (const auto& c : cases) {
        SCOPED_TRACE(lumvex::crypto::asymmetric::print(c.type_));
        const auto signing = parameters(Role::Sign, c.type_);
        const auto plain = keys().NewKey(signing, reason_, alloc_);
        const auto byRole = keys().NewKey(
            parameters(Role::Encrypt, c.type_), Role::Encrypt, reason_, alloc_);
        const auto byVersion = keys().NewKey(signing, 1, reason_, alloc_);

        ASSERT_TRUE(plain.IsValid());
        EXPECT_EQ(plain.Type(), c.type_);
        EXPECT_EQ(plain.Role(), Role::Sign);
        EXPECT_EQ(plain.Version(), 2u);
        EXPECT_TRUE(plain.HasPrivate());
        EXPECT_EQ(plain.Internal().Subtype(), Subtype::none);
        ASSERT_TRUE(byRole.IsValid());
        EXPECT_EQ(byRole.Role(), Role::Encrypt);
        ASSERT_TRUE(byVersion.IsValid());
        EXPECT_EQ(byVersion.Version(), 1u);
        // Each key is new.
        EXPECT_NE(plain.PublicKey(), byVersion.PublicKey());
    }
}

TEST_F(SessionAsymmetricService, NewKeysOfAlgorithmsWithoutAKeyClassAreBlank)
{
    const struct
    {
        Algorithm assigned_;
        std::string line_;
    } cases[] = {
        {Algorithm::Null, "Invalid key type: Null"},
        {Algorithm::invalid_asymmetric_algorithm,
         "Invalid key type: invalid_asymmetric_algorithm"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.line_);
        auto out = Key{};
        const auto log = logged([&] {
            out = keys().NewKey(
                parameters(Role::Sign, c.assigned_), reason_, alloc_);
        });

        EXPECT_FALSE(out.IsValid());
        EXPECT_THAT(log, ::testing::HasSubstr(c.line_));
    }

    // Parameters that assign no algorithm to the role.
    auto out = Key{};
    const auto log = logged([&] {
        out = keys().NewKey(
            parameters(Role::Sign, Algorithm::Secp256k1), Role::Auth, reason_,
            alloc_);
    });

    EXPECT_FALSE(out.IsValid());
    EXPECT_THAT(
        log,
        ::testing::HasSubstr("Invalid key type: invalid_asymmetric_algorithm"));
}

TEST_F(SessionAsymmetricService, StoredKeysComeBackAsTheyWere)
{
    for (const auto type : {Algorithm::Secp256k1, Algorithm::ED25519}) {
        SCOPED_TRACE(lumvex::crypto::asymmetric::print(type));
        const auto original = keys().NewKey(
            parameters(Role::Encrypt, type), Role::Encrypt, reason_, alloc_);
        ASSERT_TRUE(original.IsValid());
        auto stored = record(original);
        stored.clear_subtype();

        const auto loaded = keys().InstantiateKey(nullptr, stored, alloc_);

        ASSERT_TRUE(loaded.IsValid());
        EXPECT_EQ(loaded.Type(), type);
        EXPECT_EQ(loaded.Role(), Role::Encrypt);
        EXPECT_EQ(loaded.PublicKey(), original.PublicKey());
        EXPECT_EQ(loaded.Internal().Subtype(), Subtype::none);
        EXPECT_FALSE(loaded.Internal().AsHd().Seed().IsValid());
    }
}

TEST_F(SessionAsymmetricService, StoredKeysOfAnUnknownTypeAreBlank)
{
    auto stored = record(keys().NewKey(
        parameters(Role::Sign, Algorithm::Secp256k1), reason_, alloc_));
    const struct
    {
        protobuf::AsymmetricKeyType type_;
        std::string line_;
    } cases[] = {
        {protobuf::AKEYTYPE_ERROR,
         "Invalid key type: invalid_asymmetric_algorithm"},
        {protobuf::AKEYTYPE_NULL, "Invalid key type: Null"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.line_);
        stored.set_type(c.type_);
        auto out = Key{};
        const auto log = logged(
            [&] { out = keys().InstantiateKey(nullptr, stored, alloc_); });

        EXPECT_FALSE(out.IsValid());
        EXPECT_THAT(log, ::testing::HasSubstr(c.line_));
    }
}

TEST_F(SessionAsymmetricService, AStoredHDKeyKeepsTheSeedItIsGiven)
{
    const auto mine = seed();
    ASSERT_TRUE(mine.IsValid());
    const auto original = keys().InstantiateKey(node(mine), reason_, alloc_);
    ASSERT_TRUE(original.IsValid());
    const auto stored = record(original);
    ASSERT_TRUE(stored.has_path());

    const auto withSeed = keys().InstantiateKey(&mine, stored, alloc_);

    ASSERT_TRUE(withSeed.IsValid());
    EXPECT_EQ(withSeed.PublicKey(), original.PublicKey());
    EXPECT_EQ(&withSeed.Internal().AsHd().Seed().Internal(), &mine.Internal());

    // Without a seed or a path, the null seed.
    auto bare = stored;
    bare.clear_path();
    const auto unseeded = keys().InstantiateKey(nullptr, bare, alloc_);

    ASSERT_TRUE(unseeded.IsValid());
    EXPECT_EQ(unseeded.PublicKey(), original.PublicKey());
    EXPECT_FALSE(unseeded.Internal().AsHd().Seed().IsValid());
}

TEST_F(SessionAsymmetricService, KeysOfHDNodes)
{
    const auto mine = seed();
    const auto from = node(mine);
    const auto plain = keys().InstantiateKey(from, reason_, alloc_);
    const auto byRole =
        keys().InstantiateKey(from, Role::Encrypt, reason_, alloc_);
    const auto byVersion = keys().InstantiateKey(from, 1u, reason_, alloc_);
    const auto both =
        keys().InstantiateKey(from, Role::Auth, 1u, reason_, alloc_);

    ASSERT_TRUE(plain.IsValid());
    EXPECT_EQ(plain.Type(), Algorithm::Secp256k1);
    EXPECT_EQ(plain.Role(), Role::Sign);
    EXPECT_EQ(plain.Version(), 2u);
    EXPECT_EQ(plain.PublicKey(), generator_);
    EXPECT_EQ(plain.Internal().AsHd().Seed().ID(), mine.ID());
    EXPECT_EQ(plain.Path().DerivedFrom(), from.Internal().Path().DerivedFrom());
    EXPECT_EQ(byRole.Role(), Role::Encrypt);
    EXPECT_EQ(byRole.Version(), 2u);
    EXPECT_EQ(byVersion.Role(), Role::Sign);
    EXPECT_EQ(byVersion.Version(), 1u);
    EXPECT_EQ(both.Role(), Role::Auth);
    EXPECT_EQ(both.Version(), 1u);
}

TEST_F(SessionAsymmetricService, ANodeWithoutKeyMaterialGivesABlankKey)
{
    auto out = Key{};
    const auto log = logged([&] {
        out = keys().InstantiateKey(
            lumvex::crypto::hd::Node::Null(), Role::Encrypt, reason_, alloc_);
    });

    EXPECT_FALSE(out.IsValid());
    EXPECT_THAT(log, ::testing::HasSubstr("secret key not present"));
}

TEST_F(SessionAsymmetricService, AnswersForItsSession)
{
    EXPECT_EQ(&keys().API(), &session_.Self());
    EXPECT_EQ(&keys().Internal(), &keys());
}

TEST(SessionAsymmetricServiceNull, ASessionWithoutOneMakesBlankKeys)
{
    test::FakeSession session{};
    const auto& keys = session.Self().Crypto().Asymmetric();
    const auto reason = session.Prompt("none");
    auto alloc = util::alloc::Strategy{};
    const auto roles =
        std::array{std::make_pair(Role::Sign, Algorithm::Secp256k1)};
    const auto parameters = Parameters::Key(roles);

    EXPECT_FALSE(keys.NewKey(parameters, reason, alloc).IsValid());
    EXPECT_FALSE(
        keys.NewKey(parameters, Role::Sign, 2u, reason, alloc).IsValid());
    EXPECT_FALSE(
        keys.InstantiateKey(lumvex::crypto::hd::Node::Null(), reason, alloc)
            .IsValid());
    EXPECT_FALSE(keys.Internal()
                     .InstantiateKey(nullptr, protobuf::AsymmetricKey{}, alloc)
                     .IsValid());
}
}  // namespace
}  // namespace lumvex::api::session::crypto
