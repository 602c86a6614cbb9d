#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "lumvex/v2/crypto/codec/Bech32.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using lumvex::test::Hex;
using lumvex::test::Rows;
using lumvex::test::Unhex;

auto as_string(const nlohmann::json& row) -> std::string
{
    if (row.is_string()) { return row.get<std::string>(); }
    if (row.contains("bytes_hex")) {
        const auto bytes = Unhex(row["bytes_hex"].get<std::string>());
        return {bytes.begin(), bytes.end()};
    }
    return row["string"].get<std::string>();
}

auto lower(std::string s) -> std::string
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return s;
}

auto script_of(int version, const std::vector<std::uint8_t>& program)
    -> std::string
{
    std::vector<unsigned char> script{
        static_cast<unsigned char>(0 == version ? 0 : 0x50 + version),
        static_cast<unsigned char>(program.size())};
    script.insert(script.end(), program.begin(), program.end());
    return Hex(script);
}

void check_strings(
    const char* file,
    const char* valid_key,
    const char* invalid_key,
    bech32::Encoding expected)
{
    const auto vectors = lumvex::test::LoadVectors(file);
    for (const auto& row : Rows(vectors, valid_key)) {
        const auto text = as_string(row);
        const auto result = bech32::decode(text);
        EXPECT_EQ(result.encoding, expected) << text;
        // Re-encoding gives the lower-case form back.
        EXPECT_EQ(
            bech32::encode(result.hrp, result.data, expected), lower(text));
    }
    for (const auto& row : Rows(vectors, invalid_key)) {
        const auto text = as_string(row);
        EXPECT_EQ(bech32::decode(text).encoding, bech32::Encoding::invalid)
            << text;
    }
}

TEST(Bech32, Bip173AndBip350Strings)
{
    check_strings(
        "bech32/bip173_vectors.json", "valid_bech32", "invalid_bech32",
        bech32::Encoding::bech32);
    check_strings(
        "bech32/bip350_vectors.json", "valid_bech32m", "invalid_bech32m",
        bech32::Encoding::bech32m);
}

TEST(Bech32, Bip350SegwitAddresses)
{
    const auto vectors =
        lumvex::test::LoadVectors("bech32/bip350_vectors.json");
    for (const auto& row : Rows(vectors, "valid_segwit_addresses")) {
        const auto address = row["address"].get<std::string>();
        const auto hrp = lower(address.substr(0, 2));
        const auto [version, program] = segwit_addr::decode(hrp, address);
        ASSERT_NE(version, -1) << address;
        EXPECT_EQ(
            script_of(version, program),
            row["scriptpubkey_hex"].get<std::string>());
        EXPECT_EQ(segwit_addr::encode(hrp, version, program), lower(address));
    }
    for (const auto& row : Rows(vectors, "invalid_segwit_addresses")) {
        const auto address = row["address"].get<std::string>();
        EXPECT_EQ(segwit_addr::decode("bc", address).first, -1) << address;
        EXPECT_EQ(segwit_addr::decode("tb", address).first, -1) << address;
    }
}

TEST(Bech32, Bip173SegwitVersionZeroAndSupersededVersions)
{
    const auto vectors =
        lumvex::test::LoadVectors("bech32/bip173_vectors.json");
    for (const auto& row : Rows(vectors, "valid_segwit_addresses")) {
        const auto address = row["address"].get<std::string>();
        const auto hrp = lower(address.substr(0, 2));
        const auto result = segwit_addr::decode(hrp, address);
        const auto bech = bech32::decode(address);
        if (bech.data.empty() || 0 != bech.data[0]) {
            // Versions above 0 with the Bech32 checksum are refused since BIP-350.
            EXPECT_EQ(result.first, -1) << address;
        } else {
            EXPECT_EQ(
                script_of(result.first, result.second),
                row["scriptpubkey_hex"].get<std::string>());
        }
    }
    for (const auto& row : Rows(vectors, "invalid_segwit_addresses")) {
        const auto address = row["address"].get<std::string>();
        EXPECT_EQ(segwit_addr::decode("bc", address).first, -1) << address;
        EXPECT_EQ(segwit_addr::decode("tb", address).first, -1) << address;
    }
}

// The segwit destinations of Bitcoin Core's key_io_valid.json: each decodes
// with its chain's prefix to the scriptPubKey given, also with its case
// flipped where the row allows it, and encodes back to its lower-case text.
TEST(Bech32, KeyIoValidSegwitDestinations)
{
    const auto vectors = lumvex::test::LoadVectors("base58/key_io_valid.json");
    auto rows = 0;
    for (const auto& row : lumvex::test::Rows(vectors)) {
        const auto address = row[0].get<std::string>();
        const auto chain = row[2]["chain"].get<std::string>();
        const auto hrp = ("main" == chain)      ? std::string{"bc"}
                         : ("regtest" == chain) ? std::string{"bcrt"}
                                                : std::string{"tb"};
        if (!lower(address).starts_with(hrp + "1")) { continue; }
        ASSERT_FALSE(row[2]["isPrivkey"].get<bool>()) << address;
        auto texts = std::vector<std::string>{address};
        if (row[2].value("tryCaseFlip", false)) {
            auto flipped = address;
            std::transform(
                flipped.begin(), flipped.end(), flipped.begin(),
                [](unsigned char c) {
                    return static_cast<char>(
                        std::islower(c) ? std::toupper(c) : std::tolower(c));
                });
            texts.push_back(flipped);
        }
        for (const auto& text : texts) {
            const auto [version, program] = segwit_addr::decode(hrp, text);
            ASSERT_NE(version, -1) << text;
            EXPECT_EQ(script_of(version, program), row[1].get<std::string>())
                << text;
            EXPECT_EQ(
                segwit_addr::encode(hrp, version, program), lower(address));
            // Another chain's prefix does not read it.
            EXPECT_EQ(
                segwit_addr::decode(("bc" == hrp) ? "tb" : "bc", text).first,
                -1)
                << text;
        }
        ++rows;
    }
    EXPECT_EQ(rows, 32);
}

TEST(Bech32, EncodingRules)
{
    const std::vector<std::uint8_t> p20(20, 0x75);
    const auto v0 = segwit_addr::encode("bc", 0, p20);
    EXPECT_EQ(v0.size(), 42U);
    EXPECT_EQ(v0[3], 'q');
    EXPECT_EQ(
        segwit_addr::encode("bc", 0, std::vector<std::uint8_t>(21, 1)), "");
    const auto v1 =
        segwit_addr::encode("bc", 1, std::vector<std::uint8_t>(32, 2));
    EXPECT_EQ(v1[3], 'p');
    EXPECT_EQ(bech32::decode(v1).encoding, bech32::Encoding::bech32m);
    EXPECT_EQ(segwit_addr::encode("BC", 0, p20), "");
    EXPECT_EQ(segwit_addr::encode("bc", 17, p20), "");
    EXPECT_EQ(segwit_addr::encode("bc", -1, p20), "");
    // An upper-case address decodes with a lower-case hrp only.
    std::string upper = v0;
    std::transform(
        upper.begin(), upper.end(), upper.begin(),
        [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(segwit_addr::decode("bc", upper).first, 0);
    EXPECT_EQ(segwit_addr::decode("BC", upper).first, -1);
    // Values that do not fit in five bits cannot be written.
    EXPECT_EQ(bech32::encode("a", {32}, bech32::Encoding::bech32), "");
}

TEST(Bech32, LengthLimitOfNinetyCharacters)
{
    const std::string hrp = "a";
    // 1 + 1 + 82 + 6 = 90 characters decode; one more value makes 91.
    const auto ok = bech32::encode(
        hrp, std::vector<std::uint8_t>(82, 3), bech32::Encoding::bech32);
    ASSERT_EQ(ok.size(), 90U);
    EXPECT_EQ(bech32::decode(ok).encoding, bech32::Encoding::bech32);
    const auto long_one = bech32::encode(
        hrp, std::vector<std::uint8_t>(83, 3), bech32::Encoding::bech32);
    EXPECT_EQ(bech32::decode(long_one).encoding, bech32::Encoding::invalid);
}
}  // namespace
