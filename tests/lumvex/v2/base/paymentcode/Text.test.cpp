// Payment code texts: BIP-47 codes read and written back, the shorter form of
// versions 3 to 5, and texts that are not codes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lumvex/v2/base/paymentcode/Text.hpp"
#include "lumvex/v2/base/paymentcode/Fixture.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::base::paymentcode;
using test::Hex;
using test::UnhexString;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

struct PaymentCodeText : public test::PaymentCodeCrypto
{
    // The key and chain code of an extended public key's text.
    auto Xpub(std::string_view text) const
        -> std::pair<std::string, std::string>
    {
        auto bytes = std::string{};
        EXPECT_TRUE(
            crypto.Encode().Base58CheckDecode(text, util::writer(bytes)));
        EXPECT_EQ(bytes.size(), 78U);
        return {bytes.substr(45, 33), bytes.substr(13, 32)};
    }
};

TEST_F(PaymentCodeText, BIP47CodesReadAndWriteBack)
{
    // Alice's code is her m/47'/0'/0' key and chain code.
    const auto [key, chaincode] =
        Xpub(vectors["alice"]["account_xpub_m_47h_0h_0h"].get<std::string>());
    const auto alice = ParseBase58(crypto, Text("alice"));
    EXPECT_EQ(alice.Binary().Version(), 1U);
    EXPECT_FALSE(alice.Binary().HaveBitmessage());
    EXPECT_EQ(Hex(alice.Binary().Xpub().Key(1)), Hex(key));
    EXPECT_EQ(Hex(alice.Binary().Xpub().Chaincode(1)), Hex(chaincode));

    for (const auto* who : {"alice", "bob"}) {
        const auto text = Text(who);
        const auto code = ParseBase58(crypto, text);
        const auto& binary = code.Binary();
        EXPECT_EQ(text.size(), 116U);
        EXPECT_EQ(
            Base58Text(
                crypto, binary.Version(), binary.HaveBitmessage(),
                binary.Xpub().Key(1), binary.Xpub().Chaincode(1),
                binary.BitmessageVersion(), binary.BitmessageStream()),
            std::pmr::string{text})
            << who;
    }
}

TEST_F(PaymentCodeText, ShortFormRoundTripsWithImpliedChainCode)
{
    struct Row
    {
        Version version;
        std::string key;
        std::string text;
        std::string chaincode;  // double SHA-256 of the 33-byte key field
    };
    for (const auto& row : {
             Row{3,
                 UnhexString("02b85034fb08a8bfefd22848238257b252721454bbbfba2c"
                             "3667f168837ea2cdad"),
                 "PD1jTsa1rjnbMMLVbj5cg2c8KkFY32KWtPRqVVpSBkv1jf8zjHJVu",
                 "8ebf5042393fcd61480ebe1ebb3c1921fc06286fd588e0f892c87daaba45"
                 "f700"},
             Row{5,
                 UnhexString("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325"
                             "af021a68f707511a"),
                 "PDJq5CRt1c7QPdCArHZGawsNb82zgrxzRfhUWZp1a3u4gQQSeQ7wQ",
                 "81ab1d4993fa5e0626498a466f36f839ddee2794600efaa55a273936c4c2"
                 "fe41"},
         }) {
        // A chain code or bitmessage given to the short form is not written.
        const auto text = Base58Text(
            crypto, row.version, true, row.key, std::string(32, '\x01'), 1, 1);
        EXPECT_EQ(text, std::pmr::string{row.text}) << int(row.version);
        const auto code = ParseBase58(crypto, text);
        const auto& binary = code.Binary();
        EXPECT_EQ(binary.Version(), row.version);
        EXPECT_FALSE(binary.HaveBitmessage());
        EXPECT_EQ(Hex(binary.Xpub().Key(row.version)), Hex(row.key));
        EXPECT_EQ(Hex(binary.Xpub().Chaincode(row.version)), row.chaincode);
    }
}

TEST_F(PaymentCodeText, TextsThatAreNotCodesGiveTheBlankForm)
{
    for (const auto* text : {
             // 34, 36, 80 and 82 bytes
             "62pGg1ww3nRhozurvJAE4nBMnXB2YBLFAP6eMBEHPFbDjjenDLBr",
             "2h21q64mADVqAPr2suudYuiwhERiGGL9DansSFWu5HPigniaevfYkvg",
             "64ewSaGbjMZU3GSP3TzECCMia8ZJNm2Z6492VXtbPynTEpxiaEcTJ5fX6sfcPcwkh"
             "Xjyawwh88hTybu3AeVasMgj8wyh1QRueTmyXc4EXFe4zUrcpQM",
             "2hdqu3VQcZne7ZHcQhWc66DVqVbwmHjGE3Fo9Wnr3aKid4aTD7dtnqxh8oMhjqFjG"
             "bd8AUV6kwCUqmtzRcnoJskXZCwZgY7SeyE5PDMsaDU8CAqXtB3oNh",
             // 35 bytes of version 2, 81 bytes of version 3
             "PCs9qJQexZdgDNpUqB1DnES2qVpLPBuFADzDMwN66GSG2NoqY1tmH",
             "PMGj3jLGHFmW8o3xAnb2GNdRpvvQotrmG81EY35ebp9YrW2519ztt9vkysTFopb6"
             "3B8BbdG4KVPakgrrDsqYQqvgxXg58g24hFyUdNKKVVUaD3rhPfDj",
             // 81 bytes behind the short form's prefix
             "Bhifm1zjDgMuo3c8LFbnnBH6Xo3xWDtBd6XAeHBdB9GnAtD5f5deFPdNhRSEUich"
             "pePuMeCxcLGtemW56bSu6LCmVe928HaJSQ6PPW8fEyfAktKmTnG8",
         }) {
        EXPECT_EQ(
            Hex(ParseBase58(crypto, text).Bytes()),
            Hex(Base58Preimage{}.Bytes()))
            << text;
    }

    // A changed character breaks the checksum.
    auto broken = Text("bob");
    broken[20] = ('a' == broken[20]) ? 'b' : 'a';
    EXPECT_THAT(
        [&] { (void)ParseBase58(crypto, broken); },
        ThrowsMessage<std::runtime_error>(StrEq(
            "failed to decode base58 from source input: \"" + broken + "\"")));
}

TEST_F(PaymentCodeText, UndefinedVersionsHaveNoText)
{
    const auto key = std::string(33, '\x02');
    for (const auto version : {0, 6, 255}) {
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const auto text = Base58Text(
            crypto, static_cast<Version>(version), false, key,
            std::string(32, '\0'), 0, 0);
        (void)::testing::internal::GetCapturedStdout();
        (void)::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(text.empty()) << version;
    }
}
}  // namespace
