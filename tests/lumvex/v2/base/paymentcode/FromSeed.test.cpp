// Payment codes made from a seed: Alice's published code from her seed, the
// other versions of her key, and the versions and flags a seed's code
// refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <lumvex/protobuf/HDPath.pb.h>
#include <lumvex/protobuf/PaymentCode.pb.h>

#include "FakeSession.hpp"
#include "Seeds.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"
#include "lumvex/v2/base/paymentcode/Session.hpp"
#include "lumvex/v2/base/paymentcode/Text.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "lumvex/v2/crypto/hd/seed/Logged.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using crypto::hd::Index;
using Version = base::PaymentCode::VersionNumber;

constexpr auto hardened_ = Index{0x80000000U};
constexpr auto password_ = std::string_view{"the session's password"};
// m/47'/0'/0': the account of a Bitcoin payment code.
constexpr auto account_ =
    std::array<Index, 3>{47U | hardened_, 0U | hardened_, 0U | hardened_};

class PaymentCodeFromSeed : public test::PaymentCodeSeeds
{
protected:
    crypto::hd::Seed seed_{Seed("alice")};
    crypto::hd::Seed bob_{Seed("bob")};

    auto Path(Algorithm algorithm) -> crypto::hd::Path
    {
        return seed_.MakePath(algorithm, alloc_).Extend(account_, alloc_);
    }
    auto Make(
        Version version,
        bool bitmessage = false,
        Algorithm algorithm = Algorithm::bip32,
        const crypto::hd::Seed* seed = nullptr) -> base::PaymentCode
    {
        const auto& from = (nullptr == seed) ? seed_ : *seed;
        return factory::PaymentCode(
            session_.Self(), from,
            from.MakePath(algorithm, alloc_).Extend(account_, alloc_), version,
            bitmessage, 1, 1, session_.Prompt("derive", password_));
    }
    auto Reason() const { return session_.Prompt("derive", password_); }
    // The key of an input Alice spends: a key of her wallet's other account
    // (m/47'/0'/1'), of the algorithm of the version.
    auto Input(Version version, Algorithm algorithm)
        -> crypto::asymmetric::key::EllipticCurve
    {
        const auto other = std::array<Index, 3>{
            47U | hardened_, 0U | hardened_, 1U | hardened_};
        const auto code = factory::PaymentCode(
            session_.Self(), seed_,
            seed_.MakePath(algorithm, alloc_).Extend(other, alloc_), version,
            false, 1, 1, Reason());
        return Private(code).DHKey(session_.Self(), 9, Reason());
    }
    // The P2PKH address of a public key.
    auto Address(std::string_view key) -> std::string
    {
        const auto& crypto = session_.Self().Crypto();
        auto hash = std::string{};
        auto hasher = crypto.Hash().HasherBasic(
            lumvex::crypto::HashType::Bitcoin, alloc_);
        EXPECT_TRUE(hasher(key, util::writer(hash)));
        auto out = std::string{};
        EXPECT_TRUE(crypto.Encode().Base58CheckEncode(
            std::string(1, '\0') + hash, util::writer(out)));
        return out;
    }
    auto FromText(std::string_view text) const -> base::PaymentCode
    {
        return factory::PaymentCode(
            session_.Self().Crypto(), session_.SessionFactory(), text);
    }
    static auto Private(const base::PaymentCode& code)
        -> const base::PaymentCodePrivate&
    {
        return dynamic_cast<const base::PaymentCodePrivate&>(code.Internal());
    }
};

TEST_F(PaymentCodeFromSeed, AlicesSeedGivesHerPublishedCode)
{
    const auto published =
        vectors_.at("alice").at("payment_code").get<std::string>();
    const auto code = Make(1);
    ASSERT_TRUE(code.IsValid());
    EXPECT_EQ(code.AsBase58(), published);
    EXPECT_EQ(code, FromText(published));
    EXPECT_EQ(code.Identifier(), FromText(published).Identifier());

    // The code keeps its private key and the path it was derived at; a code
    // read from text has neither.
    EXPECT_TRUE(Private(code).Key().HasPrivate());
    const auto& path = Private(code).Path();
    EXPECT_TRUE(path.IsValid());
    EXPECT_EQ(path.DerivedFrom(), seed_.ID());
    EXPECT_TRUE(std::ranges::equal(path.Children(), account_));
    EXPECT_FALSE(Private(FromText(published)).Path().IsValid());
    EXPECT_FALSE(Private(FromText(published)).Key().IsValid());

    // Version 2 shares key and chain code; version 3 has the chain code its
    // key implies, so another nym id. Each reads back from its text.
    const auto v2 = Make(2);
    const auto v3 = Make(3);
    EXPECT_EQ(v2, code);
    EXPECT_NE(v3, code);
    for (const auto* other : {&v2, &v3}) {
        ASSERT_TRUE(other->IsValid());
        const auto again = FromText(other->AsBase58());
        EXPECT_EQ(again, *other);
        EXPECT_EQ(again.Identifier(), other->Identifier());
    }

    // A version 1 code with bitmessage writes it into its text.
    const auto withBitmessage = Make(1, true);
    ASSERT_TRUE(withBitmessage.IsValid());
    EXPECT_EQ(withBitmessage, code);
    EXPECT_NE(withBitmessage.AsBase58(), published);
}

TEST_F(PaymentCodeFromSeed, VersionFiveIsAnEd25519Code)
{
    const auto code = Make(5, false, Algorithm::kestrio);
    ASSERT_TRUE(code.IsValid());
    EXPECT_EQ(code.Version(), 5U);
    EXPECT_EQ(code.AsBase58().size(), 53U);
    const auto again = FromText(code.AsBase58());
    EXPECT_EQ(again, code);
    EXPECT_EQ(again.Identifier(), code.Identifier());
    EXPECT_TRUE(Private(code).Key().HasPrivate());
}

TEST_F(PaymentCodeFromSeed, RefusedVersionsAndFlagsGiveTheBlankCode)
{
    struct Case
    {
        Version version;
        bool bitmessage;
        Algorithm algorithm;
        std::string_view logged;
    };
    for (const auto& c : {
             Case{
                 3, true, Algorithm::bip32,
                 "bitmessage not supported for version 3"},
             Case{
                 5, true, Algorithm::kestrio,
                 "bitmessage not supported for version 5"},
             Case{4, false, Algorithm::bip32, "unsupported version 4"},
             Case{0, false, Algorithm::bip32, "unsupported version 0"},
             Case{6, false, Algorithm::bip32, "unsupported version 6"},
         }) {
        auto code = base::PaymentCode{};
        const auto log = test::logged(
            [&] { code = Make(c.version, c.bitmessage, c.algorithm); });
        EXPECT_FALSE(code.IsValid()) << c.logged;
        EXPECT_TRUE(code.AsBase58().empty()) << c.logged;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}
TEST_F(PaymentCodeFromSeed, AlicePaysBobAtTheirPublishedAddresses)
{
    using blockchain::Type;
    const auto alice = Make(1);
    const auto bob = Make(1, false, Algorithm::bip32, &bob_);
    const auto bobText =
        FromText(vectors_.at("bob").at("payment_code").get<std::string>());
    const auto aliceText =
        FromText(vectors_.at("alice").at("payment_code").get<std::string>());
    ASSERT_EQ(bob, bobText);

    for (const auto& row : vectors_.at("alice_to_bob")) {
        const auto index = row.at("index").get<std::uint32_t>();
        // Alice needs only Bob's text; Bob only Alice's.
        const auto paid = Private(alice).Outgoing(
            session_.Self(), bobText, index, Type::Bitcoin, Reason());
        const auto spend = Private(bob).Incoming(
            session_.Self(), aliceText, index, Type::Bitcoin, Reason());
        ASSERT_TRUE(paid.IsValid()) << index;
        ASSERT_TRUE(spend.IsValid()) << index;
        EXPECT_FALSE(paid.HasPrivate()) << index;
        EXPECT_TRUE(spend.HasPrivate()) << index;
        EXPECT_EQ(
            Address(paid.PublicKey()), row.at("address").get<std::string>())
            << index;
        EXPECT_EQ(test::Hex(spend.PublicKey()), test::Hex(paid.PublicKey()))
            << index;
    }

    // Bob's notification key is the key of his notification address.
    const auto notify = Private(bobText).DHKey(session_.Self(), 0, Reason());
    EXPECT_EQ(
        Address(notify.PublicKey()),
        vectors_.at("bob").at("notification_address").get<std::string>());
    EXPECT_EQ(
        test::Hex(Private(bob).DHKey(session_.Self(), 0, Reason()).PublicKey()),
        test::Hex(notify.PublicKey()));
}

TEST_F(PaymentCodeFromSeed, VersionThreeKeysMatchAndDependOnTheChain)
{
    using blockchain::Type;
    const auto alice = Make(3);
    const auto bob = Make(3, false, Algorithm::bip32, &bob_);
    const auto bobText = FromText(bob.AsBase58());
    const auto aliceText = FromText(alice.AsBase58());

    for (const auto chain : {Type::Bitcoin, Type::Litecoin}) {
        const auto paid = Private(alice).Outgoing(
            session_.Self(), bobText, 4, chain, Reason());
        const auto spend = Private(bob).Incoming(
            session_.Self(), aliceText, 4, chain, Reason());
        ASSERT_TRUE(paid.IsValid());
        EXPECT_EQ(test::Hex(spend.PublicKey()), test::Hex(paid.PublicKey()));
    }
    EXPECT_NE(
        test::Hex(
            Private(alice)
                .Outgoing(session_.Self(), bobText, 4, Type::Bitcoin, Reason())
                .PublicKey()),
        test::Hex(
            Private(alice)
                .Outgoing(session_.Self(), bobText, 4, Type::Litecoin, Reason())
                .PublicKey()));
}

TEST_F(PaymentCodeFromSeed, VersionFiveKeyPairsMatch)
{
    using blockchain::Type;
    const auto alice = Make(5, false, Algorithm::kestrio);
    const auto bob = Make(5, false, Algorithm::kestrio, &bob_);
    const auto bobText = FromText(bob.AsBase58());
    const auto aliceText = FromText(alice.AsBase58());

    // A version 5 code has one key whatever the index.
    EXPECT_EQ(
        test::Hex(
            Private(bobText).DHKey(session_.Self(), 7, Reason()).PublicKey()),
        test::Hex(
            Private(bobText).DHKey(session_.Self(), 0, Reason()).PublicKey()));
    EXPECT_EQ(
        test::Hex(Private(bob).DHKey(session_.Self(), 0, Reason()).PublicKey()),
        test::Hex(
            Private(bobText).DHKey(session_.Self(), 0, Reason()).PublicKey()));

    auto keys = std::vector<std::string>{};
    for (const auto index : {0U, 1U}) {
        const auto paid = Private(alice).Outgoing(
            session_.Self(), bobText, index, Type::Bitcoin, Reason());
        const auto spend = Private(bob).Incoming(
            session_.Self(), aliceText, index, Type::Bitcoin, Reason());
        ASSERT_TRUE(paid.IsValid()) << index;
        ASSERT_TRUE(spend.IsValid()) << index;
        EXPECT_TRUE(spend.HasPrivate()) << index;
        EXPECT_EQ(paid.PublicKey().size(), 32U) << index;
        EXPECT_EQ(test::Hex(spend.PublicKey()), test::Hex(paid.PublicKey()))
            << index;
        keys.emplace_back(paid.PublicKey());
    }
    // Each index has its own key.
    EXPECT_NE(test::Hex(keys.at(0)), test::Hex(keys.at(1)));
}

TEST_F(PaymentCodeFromSeed, PaymentKeysThatCannotBeMadeAreBlank)
{
    const auto alice = Make(1);
    const auto aliceText = FromText(alice.AsBase58());
    const auto bobText =
        FromText(vectors_.at("bob").at("payment_code").get<std::string>());
    struct Case
    {
        const base::PaymentCode* local;
        const base::PaymentCode* remote;
        std::string_view logged;
    };
    for (const auto& c : {
             Case{
                 &alice, &base::PaymentCode::Null(),
                 "remote payment code key is invalid"},
             Case{
                 &alice, &aliceText,
                 "remote payment code must be different than local payment "
                 "code"},
             Case{&aliceText, &bobText, "Private key missing"},
         }) {
        for (const auto incoming : {false, true}) {
            auto key = crypto::asymmetric::key::EllipticCurve{};
            const auto log = test::logged([&] {
                const auto& imp = Private(*c.local);
                key = incoming ? imp.Incoming(
                                     session_.Self(), *c.remote, 0,
                                     blockchain::Type::Bitcoin, Reason())
                               : imp.Outgoing(
                                     session_.Self(), *c.remote, 0,
                                     blockchain::Type::Bitcoin, Reason());
            });
            EXPECT_FALSE(key.IsValid()) << c.logged;
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
    }
}
}  // namespace

// Alice notifies Bob: she blinds her code with the key of the input she
// spends and its outpoint, and Bob, who knows only the blinded bytes, the
// input's public key and the outpoint, recovers her code.
TEST_F(PaymentCodeFromSeed, BobUnblindsAlicesCode)
{
    const auto outpoint = std::string(36, '\x5a');
    const auto other = std::string(36, '\x5b');
    for (const auto version : {Version{1}, Version{2}}) {
        const auto alice = Make(version);
        const auto bob = Make(version, false, Algorithm::bip32, &bob_);
        const auto bobText = FromText(bob.AsBase58());
        // The input Alice spends: one of her own keys, not her code's key.
        const auto input = Private(alice).DHKey(session_.Self(), 9, Reason());
        ASSERT_TRUE(input.HasPrivate());
        const auto inputPublic = Private(FromText(alice.AsBase58()))
                                     .DHKey(session_.Self(), 9, Reason());

        auto blinded = std::string{};
        ASSERT_TRUE(Private(alice).BlindBIP(
            session_.Self(), bobText, input, outpoint, util::writer(blinded),
            Reason()));
        ASSERT_EQ(blinded.size(), 80U);
        // Only the key's x (bytes 3 to 34) and the chain code (35 to 66)
        // are hidden.
        const auto plain =
            std::string{base::paymentcode::ParseBase58(
                            session_.Self().Crypto(), alice.AsBase58())
                            .Binary()
                            .Bytes()};
        EXPECT_EQ(
            test::Hex(blinded.substr(0, 3)), test::Hex(plain.substr(0, 3)));
        EXPECT_EQ(test::Hex(blinded.substr(67)), test::Hex(plain.substr(67)));
        EXPECT_NE(
            test::Hex(blinded.substr(3, 32)), test::Hex(plain.substr(3, 32)));
        EXPECT_NE(
            test::Hex(blinded.substr(35, 32)), test::Hex(plain.substr(35, 32)));

        const auto found = Private(bob).UnblindBIP(
            session_.Self(), blinded, inputPublic, outpoint, Reason());
        ASSERT_TRUE(found.IsValid()) << int{version};
        EXPECT_EQ(found, alice);
        EXPECT_EQ(found.AsBase58(), alice.AsBase58());
        EXPECT_EQ(found.Version(), version);

        // Another outpoint gives another code.
        const auto wrong = Private(bob).UnblindBIP(
            session_.Self(), blinded, inputPublic, other, Reason());
        EXPECT_NE(wrong, alice);
    }
}

// The published vectors give Alice's first key a0 and the x of a0 with
// Bob's notification key B0. Blinding her code with a0 over an outpoint of
// 36 bytes 0x5a must then hide exactly the key's x and the chain code of her
// published payload under HMAC-SHA512(outpoint, x); the expected bytes were
// computed apart from this library from the published code and x alone.
TEST_F(PaymentCodeFromSeed, AlicesBlindedPayloadForBobFollowsThePublishedSecret)
{
    const auto alice = Make(1);
    const auto bob = Make(1, false, Algorithm::bip32, &bob_);
    const auto a0 = Private(alice).DHKey(session_.Self(), 0, Reason());
    ASSERT_TRUE(a0.HasPrivate());
    ASSERT_EQ(
        test::Hex(a0.PublicKey()),
        vectors_.at("alice").at("A0_pubkey_hex").get<std::string>());
    ASSERT_EQ(
        vectors_.at("alice_to_bob").at(0).at("index").get<int>(), 0);

    auto blinded = std::string{};
    ASSERT_TRUE(Private(alice).BlindBIP(
        session_.Self(), FromText(bob.AsBase58()), a0,
        std::string(36, '\x5a'), util::writer(blinded), Reason()));
    EXPECT_EQ(
        test::Hex(blinded),
        "0100028a01e1f4c3749a2ae57517f575da61543210383bbda3f880a2d068b63ccf57"
        "aaf2e76b6120b86022668d835854881a334f569b4b2fcf7ca45bdde922fceda6a800"
        "000000000000000000000000");
}

TEST_F(PaymentCodeFromSeed, BobDecodesAlicesNotificationElements)
{
    struct Case
    {
        Version alice;
        Version bob;
        Algorithm algorithm;
        std::array<std::size_t, 3> sizes;
    };
    for (const auto& c : {
             Case{1, 3, Algorithm::bip32, {33, 65, 65}},
             Case{3, 3, Algorithm::bip32, {33, 33, 33}},
             Case{5, 5, Algorithm::kestrio, {32, 32, 32}},
         }) {
        const auto alice = Make(c.alice, false, c.algorithm);
        const auto bob = Make(c.bob, false, c.algorithm, &bob_);
        const auto bobText = FromText(bob.AsBase58());
        const auto input = Input(c.alice, c.algorithm);
        const auto elements = Private(alice).GenerateNotificationElements(
            session_.Self(), bobText, input, Reason());
        ASSERT_EQ(elements.size(), 3U) << int{c.alice};
        for (auto i = 0U; i < 3U; ++i) {
            EXPECT_EQ(elements[i].size(), c.sizes[i]) << int{c.alice};
        }
        EXPECT_EQ(test::Hex(elements[0]), test::Hex(input.PublicKey()));

        const auto found = Private(bob).DecodeNotificationElements(
            session_.Self(), c.alice, elements, Reason());
        ASSERT_TRUE(found.IsValid()) << int{c.alice};
        EXPECT_EQ(found, alice);
        EXPECT_EQ(found.AsBase58(), alice.AsBase58());

        // The elements name Bob: Alice's own version 3 code finds nothing
        // in them.
        EXPECT_FALSE(Private(Make(3))
                         .DecodeNotificationElements(
                             session_.Self(), c.alice, elements, Reason())
                         .IsValid());
        // Two elements are not a notification.
        EXPECT_FALSE(Private(bob)
                         .DecodeNotificationElements(
                             session_.Self(), c.alice,
                             std::span{elements}.first(2), Reason())
                         .IsValid());
    }
}

// What Bob unblinds holds Alice's public HD key: the key and chain code of
// her code as the session reads it from her text, from which the same
// notification key follows as from her own private key. For versions 1 and
// 2 that is her published code; version 5 carries no chain code, and its
// key, like the one read from the text, has a zero one.
TEST_F(PaymentCodeFromSeed, UnblindedCodesHoldTheSendersKey)
{
    const auto published =
        vectors_.at("alice").at("payment_code").get<std::string>();
    const auto outpoint = std::string(36, '\x5a');
    struct Case
    {
        bool bip;
        Version alice;
        Version bob;
        Algorithm algorithm;
    };
    for (const auto& c : {
             Case{true, 1, 1, Algorithm::bip32},
             Case{true, 2, 2, Algorithm::bip32},
             Case{false, 1, 3, Algorithm::bip32},
             Case{false, 3, 3, Algorithm::bip32},
             Case{false, 5, 5, Algorithm::kestrio},
         }) {
        SCOPED_TRACE(
            std::string{c.bip ? "bip " : "obpp "} + std::to_string(c.alice));
        const auto alice = Make(c.alice, false, c.algorithm);
        const auto bob = Make(c.bob, false, c.algorithm, &bob_);
        const auto bobText = FromText(bob.AsBase58());
        const auto input = Input(c.alice, c.algorithm);
        const auto found = [&] {
            if (c.bip) {
                auto blinded = std::string{};
                EXPECT_TRUE(Private(alice).BlindBIP(
                    session_.Self(), bobText, input, outpoint,
                    util::writer(blinded), Reason()));

                // Bob uses only the public part of the input's key.
                return Private(bob).UnblindBIP(
                    session_.Self(), blinded, input, outpoint, Reason());
            }

            const auto elements = Private(alice).GenerateNotificationElements(
                session_.Self(), bobText, input, Reason());

            return Private(bob).DecodeNotificationElements(
                session_.Self(), c.alice, elements, Reason());
        }();
        ASSERT_TRUE(found.IsValid());
        EXPECT_EQ(found, alice);
        EXPECT_EQ(found.AsBase58(), alice.AsBase58());
        if (Version{1} == c.alice) { EXPECT_EQ(found.AsBase58(), published); }

        const auto read =
            factory::PaymentCode(session_.Self(), alice.AsBase58(), alloc_);
        const auto& key = found.Key();
        ASSERT_TRUE(key.IsValid());
        EXPECT_FALSE(key.HasPrivate());
        EXPECT_EQ(
            test::Hex(key.PublicKey()), test::Hex(alice.Key().PublicKey()));
        EXPECT_EQ(
            test::Hex(key.PublicKey()), test::Hex(read.Key().PublicKey()));
        const auto chaincode = [&](const base::PaymentCode& code) {
            return test::Hex(code.Key().Internal().Chaincode(Reason()));
        };
        EXPECT_EQ(chaincode(found), chaincode(read));
        EXPECT_EQ(chaincode(found).size(), 64U);

        if (Version{5} == c.alice) {
            EXPECT_EQ(chaincode(found), std::string(64, '0'));
        } else {
            EXPECT_EQ(chaincode(found), chaincode(alice));
            // Alice's notification key follows from the unblinded key.
            EXPECT_EQ(
                test::Hex(
                    key.ChildKey(session_.Self(), 0, Reason()).PublicKey()),
                test::Hex(Private(alice)
                              .DHKey(session_.Self(), 0, Reason())
                              .PublicKey()));
        }
    }
}

TEST_F(PaymentCodeFromSeed, NotificationsThatCannotBeMadeAreRefused)
{
    const auto alice = Make(1);
    const auto bob1 =
        FromText(Make(1, false, Algorithm::bip32, &bob_).AsBase58());
    const auto bob3 =
        FromText(Make(3, false, Algorithm::bip32, &bob_).AsBase58());
    const auto input = Private(alice).DHKey(session_.Self(), 9, Reason());
    const auto own = Private(alice).Key();
    struct Case
    {
        const base::PaymentCode* recipient;
        bool obpp;
        bool ownKey;
        std::string_view logged;
    };
    for (const auto& c : {
             Case{
                 &base::PaymentCode::Null(), false, false,
                 "remote payment code key is invalid"},
             Case{
                 &bob3, false, false,
                 "Recipient payment code version too high"},
             Case{&bob1, true, false, "Recipient payment code version too low"},
             Case{
                 &bob1, false, true,
                 "A payment code may not be used as its own blinding key"},
         }) {
        auto out = std::string{};
        const auto& key =
            c.ownKey
                ? static_cast<const crypto::asymmetric::key::EllipticCurve&>(
                      own)
                : input;
        auto made = true;
        const auto log = test::logged([&] {
            made = c.obpp ? Private(alice).BlindOBPP(
                                session_.Self(), *c.recipient, key,
                                util::writer(out), Reason())
                          : Private(alice).BlindBIP(
                                session_.Self(), *c.recipient, key,
                                std::string(36, '\x01'), util::writer(out),
                                Reason());
        });
        EXPECT_FALSE(made) << c.logged;
        EXPECT_TRUE(out.empty()) << c.logged;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }

    // Unblinding needs the recipient's private key and bytes of the right
    // size.
    const auto aliceText = FromText(alice.AsBase58());
    for (const auto& [code, blinded, logged] : {
             std::tuple{
                 &aliceText, std::string(80, '\0'), "Missing private key"},
             std::tuple{
                 &alice, std::string(79, '\0'), "Invalid blinded payment code"},
         }) {
        const auto log = test::logged([&] {
            EXPECT_FALSE(Private(*code)
                             .UnblindBIP(
                                 session_.Self(), blinded, input,
                                 std::string(36, '\x01'), Reason())
                             .IsValid());
        });
        EXPECT_NE(log.find(logged), std::string::npos) << log;
    }
}

TEST_F(PaymentCodeFromSeed, PrivateKeysJoinACodeReadFromText)
{
    using blockchain::Type;
    const auto published =
        vectors_.at("alice").at("payment_code").get<std::string>();
    const auto bobText =
        FromText(vectors_.at("bob").at("payment_code").get<std::string>());
    const auto path = Path(Algorithm::bip32);
    auto alice = FromText(published);
    auto& imp = dynamic_cast<base::PaymentCodePrivate&>(alice.Internal());
    EXPECT_FALSE(imp.Key().HasPrivate());

    // Without a path of its own a code cannot find its key.
    EXPECT_THROW(
        imp.AddPrivateKeys(session_.Self(), seed_, Reason()),
        std::invalid_argument);

    // Bob's seed does not derive Alice's key.
    const auto log = test::logged([&] {
        EXPECT_FALSE(imp.AddPrivateKeys(session_.Self(), bob_, path, Reason()));
    });
    EXPECT_NE(
        log.find("Derived public key does not match this payment code"),
        std::string::npos)
        << log;
    EXPECT_FALSE(imp.Key().HasPrivate());

    ASSERT_TRUE(imp.AddPrivateKeys(session_.Self(), seed_, path, Reason()));
    EXPECT_TRUE(imp.Key().HasPrivate());
    EXPECT_EQ(alice.AsBase58(), published);
    EXPECT_FALSE(imp.Path().IsValid());
    // With its key it pays Bob at his published address.
    const auto& first = vectors_.at("alice_to_bob").at(0);
    const auto paid = imp.Outgoing(
        session_.Self(), bobText, first.at("index").get<std::uint32_t>(),
        Type::Bitcoin, Reason());
    EXPECT_EQ(
        Address(paid.PublicKey()), first.at("address").get<std::string>());

    // A code derived from the seed finds its key again at its own path.
    const auto derived = Make(3);
    auto again = FromText(derived.AsBase58());
    auto& other = dynamic_cast<base::PaymentCodePrivate&>(again.Internal());
    ASSERT_TRUE(other.AddPrivateKeys(session_.Self(), seed_, path, Reason()));
    EXPECT_TRUE(other.Key().HasPrivate());
}

TEST_F(PaymentCodeFromSeed, ACodeSignsWithItsPrivateKey)
{
    const auto data = std::string_view{"a master credential"};
    for (const auto& [version, algorithm] :
         {std::pair{Version{1}, Algorithm::bip32},
          std::pair{Version{3}, Algorithm::bip32},
          std::pair{Version{5}, Algorithm::kestrio}}) {
        const auto code = Make(version, false, algorithm);
        const auto& key = Private(code).Key();
        auto signature = std::string{};
        ASSERT_TRUE(Private(code).Sign(data, util::writer(signature), Reason()))
            << int{version};
        EXPECT_FALSE(signature.empty());
        const auto hash = (Version{5} == version)
                              ? key.Internal().PreferredHash()
                              : crypto::HashType::Sha256;
        EXPECT_TRUE(key.Internal().Verify(
            data, hash, key.DefaultSignature(), signature))
            << int{version};
        EXPECT_FALSE(key.Internal().Verify(
            "another text", hash, key.DefaultSignature(), signature))
            << int{version};

        // The code read from its text has no private key to sign with.
        auto none = std::string{};
        EXPECT_FALSE(Private(FromText(code.AsBase58()))
                         .Sign(data, util::writer(none), Reason()));
    }
}

TEST_F(PaymentCodeFromSeed, ThePrivateRecordCarriesThePathAndReadsBack)
{
    for (const auto& [version, algorithm] :
         {std::pair{Version{1}, Algorithm::bip32},
          std::pair{Version{3}, Algorithm::bip32},
          std::pair{Version{5}, Algorithm::kestrio}}) {
        SCOPED_TRACE(int{version});
        const auto code = Make(version, false, algorithm);
        ASSERT_TRUE(code.IsValid());
        auto publicForm = protobuf::PaymentCode{};
        auto privateForm = protobuf::PaymentCode{};
        code.Internal().SerializePublic(publicForm);
        code.Internal().SerializePrivate(privateForm);
        EXPECT_FALSE(publicForm.has_path());
        ASSERT_TRUE(privateForm.has_path());
        EXPECT_EQ(privateForm.path().version(), 2U);
        EXPECT_EQ(privateForm.path().child_size(), 3);
        auto withoutPath = privateForm;
        withoutPath.clear_path();
        EXPECT_EQ(
            withoutPath.SerializeAsString(), publicForm.SerializeAsString());

        // Read back from its private record the code keeps the path and
        // finds its key from the seed there; from the public record it has
        // no path.
        auto again = factory::PaymentCode(
            session_.Self().Crypto(), session_.SessionFactory(), privateForm);
        ASSERT_TRUE(again.IsValid());
        EXPECT_EQ(again, code);
        EXPECT_EQ(again.AsBase58(), code.AsBase58());
        EXPECT_EQ(again.Path().DerivedFrom(), seed_.ID());
        EXPECT_TRUE(std::ranges::equal(again.Path().Children(), account_));
        EXPECT_FALSE(again.Key().HasPrivate());
        auto& imp = dynamic_cast<base::PaymentCodePrivate&>(again.Internal());
        imp.AddPrivateKeys(session_.Self(), seed_, Reason());
        EXPECT_TRUE(again.Key().HasPrivate());
        EXPECT_FALSE(
            factory::PaymentCode(
                session_.Self().Crypto(), session_.SessionFactory(), publicForm)
                .Path()
                .IsValid());
    }

    // A record whose path names an algorithm outside the enumeration gives
    // the blank code.
    auto record = protobuf::PaymentCode{};
    Make(1).Internal().SerializePrivate(record);
    record.mutable_path()->set_algorithm(250);
    EXPECT_FALSE(
        factory::PaymentCode(
            session_.Self().Crypto(), session_.SessionFactory(), record)
            .IsValid());
}

TEST_F(PaymentCodeFromSeed, TheHandleCarriesPaymentsAndNotifications)
{
    using blockchain::Type;
    const auto alice = Make(3);
    const auto bob = Make(3, false, Algorithm::bip32, &bob_);
    const auto bobText = FromText(bob.AsBase58());
    const auto aliceText = FromText(alice.AsBase58());

    // Through the handles alone Alice pays Bob and Bob spends it.
    for (const auto index : {0U, 7U}) {
        const auto paid = alice.Outgoing(
            session_.Self(), bobText, index, Type::Bitcoin, Reason());
        const auto spend = bob.Incoming(
            session_.Self(), aliceText, index, Type::Bitcoin, Reason());
        ASSERT_TRUE(paid.IsValid()) << index;
        EXPECT_TRUE(spend.HasPrivate()) << index;
        EXPECT_EQ(test::Hex(spend.PublicKey()), test::Hex(paid.PublicKey()))
            << index;
    }

    // And Bob finds Alice in her notification.
    const auto elements = alice.GenerateNotificationElements(
        session_.Self(), bobText, Input(3, Algorithm::bip32), Reason());
    ASSERT_EQ(elements.size(), 3U);
    const auto found =
        bob.DecodeNotificationElements(session_.Self(), 3, elements, Reason());
    EXPECT_EQ(found, alice);
    EXPECT_EQ(found.AsBase58(), alice.AsBase58());

    // The blank code answers every operation with a blank or false result.
    const auto& blank = base::PaymentCode::Null();
    const auto& imp = blank.Internal();
    EXPECT_FALSE(
        blank.Outgoing(session_.Self(), bobText, 0, Type::Bitcoin, Reason())
            .IsValid());
    EXPECT_FALSE(
        blank.Incoming(session_.Self(), aliceText, 0, Type::Bitcoin, Reason())
            .IsValid());
    EXPECT_TRUE(
        blank
            .GenerateNotificationElements(
                session_.Self(), bobText, Input(3, Algorithm::bip32), Reason())
            .empty());
    EXPECT_FALSE(
        blank.DecodeNotificationElements(session_.Self(), 3, elements, Reason())
            .IsValid());
    EXPECT_FALSE(imp.DHKey(session_.Self(), 0, Reason()).IsValid());
    auto bytes = std::string{};
    const auto input = Input(3, Algorithm::bip32);
    EXPECT_FALSE(imp.BlindBIP(
        session_.Self(), bobText, input, std::string(36, '\0'),
        util::writer(bytes), Reason()));
    EXPECT_FALSE(imp.BlindOBPP(
        session_.Self(), bobText, input, util::writer(bytes), Reason()));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(imp.UnblindBIP(
                        session_.Self(), std::string(80, '\0'), input,
                        std::string(36, '\0'), Reason())
                     .IsValid());
    EXPECT_FALSE(
        imp.UnblindOBPP(
               session_.Self(), 3, std::string(33, '\0'), input, Reason())
            .IsValid());
    auto copy = base::PaymentCode{blank};
    EXPECT_FALSE(copy.Internal().AddPrivateKeys(
        session_.Self(), seed_, Path(Algorithm::bip32), Reason()));
    EXPECT_NO_THROW(
        copy.Internal().AddPrivateKeys(session_.Self(), seed_, Reason()));
}
