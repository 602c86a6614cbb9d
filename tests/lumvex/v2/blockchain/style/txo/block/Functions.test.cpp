#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Functions.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::style::txo::block
{
namespace
{
// The txid as block explorers print it, turned into stored order.
auto txid(std::string_view display) -> blockchain::transaction::Hash
{
    auto bytes = test::UnhexString(display);

    return blockchain::transaction::Hash{std::string{bytes.rbegin(), bytes.rend()}};
}

auto display(const blockchain::Hash& hash) -> std::string
{
    const auto bytes = hash.Bytes();

    return test::Hex(std::string{bytes.rbegin(), bytes.rend()});
}

auto hex(const base::ByteArray& bytes) -> std::string
{
    return test::Hex(bytes.Bytes());
}

class BlockFunctions : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    const api::Crypto& crypto_{session_.Context()};
};

TEST_F(BlockFunctions, MerkleRootOfBitcoinBlock100000)
{
    const auto ids = std::vector<blockchain::transaction::Hash>{
        txid(
            "8c14f0db3df150123e6f3dbbf30f8b955a8249b62ac1d1ff16284aefa3d06d87"),
        txid(
            "fff2525b8931402dd09222c50775608f75787bd2b87e56995a7bdd30f79702c4"),
        txid(
            "6359f0868171b1d194cbee1af2f16ea598ae8fad666d9b012c8ed2b79a236ec4"),
        txid(
            "e9a66845e05d5abc0ad04ec80f774a7e585c6e8db975962d069a522137b80c1d"),
    };

    EXPECT_EQ(
        display(CalculateMerkleValue(crypto_, Type::Bitcoin, ids)),
        "f3e94742aca4b5ef85488dc37c06c3282295ffec960994b2c0d5ac2a25a95766");
}

TEST_F(BlockFunctions, MerkleRootsOfShortListsFollowTheTree)
{
    const auto a = txid(std::string(63u, '0') + "a");
    const auto b = txid(std::string(63u, '0') + "b");
    const auto c = txid(std::string(63u, '0') + "c");
    const auto node = [&](const auto& lhs, const auto& rhs) {
        auto out = merkle::Hash{};
        EXPECT_TRUE(CalculateMerkleHash(
            crypto_, Type::Bitcoin, lhs, rhs, out.WriteInto()));

        return out;
    };
    const auto ids = std::vector<blockchain::transaction::Hash>{a, b, c};

    EXPECT_TRUE(CalculateMerkleValue(crypto_, Type::Bitcoin, {}).IsNull());
    EXPECT_EQ(
        CalculateMerkleValue(crypto_, Type::Bitcoin, std::span{ids}.first(1)),
        a);
    EXPECT_EQ(
        CalculateMerkleValue(crypto_, Type::Bitcoin, std::span{ids}.first(2)),
        node(a, b));
    EXPECT_EQ(
        CalculateMerkleValue(crypto_, Type::Bitcoin, ids),
        node(node(a, b), node(c, c)));

    auto row = std::vector<blockchain::transaction::Hash>{a};
    EXPECT_TRUE(CalculateMerkleRow(crypto_, Type::Bitcoin, ids, row));
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[1], node(c, c));
}

TEST_F(BlockFunctions, MerkleNodesRefuseHashesOfOtherSizes)
{
    const auto good = base::ByteArray{std::string(32u, 'x')};
    const auto bad = base::ByteArray{std::string(31u, 'x')};
    auto out = merkle::Hash{};

    try {
        (void)CalculateMerkleHash(
            crypto_, Type::Bitcoin, bad, good, out.WriteInto());
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string_view{e.what()}, "Invalid lhs hash size");
    }

    try {
        (void)CalculateMerkleHash(
            crypto_, Type::Bitcoin, good, bad, out.WriteInto());
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string_view{e.what()}, "Invalid rhs hash size");
    }
}

TEST(BlockScriptHelpers, Bip34PushesAreWhatBitcoinsCoinbaseCheckCompares)
{
    struct Case
    {
        blockchain::block::Height height_;
        std::string_view bytes_;
    };
    const Case cases[] = {
        {0, "00"},
        {1, "51"},
        {16, "60"},
        {17, "0111"},
        {127, "017f"},
        {128, "028000"},
        {255, "02ff00"},
        {32767, "02ff7f"},
        {32768, "03008000"},
        {227836, "03fc7903"},
        {840000, "0340d10c"},
        {8388607, "03ffff7f"},
        {8388608, "0400008000"},
        {2147483647, "04ffffff7f"},
    };

    for (const auto& [height, bytes] : cases) {
        EXPECT_EQ(hex(EncodeBip34(height, {})), bytes) << height;
    }
}

TEST(BlockScriptHelpers, PushDataUsesTheShortestPushOpcode)
{
    struct Case
    {
        std::size_t size_;
        script::OP opcode_;
        std::string_view sizeField_;  // empty: none
    };
    const Case cases[] = {
        {1u, static_cast<script::OP>(1), ""},
        {75u, script::OP::PUSHDATA_75, ""},
        {76u, script::OP::PUSHDATA1, "4c"},
        {255u, script::OP::PUSHDATA1, "ff"},
        {256u, script::OP::PUSHDATA2, "0001"},
        {65535u, script::OP::PUSHDATA2, "ffff"},
        {65536u, script::OP::PUSHDATA4, "00000100"},
    };

    for (const auto& [size, opcode, sizeField] : cases) {
        const auto data = std::string(size, '\x42');
        const auto element = PushData(data);

        EXPECT_EQ(element.opcode, opcode) << size;
        EXPECT_FALSE(element.invalid.has_value());
        ASSERT_TRUE(element.data.has_value());
        EXPECT_EQ(element.data->Bytes(), data);

        if (sizeField.empty()) {
            EXPECT_FALSE(element.bytes.has_value()) << size;
        } else {
            ASSERT_TRUE(element.bytes.has_value()) << size;
            EXPECT_EQ(hex(*element.bytes), sizeField) << size;
        }
    }
}

TEST(BlockScriptHelpers, PushingNothingIsOpZero)
{
    const auto element = PushData({});

    EXPECT_EQ(element.opcode, script::OP::ZERO);
    EXPECT_FALSE(element.bytes.has_value());
    EXPECT_FALSE(element.data.has_value());

    const auto op = Opcode(script::OP::RETURN);
    EXPECT_EQ(op.opcode, script::OP::RETURN);
    EXPECT_FALSE(op.bytes.has_value());
    EXPECT_FALSE(op.data.has_value());
    EXPECT_FALSE(op.invalid.has_value());
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo::block
