#include "lumvex/v2/crypto/provider/ed25519/Field.hpp"

#include <gtest/gtest.h>
#include <array>
#include <stdexcept>

#include "test/Hex.hpp"

namespace
{
namespace ed25519 = lumvex::crypto::provider::ed25519;
using ed25519::Integer;
using lumvex::test::Hex;
using lumvex::test::UnhexBytes;

auto store(const Integer& value) -> std::string
{
    auto out = std::array<std::byte, 32>{};
    ed25519::store_le(value, out);

    return Hex(out);
}

// u = (1 + y) / (1 − y), the X25519 coordinate of an Edwards point.
auto montgomery_u(std::string_view edwards) -> std::string
{
    auto bytes = UnhexBytes(edwards);
    bytes.back() &= std::byte{0x7f};
    const auto y = ed25519::load_le(bytes);

    return store((1 + y) * ed25519::pow_mod(1 - y, ed25519::modulus() - 2));
}

TEST(Ed25519Field, StoresResiduesLittleEndian)
{
    EXPECT_EQ(
        store(-1),
        "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f");
    EXPECT_EQ(store(ed25519::modulus()), std::string(64, '0'));
    EXPECT_EQ(
        store(ed25519::modulus() + 258),
        "0201000000000000000000000000000000000000000000000000000000000000");

    const auto bytes = UnhexBytes(
        "0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20");
    EXPECT_EQ(store(ed25519::load_le(bytes)), Hex(bytes));
    EXPECT_EQ(ed25519::load_le(std::span<const std::byte>{}), 0);
}

TEST(Ed25519Field, InvertsByExponentiation)
{
    EXPECT_EQ(ed25519::invert(1), 1);
    EXPECT_EQ(ed25519::invert(-1), ed25519::modulus() - 1);

    for (const auto x : {2, 9, 121665}) {
        const auto inverse = ed25519::invert(x);
        EXPECT_EQ(inverse * x % ed25519::modulus(), 1) << x;
    }

    for (const auto& zero :
         {Integer{0}, ed25519::modulus(), Integer{-ed25519::modulus()}}) {
        try {
            ed25519::invert(zero);
            ADD_FAILURE() << "inverse of zero";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "zero denominator");
        }
    }
}

TEST(Ed25519Field, BasePointMapsToNineAndYOneToZero)
{
    EXPECT_EQ(
        montgomery_u(
            "5866666666666666666666666666666666666666666666666666666666666666"),
        "0900000000000000000000000000000000000000000000000000000000000000");
    EXPECT_EQ(
        montgomery_u(
            "0100000000000000000000000000000000000000000000000000000000000000"),
        std::string(64, '0'));
}
}  // namespace
