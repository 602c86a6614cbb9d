// The values QBIP-32 nodes compute with: the three parts of a 96-byte
// KMAC-256 output, the re-hashed candidates, the tag table and the 256-bit
// addition whose exact byte placement the derived keys depend on.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/v2/crypto/hd/qbip32/Tweak.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::crypto::hd::qbip32;
using crypto::asymmetric::Algorithm;

// KMAC-256 (SP 800-185), 768-bit output, no customisation string, computed
// with OpenSSL 3 ("openssl mac -macopt hexkey:<key> -macopt size:96
// KMAC256"): key 00 01 ... 1f over the text "QBIP-32: ed25519", and the
// same key over that output.
constexpr auto key_ =
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const auto first_ = std::string{
    "ba0af6341187a725cce9f27e448c51ed26d3715d16c7aed87c2d12ba4f06ad9c"
    "4f3e70028ee7f1008fcc02e3adfa6cea8ad5511f972c27fb48a7bc61976a273d"
    "e84933683fd10460134c7beab05b465ffdd209946984be53a6e3ec91fd608980"};
const auto second_ = std::string{
    "1af76f6d141ac262acb7b2fd5cdf5d94f574728b0d208ba4676bc1d02f651fc4"
    "f6f592ca19592a79e071a2e000da724ae7ce60144596d59a815fbce5420f8dcd"
    "5c3efef43afd73d6b8104a628c6ae51ecbcc687261d59525fc75a5a5245d6ba1"};

struct QBip32Values : public ::testing::Test
{
    const api::crypto::Hash& hash{test::CryptoLibrary::Get().Hash()};
    util::alloc::Strategy alloc{};
};

TEST_F(QBip32Values, TweaksAreKmac256AndRehashTheirOwnBytes)
{
    const auto key = test::UnhexString(key_);
    auto tweak = Tweak{hash, key, "QBIP-32: ed25519", alloc};

    ASSERT_EQ(test::Hex(tweak.Bytes()), first_);
    EXPECT_EQ(test::Hex(tweak.Parsed().First()), first_.substr(0, 64));
    EXPECT_EQ(test::Hex(tweak.Parsed().Second()), first_.substr(64, 64));
    EXPECT_EQ(test::Hex(tweak.Parsed().Third()), first_.substr(128));

    auto next = Tweak{hash, key, tweak, alloc};
    EXPECT_EQ(test::Hex(next.Bytes()), second_);

    swap(tweak, next);
    EXPECT_EQ(test::Hex(tweak.Bytes()), second_);
    EXPECT_EQ(test::Hex(next.Parsed().Third()), first_.substr(128));
    EXPECT_EQ(test::Hex(tweak.Parsed().First()), second_.substr(0, 64));

    const auto copy = Tweak{tweak};
    EXPECT_EQ(copy.Bytes(), tweak.Bytes());
    EXPECT_NE(copy.Bytes().data(), tweak.Bytes().data());
}

TEST(QBip32ParsedHash, RefusesAnythingButNinetySixBytes)
{
    for (const auto size : {0u, 32u, 95u, 97u, 192u}) {
        const auto bytes = std::string(size, 'x');
        try {
            (void)ParsedHash{bytes};
            ADD_FAILURE() << size;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(
                std::string{e.what()},
                "invalid hash size: " + std::to_string(size));
        }
    }
}

TEST(QBip32Add, WritesTheShortestSumFromTheFront)
{
    struct Case
    {
        IntegerEncoding encoding;
        std::string a;
        std::string b;
        // out starts as 32 bytes of 0xee, so untouched bytes show.
        std::string expected;
    };
    const auto zeros = [](std::size_t n) { return std::string(2 * n, '0'); };
    const auto ee = [](std::size_t n) {
        auto out = std::string{};
        for (auto i = 0u; i < n; ++i) { out += "ee"; }
        return out;
    };
    const auto ff = [](std::size_t n) { return std::string(2 * n, 'f'); };
    using enum IntegerEncoding;
    const auto cases = std::vector<Case>{
        // 1 + 1: the single byte 02 lands at byte 0.
        {big_endian, zeros(31) + "01", zeros(31) + "01", "02" + ee(31)},
        // 0xff·2^248 + 1·2^248 wraps to zero: one zero byte.
        {big_endian, "ff" + zeros(31), "01" + zeros(31), "00" + ee(31)},
        // 0x01ff + 0x01 = 0x0200: two bytes, most significant first.
        {big_endian, zeros(30) + "01ff", zeros(31) + "01", "0200" + ee(30)},
        // The carry out of 2^256 is lost: the sum 1 is again one byte.
        {big_endian, ff(32), zeros(31) + "02", "01" + ee(31)},
        // A sum of 2^255 or more fills every byte.
        {big_endian, "80" + zeros(31), "7f" + zeros(31), "ff" + zeros(31)},
        // Little-endian: the least significant byte first.
        {little_endian, "01" + zeros(31), "01" + zeros(31), "02" + ee(31)},
        {little_endian, "ff" + zeros(31), "01" + zeros(31), "0001" + ee(30)},
        {little_endian, ff(32), "01" + zeros(31), "00" + ee(31)},
    };

    for (const auto& c : cases) {
        const auto a = test::UnhexBytes(c.a);
        const auto b = test::UnhexBytes(c.b);
        auto out = std::array<std::byte, 32>{};
        out.fill(std::byte{0xee});
        mod256_add(
            c.encoding, Part{a.data(), 32}, Part{b.data(), 32}, PartWrite{out});
        EXPECT_EQ(test::Hex(out), c.expected) << c.a << " + " << c.b;
    }
}

TEST(QBip32Tag, NamesEachKeyAlgorithmAndStrength)
{
    struct Case
    {
        Algorithm key;
        std::int32_t strength;
        std::string name;
    };
    const auto cases = std::vector<Case>{
        {Algorithm::Legacy, 0, "rsa"},
        {Algorithm::Secp256k1, 0, "secp256k1"},
        {Algorithm::ED25519, 0, "ed25519"},
        {Algorithm::Curve25519, 0, "curve25519"},
        {Algorithm::ML_DSA, 44, "mldsa-44"},
        {Algorithm::ML_DSA, 65, "mldsa-65"},
        {Algorithm::ML_DSA, 87, "mldsa-87"},
        {Algorithm::ML_KEM, 512, "mlkem-512"},
        {Algorithm::ML_KEM, 768, "mlkem-768"},
        {Algorithm::ML_KEM, 1024, "mlkem-1024"},
        {Algorithm::ML_DSA, 60, ""},
        {Algorithm::Secp256k1, 256, ""},
        {Algorithm::Null, 0, ""},
    };

    for (const auto& c : cases) {
        if (false == c.name.empty()) {
            EXPECT_EQ(tag_name(c.key, c.strength), c.name);
            continue;
        }
        try {
            (void)tag_name(c.key, c.strength);
            ADD_FAILURE() << c.strength;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(
                std::string{e.what()},
                std::string{"qbip32 algorithm tag not defined for asymmetric "
                            "key type "} +
                    std::string{crypto::asymmetric::print(c.key)} +
                    " with key strength " + std::to_string(c.strength));
        }
    }
}
}  // namespace
