// Notification elements: their sizes by the sender's version, and a
// notification from Alice that Bob recognises and unblinds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lumvex/v2/base/paymentcode/Fixture.hpp"
#include "lumvex/v2/base/paymentcode/Notification.hpp"
#include "lumvex/v2/base/paymentcode/Secrets.hpp"
#include "lumvex/v2/base/paymentcode/Text.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::base::paymentcode;
using test::Hex;
using test::Str;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

using PaymentCodeNotification = test::PaymentCodeCrypto;

TEST_F(PaymentCodeNotification, ElementSizesBySenderVersion)
{
    const auto locator = std::string(32, '\x0b');
    const auto padding = std::string(16, '\x0c');
    struct Row
    {
        Version sender;
        std::string blinded;
        std::size_t F;
        std::size_t G;
    };
    for (const auto& row : {
             Row{1, std::string(80, '\x0a'), 65, 65},
             Row{2, std::string(80, '\x0a'), 65, 65},
             Row{3, '\x02' + std::string(32, '\x0a'), 33, 33},
             Row{5, '\0' + std::string(32, '\x0a'), 32, 32},
         }) {
        const auto [F, G] =
            NotificationElements(row.sender, locator, row.blinded, padding);
        EXPECT_EQ(F.size(), row.F) << int(row.sender);
        EXPECT_EQ(G.size(), row.G) << int(row.sender);
        EXPECT_TRUE(MatchLocator(row.sender, F, locator)) << int(row.sender);
        EXPECT_EQ(Hex(BlindedFromElements(row.sender, F, G)), Hex(row.blinded))
            << int(row.sender);

        if (row.G == 65U) {
            EXPECT_EQ(G.substr(49), padding);
            EXPECT_EQ(F.front(), '\x04');
            EXPECT_EQ(G.front(), '\x04');
        }
    }
}

TEST_F(PaymentCodeNotification, RefusedElements)
{
    const auto locator = std::string(32, '\x0b');
    const auto runtime = [](auto&& f, const std::string& message) {
        EXPECT_THAT(f, ThrowsMessage<std::runtime_error>(StrEq(message)));
    };
    runtime(
        [&] {
            (void)NotificationElements(
                3, locator.substr(1), std::string(33, '\x02'), {});
        },
        "Failed to copy locator");
    runtime(
        [&] {
            (void)NotificationElements(
                1, locator, std::string(80, '\x02'), std::string(15, '\0'));
        },
        "Invalid blinded payment code");
    runtime(
        [&] {
            (void)NotificationElements(3, locator, std::string(32, '\x02'), {});
        },
        "Invalid blinded payment code");
    runtime(
        [&] {
            (void)BlindedFromElements(
                1, std::string(64, '\x04'), std::string(65, '\x04'));
        },
        "Invalid elementF (64) bytes");
    runtime(
        [&] {
            (void)BlindedFromElements(
                2, std::string(65, '\x04'), std::string(33, '\x04'));
        },
        "Invalid elementG (33) bytes");
    runtime(
        [&] {
            (void)BlindedFromElements(
                3, std::string(33, '\x02'), std::string(34, '\x04'));
        },
        "Invalid elementG (34) bytes");
    EXPECT_THAT(
        [&] {
            (void)NotificationElements(0, locator, std::string(33, '\0'), {});
        },
        ThrowsMessage<std::invalid_argument>(StrEq("undefined version: 0")));
}

// Alice notifies Bob, whose code is read as version 3, from the key of the
// input she spends; Bob finds his locator and unblinds her code with his
// notification key.
TEST_F(PaymentCodeNotification, BobUnblindsAlicesCode)
{
    const auto alice = ParseBase58(crypto, Text("alice"));
    const auto bob = ParseBase58(crypto, Text("bob"));
    const auto& bobXpub = bob.Binary().Xpub();
    const auto a = SecretKey("alice", 0);
    const auto A = ChildPublicKey(
        crypto, alice.Binary().Xpub().Key(1),
        alice.Binary().Xpub().Chaincode(1), 0);
    const auto B0 =
        ChildPublicKey(crypto, bobXpub.Key(3), bobXpub.Chaincode(3), 0);
    const auto b0 = SecretKey("bob", 0);
    const auto bobLocator = [&](Version v) {
        return LocatorFromChaincode(crypto, bobXpub.Chaincode(3), v);
    };

    for (const auto sender : {Version{1}, Version{3}}) {
        SCOPED_TRACE(int(sender));
        // Alice's side.
        const auto mask =
            Str(ObppMask(crypto, Str(SharedSecretX(secp, a, B0)), A));
        auto blinded = std::string{};
        if (1U == sender) {
            auto code = alice.Binary();
            code.ApplyMask(mask);
            blinded = code.Bytes();
        } else {
            auto code = BinaryPreimage_3{3, alice.Binary().Xpub().Key(1)};
            code.ApplyMask(mask);
            blinded = code.KeyField();
        }
        const auto [F, G] = NotificationElements(
            sender, bobLocator(sender), blinded, std::string(16, '\x5f'));

        // Bob's side: the locator of another version does not match.
        EXPECT_TRUE(MatchLocator(sender, F, bobLocator(sender)));
        EXPECT_FALSE(MatchLocator(sender, F, bobLocator(sender == 1U ? 3 : 1)));
        const auto seen =
            Str(ObppMask(crypto, Str(SharedSecretX(secp, b0, A)), A));
        ASSERT_EQ(seen, mask);
        const auto received = BlindedFromElements(sender, F, G);

        if (1U == sender) {
            auto code = BinaryPreimage{received};
            code.ApplyMask(seen);
            EXPECT_EQ(Hex(code.Bytes()), Hex(alice.Binary().Bytes()));
        } else {
            auto code = BinaryPreimage_3{3, received};
            code.ApplyMask(seen);
            EXPECT_EQ(
                Base58Text(crypto, 3, false, code.Key(), {}, 0, 0),
                std::pmr::string{
                    "PD1jTsa1rjnbMMLVbj5cg2c8KkFY32KWtPRqVVpSBkv1jf8zjHJVu"});
        }
    }
}
}  // namespace
