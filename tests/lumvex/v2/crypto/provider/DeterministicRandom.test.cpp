// XChaCha20 keystream blocks of both providers, and the deterministic
// generator over them.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lumvex/crypto/DeterministicRandom.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/Helpers.hpp"
#include "lumvex/v2/crypto/provider/StreamCipher.hpp"

namespace
{
using namespace lumvex;
using Block = std::array<std::byte, 64>;

struct XChaCha : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    test::NoCrypto crypto{};
    factory::CryptoProvider sodium{factory::SodiumProvider(crypto, alloc)};
    factory::CryptoProvider botan{factory::BotanProvider(alloc)};
    const crypto::provider::StreamCipher& a{
        *sodium->GetStreamCipher(crypto::symmetric::Algorithm::XChaCha20)};
    const crypto::provider::StreamCipher& b{
        *botan->GetStreamCipher(crypto::symmetric::Algorithm::XChaCha20)};
    std::string key{test::Bytes(
        "808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f")};
    std::string nonce{
        test::Bytes("404142434445464748494a4b4c4d4e4f5051525354555658")};

    static auto hex(const Block& block) -> std::string
    {
        return test::Hex(block);
    }
};

TEST_F(XChaCha, BlocksAgreeAcrossLibsodiumAndBotan)
{
    for (const std::uint64_t counter :
         {0ULL, 1ULL, 2ULL, 1000ULL, (1ULL << 58) - 1ULL}) {
        Block x{};
        Block y{};
        a.GetBlock(key, nonce, counter, x);
        b.GetBlock(key, nonce, counter, y);
        EXPECT_EQ(hex(x), hex(y)) << counter;
    }
    Block x{};
    EXPECT_NO_THROW(a.GetBlock(key, nonce, ~0ULL, x));
    EXPECT_THROW(b.GetBlock(key, nonce, 1ULL << 58, x), std::overflow_error);
    EXPECT_EQ(a.BlockSize(), 64U);
    EXPECT_EQ(a.KeySize(), 32U);
    EXPECT_EQ(b.IvSize(), 24U);
}

TEST_F(XChaCha, SizeChecksInOrder)
{
    std::array<std::byte, 63> small{};
    Block block{};
    struct Case
    {
        std::span<std::byte> out;
        std::string iv;
        std::string key;
        std::string message;
    };
    const std::vector<Case> cases{
        {small, nonce.substr(0, 23), key,
         "incorrect block size: 63 vs required size: 64"},
        {block, nonce.substr(0, 12), key,
         "incorrect iv size: 12 vs required size: 24"},
        {block, nonce, key.substr(0, 16),
         "incorrect key size: 16 vs required size: 32"},
    };
    for (const auto* cipher : {&a, &b}) {
        for (const auto& c : cases) {
            try {
                cipher->GetBlock(c.key, c.iv, 0, c.out);
                ADD_FAILURE() << "no exception";
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(e.what(), c.message);
            }
        }
    }
}

TEST_F(XChaCha, GeneratorYieldsTheKeystreamHoweverSplit)
{
    Block b0{};
    Block b1{};
    a.GetBlock(key, nonce, 0, b0);
    a.GetBlock(key, nonce, 1, b1);
    const auto expected = hex(b0) + hex(b1);
    for (const auto* cipher : {&a, &b}) {
        auto random = cipher->DeterministicRandom(key, nonce, alloc);
        ASSERT_TRUE(random.IsValid());
        std::array<std::byte, 128> out{};
        random(std::span{out}.first(100));
        auto clone = crypto::DeterministicRandom{random, {}};
        random(std::span{out}.first(0));
        random(std::span{out}.subspan(100));
        EXPECT_EQ(
            test::HexOf(
                {reinterpret_cast<const char*>(out.data()), out.size()}),
            expected);
        std::array<std::byte, 28> rest{};
        clone(rest);
        EXPECT_EQ(
            test::HexOf(
                {reinterpret_cast<const char*>(rest.data()), rest.size()}),
            expected.substr(200));
    }
    try {
        (void)a.DeterministicRandom(key.substr(0, 31), nonce, alloc);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "incorrect key size: 31 vs required size: 32");
    }
    auto null = crypto::DeterministicRandom::Null();
    EXPECT_FALSE(null.IsValid());
    std::array<std::byte, 1> one{};
    EXPECT_THROW(null(one), std::runtime_error);
}

TEST_F(XChaCha, MovingAcrossResourcesCopiesState)
{
    std::pmr::monotonic_buffer_resource other{};
    auto random = a.DeterministicRandom(key, nonce, alloc);
    std::array<std::byte, 10> first{};
    random(first);
    crypto::DeterministicRandom moved{util::alloc::Default{&other}};
    moved = std::move(random);
    std::array<std::byte, 10> x{};
    std::array<std::byte, 10> y{};
    moved(x);
    random(y);
    EXPECT_EQ(x, y);
}
}  // namespace
