// The same transaction bytes reach the library through several entry points:
// a lone transaction from its bytes, the block parser's lone transaction,
// its check without records, and a block holding it (check, records and the
// built block). None of them takes what another refuses, and what they take
// is written back as the same bytes.

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/Block.factory.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"
#include "test/Hex.hpp"
#include "test/Sha256D.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using test::Hex;
using test::Sha256D;
using test::UnhexString;
using txo::block::Parser;
using namespace std::literals;

constexpr auto not_in_block_ = std::numeric_limits<std::size_t>::max();
constexpr auto chain_ = Type::Bitcoin_testnet3;

const auto version_ = "02000000"s;
const auto lock_time_ = "00000000"s;
// One input spending 0x11.. index 0 with OP_TRUE, sequence final.
const auto input_ = std::string(64u, '1') + "00000000" + "0151" + "ffffffff";
// One output of 1000 units to OP_TRUE.
const auto output_ = "e803000000000000"s + "0151";
// Two witness items of one byte each.
const auto witness_ = "02"s + "0101" + "0102";

// The generation transaction of the blocks below: its script pushes height
// 900000, past testnet3's witness activation, so a block without witness
// data needs no commitment.
const auto generation_ = UnhexString(
    "01000000"
    "01" +
    std::string(64u, '0') + "ffffffff" + "0403a0bb0d" + "ffffffff" + "01" +
    "00f2052a01000000" + "0151" + "00000000");

struct Case
{
    const char* name_;
    // The transaction's bytes as sent.
    std::string bytes_;
    // Its txid as the stripped bytes give it, for the merkle root of the
    // block that holds it (so that only the decoding can refuse the block).
    std::string legacy_;
    bool accepted_;
    // In a block after the generation transaction above, which commits to
    // no witness data.
    bool in_block_;
};

auto legacy(std::string_view count, std::string_view in, std::string_view out)
    -> std::string
{
    return UnhexString(
        version_ + std::string{count} + std::string{in} + "01" +
        std::string{out} + lock_time_);
}

auto witness(std::string_view flag, std::string_view items) -> Case
{
    return {
        "",
        UnhexString(
            version_ + "00" + std::string{flag} + "01" + input_ + "01" +
            output_ + std::string{items} + lock_time_),
        legacy("01", input_, output_), false, false};
}

auto cases() -> std::vector<Case>
{
    const auto plain = legacy("01", input_, output_);
    auto out = std::vector<Case>{
        {"plain", plain, plain, true, true},
        {"witness", witness("01", witness_).bytes_, plain, true, false},
        {"input count fd 01 00", legacy("fd0100", input_, output_),
         legacy("fd0100", input_, output_), false, false},
        {"script size fd 01 00",
         legacy(
             "01", std::string(64u, '1') + "00000000" + "fd010051" + "ffffffff",
             output_),
         legacy(
             "01", std::string(64u, '1') + "00000000" + "fd010051" + "ffffffff",
             output_),
         false, false},
        {"output value 2^63 - 1", legacy("01", input_, "ffffffffffffff7f0151"),
         legacy("01", input_, "ffffffffffffff7f0151"), true, true},
        {"output value 2^63", legacy("01", input_, "00000000000000800151"),
         legacy("01", input_, "00000000000000800151"), false, false},
        {"output value 2^64 - 1", legacy("01", input_, "ffffffffffffffff0151"),
         legacy("01", input_, "ffffffffffffffff0151"), false, false},
    };
    auto add = [&](const char* name, Case c) {
        c.name_ = name;
        out.emplace_back(std::move(c));
    };
    add("witness flag 0", witness("00", witness_));
    add("witness flag 2", witness("02", witness_));
    add("witness flag 3", witness("03", witness_));
    add("witness flag 2, no items", witness("02", "00"));
    add("witness section of empty items", witness("01", "00"));
    add("witness item count fd 02 00", witness(
                                           "01", "fd0200"
                                                 "0101"
                                                 "0102"));
    return out;
}

auto header(std::string_view merkle) -> std::string
{
    return UnhexString(version_ + std::string(64u, '0')) + std::string{merkle} +
           UnhexString("29ab5f49"
                       "ffff001d"
                       "00000000");
}

class EntryPoints : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const api::Crypto& crypto_{session_.Context()};

    auto lone(std::string_view bytes) -> std::vector<bool>
    {
        auto out = std::vector<bool>{};
        const auto handle = factory::BitcoinTransaction(
            crypto_, chain_, not_in_block_, Time{}, bytes, {});
        out.emplace_back(handle.IsValid());

        if (handle.IsValid()) {
            const auto& tx = handle.Internal().AsTXO();
            auto written = std::string(tx.CalculateSize(), '\0');
            EXPECT_TRUE(tx.Serialize(Writer{WriteBuffer{
                                         written.data(), written.size()}})
                            .has_value());
            EXPECT_EQ(Hex(written), Hex(bytes));
            EXPECT_EQ(
                factory::BitcoinTransaction(
                    crypto_, chain_, not_in_block_, Time{}, written, {})
                    .ID(),
                handle.ID());
        }

        auto parsed = blockchain::Transaction{};
        out.emplace_back(
            Parser::Transaction(
                crypto_, chain_, 1u, Time{}, bytes, parsed, {}) &&
            parsed.IsValid());

        auto view = ReadView{bytes};
        auto scratch = txo::block::ParseScratch{};
        out.emplace_back(
            Parser::parse_transaction(
                crypto_, false, false, chain_, view, scratch, nullptr) &&
            view.empty());

        return out;
    }

    auto block(const std::string& bytes, const blockchain::block::Hash& hash)
        -> std::vector<bool>
    {
        auto out = std::vector<bool>{};
        out.emplace_back(Parser::Check(crypto_, chain_, hash, bytes, {}));

        auto records = std::pmr::vector<EncodedTransaction>{};
        out.emplace_back(Parser::Records(crypto_, chain_, bytes, records, {}));

        const auto built = factory::BitcoinBlock(api_, chain_, bytes, {});
        out.emplace_back(built.IsValid());

        if (built.IsValid()) {
            auto written = std::string{};
            EXPECT_TRUE(built.Serialize(api_, util::writer(written)));
            EXPECT_EQ(Hex(written), Hex(bytes));
            EXPECT_EQ(built.ID(), hash);
        }

        return out;
    }
};

TEST_F(EntryPoints, NoEntryPointTakesWhatAnotherRefuses)
{
    const auto generation = Sha256D(generation_);

    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name_);
        EXPECT_EQ(lone(c.bytes_), std::vector<bool>(3u, c.accepted_));

        const auto top = header(Sha256D(generation + Sha256D(c.legacy_)));
        const auto hash = blockchain::block::Hash{Sha256D(top)};
        const auto bytes = top + UnhexString("02") + generation_ + c.bytes_;
        EXPECT_EQ(block(bytes, hash), std::vector<bool>(3u, c.in_block_));
    }
}

TEST_F(EntryPoints, BlockTransactionCountsTakeOnlyTheShortestForm)
{
    const auto plain = legacy("01", input_, output_);
    const auto top = header(Sha256D(Sha256D(generation_) + Sha256D(plain)));
    const auto hash = blockchain::block::Hash{Sha256D(top)};

    for (const auto& [count, accepted] :
         std::vector<std::pair<std::string, bool>>{
             {"02", true},
             {"fd0200", false},
             {"fe02000000", false},
             {"ff0200000000000000", false},
         }) {
        SCOPED_TRACE(count);
        const auto bytes = top + UnhexString(count) + generation_ + plain;
        EXPECT_EQ(block(bytes, hash), std::vector<bool>(3u, accepted));

        auto view = ReadView{bytes};
        auto decoded = blockchain::block::Header{};
        EXPECT_EQ(
            Parser::DecodeHeader(crypto_, chain_, true, view, decoded, {}),
            accepted);
    }
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
