#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lumvex/v2/crypto/codec/Base58.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using lumvex::test::Hex;
using lumvex::test::Unhex;

auto encode(const std::vector<unsigned char>& bytes) -> std::string
{
    return bitcoin_base58::EncodeBase58(
        bytes.data(), bytes.data() + bytes.size());
}

TEST(Base58, BitcoinEncodeDecodeVectors)
{
    const auto vectors =
        lumvex::test::LoadVectors("base58/base58_encode_decode.json");
    for (const auto& row : lumvex::test::Rows(vectors)) {
        const auto bytes = Unhex(row[0].get<std::string>());
        const auto text = row[1].get<std::string>();
        EXPECT_EQ(encode(bytes), text);
        std::vector<unsigned char> out{};
        ASSERT_TRUE(bitcoin_base58::DecodeBase58(text.c_str(), out)) << text;
        EXPECT_EQ(Hex(out), Hex(bytes)) << text;
    }
}

TEST(Base58, EncodingEdges)
{
    EXPECT_EQ(bitcoin_base58::EncodeBase58(nullptr, nullptr), "");
    EXPECT_EQ(encode({}), "");
    EXPECT_EQ(encode({0x00, 0x00}), "11");
    EXPECT_EQ(encode({0x00, 0x01}), "12");
    EXPECT_EQ(encode({0x3A}), "21");
}

TEST(Base58, DecodingAcceptsOnlySurroundingWhitespace)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::string hex;
    };
    const std::vector<Case> cases{
        {"", true, ""},
        {"1", true, "00"},
        {"11", true, "0000"},
        {" 2g\n", true, "61"},
        {"\t\r1112\v\f", true, "00000001"},
        {"2 g", false, ""},
        {"0", false, ""},
        {"O", false, ""},
        {"I", false, ""},
        {"l", false, ""},
        {"2g\xC3", false, ""},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> out{0xAB};
        EXPECT_EQ(bitcoin_base58::DecodeBase58(c.text, out), c.ok) << c.text;
        // A failed decode leaves the output as it was.
        EXPECT_EQ(Hex(out), c.ok ? c.hex : std::string{"ab"}) << c.text;
    }
    std::vector<unsigned char> out{};
    EXPECT_FALSE(bitcoin_base58::DecodeBase58(nullptr, out));
}

TEST(Base58, RoundTripKeepsLeadingZeros)
{
    for (std::size_t zeros = 0; zeros < 4; ++zeros) {
        for (std::size_t length = 0; length < 40; length += 3) {
            std::vector<unsigned char> bytes(zeros, 0);
            for (std::size_t i = 0; i < length; ++i) {
                bytes.push_back(static_cast<unsigned char>(i * 53 + 1));
            }
            std::vector<unsigned char> out{};
            ASSERT_TRUE(
                bitcoin_base58::DecodeBase58(encode(bytes).c_str(), out));
            EXPECT_EQ(Hex(out), Hex(bytes));
        }
    }
}
// Only the alphabet's own characters pass: no blank, no line feed, none of
// "0", "O", "I", "l", no byte of 128 or above, no NUL.
TEST(Base58, IsBase58KnowsOnlyTheAlphabet)
{
    using namespace std::literals;
    EXPECT_TRUE(bitcoin_base58::IsBase58(""));
    EXPECT_TRUE(bitcoin_base58::IsBase58(
        "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz"));
    for (const auto text :
         {"xprv'"sv, " 2g"sv, "2g\n"sv, "0"sv, "O"sv, "I"sv, "l"sv, "2g\xC3"sv,
          "2g\0"sv, "2-g"sv}) {
        EXPECT_FALSE(bitcoin_base58::IsBase58(text)) << text;
    }
}
}  // namespace
