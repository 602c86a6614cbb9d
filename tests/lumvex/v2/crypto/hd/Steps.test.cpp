// The keyed-hash steps of the Ed25519 and deterministic-generator nodes:
// the root material, the exact bytes each child step hashes, and the
// refusals.

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/v2/crypto/hd/Steps.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

namespace
{
using namespace lumvex;
using crypto::asymmetric::Algorithm;
namespace hd = crypto::hd;

struct HDSteps : public ::testing::Test
{
    const api::crypto::Hash& hash{test::CryptoLibrary::Get().Hash()};
    util::alloc::Strategy alloc{};
};

template <typename F>
auto error_of(F&& f) -> std::string
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }

    return {};
}

TEST_F(HDSteps, EvernymRootIsTwoLabelledHmacsOfTheEntropy)
{
    // Python's hmac module: HMAC-SHA512 under "ZQW48-Hk90716 amulet fog"
    // of the bytes 00 to 0f, clamped (byte 0 & f8, byte 31 & 1f | 40), and
    // the last half of HMAC-SHA512 under "VRT61-Jw47083 tulip moss".
    const auto entropy = test::UnhexString("000102030405060708090a0b0c0d0e0f");
    const auto root = hd::evernym::root(hash, entropy);

    EXPECT_EQ(
        root.secret_key_.AsHex(),
        "e0c84928766ae470df2386781333f807d16a4eab6e60d7de6364200f865dc758"
        "3026d3b2e5f33d074dd00b54f6fcd042f8b29e9cf48cebcccbb09b21aa36a957");
    EXPECT_EQ(
        root.chain_code_.AsHex(),
        "a793f754a2d2b02de9d8e1f5a8dd3ae068cbe1000993ed2bca03527722fe0744");

    for (const auto size : {16u, 33u, 64u}) {
        const auto other = hd::evernym::root(hash, std::string(size, '\xa5'));
        const auto key = other.secret_key_.Bytes();
        EXPECT_EQ(std::to_integer<unsigned>(std::byte(key[0])) & 0x07u, 0u);
        EXPECT_EQ(std::to_integer<unsigned>(std::byte(key[31])) & 0xe0u, 0x40u);
    }
}

TEST_F(HDSteps, EntropyOutsideTheRangeIsRefused)
{
    struct Case
    {
        std::size_t size;
        std::string error;
    };
    for (const auto& c : std::vector<Case>{
             {15, "invalid entropy size (15)"},
             {65, "invalid entropy size (65)"},
             {0, "invalid entropy size (0)"}}) {
        EXPECT_EQ(
            error_of([&] {
                (void)hd::evernym::root(hash, std::string(c.size, 'x'));
            }),
            c.error);
        EXPECT_EQ(
            error_of(
                [&] { hd::check_entropy(std::string(c.size, 'x'), 16, 64); }),
            c.error);
    }
}

TEST(HDStepInputs, EachVariantHashesItsOwnLayout)
{
    const auto secret = std::string(64, '\x11');
    const auto pub = std::string(32, '\x22');
    struct Case
    {
        std::string what;
        base::Secret input;
        std::string expected;
    };
    const auto cases = std::vector<Case>{
        {"evernym normal", hd::evernym::input(hd::evernym::z_prefix(1), pub, 1),
         "02" + test::Hex(pub) + "01000000"},
        {"evernym normal chain",
         hd::evernym::input(hd::evernym::c_prefix(1), pub, 1),
         "03" + test::Hex(pub) + "01000000"},
        {"evernym hardened",
         hd::evernym::input(
             hd::evernym::z_prefix(0x80000001), secret, 0x80000001),
         "00" + test::Hex(secret) + "01000080"},
        {"evernym hardened chain",
         hd::evernym::input(
             hd::evernym::c_prefix(0x80000001), secret, 0x80000001),
         "01" + test::Hex(secret) + "01000080"},
        {"sodium normal", hd::sodium::input(pub, 7),
         test::Hex(pub) + "00000007" + std::string(64, '0')},
        {"sodium hardened", hd::sodium::input(secret, 0x80000007),
         test::Hex(secret) + "80000007"},
        {"generator", hd::cprng::input(secret, 0x80000005),
         test::Hex(secret) + "80000005"},
        {"generator normal", hd::cprng::input(secret, 5),
         test::Hex(secret) + "00000005"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(c.input.AsHex(), c.expected) << c.what;
    }

    EXPECT_EQ(hd::sodium::input(pub, 7).size(), 68u);
    EXPECT_FALSE(error_of([&] { (void)hd::sodium::input(secret, 7); }).empty());
    EXPECT_EQ(
        error_of([&] { (void)hd::cprng::input(pub, 1); }),
        "failed to reserve preimage");
}

TEST(HDStepInputs, GeneratorSaltsBelongToThreeKeyAlgorithms)
{
    EXPECT_EQ(hd::cprng::salt(Algorithm::Legacy), "RSA");
    EXPECT_EQ(hd::cprng::salt(Algorithm::ML_DSA), "ML-DSA");
    EXPECT_EQ(hd::cprng::salt(Algorithm::ML_KEM), "ML-KEM");

    for (const auto key :
         {Algorithm::Secp256k1, Algorithm::ED25519, Algorithm::Curve25519,
          Algorithm::Null}) {
        EXPECT_EQ(
            error_of([&] { (void)hd::cprng::salt(key); }),
            "unsupported asymmetric key type: " +
                std::string{crypto::asymmetric::print(key)});
    }
}

TEST(HDStepInputs, AllZeroKeyMaterialIsRefused)
{
    EXPECT_EQ(
        error_of([] {
            hd::check_not_zero(std::string(32, '\0'), Algorithm::ED25519);
        }),
        "invalid ED25519 scalar value");
    EXPECT_EQ(
        error_of([] { hd::check_not_zero({}, Algorithm::Secp256k1); }),
        "invalid Secp256k1 scalar value");
    EXPECT_TRUE(error_of([] {
                    hd::check_not_zero(
                        std::string(31, '\0') + "\x01", Algorithm::ED25519);
                }).empty());
}
TEST(HDStepInputs, Ed25519KeyMaterialChecksNameTheItemAndItsSize)
{
    const auto key = std::string(64, '\x40');
    const auto pub = std::string(32, 'p');
    const auto chain = std::string(32, 'c');
    const auto shortPub = ReadView{pub}.substr(1);
    struct Case
    {
        std::string what;
        std::string error;
        std::string expected;
    };
    namespace ed = hd::ed25519;
    const auto cases = std::vector<Case>{
        {"child secret", error_of([&] {
             ed::check_child(key.substr(1), false, false, chain, nullptr);
         }),
         "wrong size for ed25519 secret key: 63"},
        {"child scalar",
         error_of([&] { ed::check_child(key, true, false, chain, nullptr); }),
         "scalar present but not expected"},
        {"child witness",
         error_of([&] { ed::check_child(key, false, true, chain, nullptr); }),
         "witness present but not expected"},
        {"child chain code", error_of([&] {
             ed::check_child(key, false, false, chain + "c", nullptr);
         }),
         "wrong size for ed25519 chain code: 33"},
        {"child public key", error_of([&] {
             ed::check_child(key, false, false, chain, &shortPub);
         }),
         "wrong size for ed25519 public key: 31"},
        {"good child",
         error_of([&] { ed::check_child(key, false, false, chain, nullptr); }),
         ""},
        {"public child key",
         error_of([&] { ed::check_child(shortPub, chain); }),
         "wrong size for ed25519 public key: 31"},
        {"public child chain code",
         error_of([&] { ed::check_child(pub, chain.substr(2)); }),
         "wrong size for ed25519 chain code: 30"},
        {"good public child", error_of([&] { ed::check_child(pub, chain); }),
         ""},
        {"imported public key", error_of([&] { ed::check_import(pub + "p"); }),
         "invalid ed25519 public key size: 33"},
        {"clamped kL", error_of([&] { ed::check_expanded(key); }), ""},
        {"kL with a low bit",
         error_of([&] { ed::check_expanded("\x41" + key.substr(1)); }),
         "invalid ed25519 secret key: kL is not a clamped scalar"},
        {"kL with bit 255", error_of([&] {
             ed::check_expanded(key.substr(0, 31) + "\xc0" + key.substr(32));
         }),
         "invalid ed25519 secret key: kL is not a clamped scalar"},
        {"kL without bit 254", error_of([&] {
             ed::check_expanded(
                 key.substr(0, 31) + std::string(1, '\0') + key.substr(32));
         }),
         "invalid ed25519 secret key: kL is not a clamped scalar"},
    };

    for (const auto& c : cases) { EXPECT_EQ(c.error, c.expected) << c.what; }
}
}  // namespace
