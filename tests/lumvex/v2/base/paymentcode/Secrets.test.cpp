// Locators, notification masks, shared secrets and payment keys, against the
// BIP-47 vectors where they have answers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"
#include "lumvex/v2/base/paymentcode/Fixture.hpp"
#include "lumvex/v2/base/paymentcode/Secrets.hpp"
#include "lumvex/v2/base/paymentcode/Text.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::base::paymentcode;
using test::Hex;
using test::Str;
using test::UnhexString;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

struct PaymentCodeSecrets : public test::PaymentCodeCrypto
{
    auto Address(std::string_view key) const -> std::string
    {
        auto hash = std::string{};
        auto hasher =
            crypto.Hash().HasherBasic(lumvex::crypto::HashType::Bitcoin, alloc);
        EXPECT_TRUE(hasher(key, util::writer(hash)));
        auto out = std::string{};
        EXPECT_TRUE(crypto.Encode().Base58CheckEncode(
            std::string(1, '\0') + hash, util::writer(out)));
        return out;
    }
    auto Public(std::string_view secret) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(secp.PrivateToPublic(
            lumvex::crypto::asymmetric::Subtype::none, secret,
            util::writer(out), alloc));
        return out;
    }
    auto Hexed(const nlohmann::json& row, const char* name) const -> std::string
    {
        return UnhexString(row[name].get<std::string>());
    }
};

TEST_F(PaymentCodeSecrets, LocatorsOfBobsCode)
{
    const auto bob = ParseBase58(crypto, Text("bob"));
    const auto chaincode = bob.Binary().Xpub().Chaincode(1);

    EXPECT_EQ(
        Hex(LocatorFromChaincode(crypto, chaincode, 1)),
        "4dc1af281eea0c2b9cbf1a555402000f17a95da6832e68865d27c6b564e7437f");
    EXPECT_EQ(
        Hex(LocatorFromChaincode(crypto, chaincode, 3)),
        "73c788ef3290d33525c866d52040924528e247b67f123a7bfb0228425d752bd8");
    EXPECT_EQ(
        Hex(LocatorV2(crypto, bob.Binary())),
        "02153c791d9084386cd26cadda33a69f18ffbf718dbe21641478f464013982b8c0");
    EXPECT_EQ(
        Hex(LocatorFromKey(
            crypto,
            UnhexString("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a"
                        "68f707511a"),
            5)),
        "b4cb9be432ea20b1db04a3146d0bb58ae46593b708c4608ce02224bed05f086e");
}

TEST_F(PaymentCodeSecrets, MatchingALocator)
{
    const auto locator = std::string(32, '\x11');
    const auto v2 = '\x02' + locator;
    const auto other = std::string(32, '\x12');
    struct Row
    {
        Version version;
        std::string F;
        std::string locator;
        bool match;
    };
    for (const auto& row : {
             Row{3, '\x02' + locator, locator, true},
             Row{3, '\x03' + locator, locator, true},
             Row{1, '\x04' + locator + std::string(32, '\x09'), locator, true},
             Row{3, '\x02' + other, locator, false},
             Row{3, locator, locator, false},  // no prefix byte
             Row{3, std::string(1, '\x02'), locator, false},
             // A version 2 locator matches on its bytes 1 to 32.
             Row{2, v2, v2, true},
             Row{2, '\x03' + locator, v2, true},
             Row{2, '\x02' + other, v2, false},
             Row{5, locator, locator, true},
             Row{5, other, locator, false},
             Row{5, '\x02' + locator, locator, false},
             Row{5, locator.substr(0, 31), locator, false},
         }) {
        EXPECT_EQ(MatchLocator(row.version, row.F, row.locator), row.match)
            << int(row.version) << " " << Hex(row.F);
    }
    for (const auto version : {0, 6}) {
        EXPECT_THAT(
            [&] {
                (void)MatchLocator(
                    static_cast<Version>(version), '\x02' + locator, locator);
            },
            ThrowsMessage<std::invalid_argument>(
                StrEq("undefined version: " + std::to_string(version))));
    }
}

TEST_F(PaymentCodeSecrets, NotificationKeysComeFromTheCodes)
{
    for (const auto* who : {"alice", "bob"}) {
        const auto code = ParseBase58(crypto, Text(who));
        const auto& xpub = code.Binary().Xpub();
        const auto key =
            ChildPublicKey(crypto, xpub.Key(1), xpub.Chaincode(1), 0);
        EXPECT_EQ(
            Address(key),
            vectors[who]["notification_address"].get<std::string>())
            << who;
        EXPECT_EQ(Hex(Public(SecretKey(who, 0))), Hex(key)) << who;
    }

    const auto& alice = vectors["alice"];
    EXPECT_EQ(
        Hex(SecretKey("alice", 0)), alice["a0_privkey_hex"].get<std::string>());
    EXPECT_EQ(
        Hex(Public(SecretKey("alice", 0))),
        alice["A0_pubkey_hex"].get<std::string>());

    EXPECT_THAT(
        [] {
            (void)ChildPublicKey(
                test::CryptoLibrary::Get(), std::string(33, '\x05'),
                std::string(32, '\x01'), 0);
        },
        ThrowsMessage<std::runtime_error>(StrEq("Failed to derive child key")));
}

TEST_F(PaymentCodeSecrets, AliceToBobSharedSecretsAndAddresses)
{
    const auto alice = ParseBase58(crypto, Text("alice"));
    const auto bob = ParseBase58(crypto, Text("bob"));
    const auto a0 = SecretKey("alice", 0);
    const auto A0 = ChildPublicKey(
        crypto, alice.Binary().Xpub().Key(1),
        alice.Binary().Xpub().Chaincode(1), 0);

    for (const auto& row : test::Rows(vectors, "alice_to_bob")) {
        const auto index = row["index"].get<std::uint32_t>();
        // Bob's keys: his secret from his seed, the public one from his code.
        const auto b = SecretKey("bob", index);
        const auto B = ChildPublicKey(
            crypto, bob.Binary().Xpub().Key(1),
            bob.Binary().Xpub().Chaincode(1), index);
        EXPECT_EQ(Hex(b), row["bob_privkey_hex"].get<std::string>()) << index;
        EXPECT_EQ(Hex(B), row["bob_pubkey_hex"].get<std::string>()) << index;

        const auto x = Str(SharedSecretX(secp, a0, B));
        EXPECT_EQ(Hex(x), row["shared_secret_x_hex"].get<std::string>())
            << index;
        EXPECT_EQ(Str(SharedSecretX(secp, b, A0)), x) << index;

        const auto secret = Str(PaymentSecretV1(crypto, x));
        const auto paid = OutgoingKey(secp, B, secret);
        EXPECT_EQ(Address(paid), row["address"].get<std::string>()) << index;
        EXPECT_EQ(Hex(Public(Str(IncomingKey(secp, b, secret)))), Hex(paid))
            << index;
    }
}

TEST_F(PaymentCodeSecrets, NotificationMaskHidesAndRestoresTheSendersCode)
{
    const auto& alice = vectors["alice"];
    const auto a0 = Hexed(alice, "a0_privkey_hex");
    const auto A0 = Hexed(alice, "A0_pubkey_hex");
    const auto& first = test::Rows(vectors, "alice_to_bob")[0];
    ASSERT_EQ(first["index"].get<int>(), 0);
    const auto b0 = Hexed(first, "bob_privkey_hex");
    const auto B0 = Hexed(first, "bob_pubkey_hex");
    const auto outpoint =
        std::string(32, '\x5a') + std::string{"\x01\0\0\0", 4};

    // Alice blinds with the key of the input she spends; Bob unblinds with
    // his notification key and the public key he sees in that input.
    const auto sent =
        Str(BipMask(crypto, outpoint, Str(SharedSecretX(secp, a0, B0))));
    const auto seen =
        Str(BipMask(crypto, outpoint, Str(SharedSecretX(secp, b0, A0))));
    EXPECT_EQ(sent.size(), mask_size_);
    EXPECT_EQ(sent, seen);
    EXPECT_NE(
        Str(BipMask(
            crypto, std::string(36, '\0'), Str(SharedSecretX(secp, a0, B0)))),
        sent);

    const auto code = ParseBase58(crypto, Text("alice"));
    auto payload = code.Binary();
    payload.ApplyMask(sent);
    EXPECT_NE(payload.Bytes(), code.Binary().Bytes());
    EXPECT_EQ(payload.Bytes().substr(0, 3), code.Binary().Bytes().substr(0, 3));
    payload.ApplyMask(seen);
    EXPECT_EQ(Hex(payload.Bytes()), Hex(code.Binary().Bytes()));

    // The mask for codes of version 3: the blinding public key is the data.
    const auto obpp =
        Str(ObppMask(crypto, Str(SharedSecretX(secp, a0, B0)), A0));
    EXPECT_EQ(
        obpp, Str(ObppMask(crypto, Str(SharedSecretX(secp, b0, A0)), A0)));
    EXPECT_NE(obpp, sent);
    auto three = BinaryPreimage_3{3, code.Binary().Xpub().Key(1)};
    const auto before = std::string{three.Bytes()};
    three.ApplyMask(obpp);
    three.ApplyMask(obpp);
    EXPECT_EQ(three.Bytes(), before);
}

TEST_F(PaymentCodeSecrets, Version3SecretsDependOnTheChain)
{
    const auto a0 = Hexed(vectors["alice"], "a0_privkey_hex");
    const auto& first = test::Rows(vectors, "alice_to_bob")[0];
    const auto b0 = Hexed(first, "bob_privkey_hex");
    const auto B0 = Hexed(first, "bob_pubkey_hex");
    const auto x = Str(SharedSecretX(secp, a0, B0));

    const auto bitcoin =
        Str(PaymentSecretV3(crypto, x, blockchain::Type::Bitcoin));
    const auto litecoin =
        Str(PaymentSecretV3(crypto, x, blockchain::Type::Litecoin));
    EXPECT_EQ(bitcoin.size(), 32U);
    EXPECT_NE(bitcoin, litecoin);
    EXPECT_NE(bitcoin, Str(PaymentSecretV1(crypto, x)));
    // Test networks share coin type 1.
    EXPECT_EQ(
        Str(PaymentSecretV3(crypto, x, blockchain::Type::Bitcoin_testnet3)),
        Str(PaymentSecretV3(crypto, x, blockchain::Type::Litecoin_testnet4)));

    for (const auto& secret : {bitcoin, litecoin}) {
        EXPECT_EQ(
            Hex(Public(Str(IncomingKey(secp, b0, secret)))),
            Hex(OutgoingKey(secp, B0, secret)));
    }
}

TEST_F(PaymentCodeSecrets, Version5SecretNamesBothSidesInOrder)
{
    const auto shared = std::string(32, '\x33');
    const auto recipient = std::string(32, '\x01');
    const auto sender = std::string(32, '\x02');
    const auto secret = Str(PaymentSecretV5(
        crypto, shared, recipient, sender, blockchain::Type::Cardano, 7));
    EXPECT_EQ(secret.size(), 64U);
    for (const auto& other : {
             Str(PaymentSecretV5(
                 crypto, shared, sender, recipient, blockchain::Type::Cardano,
                 7)),
             Str(PaymentSecretV5(
                 crypto, shared, recipient, sender, blockchain::Type::Cardano,
                 8)),
             Str(PaymentSecretV5(
                 crypto, shared, recipient, sender, blockchain::Type::Bitcoin,
                 7)),
         }) {
        EXPECT_NE(other, secret);
    }
}

TEST_F(PaymentCodeSecrets, Version5KeyPairsMatch)
{
    namespace ed25519 = lumvex::crypto::provider::ed25519;
    using lumvex::crypto::asymmetric::Subtype;
    const auto& provider = crypto.EllipticProvider(
        lumvex::crypto::asymmetric::Algorithm::ED25519, Subtype::none);
    // RFC 8032 section 7.1, tests 1 and 2: seed and public key.
    const auto recipient = UnhexString(
        "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    const auto sender = UnhexString(
        "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
    const auto expand = [](std::string_view seed, std::string_view pub) {
        const auto key = UnhexString(seed) + std::string{pub};
        return std::string{
            ed25519::expand_secret(ed25519::check_seckey(key)).Bytes()};
    };
    const auto recipientKey = expand(
        "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
        recipient);
    const auto senderKey = expand(
        "4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
        sender);
    const auto shared = [&](std::string_view key, std::string_view pub) {
        auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
        EXPECT_TRUE(provider.SharedSecret(
            Subtype::expanded, pub, key, lumvex::crypto::SecretStyle::Default,
            out, alloc));
        return std::string{out.Bytes()};
    };
    const auto S = shared(senderKey, recipient);
    ASSERT_EQ(S.size(), 32U);
    EXPECT_EQ(shared(recipientKey, sender), S);

    for (const auto index : {0U, 1U, 0x7fffffffU}) {
        // The sender names the remote key as recipient, the recipient its
        // own: both get one secret.
        const auto secret = Str(PaymentSecretV5(
            crypto, S, recipient, sender, blockchain::Type::Cardano, index));
        const auto paid = OutgoingKeyEd25519(recipient, secret);
        const auto spend = Str(IncomingKeyEd25519(recipientKey, secret));
        EXPECT_EQ(paid.size(), 32U);
        EXPECT_EQ(spend.size(), 64U);
        EXPECT_NE(paid, recipient);
        const auto point = ed25519::scalar_to_point(
            ed25519::check_scalar(ReadView{spend}.substr(0, 32)));
        EXPECT_EQ(
            Hex(ReadView{reinterpret_cast<const char*>(point.data()), 32}),
            Hex(paid))
            << index;
    }

    EXPECT_THAT(
        [&] { (void)OutgoingKeyEd25519(recipient, std::string(32, '\x01')); },
        ThrowsMessage<std::invalid_argument>(
            StrEq("incorrect hash size: 32 vs required size: 64")));
    EXPECT_THAT(
        [&] {
            (void)Str(
                IncomingKeyEd25519(recipientKey, std::string(32, '\x01')));
        },
        ThrowsMessage<std::invalid_argument>(
            StrEq("incorrect hash size: 32 vs required size: 64")));
}

TEST_F(PaymentCodeSecrets, BadKeysAreRefused)
{
    const auto a0 = Hexed(vectors["alice"], "a0_privkey_hex");
    EXPECT_THAT(
        [&] { (void)Str(SharedSecretX(secp, a0, std::string(33, '\x05'))); },
        ThrowsMessage<std::runtime_error>(
            StrEq("Failed to calculate shared secret")));
    EXPECT_THAT(
        [&] { (void)OutgoingKey(secp, std::string(33, '\x05'), a0); },
        ThrowsMessage<std::runtime_error>(
            StrEq("Failed to derive outgoing key")));
    EXPECT_THAT(
        [&] { (void)Str(IncomingKey(secp, std::string(31, '\x05'), a0)); },
        ThrowsMessage<std::runtime_error>(
            StrEq("Failed to derive incoming key")));
}
}  // namespace
