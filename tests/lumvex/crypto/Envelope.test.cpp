// Envelopes: sealed for several nyms, opened by each recipient and by no one
// else, carried as record bytes and as armored text without change, and
// refusing what they cannot do.

#include <gtest/gtest.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Ciphertext.pb.h>
#include <lumvex/protobuf/Envelope.pb.h>
#include <lumvex/protobuf/TaggedKey.pb.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "core/armored/Armored.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Writer.hpp"
#include "crypto/Armored.hpp"
#include "crypto/EnvelopePrivate.hpp"
#include "lumvex/v2/api/factory/ArmoredEnvelope.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Envelope.hpp"

namespace
{
using namespace lumvex;
using crypto::asymmetric::Algorithm;
using Algorithms = test::FakeNym::Algorithms;

constexpr auto plaintext_ = std::string_view{"meet at the old mill at noon"};

class Envelope : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    PasswordPrompt reason_{session_.Prompt("envelope")};
    test::FakeNym alice_{session_, "alice", {{Algorithm::Secp256k1}}};
    test::FakeNym bob_{session_, "bob", {{Algorithm::Secp256k1}}};
    test::FakeNym carol_{session_, "carol", {{Algorithm::Secp256k1}}};

    auto make() const -> std::unique_ptr<crypto::Envelope>
    {
        return factory::Envelope(session_.Self());
    }
    auto open(const crypto::Envelope& envelope, const identity::Nym& nym) const
        -> std::string
    {
        auto out = std::string{};

        if (false == envelope.Open(nym, util::writer(out), reason_)) {
            return "(not opened)";
        }

        return out;
    }
    static auto record(const crypto::Envelope& envelope) -> protobuf::Envelope
    {
        auto out = protobuf::Envelope{};
        EXPECT_TRUE(envelope.Serialize(out));

        return out;
    }
    static auto bytes(const crypto::Envelope& envelope) -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(envelope.Serialize(util::writer(out)));

        return out;
    }
};

TEST_F(Envelope, SealedForTwoRecipientsEachOpensAndAThirdCannot)
{
    auto envelope = make();
    ASSERT_TRUE(envelope->Seal({&alice_, &bob_}, plaintext_, reason_));

    const auto sealed = record(*envelope);
    EXPECT_TRUE(protobuf::check(util::LogError(), sealed));
    ASSERT_EQ(sealed.dhkey_size(), 1) << "one key per algorithm";
    EXPECT_EQ(sealed.dhkey(0).type(), protobuf::AKEYTYPE_SECP256K1);
    EXPECT_EQ(sealed.dhkey(0).mode(), protobuf::KEYMODE_PUBLIC);
    EXPECT_FALSE(sealed.dhkey(0).has_encryptedkey())
        << "the ephemeral private key never leaves the envelope";
    ASSERT_EQ(sealed.sessionkey_size(), 2) << "one copy per authority";
    EXPECT_NE(sealed.sessionkey(0).tag(), sealed.sessionkey(1).tag());
    EXPECT_TRUE(sealed.has_ciphertext());
    EXPECT_FALSE(sealed.ciphertext().has_key())
        << "the session key travels only in its tagged copies";
    EXPECT_GE(sealed.version(), 2u);
    EXPECT_EQ(sealed.ciphertext().data().find(plaintext_), std::string::npos);

    EXPECT_EQ(open(*envelope, alice_), plaintext_);
    EXPECT_EQ(open(*envelope, bob_), plaintext_);
    EXPECT_EQ(open(*envelope, carol_), "(not opened)");
}

TEST_F(Envelope, ReadBackFromBytesOpensAndWritesTheSameBytes)
{
    auto envelope = make();
    ASSERT_TRUE(envelope->Seal(alice_, plaintext_, reason_));
    const auto first = bytes(*envelope);

    const auto read = factory::Envelope(session_.Self(), first);
    EXPECT_EQ(bytes(*read), first);
    EXPECT_EQ(open(*read, alice_), plaintext_);
    EXPECT_EQ(bytes(*read), first) << "opening changes nothing stored";
    EXPECT_FALSE(read->Seal(bob_, plaintext_, reason_))
        << "a read envelope with a ciphertext is sealed";

    const auto copy = read->clone();
    EXPECT_EQ(bytes(*copy), first);
    EXPECT_EQ(open(*copy, alice_), plaintext_);
    EXPECT_EQ(open(*copy, bob_), "(not opened)");
}

TEST_F(Envelope, ArmoredTextRoundTrips)
{
    auto envelope = make();
    ASSERT_TRUE(envelope->Seal({&alice_, &bob_}, plaintext_, reason_));

    const auto& factory = session_.Self().Internal().SessionFactory();
    // The envelope's own form, the armored-text maker's and the object
    // factory's (through the session) give the same text.
    auto own = factory.Armored();
    ASSERT_TRUE(envelope->Armored(own.get()));
    const auto maker = util::Pimpl<lumvex::Armored>{
        lumvex::Factory::Armored(session_.Context(), *envelope)};
    const auto made = factory.Armored(*envelope);
    EXPECT_EQ(std::string_view(maker->Get()), std::string_view(own->Get()));
    EXPECT_EQ(std::string_view(made->Get()), std::string_view(own->Get()));

    const auto decoded = factory.Data(made.get());
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(std::string(decoded.Bytes()), bytes(*envelope));

    const auto read = factory::Envelope(session_.Self(), decoded.Bytes());
    EXPECT_EQ(bytes(*read), bytes(*envelope));
    EXPECT_EQ(open(*read, bob_), plaintext_);

    // Without the hook the object factory gives an empty object.
    const auto hook = api::internal::armored_envelope_.exchange(nullptr);
    const auto unhooked = factory.Armored(*envelope);
    api::internal::armored_envelope_.store(hook);
    EXPECT_EQ(std::string_view(unhooked->Get()), std::string_view{});

    // Armored text of an envelope that was never sealed still reads back.
    const auto blank = make();
    const auto text = factory.Armored(*blank);
    const auto again =
        factory::Envelope(session_.Self(), factory.Data(text.get()).Bytes());
    EXPECT_EQ(bytes(*again), bytes(*blank));
}

TEST_F(Envelope, TagIsTheDiffieHellmanHmacOfTheAuthorityIdentifier)
{
    auto envelope = make();
    ASSERT_TRUE(envelope->Seal(alice_, plaintext_, reason_));
    const auto sealed = record(*envelope);
    ASSERT_EQ(sealed.dhkey_size(), 1);
    ASSERT_EQ(sealed.sessionkey_size(), 1);

    // The recipient's side of the secret: its private key and the
    // envelope's public ephemeral key.
    const auto& mine =
        alice_.EncryptionKey(0, Algorithm::Secp256k1).SecretKey();
    auto alloc = util::alloc::Strategy{};
    const auto dh = factory::Secp256k1Key(
        session_.Self(),
        session_.Context().EllipticProvider(
            Algorithm::Secp256k1, crypto::asymmetric::Subtype::none),
        crypto::hd::Seed::Null(), sealed.dhkey(0), alloc);
    auto secret = factory::Secret(0);
    ASSERT_TRUE(mine.SharedSecret(
        crypto::SecretStyle::Default, dh, alice_.KeyReason(), secret, alloc));

    auto hmac = std::string{};
    ASSERT_TRUE(session_.Self().Crypto().Hash().HMAC(
        crypto::HashType::Sha256, secret.Bytes(), alice_.AuthorityID(0).Bytes(),
        util::writer(hmac)));
    ASSERT_GE(hmac.size(), 4u);
    const auto expected = static_cast<std::uint32_t>(
        static_cast<std::uint8_t>(hmac[0]) |
        (static_cast<std::uint8_t>(hmac[1]) << 8) |
        (static_cast<std::uint8_t>(hmac[2]) << 16) |
        (static_cast<std::uint32_t>(static_cast<std::uint8_t>(hmac[3])) << 24));
    EXPECT_EQ(sealed.sessionkey(0).tag(), expected);
}

TEST_F(Envelope, ChoosesTheLightestAlgorithmsEveryAuthorityCanUse)
{
    using Solutions = std::map<unsigned, std::vector<Algorithm>>;
    EXPECT_EQ(
        crypto::EnvelopePrivate::Solutions(),
        (Solutions{
            {1u, {Algorithm::ED25519}},
            {2u, {Algorithm::Secp256k1}},
            {3u, {Algorithm::Secp256k1, Algorithm::ED25519}}}));

    struct Row
    {
        const char* name;
        std::vector<Algorithms> recipient;
        std::vector<protobuf::AsymmetricKeyType> dhkeys;
    };
    const auto rows = std::vector<Row>{
        {"ed25519 only", {{Algorithm::ED25519}}, {protobuf::AKEYTYPE_ED25519}},
        {"both in one authority",
         {{Algorithm::Secp256k1, Algorithm::ED25519}},
         {protobuf::AKEYTYPE_SECP256K1, protobuf::AKEYTYPE_ED25519}},
        {"one authority each",
         {{Algorithm::ED25519}, {Algorithm::Secp256k1}},
         {protobuf::AKEYTYPE_SECP256K1, protobuf::AKEYTYPE_ED25519}},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto nym = test::FakeNym{session_, row.name, row.recipient};
        auto envelope = make();
        ASSERT_TRUE(envelope->Seal(nym, plaintext_, reason_));
        const auto sealed = record(*envelope);
        EXPECT_TRUE(protobuf::check(util::LogError(), sealed));
        ASSERT_EQ(
            static_cast<std::size_t>(sealed.dhkey_size()), row.dhkeys.size());

        for (auto i = 0; i < sealed.dhkey_size(); ++i) {
            EXPECT_EQ(sealed.dhkey(i).type(), row.dhkeys[i]);
        }

        EXPECT_EQ(
            static_cast<std::size_t>(sealed.sessionkey_size()),
            row.recipient.size());
        EXPECT_EQ(open(*envelope, nym), plaintext_);
        EXPECT_EQ(open(*envelope, carol_), "(not opened)");
    }
}

TEST_F(Envelope, BytesWithTwoKeysOfOneAlgorithmDoNotOpen)
{
    auto envelope = make();
    ASSERT_TRUE(envelope->Seal(alice_, plaintext_, reason_));
    auto doubled = record(*envelope);
    ASSERT_EQ(doubled.dhkey_size(), 1);
    *doubled.add_dhkey() = doubled.dhkey(0);
    ASSERT_FALSE(protobuf::check(util::LogInsane(), doubled))
        << "the record form refuses it";

    // Bytes are read unchecked and written back as they came, but trying
    // every session key with every key of its algorithm would cost their
    // product: such an envelope does not open.
    const auto read =
        factory::Envelope(session_.Self(), protobuf::to_string(doubled));
    EXPECT_EQ(bytes(*read), protobuf::to_string(doubled));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(open(*read, alice_), "(not opened)");
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Duplicate dh key type"), std::string::npos) << log;
}

TEST_F(Envelope, RefusesWhatItCannotDo)
{
    const auto mute = test::FakeNym{session_, "mute", {{}}};
    const auto mute_line =
        std::string{"Invalid recipient nym "} + mute.ID().AsHex();
    auto sealed = make();
    ASSERT_TRUE(sealed->Seal(alice_, plaintext_, reason_));
    const auto before = bytes(*sealed);
    auto empty = make();

    struct Row
    {
        const char* name;
        std::function<bool()> call;
        std::vector<std::string> lines;
    };
    const auto rows = std::vector<Row>{
        {"open before sealing",
         [&] { return open(*empty, alice_) != "(not opened)"; },
         {"Nothing to decrypt"}},
        {"no recipients",
         [&] {
             return empty->Seal(
                 crypto::Envelope::Recipients{}, plaintext_, reason_);
         },
         {}},
        {"a nym without encryption keys",
         [&] { return empty->Seal(mute, plaintext_, reason_); },
         {mute_line, "A recipient requires an unsupported key type"}},
        {"one of two recipients without encryption keys",
         [&] {
             return empty->Seal({&alice_, &mute}, plaintext_, reason_);
         },
         {mute_line, "A recipient requires an unsupported key type"}},
        {"sealing twice",
         [&] { return sealed->Seal(bob_, plaintext_, reason_); },
         {"Envelope has already been sealed"}},
        {"bytes that are no envelope record",
         [&] {
             return open(
                        *factory::Envelope(session_.Self(), "not an envelope"),
                        alice_) != "(not opened)";
         },
         {"invalid envelope record", "Nothing to decrypt"}},
        {"a record cut short",
         [&] {
             return open(
                        *factory::Envelope(
                            session_.Self(),
                            before.substr(0, before.size() / 2)),
                        alice_) != "(not opened)";
         },
         {"invalid envelope record", "Nothing to decrypt"}},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ::testing::internal::CaptureStderr();
        const auto done = row.call();
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(done);

        for (const auto& line : row.lines) {
            EXPECT_NE(log.find(line), std::string::npos) << log;
        }
    }

    EXPECT_EQ(record(*empty).dhkey_size(), 0)
        << "a failed seal leaves it empty";
    EXPECT_EQ(record(*empty).sessionkey_size(), 0);
    EXPECT_FALSE(record(*empty).has_ciphertext());
    EXPECT_EQ(record(*empty).version(), 2u);
    EXPECT_EQ(bytes(*sealed), before) << "a second seal changes nothing";
    EXPECT_EQ(open(*sealed, alice_), plaintext_);
}
}  // namespace
