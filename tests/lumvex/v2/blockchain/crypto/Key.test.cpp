// Wallet key ids: byte form, order, hash and text.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "test/Hex.hpp"

namespace
{
using lumvex::blockchain::crypto::Key;
using lumvex::blockchain::crypto::Subchain;
using lumvex::test::Hex;

auto account(char fill) -> lumvex::base::identifier::Account
{
    auto out = lumvex::base::identifier::Account{};
    EXPECT_TRUE(out.Assign(std::string(32, fill)));

    return out;
}

TEST(WalletKey, ByteFormEndsInSubchainAndLittleEndianIndex)
{
    const auto key = Key{account('\x11'), Subchain::External, 1};
    const auto bytes = key.Serialize();

    ASSERT_EQ(bytes.size(), 37u);
    EXPECT_EQ(Hex(bytes.Bytes().substr(0, 32)), std::string(64, '1'));
    EXPECT_EQ(Hex(bytes.Bytes().substr(32)), "0201000000");

    const auto read = Key::Deserialize(bytes.Bytes());
    EXPECT_EQ(read, key);
    EXPECT_EQ(read <=> key, std::strong_ordering::equal);
    EXPECT_EQ(read.Hash(), key.Hash());
    EXPECT_EQ(read.Account().Bytes(), key.Account().Bytes());
}

TEST(WalletKey, ShortInputsReadAsBlankOrEmptyId)
{
    struct Case
    {
        std::string hex_;
        bool blank_;
        Subchain subchain_;
        std::uint32_t index_;
    };
    const auto cases = std::vector<Case>{
        {"", true, Subchain::Invalid, 0},
        {"02", true, Subchain::Invalid, 0},
        {"02010000", true, Subchain::Invalid, 0},
        {"0478563412", false, Subchain::Outgoing, 0x12345678},
        {"ff00000080", false, Subchain::None, 0x80000000},
    };

    for (const auto& test : cases) {
        const auto key = Key::Deserialize(lumvex::test::UnhexString(test.hex_));

        EXPECT_TRUE(key.Account().empty()) << test.hex_;
        EXPECT_EQ(key.Subchain(), test.subchain_) << test.hex_;
        EXPECT_EQ(key.Index(), test.index_) << test.hex_;
        EXPECT_EQ(key == Key::Blank(), test.blank_) << test.hex_;
    }
}

TEST(WalletKey, OrderIsIdThenSubchainThenUnsignedIndex)
{
    // Listed in ascending order.
    const auto ordered = std::vector<Key>{
        Key{account('\x01'), Subchain::Internal, 0x80000000},
        Key{account('\x01'), Subchain::External, 0},
        Key{account('\x01'), Subchain::External, 1},
        Key{account('\x01'), Subchain::External, 0x80000000},
        Key{account('\x01'), Subchain::None, 0},
        Key{account('\x7f'), Subchain::Invalid, 0},
        Key{account('\x80'), Subchain::Invalid, 0},  // bytes compare unsigned
    };

    for (auto i = 0u; i < ordered.size(); ++i) {
        for (auto j = 0u; j < ordered.size(); ++j) {
            EXPECT_EQ(ordered[i] <=> ordered[j], i <=> j) << i << ' ' << j;
            EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << ' ' << j;
        }
    }

    const auto asSet = std::set<Key>{ordered.rbegin(), ordered.rend()};
    EXPECT_TRUE(std::equal(asSet.begin(), asSet.end(), ordered.begin()));
    const auto hashed = std::unordered_set<Key>{ordered.begin(), ordered.end()};
    EXPECT_EQ(hashed.size(), ordered.size());
}

TEST(WalletKey, PrintsIdSubchainAndIndex)
{
    const auto session = lumvex::test::FakeSession{};
    const auto& crypto = session.Self().Crypto();
    const auto id = account('\x22');
    const auto key = Key{id, Subchain::External, 7};

    EXPECT_EQ(key.Print(crypto), id.AsBase58(crypto) + " / external / 7");
}

TEST(WalletKey, CopiesAndMovesKeepTheValueOnTheirAllocator)
{
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto key = Key{account('\x33'), Subchain::Incoming, 9};
    const auto copy = Key{key, &resource};

    EXPECT_EQ(copy, key);
    EXPECT_EQ(copy.get_allocator().resource(), &resource);

    auto moved = Key{Key{key}};
    EXPECT_EQ(moved, key);
    moved = Key::Blank();
    EXPECT_EQ(moved, Key::Blank());
    EXPECT_TRUE(Key::Blank().Account().empty());
}
}  // namespace
