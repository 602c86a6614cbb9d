// What a session's object factory makes with the session's key services:
// asymmetric keys and their defaults, key pairs and envelopes, and payment
// codes from text, records and Alice's seed. Each answers as the maker it
// reaches, failures included.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Envelope.pb.h>
#include <lumvex/protobuf/PaymentCode.pb.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "tests/lumvex/v2/api/session/crypto/service/Helpers.hpp"
#include "core/armored/Armored.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "test/Vectors.hpp"

namespace lumvex::api::session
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
using Algorithm = lumvex::crypto::asymmetric::Algorithm;
using Key = lumvex::crypto::asymmetric::Key;
using Role = lumvex::crypto::asymmetric::Role;
using Subtype = lumvex::crypto::asymmetric::Subtype;

constexpr auto hardened_ = lumvex::crypto::hd::Index{0x80000000U};

class SessionFactoryKeys : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::session::Factory& facade_{session_.Self().Factory()};
    const internal::Factory& factory_{
        session_.Self().Internal().SessionFactory()};
    const PasswordPrompt reason_{
        session_.Prompt("keys", "the session's password")};
    util::alloc::Strategy alloc_{};
};

TEST_F(SessionFactoryKeys, OwnsAnAsymmetricServiceOfItsSession)
{
    const auto& keys = factory_.Asymmetric();

    EXPECT_EQ(&keys, &factory_.Asymmetric());
    EXPECT_EQ(&keys.Internal().API(), &session_.Self());
    EXPECT_EQ(&factory_.SessionPublic(), &facade_);
    EXPECT_EQ(&factory_.Session(), &factory_);
}

TEST_F(SessionFactoryKeys, FacadeKeysTakeVersionTwoAndNoSubtype)
{
    for (const auto algorithm : {Algorithm::Secp256k1, Algorithm::ED25519}) {
        SCOPED_TRACE(lumvex::crypto::asymmetric::print(algorithm));
        const auto key = facade_.AsymmetricKey(
            Role::Encrypt, parameters(algorithm), reason_);

        ASSERT_TRUE(key.IsValid());
        EXPECT_EQ(key.Type(), algorithm);
        EXPECT_EQ(key.Role(), Role::Encrypt);
        EXPECT_EQ(key.Version(), 2u);
        EXPECT_EQ(key.Internal().Subtype(), Subtype::none);
        EXPECT_TRUE(key.HasPrivate());
    }

    // The full form keeps what it is given, and refuses as the facade does.
    const auto one = factory_.AsymmetricKey(
        1, Role::Sign, Subtype::none, parameters(Algorithm::Secp256k1),
        reason_);
    EXPECT_EQ(one.Version(), 1u);
    EXPECT_EQ(one.Role(), Role::Sign);

    (void)logged([&] {
        try {
            (void)facade_.AsymmetricKey(
                Role::Sign, parameters(Algorithm::Null), reason_);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Failed to create asymmetric key");
        }
    });
}

TEST_F(SessionFactoryKeys, PublicOnlyKeysSignWithVersionTwoByDefault)
{
    const auto fromFacade = facade_.AsymmetricPubkey(
        Algorithm::Secp256k1, generator_, reason_, alloc_);
    const auto fromInternal = factory_.AsymmetricPubkey(
        Algorithm::Secp256k1, generator_, reason_, alloc_);

    for (const auto* key : {&fromFacade, &fromInternal}) {
        ASSERT_TRUE(key->IsValid());
        EXPECT_FALSE(key->HasPrivate());
        EXPECT_EQ(key->PublicKey(), generator_);
        EXPECT_EQ(key->Role(), Role::Sign);
        EXPECT_EQ(key->Version(), 2u);
    }

    const auto chosen = factory_.AsymmetricPubkey(
        1, Role::Encrypt, Algorithm::Secp256k1, generator_, reason_, alloc_);
    EXPECT_EQ(chosen.Role(), Role::Encrypt);
    EXPECT_EQ(chosen.Version(), 1u);

    for (const auto type :
         {Algorithm::Curve25519, Algorithm::ML_DSA, Algorithm::ML_KEM}) {
        const auto name = std::string{lumvex::crypto::asymmetric::print(type)};
        SCOPED_TRACE(name);
        auto out = Key{};
        const auto log = logged([&] {
            out = facade_.AsymmetricPubkey(type, generator_, reason_, alloc_);
        });

        EXPECT_FALSE(out.IsValid());
        EXPECT_THAT(log, ::testing::HasSubstr("unsupported key type: " + name));
    }
}

TEST_F(SessionFactoryKeys, KeysFromRecordsAndSecrets)
{
    const auto original = facade_.AsymmetricKey(
        Role::Sign, parameters(Algorithm::Secp256k1), reason_);
    auto stored = record(original);
    const auto loaded = factory_.AsymmetricKey(stored);

    ASSERT_TRUE(loaded.IsValid());
    EXPECT_EQ(loaded.PublicKey(), original.PublicKey());

    stored.set_type(protobuf::AKEYTYPE_NULL);
    auto blank = Key{};
    const auto refused =
        logged([&] { blank = factory_.AsymmetricKey(stored); });
    EXPECT_FALSE(blank.IsValid());
    EXPECT_THAT(
        refused, ::testing::HasSubstr("Failed to instantiate asymmetric key"));

    const auto empty = secret("");
    const auto secp = factory_.AsymmetricKey(
        2, Role::Auth, Algorithm::Secp256k1, Subtype::none, secret(key_one_),
        empty, empty, empty, reason_, alloc_);
    ASSERT_TRUE(secp.IsValid());
    EXPECT_EQ(secp.PublicKey(), generator_);
    EXPECT_EQ(secp.Role(), Role::Auth);

    auto legacy = Key{};
    const auto log = logged([&] {
        legacy = factory_.AsymmetricKey(
            2, Role::Sign, Algorithm::Curve25519, Subtype::none,
            secret(key_one_), empty, empty, empty, reason_, alloc_);
    });
    EXPECT_FALSE(legacy.IsValid());
    EXPECT_FALSE(legacy.HasPrivate());
    EXPECT_THAT(log, ::testing::HasSubstr("Curve25519"));
}

TEST_F(SessionFactoryKeys, KeyPairsFromRecords)
{
    const auto key = facade_.AsymmetricKey(
        Role::Encrypt, parameters(Algorithm::Secp256k1), reason_);
    const auto secretRecord = record(key);
    const auto publicRecord = record(key.AsPublic());
    const auto pair = factory_.Keypair(publicRecord, secretRecord, alloc_);

    ASSERT_FALSE(pair.IsNull());
    EXPECT_EQ(pair.PublicKey().PublicKey(), key.PublicKey());
    EXPECT_TRUE(pair.SecretKey().HasPrivate());

    const auto publicOnly = factory_.Keypair(publicRecord, alloc_);
    ASSERT_FALSE(publicOnly.IsNull());
    EXPECT_EQ(publicOnly.PublicKey().Role(), Role::Encrypt);
    EXPECT_FALSE(publicOnly.SecretKey().IsValid());

    auto bad = secretRecord;
    bad.set_type(protobuf::AKEYTYPE_ERROR);
    auto spoiled = lumvex::crypto::asymmetric::Keypair{};
    const auto log = logged(
        [&] { spoiled = factory_.Keypair(publicRecord, bad, alloc_); });
    EXPECT_TRUE(spoiled.IsNull());
    EXPECT_THAT(log, ::testing::HasSubstr("Failed to instantiate private key"));
}

TEST_F(SessionFactoryKeys, EnvelopesFromTheirForms)
{
    const auto alice = test::FakeNym{
        session_, "alice", {{lumvex::crypto::asymmetric::Algorithm::Secp256k1}}};
    const auto fresh = factory_.Envelope();
    ASSERT_NE(fresh, nullptr);
    auto sealed = factory_.Envelope();
    ASSERT_TRUE(sealed->Seal(alice, "plaintext", reason_));
    auto serialized = protobuf::Envelope{};
    ASSERT_TRUE(sealed->Serialize(serialized));

    EXPECT_EQ(bytes(*factory_.Envelope(factory_.Armored(*sealed).get())),
              bytes(*sealed));
    EXPECT_EQ(bytes(*factory_.Envelope(bytes(*sealed))), bytes(*sealed));
    EXPECT_EQ(bytes(*factory_.Envelope(serialized)), bytes(*sealed));

    auto garbled = factory_.Armored();
    garbled->Set("not Base64 at all!");
    const struct
    {
        std::function<void()> make_;
        std::string what_;
    } cases[] = {
        {[&] { (void)factory_.Envelope(protobuf::Envelope{}); },
         "Invalid serialized envelope"},
        {[&] { (void)factory_.Envelope(garbled.get()); },
         "Invalid armored envelope"},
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

class SessionFactoryPaymentCodes : public SessionFactoryKeys
{
protected:
    nlohmann::json vectors_ =
        test::LoadVectors("bip47/bip47_test_vectors.json");
    const std::string published_{
        vectors_.at("alice").at("payment_code").get<std::string>()};

    auto Seed(std::string_view who) -> lumvex::crypto::hd::Seed
    {
        return lumvex::crypto::hd::Seed{lumvex::factory::SoftwareSeed(
            session_.Self(), lumvex::crypto::hd::seed::Style::BIP39,
            lumvex::crypto::hd::seed::Language::en,
            lumvex::factory::Secret(
                vectors_.at(std::string{who})
                    .at("bip39_mnemonic")
                    .get<std::string>(),
                false),
            lumvex::factory::Secret("", false), util::Time{}, who, false,
            session_.Prompt("import"), alloc_)};
    }
    auto Account(const lumvex::crypto::hd::Seed& seed)
        -> lumvex::crypto::hd::Path
    {
        const auto account = std::array<lumvex::crypto::hd::Index, 3>{
            47U | hardened_, 0U | hardened_, 0U | hardened_};

        return seed.MakePath(lumvex::crypto::hd::Algorithm::bip32, alloc_)
            .Extend(account, alloc_);
    }
    static auto Record(const base::PaymentCode& code) -> protobuf::PaymentCode
    {
        auto out = protobuf::PaymentCode{};
        code.Internal().SerializePublic(out);

        return out;
    }
};

TEST_F(SessionFactoryPaymentCodes, ReadFromTextBytesAndRecords)
{
    const auto fromFacade = facade_.PaymentCodeFromBase58(published_);
    const auto fromText = facade_.PaymentCodeFromBase58(published_, alloc_);

    ASSERT_TRUE(fromFacade.IsValid());
    EXPECT_EQ(fromFacade.AsBase58(), published_);
    EXPECT_EQ(fromText, fromFacade);

    const auto record = Record(fromText);
    EXPECT_EQ(factory_.PaymentCode(record, alloc_), fromText);
    EXPECT_EQ(
        factory_.PaymentCodeFromProtobuf(record.SerializeAsString(), alloc_),
        fromText);

    (void)logged([&] {
        EXPECT_FALSE(facade_.PaymentCodeFromBase58("PM8TJnotacode").IsValid());
        EXPECT_FALSE(
            factory_.PaymentCodeFromProtobuf("not a record", alloc_).IsValid());
    });
}

TEST_F(SessionFactoryPaymentCodes, NymIDOfText)
{
    const auto code = facade_.PaymentCodeFromBase58(published_);
    ASSERT_FALSE(code.ID().empty());
    const struct
    {
        std::string text_;
        base::identifier::Nym expected_;
    } cases[] = {
        {published_, code.ID()},
        {"", base::identifier::Nym{}},
        {"not a payment code", base::identifier::Nym{}},
        {published_.substr(0, published_.size() - 1), base::identifier::Nym{}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.text_);
        (void)logged([&] {
            EXPECT_EQ(facade_.NymIDFromPaymentCode(c.text_), c.expected_);
        });
    }
}

TEST_F(SessionFactoryPaymentCodes, FromAliceSeed)
{
    const auto alice = Seed("alice");
    const auto bob = Seed("bob");
    const auto reason = session_.Prompt("derive", "the session's password");
    const auto derived = factory_.PaymentCode(
        alice, 0, blockchain::Type::Bitcoin, 1, false, 1, 1, reason, alloc_);

    ASSERT_TRUE(derived.IsValid());
    EXPECT_EQ(derived.AsBase58(), published_);

    auto blank = base::PaymentCode{};
    const auto log = logged([&] {
        blank = factory_.PaymentCode(
            alice, 0, blockchain::Type::Bitcoin, 4, false, 1, 1, reason,
            alloc_);
    });
    EXPECT_FALSE(blank.IsValid());
    EXPECT_FALSE(log.empty());

    const auto record = Record(derived);
    const auto withKeys =
        factory_.PaymentCode(record, alice, Account(alice), reason, alloc_);
    ASSERT_TRUE(withKeys.IsValid());
    EXPECT_EQ(withKeys.AsBase58(), published_);

    auto bad = record;
    bad.set_version(4);
    const struct
    {
        const protobuf::PaymentCode* record_;
        const lumvex::crypto::hd::Seed* seed_;
        std::string what_;
    } cases[] = {
        {&bad, &alice, "unable deserialize payment code"},
        {&record, &lumvex::crypto::hd::Seed::Null(), "unable to load seed"},
        {&record, &bob, "unable to load private keys"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        (void)logged([&] {
            try {
                (void)factory_.PaymentCode(
                    *c.record_, *c.seed_,
                    Account(c.seed_->IsValid() ? *c.seed_ : alice), reason,
                    alloc_);
                ADD_FAILURE() << "no exception";
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(std::string{e.what()}, c.what_);
            }
        });
    }
}
}  // namespace
}  // namespace lumvex::api::session
