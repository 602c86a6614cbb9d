// The key objects a session's object factory makes: asymmetric keys from
// parameters, records, raw secrets and public keys alone, key pairs from
// records, and envelopes from armored text, records and bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Envelope.pb.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "FakeSession.hpp"
#include "tests/lumvex/v2/api/session/crypto/service/Helpers.hpp"
#include "core/armored/Armored.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"
#include "lumvex/v2/api/session/crypto/service/Factory.hpp"
#include "lumvex/v2/api/session/crypto/service/Keys.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
using lumvex::test::keys::bytes;
using lumvex::test::keys::generator_;
using lumvex::test::keys::key_one_;
using lumvex::test::keys::logged;
using lumvex::test::keys::parameters;
using lumvex::test::keys::record;
using lumvex::test::keys::secret;
using Key = lumvex::crypto::asymmetric::Key;

class SessionKeyObjects : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    std::unique_ptr<internal::Asymmetric> keys_{
        lumvex::factory::AsymmetricAPI(session_)};
    const PasswordPrompt reason_{
        session_.Prompt("keys", "the session's password")};
    util::alloc::Strategy alloc_{};

    auto api() const -> const api::Session& { return session_.Self(); }
};

TEST_F(SessionKeyObjects, AKeyFromParametersOrAnError)
{
    const auto key = AsymmetricKey(
        *keys_, 1, Role::Encrypt, Subtype::none, parameters(Algorithm::ED25519),
        reason_);

    EXPECT_TRUE(key.IsValid());
    EXPECT_EQ(key.Type(), Algorithm::ED25519);
    EXPECT_EQ(key.Role(), Role::Encrypt);
    EXPECT_EQ(key.Version(), 1u);

    (void)logged([&] {
        EXPECT_THROW(
            {
                try {
                    (void)AsymmetricKey(
                        *keys_, 2, Role::Sign, Subtype::none,
                        parameters(Algorithm::Null), reason_);
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "Failed to create asymmetric key");
                    throw;
                }
            },
            std::runtime_error);
    });
}

TEST_F(SessionKeyObjects, AStoredKeyOrABlankOne)
{
    const auto original = keys_->NewKey(
        parameters(Algorithm::Secp256k1), Role::Sign, 2, reason_, alloc_);
    auto stored = record(original);
    const auto loaded = AsymmetricKey(*keys_, stored);

    ASSERT_TRUE(loaded.IsValid());
    EXPECT_EQ(loaded.PublicKey(), original.PublicKey());

    stored.set_type(protobuf::AKEYTYPE_NULL);
    auto blank = Key{};
    const auto log = logged([&] { blank = AsymmetricKey(*keys_, stored); });

    EXPECT_FALSE(blank.IsValid());
    EXPECT_THAT(
        log, ::testing::HasSubstr("Failed to instantiate asymmetric key"));
}

TEST_F(SessionKeyObjects, KeysFromRawSecrets)
{
    const auto empty = secret("");
    const auto secp = AsymmetricKey(
        api(), 2, Role::Auth, Algorithm::Secp256k1, Subtype::none,
        secret(key_one_), empty, empty, empty, reason_, alloc_);

    ASSERT_TRUE(secp.IsValid());
    EXPECT_TRUE(secp.HasPrivate());
    EXPECT_EQ(secp.PublicKey(), generator_);
    EXPECT_EQ(secp.Role(), Role::Auth);

    // An Ed25519 key's public key is the one its provider computes for the
    // private key.
    const auto random = keys_->NewKey(
        parameters(Algorithm::ED25519), Role::Sign, 2, reason_, alloc_);
    ASSERT_TRUE(random.IsValid());
    const auto privateKey = secret(random.Internal().PrivateKey(reason_));
    ASSERT_FALSE(privateKey.empty());
    const auto ed = AsymmetricKey(
        api(), 2, Role::Sign, Algorithm::ED25519, Subtype::none, privateKey,
        empty, empty, empty, reason_, alloc_);

    ASSERT_TRUE(ed.IsValid());
    EXPECT_EQ(ed.PublicKey(), random.PublicKey());

    for (const auto type :
         {Algorithm::Curve25519, Algorithm::ML_DSA, Algorithm::ML_KEM,
          Algorithm::Legacy}) {
        const auto name = std::string{lumvex::crypto::asymmetric::print(type)};
        SCOPED_TRACE(name);
        auto out = Key{};
        const auto log = logged([&] {
            out = AsymmetricKey(
                api(), 2, Role::Sign, type, Subtype::none, secret(key_one_),
                empty, empty, empty, reason_, alloc_);
        });

        EXPECT_FALSE(out.IsValid());
        EXPECT_FALSE(out.HasPrivate());
        EXPECT_THAT(log, ::testing::HasSubstr(name));
    }
}

TEST_F(SessionKeyObjects, PublicOnlyKeys)
{
    const auto key = AsymmetricPubkey(
        api(), 2, Role::Encrypt, Algorithm::Secp256k1, generator_, reason_,
        alloc_);

    ASSERT_TRUE(key.IsValid());
    EXPECT_FALSE(key.HasPrivate());
    EXPECT_EQ(key.PublicKey(), generator_);
    EXPECT_EQ(key.Role(), Role::Encrypt);
    EXPECT_EQ(key.Internal().Subtype(), Subtype::none);

    for (const auto type :
         {Algorithm::Curve25519, Algorithm::ML_DSA, Algorithm::ML_KEM}) {
        const auto name = std::string{lumvex::crypto::asymmetric::print(type)};
        SCOPED_TRACE(name);
        auto out = Key{};
        const auto log = logged([&] {
            out = AsymmetricPubkey(
                api(), 2, Role::Sign, type, generator_, reason_, alloc_);
        });

        EXPECT_FALSE(out.IsValid());
        EXPECT_THAT(log, ::testing::HasSubstr("unsupported key type: " + name));
    }
}

TEST_F(SessionKeyObjects, KeyPairsFromRecords)
{
    const auto key = keys_->NewKey(
        parameters(Algorithm::Secp256k1), Role::Encrypt, 2, reason_, alloc_);
    ASSERT_TRUE(key.IsValid());
    const auto secretRecord = record(key);
    const auto publicRecord = record(key.AsPublic());

    const auto pair = Keypair(*keys_, publicRecord, secretRecord, alloc_);

    ASSERT_FALSE(pair.IsNull());
    EXPECT_EQ(pair.PublicKey().PublicKey(), key.PublicKey());
    EXPECT_TRUE(pair.SecretKey().HasPrivate());
    EXPECT_EQ(pair.SecretKey().Role(), Role::Encrypt);

    const auto publicOnly = Keypair(*keys_, publicRecord, alloc_);

    ASSERT_FALSE(publicOnly.IsNull());
    EXPECT_EQ(publicOnly.PublicKey().Role(), Role::Encrypt);
    EXPECT_EQ(publicOnly.PublicKey().PublicKey(), key.PublicKey());
    EXPECT_FALSE(publicOnly.SecretKey().IsValid());

    // A private record that does not instantiate spoils a good public one.
    auto bad = secretRecord;
    bad.set_type(protobuf::AKEYTYPE_ERROR);
    auto spoiled = lumvex::crypto::asymmetric::Keypair{};
    const auto log =
        logged([&] { spoiled = Keypair(*keys_, publicRecord, bad, alloc_); });

    EXPECT_TRUE(spoiled.IsNull());
    EXPECT_THAT(log, ::testing::HasSubstr("Failed to instantiate private key"));

    auto noPublic = lumvex::crypto::asymmetric::Keypair{};
    const auto none = logged([&] { noPublic = Keypair(*keys_, bad, alloc_); });

    EXPECT_TRUE(noPublic.IsNull());
    EXPECT_THAT(none, ::testing::HasSubstr("Failed to instantiate public key"));
}

TEST_F(SessionKeyObjects, EnvelopesFromTheirForms)
{
    const auto& factory = session_.Self().Internal().SessionFactory();
    const auto alice =
        test::FakeNym{session_, "alice", {{Algorithm::Secp256k1}}};
    const auto fresh = Envelope(api());
    ASSERT_NE(fresh, nullptr);
    auto sealed = Envelope(api());
    ASSERT_TRUE(sealed->Seal(alice, "plaintext", reason_));
    const auto text = factory.Armored(*sealed);
    const auto fromText = Envelope(api(), text.get());
    const auto fromBytes = Envelope(api(), bytes(*sealed));
    auto record = protobuf::Envelope{};
    ASSERT_TRUE(sealed->Serialize(record));
    const auto fromRecord = Envelope(api(), record);

    EXPECT_EQ(bytes(*fromText), bytes(*sealed));
    EXPECT_EQ(bytes(*fromBytes), bytes(*sealed));
    EXPECT_EQ(bytes(*fromRecord), bytes(*sealed));
    // Bytes are read without the validator: an envelope never sealed too.
    EXPECT_EQ(bytes(*Envelope(api(), bytes(*fresh))), bytes(*fresh));

    const auto unsealed = factory.Armored(*fresh);
    auto garbled = factory.Armored();
    garbled->Set("not Base64 at all!");
    const struct
    {
        std::function<void()> make_;
        std::string what_;
    } cases[] = {
        {[&] { (void)Envelope(api(), protobuf::Envelope{}); },
         "Invalid serialized envelope"},
        {[&] { (void)Envelope(api(), unsealed.get()); },
         "Invalid serialized envelope"},
        {[&] { (void)Envelope(api(), garbled.get()); },
         "Invalid armored envelope"},
        {[&] {
             (void)Envelope(api(), factory.Armored("not an envelope").get());
         },
         "Invalid serialized envelope"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        (void)logged([&] {
            try {
                c.make_();
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string{e.what()}, c.what_);
            }
        });
    }
}
}  // namespace
}  // namespace lumvex::api::session::crypto
