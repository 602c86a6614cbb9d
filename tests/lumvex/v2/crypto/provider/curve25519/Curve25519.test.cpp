#include "lumvex/v2/crypto/provider/curve25519/Curve25519.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Writer.hpp"

namespace
{
using ::testing::StrEq;
using ::testing::ThrowsMessage;
namespace curve25519 = lumvex::crypto::provider::curve25519;

TEST(Curve25519Checks, ThirtyTwoBytesPassAsAViewOfTheSameMemory)
{
    auto key = std::vector<std::byte>(32);
    const auto read =
        lumvex::ReadView{reinterpret_cast<const char*>(key.data()), key.size()};
    auto span = std::span<std::byte>{key};
    auto buffer = lumvex::WriteBuffer{key.data(), key.size()};
    auto secret = lumvex::factory::Secret(32);

    EXPECT_EQ(curve25519::check_pubkey(read).data(), key.data());
    EXPECT_EQ(curve25519::check_seckey(read).data(), key.data());
    EXPECT_EQ(
        curve25519::check_scalar(std::span<const std::byte>{key}).data(),
        key.data());
    EXPECT_EQ(curve25519::write_pubkey(span).data(), key.data());
    EXPECT_EQ(curve25519::write_pubkey(buffer).data(), key.data());
    EXPECT_EQ(
        static_cast<void*>(curve25519::write_pubkey(secret).data()),
        secret.data());
    EXPECT_EQ(curve25519::write_scalar(span).data(), key.data());
    EXPECT_EQ(curve25519::write_scalar(buffer).data(), key.data());
    EXPECT_EQ(curve25519::write_seckey(span).data(), key.data());
}

TEST(Curve25519Checks, OtherSizesAreRefusedWithTheSizeFound)
{
    const auto bytes = std::string(64, 'k');
    auto wide = std::vector<std::byte>(64);
    auto failed = lumvex::WriteBuffer{};
    auto secret = lumvex::factory::Secret(64);
    const auto head = [&](std::size_t n) {
        return lumvex::ReadView{bytes}.substr(0, n);
    };
    const auto cases =
        std::vector<std::pair<std::function<void()>, std::string>>{
            {[&] { curve25519::check_pubkey(head(33)); },
             "incorrect public key size: 33 vs required size: 32"},
            {[&] { curve25519::check_pubkey(head(0)); },
             "incorrect public key size: 0 vs required size: 32"},
            {[&] { curve25519::check_seckey(head(31)); },
             "incorrect secret key size: 31 vs required size: 32"},
            {[&] {
                 curve25519::check_scalar(
                     std::span<const std::byte>{wide}.first(31));
             },
             "incorrect secret key size: 31 vs required size: 32"},
            {[&] { curve25519::write_pubkey(secret); },
             "incorrect pubkey size: 64 vs required size: 32"},
            {[&] { curve25519::write_pubkey(failed); },
             "incorrect pubkey size: 0 vs required size: 32"},
            {[&] { curve25519::write_pubkey(std::span<std::byte>{wide}); },
             "incorrect pubkey size: 64 vs required size: 32"},
            {[&] { curve25519::write_scalar(failed); },
             "incorrect scalar size: 0 vs required size: 32"},
            {[&] {
                 curve25519::write_scalar(std::span<std::byte>{wide}.first(33));
             },
             "incorrect scalar size: 33 vs required size: 32"},
            {[&] { curve25519::write_seckey(std::span<std::byte>{wide}); },
             "incorrect seckey size: 64 vs required size: 32"},
        };

    for (const auto& [call, expected] : cases) {
        EXPECT_THAT(
            call, ThrowsMessage<std::invalid_argument>(StrEq(expected)));
    }

    EXPECT_EQ(secret.size(), 64u);
}
}  // namespace
