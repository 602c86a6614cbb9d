#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
// A txid whose stored bytes run 00 01 02 ... 1f.
const auto txid_hex_ = std::string{
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"};

auto txid() -> transaction::Hash
{
    return transaction::Hash{test::UnhexString(txid_hex_)};
}

TEST(Outpoint, HoldsTheTxidAsStoredThenTheIndexLittleEndian)
{
    const auto cases = std::vector<std::pair<std::uint32_t, std::string>>{
        {0U, "00000000"},
        {1U, "01000000"},
        {256U, "00010000"},
        {0xfffffffeU, "feffffff"},
    };

    for (const auto& [index, bytes] : cases) {
        SCOPED_TRACE(index);
        const auto outpoint = Outpoint{txid(), index};

        EXPECT_EQ(test::Hex(outpoint.Bytes()), txid_hex_ + bytes);
        EXPECT_EQ(test::Hex(outpoint.Txid()), txid_hex_);
        EXPECT_EQ(outpoint.Index(), index);
        EXPECT_EQ(outpoint.Str(), txid_hex_ + ":" + std::to_string(index));
        EXPECT_EQ(Outpoint{outpoint.Bytes()}, outpoint);
    }
}

TEST(Outpoint, FromBytesTakesTheFirst36AndRefusesFewer)
{
    const auto forty = test::UnhexString(txid_hex_ + "05000000" + "aabbccdd");
    const auto outpoint = Outpoint{forty};
    EXPECT_EQ(outpoint.Index(), 5U);
    EXPECT_EQ(test::Hex(outpoint.Bytes()), txid_hex_ + "05000000");

    try {
        const auto refused = Outpoint{std::string_view{forty}.substr(0, 35)};
        ADD_FAILURE() << refused.Str();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid bytes");
    }
}

TEST(Outpoint, DefaultIsAllZero)
{
    EXPECT_EQ(Outpoint{}.Str(), std::string(64, '0') + ":0");
    EXPECT_EQ(test::Hex(Outpoint{}.Bytes()), std::string(72, '0'));
}

TEST(Outpoint, OrdersByStoredBytesSoIndex256PrecedesIndex1)
{
    const auto one = Outpoint{txid(), 1};
    const auto big = Outpoint{txid(), 256};
    const auto zero = Outpoint{txid(), 0};
    const auto later = Outpoint{
        transaction::Hash{test::UnhexString("01" + txid_hex_.substr(2))}, 0};

    EXPECT_LT(big, one);
    EXPECT_LT(zero, big);
    EXPECT_LT(one, later);
    EXPECT_NE(one, big);

    const auto sorted = std::set<Outpoint>{later, one, big, zero};
    EXPECT_EQ(
        (std::vector<Outpoint>{sorted.begin(), sorted.end()}),
        (std::vector<Outpoint>{zero, big, one, later}));
}

TEST(Outpoint, HashIsKeyedByTheIndex)
{
    const auto hasher = std::hash<Outpoint>{};
    const auto zero = Outpoint{txid(), 0};
    const auto one = Outpoint{txid(), 1};

    EXPECT_EQ(hasher(zero), hasher(Outpoint{zero.Bytes()}));
    EXPECT_NE(hasher(zero), hasher(one));
}
TEST(Outpoint, LogLinesCarryItsText)
{
    const auto outpoint = Outpoint{txid(), 7};
    testing::internal::CaptureStderr();
    util::LogError()("spent ")(outpoint).Flush();
    const auto written = testing::internal::GetCapturedStderr();

    EXPECT_NE(written.find("spent " + txid_hex_ + ":7"), std::string::npos)
        << written;
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
