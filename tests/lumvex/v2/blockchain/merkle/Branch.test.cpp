#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/merkle/Branch.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/style/txo/transaction/Input.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/protobuf/BlockchainMerkleBranch.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/merkle/Branch.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/input/InputPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"
#include "test/Hex.hpp"
#include "test/Sha256D.hpp"

namespace lumvex::blockchain::merkle
{
namespace
{
using test::Hex;

auto sha256d(std::string_view in) -> std::string { return test::Sha256D(in); }

auto bytes(char fill) -> std::string { return std::string(32u, fill); }

auto reversed(std::string in) -> std::string
{
    std::reverse(in.begin(), in.end());

    return in;
}

auto hash(std::string_view in) -> Hash { return Hash{in}; }

auto serialize(const Branch& branch) -> std::string
{
    auto out = std::string(branch.Internal().CalculateSize(), '\0');
    auto buffer = WriteBuffer{out.data(), out.size()};
    branch.Internal().Serialize(buffer, "test");
    EXPECT_EQ(buffer.size(), 0u);

    return out;
}

auto make(std::vector<Leaf> leaves) -> Branch
{
    return factory::BlockchainMerkleBranch(leaves, {});
}

class MerkleBranch : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    const api::Crypto& crypto_{session_.Context()};
    const transaction::Hash txid_{bytes('x')};
    const std::string leaf_{bytes('l')};
};

TEST_F(MerkleBranch, OneLeafCombinesOnItsSide)
{
    struct Case {
        bool side_;
        std::string root_;
        std::uint32_t mask_;
    };
    const auto x = std::string{txid_.Bytes()};
    const auto cases = std::vector<Case>{
        {true, sha256d(x + leaf_), 0u},
        {false, sha256d(leaf_ + x), 1u},
    };

    for (const auto& test : cases) {
        const auto branch = make({Leaf{hash(leaf_), test.side_}});
        const auto root = hash(test.root_);

        EXPECT_TRUE(branch.Verify(crypto_, Type::Bitcoin, root, txid_));
        EXPECT_TRUE(branch.Verify(
            crypto_, Type::Bitcoin, hash(reversed(test.root_)), txid_))
            << "the root in display order";
        EXPECT_TRUE(branch.Verify(
            crypto_,
            Type::Bitcoin,
            root,
            transaction::Hash{reversed(x)}))
            << "the id in display order";
        EXPECT_FALSE(branch.Verify(
            crypto_, Type::Bitcoin, hash(sha256d(x + x)), txid_));
        EXPECT_EQ(internal::calculate_mask(branch.get()), test.mask_);

        auto record = protobuf::BlockchainMerkleBranch{};
        ASSERT_TRUE(branch.Internal().Serialize(record));
        EXPECT_EQ(record.version(), 1u);
        EXPECT_EQ(record.mask(), test.mask_);
        const auto restored = factory::BlockchainMerkleBranch(record, {});
        ASSERT_EQ(restored.get().size(), 1u);
        EXPECT_EQ(restored.get()[0].side_, test.side_);
        EXPECT_EQ(restored.get()[0].hash_, hash(leaf_));
    }
}

TEST_F(MerkleBranch, EmptyAndBlankBranches)
{
    const auto empty = make({});
    const auto root = hash(txid_.Bytes());

    EXPECT_TRUE(empty.Verify(crypto_, Type::Bitcoin, root, txid_));
    EXPECT_TRUE(empty.Verify(
        crypto_, Type::Bitcoin, hash(reversed(std::string{txid_.Bytes()})), txid_));
    EXPECT_FALSE(
        empty.Verify(crypto_, Type::Bitcoin, hash(bytes('y')), txid_));
    EXPECT_EQ(serialize(empty), std::string(5u, '\0'));

    EXPECT_FALSE(Branch::Blank().Verify(crypto_, Type::Bitcoin, root, txid_));
    EXPECT_TRUE(Branch::Blank().get().empty());
    auto record = protobuf::BlockchainMerkleBranch{};
    EXPECT_FALSE(Branch::Blank().Internal().Serialize(record));
}

TEST_F(MerkleBranch, ByteFormRoundTripsAndRefusesWhatCannotBeABranch)
{
    auto leaves = std::vector<Leaf>{};

    for (auto i = 0; i < 3; ++i) {
        leaves.emplace_back(Leaf{hash(bytes(static_cast<char>('a' + i))), 1 == i});
    }

    const auto branch = make(leaves);
    const auto wire = serialize(branch);
    EXPECT_EQ(wire.size(), 1u + (3u * 32u) + 4u);
    EXPECT_EQ(Hex(wire.substr(wire.size() - 4u)), "05000000");

    const auto followed = wire + "tail";
    auto view = ReadView{followed};
    const auto read = internal::deserialize_branch(view, "test", {});
    EXPECT_EQ(view, "tail");
    EXPECT_EQ(serialize(read), wire);

    auto emptyView = ReadView{std::string_view{"\0\0\0\0\0", 5u}};
    EXPECT_TRUE(internal::deserialize_branch(emptyView, "test", {}).get().empty());
    EXPECT_TRUE(emptyView.empty());

    struct Case {
        const char* name_;
        std::string bytes_;
    };
    const auto cases = std::vector<Case>{
        {"no bytes", {}},
        {"hashes cut short", std::string{"\x02"} + bytes('a') + "abc"},
        {"mask cut short", std::string{"\x01"} + bytes('a') + "ab"},
        {"33 leaves",
         std::string{"\x21"} + std::string(33u * 32u, 'a') +
             std::string(4u, '\0')},
        {"a count of 2^32", std::string{"\xff\x00\x00\x00\x00\x01\x00\x00\x00", 9u}},
    };

    for (const auto& test : cases) {
        auto bad = ReadView{test.bytes_};
        EXPECT_THROW(
            (void)internal::deserialize_branch(bad, "test", {}),
            std::runtime_error)
            << test.name_;
    }

    auto longest = std::vector<Leaf>(32u, Leaf{hash(bytes('a')), true});
    EXPECT_EQ(make(longest).get().size(), 32u);
    longest.emplace_back();
    EXPECT_TRUE(make(longest).get().empty());
}

TEST_F(MerkleBranch, RecordsThatDoNotBuildGiveBlankBranches)
{
    auto shortHash = protobuf::BlockchainMerkleBranch{};
    shortHash.set_version(1);
    shortHash.add_hash(std::string(31u, 'a'));
    auto tooMany = protobuf::BlockchainMerkleBranch{};
    tooMany.set_version(1);

    for (auto i = 0; i < 33; ++i) { tooMany.add_hash(bytes('a')); }

    EXPECT_TRUE(factory::BlockchainMerkleBranch(shortHash, {}).get().empty());
    EXPECT_TRUE(factory::BlockchainMerkleBranch(tooMany, {}).get().empty());
}

TEST_F(MerkleBranch, CommitmentIsFoundInEitherOrderAtAnyOffset)
{
    const auto block = blockchain::block::Hash{bytes('b')};
    const auto sibling = bytes('s');
    const auto branch = make({Leaf{hash(sibling), true}});
    const auto root = sha256d(std::string{block.Bytes()} + sibling);
    const auto reversedRoot = reversed(root);
    // The branch applied to the reversed block hash.
    const auto other = sha256d(reversed(std::string{block.Bytes()}) + sibling);

    struct Case {
        const char* name_;
        std::string coinbase_;
        bool found_;
    };
    const auto cases = std::vector<Case>{
        {"stored order at the start", root + "tail", true},
        {"display order after a marker",
         std::string{"\x03\x01\x02\x03\xfa\xbe\x6d\x6d"} + reversedRoot,
         true},
        {"from the reversed block hash", "xx" + other, true},
        {"absent", std::string(64u, 'z'), false},
        {"cut short", root.substr(0u, 31u), false},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(
            branch.Internal().Verify(
                crypto_, Type::Bitcoin, test.coinbase_, block),
            test.found_)
            << test.name_;
    }

    const auto empty = make({});
    EXPECT_TRUE(empty.Internal().Verify(
        crypto_, Type::Bitcoin, "ab" + reversed(std::string{block.Bytes()}), block));
    EXPECT_FALSE(Branch::Blank().Internal().Verify(
        crypto_, Type::Bitcoin, std::string{block.Bytes()}, block));
}

// A generation input read from the wire, its coinbase data as given.
auto generation(std::string_view coinbase) -> style::txo::transaction::Input
{
    const auto outpoint = std::string(32u, '\0') + std::string(4u, '\xff');

    return factory::BitcoinTransactionInput(
        Type::Bitcoin,
        outpoint,
        network::blockchain::txo::CompactSize{coinbase.size()},
        coinbase,
        std::string(4u, '\xff'),
        true,
        {},
        {});
}

TEST_F(MerkleBranch, CommitmentIsReadFromTheGenerationInput)
{
    const auto block = blockchain::block::Hash{bytes('b')};
    const auto sibling = bytes('s');
    const auto branch = make({Leaf{hash(sibling), false}});
    // The leaf is the left operand.
    const auto root = sha256d(sibling + std::string{block.Bytes()});
    const auto marker = std::string{"\xfa\xbe\x6d\x6d"};

    struct Case {
        const char* name_;
        const Branch& branch_;
        style::txo::transaction::Input input_;
        bool found_;
    };
    const auto empty = make({});
    const auto otherSide = make({Leaf{hash(sibling), true}});
    const auto cases = std::vector<Case>{
        {"root after the marker",
         branch,
         generation("\x03\x01\x02\x03" + marker + root + "tail"),
         true},
        {"root in display order", branch, generation(reversed(root)), true},
        {"root of the other side", otherSide, generation(marker + root), false},
        {"empty branch, the block hash itself",
         empty,
         generation(marker + std::string{block.Bytes()}),
         true},
        {"blank branch", Branch::Blank(), generation(marker + root), false},
        {"blank input", branch, style::txo::transaction::Input{}, false},
        {"an input that spends an output",
         branch,
         factory::BitcoinTransactionInput(
             Type::Bitcoin,
             std::string(36u, '\x01'),
             network::blockchain::txo::CompactSize{1u},
             "\x51",
             std::string(4u, '\xff'),
             false,
             {},
             {}),
         false},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(
            test.branch_.Internal().Verify(
                crypto_, Type::Bitcoin, test.input_, block),
            test.found_)
            << test.name_;
    }
}

// A serialized version 1 transaction with one input and one output, lock
// time 0.
auto serialized(std::string_view outpoint, std::string_view script) -> std::string
{
    auto out = std::string{"\x01\x00\x00\x00\x01", 5u};
    out.append(outpoint);
    out.append(1u, static_cast<char>(script.size())).append(script);
    out.append(4u, '\xff');
    out.append(1u, '\x01');
    out.append(8u, '\x01');
    out.append("\x01\x51", 2u);
    out.append(4u, '\0');

    return out;
}

TEST_F(MerkleBranch, CommitmentIsReadFromTheParentsGenerationTransaction)
{
    const auto block = blockchain::block::Hash{bytes('b')};
    const auto sibling = bytes('s');
    const auto branch = make({Leaf{hash(sibling), true}});
    const auto root = sha256d(std::string{block.Bytes()} + sibling);
    const auto marker = std::string{"\xfa\xbe\x6d\x6d"};
    const auto null = std::string(32u, '\0') + std::string(4u, '\xff');
    const auto time = Time{};
    const auto parse = [&](std::string_view bytes, std::size_t position) {
        auto out = factory::BitcoinTransaction(
            crypto_, Type::Bitcoin, position, time, bytes, {});
        EXPECT_TRUE(out.IsValid());

        return out;
    };

    struct Case {
        const char* name_;
        style::txo::Transaction parent_;
        bool found_;
    };
    const auto cases = std::vector<Case>{
        {"root after the marker",
         parse(serialized(null, "\x03\x01\x02\x03" + marker + root), 0u),
         true},
        {"root in display order",
         parse(serialized(null, "\x01\x07" + reversed(root)), 0u),
         true},
        {"another root",
         parse(serialized(null, "\x01\x07" + marker + bytes('r')), 0u),
         false},
        {"a transaction that spends",
         parse(serialized(std::string(36u, '\x01'), marker + root), 1u),
         false},
        {"blank transaction", style::txo::Transaction{}, false},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(
            branch.Internal().Verify(
                crypto_, Type::Bitcoin, test.parent_, block),
            test.found_)
            << test.name_;
        EXPECT_FALSE(Branch::Blank().Internal().Verify(
            crypto_, Type::Bitcoin, test.parent_, block))
            << test.name_;
    }
}

TEST_F(MerkleBranch, HandlesKeepTheirAllocatorAndLeaveBlanksBehind)
{
    auto arena = std::pmr::monotonic_buffer_resource{};
    auto source = make({Leaf{hash(leaf_), true}});
    auto copy = Branch{source, &arena};
    EXPECT_EQ(copy.get().size(), 1u);
    EXPECT_EQ(copy.get_allocator().resource(), &arena);

    auto moved = Branch{std::move(source)};
    EXPECT_EQ(moved.get().size(), 1u);
    EXPECT_TRUE(source.get().empty());

    auto across = Branch{std::move(moved), &arena};
    EXPECT_EQ(across.get().size(), 1u);
    EXPECT_TRUE(moved.get().empty());
}
}  // namespace
}  // namespace lumvex::blockchain::merkle
