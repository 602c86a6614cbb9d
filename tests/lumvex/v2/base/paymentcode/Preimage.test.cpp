// Payment code byte layouts: where keys, chain codes and flags go, and what
// each version reads back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lumvex/v2/base/paymentcode/Preimage.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex::base::paymentcode;
using lumvex::test::Hex;
using lumvex::test::UnhexString;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// A 33-byte secp256k1 key and a chain code, as in Bob's code.
const auto key33_ = UnhexString(
    "029d125e1cb89e5a1a108192643ee25370c2e75c192b10aac18de8d5a09b5f48d5");
const auto chaincode_ = UnhexString(
    "1db1243aaa57c7fbea3072249c1bd4dab9482b4fee4d25e1c69707e8144dc137");
// The RFC 8032 test 1 Ed25519 public key.
const auto key32_ = UnhexString(
    "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");

TEST(PaymentCodePreimage, KeyFieldTakesEachKeySize)
{
    struct Row
    {
        std::string key;
        std::string field;
    };
    for (const auto& row : {
             Row{key33_, key33_},
             Row{key32_, std::string(1, '\0') + key32_},
             Row{std::string(40, '\x07'), std::string(33, '\x07')},
             Row{"\x01\x02", std::string{"\x01\x02"} + std::string(31, '\0')},
             Row{{}, std::string(33, '\0')},
         }) {
        const auto xpub = XpubPreimage{row.key, chaincode_};
        EXPECT_EQ(Hex(xpub.Bytes()), Hex(row.field + chaincode_))
            << row.key.size();
        const auto binary = BinaryPreimage_3{3, row.key};
        EXPECT_EQ(Hex(binary.KeyField()), Hex(row.field)) << row.key.size();
    }

    // A long chain code is cut to 32 bytes; a short one leaves zeros.
    const auto longer = XpubPreimage{key33_, chaincode_ + "xyz"};
    EXPECT_EQ(longer.Chaincode(1), chaincode_);
    const auto shorter = XpubPreimage{key33_, "\x05"};
    EXPECT_EQ(
        shorter.Chaincode(1), std::string{"\x05"} + std::string(31, '\0'));
}

TEST(PaymentCodePreimage, KeyAndChainCodeByVersion)
{
    const auto secp = XpubPreimage{key33_, chaincode_};
    const auto ed = XpubPreimage{key32_, {}};

    for (const auto version : {1U, 2U, 3U, 4U}) {
        EXPECT_EQ(secp.Key(version), key33_) << version;
        EXPECT_EQ(secp.Chaincode(version), chaincode_) << version;
    }
    EXPECT_EQ(ed.Key(5), key32_);
    EXPECT_EQ(ed.Chaincode(5), std::string(32, '\0'));
    EXPECT_EQ(BinaryPreimage_3(5, key32_).Key(), key32_);
    EXPECT_EQ(BinaryPreimage_3(3, key33_).Key(), key33_);

    for (const auto version : {0U, 6U}) {
        const auto message = "unsupported version: " + std::to_string(version);
        EXPECT_THAT(
            [&] { (void)secp.Key(version); },
            ThrowsMessage<std::invalid_argument>(StrEq(message)));
        EXPECT_THAT(
            [&] { (void)secp.Chaincode(version); },
            ThrowsMessage<std::invalid_argument>(StrEq(message)));
    }
    EXPECT_THAT(
        [] { (void)BinaryPreimage_3{}.Key(); },
        ThrowsMessage<std::invalid_argument>(StrEq("unsupported version: 0")));
}

TEST(PaymentCodePreimage, BinaryLayouts)
{
    const auto binary = BinaryPreimage{1, true, key33_, chaincode_, 7, 9};
    EXPECT_EQ(
        Hex(binary.Bytes()),
        "0180" + Hex(key33_) + Hex(chaincode_) + "0709" + std::string(22, '0'));
    EXPECT_EQ(
        Hex(Base58Preimage{1, true, key33_, chaincode_, 7, 9}.Bytes()),
        "47" + Hex(binary.Bytes()));
    EXPECT_EQ(binary.Version(), 1U);
    EXPECT_EQ(binary.BitmessageVersion(), 7U);
    EXPECT_EQ(binary.BitmessageStream(), 9U);
    EXPECT_EQ(binary.Xpub().Bytes(), XpubPreimage(key33_, chaincode_).Bytes());
    EXPECT_EQ(
        Hex(BinaryPreimage{2, false, key33_, chaincode_, 7, 9}.Bytes())
            .substr(0, 4),
        "0200");

    EXPECT_EQ(
        Hex(Base58Preimage_3{BinaryPreimage_3{5, key32_}}.Bytes()),
        "220500" + Hex(key32_));
    EXPECT_EQ(Hex(BinaryPreimage{}.Bytes()), std::string(160, '0'));
    EXPECT_EQ(Hex(Base58Preimage{}.Bytes()), "47" + std::string(160, '0'));
    EXPECT_EQ(Hex(Base58Preimage_3{}.Bytes()), "22" + std::string(68, '0'));
}

TEST(PaymentCodePreimage, OnlyBitSevenAnnouncesBitmessage)
{
    for (const auto& [features, expected] : {
             std::pair{'\x00', false},
             std::pair{'\x01', false},
             std::pair{'\x7f', false},
             std::pair{'\x80', true},
             std::pair{'\x81', true},
         }) {
        auto bytes = std::string(80, '\0');
        bytes[0] = '\x01';
        bytes[1] = features;
        EXPECT_EQ(BinaryPreimage{bytes}.HaveBitmessage(), expected)
            << int(features);
    }
    EXPECT_THAT(
        [] { (void)BinaryPreimage{std::string(79, '\0')}; },
        ThrowsMessage<std::invalid_argument>(
            StrEq("wrong size for binary payment code: 79")));
}

TEST(PaymentCodePreimage, MaskCoversOnlyXAndChainCode)
{
    const auto mask = std::string(64, '\xff');
    auto binary = BinaryPreimage{1, true, key33_, chaincode_, 7, 9};
    const auto before = std::string{binary.Bytes()};
    binary.ApplyMask(mask);
    const auto after = std::string{binary.Bytes()};

    for (auto i = 0U; i < 80U; ++i) {
        const auto masked = (3U <= i) && (i < 67U);
        EXPECT_EQ(after[i] != before[i], masked) << i;
    }
    binary.ApplyMask(mask);
    EXPECT_EQ(binary.Bytes(), before);

    auto flipped = key33_.substr(1);
    for (auto& c : flipped) { c = static_cast<char>(~c); }
    auto three = BinaryPreimage_3{3, key33_};
    three.ApplyMask(mask.substr(0, 32));
    EXPECT_EQ(three.Bytes().substr(0, 2), std::string{"\x03\x02"});
    EXPECT_EQ(Hex(three.Bytes().substr(2)), Hex(flipped));

    EXPECT_THAT(
        [&] { binary.ApplyMask(mask.substr(0, 63)); },
        ThrowsMessage<std::invalid_argument>(StrEq("mask too short")));
    EXPECT_THAT(
        [&] { three.ApplyMask(mask.substr(0, 31)); },
        ThrowsMessage<std::invalid_argument>(StrEq("mask too short")));
}

TEST(PaymentCodePreimage, ExpectedPublicKeySize)
{
    for (const auto& [version, size] :
         {std::pair{1U, 33U}, std::pair{2U, 33U}, std::pair{3U, 33U},
          std::pair{4U, 33U}, std::pair{5U, 32U}}) {
        EXPECT_EQ(ExpectedPubkeySize(version), size) << version;
    }
    for (const auto version : {0U, 6U}) {
        EXPECT_THAT(
            [&] { (void)ExpectedPubkeySize(version); },
            ThrowsMessage<std::invalid_argument>(
                StrEq("undefined version: " + std::to_string(version))));
    }
}
}  // namespace
