// The encoding front end: Base58 with and without checksum, Base64 lines,
// Z85 and the character filters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/codec/Bech32.hpp"
#include "lumvex/v2/crypto/provider/Helpers.hpp"

namespace
{
using namespace lumvex;
using test::Bytes;
using test::HexOf;

struct EncodeFrontEnd : public ::testing::Test
{
    test::Library library{};
    api::crypto::Hash hash{[this] {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        auto imp = factory::HashAPI(library.providers, library.alloc);
        (void)::testing::internal::GetCapturedStderr();
        (void)::testing::internal::GetCapturedStdout();
        return api::crypto::Hash{std::move(imp), {}};
    }()};
    test::FrontEnds crypto{hash};
    std::unique_ptr<api::crypto::internal::Encode> encode{
        factory::Encode(crypto)};

    auto check_encode(std::string_view bytes) const -> std::string
    {
        std::string out{};
        EXPECT_TRUE(encode->Base58CheckEncode(bytes, util::writer(out)));
        return out;
    }

    auto check_decode(std::string_view text) const -> std::optional<std::string>
    {
        std::string out{};
        if (!encode->Base58CheckDecode(text, util::writer(out))) {
            return std::nullopt;
        }
        return out;
    }
};

TEST_F(EncodeFrontEnd, Base58CheckOfBitcoinAddressesAndKeys)
{
    const auto vectors = test::LoadVectors("base58/key_io_valid.json");
    int checked = 0;
    for (const auto& row : test::Rows(vectors)) {
        const auto text = row[0].get<std::string>();
        const auto hex = row[1].get<std::string>();
        const auto& meta = row[2];
        const auto lower = std::string{text.substr(0, 2)};
        if (lower == "bc" || lower == "tb" || lower == "bcrt" ||
            lower == "BC" || lower == "TB" || text.starts_with("bcrt")) {
            continue;
        }
        const auto payload = check_decode(text);
        ASSERT_TRUE(payload.has_value()) << text;
        const auto body = HexOf(*payload).substr(2);
        if (meta["isPrivkey"].get<bool>()) {
            const auto compressed = meta["isCompressed"].get<bool>();
            EXPECT_EQ(body, hex + (compressed ? "01" : "")) << text;
        } else {
            // P2PKH 76a914<hash>88ac or P2SH a914<hash>87.
            EXPECT_NE(hex.find(body), std::string::npos) << text;
            EXPECT_EQ(body.size(), 40U) << text;
        }
        EXPECT_EQ(check_encode(*payload), text);
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

// Bitcoin Core's key_io files through the readers the system has: the
// Base58Check front end (with the version bytes and sizes of P2PKH, P2SH and
// WIF on main and test chains) and the segwit decoder. Every valid row reads,
// so the reader below refuses nothing by itself; every invalid row is refused.
TEST_F(EncodeFrontEnd, KeyIoInvalidStringsAreRefused)
{
    const auto reads = [this](const std::string& text) {
        for (const auto* hrp : {"bc", "tb", "bcrt"}) {
            if (-1 != segwit_addr::decode(hrp, text).first) { return true; }
        }
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const auto payload = check_decode(text);
        (void)::testing::internal::GetCapturedStdout();
        (void)::testing::internal::GetCapturedStderr();
        if (!payload.has_value() || payload->empty()) { return false; }
        const auto version = static_cast<unsigned char>(payload->front());
        const auto size = payload->size();
        const auto script = (0x00 == version) || (0x05 == version) ||
                            (0x6f == version) || (0xc4 == version);
        const auto key = (0x80 == version) || (0xef == version);
        return (script && (21U == size)) ||
               (key && ((33U == size) ||
                        ((34U == size) && ('\x01' == payload->back()))));
    };
    const auto valid = test::LoadVectors("base58/key_io_valid.json");
    auto valid_rows = 0;
    for (const auto& row : test::Rows(valid)) {
        EXPECT_TRUE(reads(row[0].get<std::string>())) << row[0];
        ++valid_rows;
    }
    EXPECT_EQ(valid_rows, 70);
    const auto invalid = test::LoadVectors("base58/key_io_invalid.json");
    auto invalid_rows = 0;
    for (const auto& row : test::Rows(invalid)) {
        EXPECT_FALSE(reads(row[0].get<std::string>())) << row[0];
        ++invalid_rows;
    }
    EXPECT_EQ(invalid_rows, 60);
}

TEST_F(EncodeFrontEnd, TronAddresses)
{
    const auto vectors =
        test::LoadVectors("tron-solana/tron_solana_vectors.json");
    for (const auto& row : test::Rows(vectors, "tron")) {
        const auto text = row["base58check"].get<std::string>();
        auto hex = row["hex"].get<std::string>();
        for (auto& c : hex) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        const auto payload = check_decode(text);
        ASSERT_TRUE(payload.has_value()) << text;
        EXPECT_EQ(HexOf(*payload), hex);
        EXPECT_EQ(check_encode(*payload), text);
    }
    auto solana = 0;
    for (const auto& row : test::Rows(vectors, "solana")) {
        std::string out{};
        const auto text = row.contains("base58")
                              ? row["base58"].get<std::string>()
                              : std::string{};
        if (text.empty()) { continue; }
        ASSERT_TRUE(encode->Base58Decode(text, util::writer(out))) << text;
        EXPECT_EQ(HexOf(out), row["hex"].get<std::string>()) << text;
        ++solana;
    }
    EXPECT_GT(solana, 0);
}

TEST_F(EncodeFrontEnd, Base58CheckEdges)
{
    EXPECT_EQ(check_encode(""), "");
    EXPECT_EQ(check_decode(""), std::string{});
    // The checksum of the empty payload alone decodes to nothing.
    const auto empty_checksum = std::string{"5df6e0e2"};
    std::string text{};
    ASSERT_TRUE(
        encode->Base58Encode(Bytes(empty_checksum), util::writer(text)));
    EXPECT_EQ(check_decode(text), std::string{});
    std::string three{};
    ASSERT_TRUE(encode->Base58Encode(Bytes("5df6e0"), util::writer(three)));
    EXPECT_FALSE(check_decode(three).has_value());

    const auto good = check_encode(Bytes("0011223344"));
    EXPECT_EQ(check_decode(good), Bytes("0011223344"));
    auto damaged = good;
    damaged[3] = (damaged[3] == 'z') ? 'y' : 'z';
    EXPECT_FALSE(check_decode(damaged).has_value());
    // Blanks, dashes and line feeds inside are dropped by the checked form
    // and refused by the plain one.
    const auto spaced = good.substr(0, 3) + " -\n" + good.substr(3);
    EXPECT_EQ(check_decode(spaced), Bytes("0011223344"));
    std::string out{};
    EXPECT_FALSE(encode->Base58Decode(spaced, util::writer(out)));
}

// Payloads on both sides of the longest preimage encoded on the stack, and
// far above it: the text is Base58 of the payload and its double SHA-256
// checksum, and reads back.
TEST_F(EncodeFrontEnd, Base58CheckAcrossPayloadSizes)
{
    auto alloc = util::alloc::Strategy{};
    auto dc = hash.HasherBasic(crypto::HashType::Sha256DC, alloc);
    for (const std::size_t size :
         {1U, 25U, 82U, 123U, 124U, 125U, 126U, 180U}) {
        std::string payload(size, '\0');
        for (std::size_t i = 1; i < size; ++i) {
            payload[i] = static_cast<char>(i * 37U + 5U);
        }
        std::string checksum{};
        ASSERT_TRUE(dc(payload, util::writer(checksum)));
        std::string expected{};
        ASSERT_TRUE(
            encode->Base58Encode(payload + checksum, util::writer(expected)));

        const auto text = check_encode(payload);
        EXPECT_EQ(text, expected) << size;
        EXPECT_EQ(check_decode(text), payload) << size;
        // A destination too small for the text is refused.
        std::vector<char> small(text.size() - 1U);
        EXPECT_FALSE(encode->Base58CheckEncode(
            payload, util::preallocated(small.size(), small.data())))
            << size;
    }
}

TEST_F(EncodeFrontEnd, Base58Plain)
{
    std::string out{};
    EXPECT_TRUE(encode->Base58Encode("", util::writer(out)));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(encode->Base58Encode(Bytes("000001"), util::writer(out)));
    EXPECT_EQ(out, "112");
    out.clear();
    EXPECT_TRUE(encode->Base58Decode("", util::writer(out)));
    EXPECT_TRUE(out.empty());
    for (const auto* bad : {" 2g", "0", "O", "I", "l"}) {
        EXPECT_FALSE(encode->Base58Decode(bad, util::writer(out))) << bad;
    }
}

// Texts longer than any form the system reads are refused before decoding,
// whose cost grows with the square of the length.
TEST_F(EncodeFrontEnd, Base58LengthLimit)
{
    struct Case
    {
        std::string_view name;
        std::string text;
        bool checked;
        bool decodes;
    };
    // 184 bytes with their checksum make at most 252 characters; 190 more
    // than 256.
    const auto longest = check_encode(std::string(180, '\xff'));
    const auto too_long = check_encode(std::string(186, '\xff'));
    ASSERT_LE(longest.size(), 256U);
    ASSERT_GT(too_long.size(), 256U);
    const auto cases = {
        Case{"256 characters", std::string(256, '2'), false, true},
        Case{"257 characters", std::string(257, '2'), false, false},
        Case{"10,000 characters", std::string(10'000, 'z'), false, false},
        Case{"checked text within the limit", longest, true, true},
        Case{"checked text above the limit", too_long, true, false},
        Case{
            "10,000 characters with checksum", std::string(10'000, 'z'), true,
            false},
    };
    for (const auto& c : cases) {
        std::string out{};
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const auto decoded =
            c.checked ? encode->Base58CheckDecode(c.text, util::writer(out))
                      : encode->Base58Decode(c.text, util::writer(out));
        const auto log = ::testing::internal::GetCapturedStdout() +
                         ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(decoded, c.decodes) << c.name;
        const auto refused = log.find(
            " characters is longer than any this system reads (at most 256)");
        EXPECT_EQ(std::string::npos == refused, c.decodes)
            << c.name << ": " << log;
    }
}

// Base58Check texts from outside that must not give a payload.
TEST_F(EncodeFrontEnd, Base58CheckGarbage)
{
    const auto plain = [this](std::string_view bytes) {
        std::string out{};
        EXPECT_TRUE(encode->Base58Encode(bytes, util::writer(out)));
        return out;
    };
    const auto good = check_encode(Bytes("00112233445566778899"));
    ASSERT_EQ(check_decode(good), Bytes("00112233445566778899"));
    auto changed = good;
    changed[5] = ('2' == changed[5]) ? '3' : '2';
    struct Case
    {
        std::string_view name;
        std::string text;
    };
    const auto cases = {
        Case{"one character", "2"},
        Case{"three zero bytes", "111"},
        Case{"four zero bytes, not the checksum of nothing", "1111"},
        Case{"only characters outside the alphabet", "0OIl"},
        Case{"bytes outside ASCII", "\xff\xfe\x80"},
        Case{"blanks and line feeds only", " \n\t"},
        Case{"one character changed", changed},
        Case{"one character added", good + "2"},
        Case{"last character cut", good.substr(0, good.size() - 1U)},
        Case{"first character cut", good.substr(1)},
        Case{"a leading zero byte added", "1" + good},
        Case{
            "checksum of another payload", plain(Bytes("00112233445566778899"
                                                       "5df6e0e2"))},
        Case{
            "plain Base58 of the payload",
            plain(Bytes("00112233445566778899"))},
    };
    for (const auto& c : cases) {
        std::string out{"untouched"};
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(encode->Base58CheckDecode(c.text, util::writer(out)))
            << c.name;
        (void)::testing::internal::GetCapturedStdout();
        (void)::testing::internal::GetCapturedStderr();
        EXPECT_EQ(out, "untouched") << c.name;
    }
}

TEST_F(EncodeFrontEnd, Base64LinesAndNul)
{
    struct Case
    {
        std::size_t bytes;
        std::size_t size;
        std::string tail;
    };
    for (const auto& c : std::vector<Case>{
             {0, 2, std::string{"\0\n", 2}},
             {3, 6, std::string{"\0\n", 2}},
             {54, 75, std::string{"\n\0\n", 3}}}) {
        std::string out{};
        ASSERT_TRUE(
            encode->Base64Encode(std::string(c.bytes, 'x'), util::writer(out)));
        EXPECT_EQ(out.size(), c.size) << c.bytes;
        EXPECT_TRUE(out.ends_with(c.tail)) << c.bytes;
    }
    for (std::size_t n = 1; n < 200; n += 17) {
        std::string in(n, '\0');
        for (std::size_t i = 0; i < n; ++i) {
            in[i] = static_cast<char>(i * 7);
        }
        std::string text{};
        ASSERT_TRUE(encode->Base64Encode(in, util::writer(text)));
        std::string back{};
        ASSERT_TRUE(encode->Base64Decode(text, util::writer(back)));
        EXPECT_EQ(back, in);
    }
    std::string out{};
    EXPECT_FALSE(encode->Base64Decode("", util::writer(out)));
    EXPECT_FALSE(encode->Base64Decode("====", util::writer(out)));
    std::string empty_text{};
    ASSERT_TRUE(encode->Base64Encode("", util::writer(empty_text)));
    EXPECT_FALSE(encode->Base64Decode(empty_text, util::writer(out)));
    // Two padded texts in a row: only the first is read.
    ASSERT_TRUE(encode->Base64Decode("Zg==Zm8=", util::writer(out)));
    EXPECT_EQ(out, "f");
}

TEST_F(EncodeFrontEnd, FiltersAndZ85)
{
    const auto& internal = encode->InternalEncode();
    EXPECT_TRUE(internal.IsBase64(""));
    EXPECT_TRUE(internal.IsBase64("abcXYZ019"));
    for (const auto* bad : {"a+b", "a/b", "a=", "a b", "a\n"}) {
        EXPECT_FALSE(internal.IsBase64(bad)) << bad;
    }
    EXPECT_EQ(internal.SanatizeBase58("1 0O Il-z\n"), "1z");
    EXPECT_EQ(internal.SanatizeBase64("a b\n+/=-_"), "ab+/=");

    std::string out{};
    ASSERT_TRUE(
        encode->Z85Encode(Bytes("864fd26fb559f75b"), util::writer(out)));
    EXPECT_EQ(out, "HelloWorld");
    std::string raw{};
    ASSERT_TRUE(encode->Z85Decode("HelloWorld", util::writer(raw)));
    EXPECT_EQ(HexOf(raw), "864fd26fb559f75b");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(encode->Z85Encode("abc", util::writer(out)));
    EXPECT_FALSE(encode->Z85Decode("abcd", util::writer(out)));
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find("Invalid input size 3 not divisible by 4"), std::string::npos)
        << log;
    EXPECT_NE(
        log.find("Invalid input size 4 not divisible by 5"), std::string::npos)
        << log;
    EXPECT_EQ(out, "HelloWorld");
    EXPECT_FALSE(encode->Armor("abc", util::writer(out), "MESSAGE"));
}
}  // namespace
