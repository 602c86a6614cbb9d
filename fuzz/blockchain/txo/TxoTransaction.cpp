// Feeds bytes to the Bitcoin-family transaction decoder as they reach it
// from peers and storage: a lone transaction from its bytes (first input
// byte: chain and place in the block), the block parser's decoding with and
// without a record (what a block's check reads). Must hold: every entry
// point takes the same bytes and computes the same txid and wtxid; a
// transaction taken is written back as exactly the bytes read, its wire
// record too, and those bytes decode again to the same ids.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "fuzz/Fuzz.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"

namespace
{
using lumvex::ReadView;
using lumvex::blockchain::Type;
using lumvex::blockchain::style::txo::EncodedTransaction;
using lumvex::blockchain::style::txo::block::Parser;
using lumvex::blockchain::style::txo::block::ParseScratch;

// Plain, CashTokens, DIP-2 special transactions and another hash chain.
constexpr auto chains_ = std::array<Type, 4>{
    Type::Bitcoin, Type::BitcoinCash, Type::Dash, Type::Litecoin};
constexpr auto not_in_block_ = std::numeric_limits<std::size_t>::max();

auto session() -> const lumvex::test::FakeSession&
{
    static const auto out = lumvex::test::FakeSession{};

    return out;
}

auto wire(const lumvex::blockchain::style::txo::internal::Transaction& tx)
    -> std::string
{
    auto out = std::string(tx.CalculateSize(), '\0');
    const auto wrote = tx.Serialize(
        lumvex::Writer{lumvex::WriteBuffer{out.data(), out.size()}});
    LUMVEX_FUZZ_CHECK(wrote.has_value() && (*wrote == out.size()));

    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size)
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto choice = input.Byte();
    const auto chain = chains_[choice % chains_.size()];
    const auto generation = (0u != (choice & 0x04u));
    const auto position = generation ? std::size_t{0} : not_in_block_;
    const auto bytes = input.Rest();
    const auto view =
        ReadView{reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    const auto& crypto = session().Context();
    const auto cashtokens = (Type::BitcoinCash == chain);

    // The block check's path: no record.
    auto checked = view;
    auto checkScratch = ParseScratch{};
    const auto check = Parser::parse_transaction(
        crypto, generation, cashtokens, chain, checked, checkScratch, nullptr);

    // The record path.
    auto recorded = view;
    auto recordScratch = ParseScratch{};
    auto record = EncodedTransaction{};
    const auto parsed = Parser::parse_transaction(
        crypto, generation, cashtokens, chain, recorded, recordScratch,
        &record);
    LUMVEX_FUZZ_CHECK(check == parsed);

    const auto handle = lumvex::factory::BitcoinTransaction(
        crypto, chain, position, {}, view, {});

    if (false == parsed) {
        LUMVEX_FUZZ_CHECK(false == handle.IsValid());

        return 0;
    }

    LUMVEX_FUZZ_CHECK(checked.size() == recorded.size());
    LUMVEX_FUZZ_CHECK(checkScratch.txids_ == recordScratch.txids_);
    LUMVEX_FUZZ_CHECK(checkScratch.wtxids_ == recordScratch.wtxids_);
    LUMVEX_FUZZ_CHECK(record.txid_ == recordScratch.txids_.front());
    LUMVEX_FUZZ_CHECK(record.wtxid_ == recordScratch.wtxids_.front());

    // The record writes back the bytes it was read from, with the same ids.
    const auto consumed = view.substr(0u, view.size() - recorded.size());
    LUMVEX_FUZZ_CHECK(record.Bytes({}).Bytes() == consumed);
    const auto txid = record.txid_;
    const auto wtxid = record.wtxid_;
    LUMVEX_FUZZ_CHECK(record.CalculateIDs(crypto, chain, generation));
    LUMVEX_FUZZ_CHECK(record.txid_ == txid);
    LUMVEX_FUZZ_CHECK(record.wtxid_ == wtxid);

    // The lone transaction takes the bytes when nothing follows them.
    if (false == recorded.empty()) {
        LUMVEX_FUZZ_CHECK(false == handle.IsValid());

        return 0;
    }

    // What the decoder takes, the transaction maker takes too (else a
    // block would pass its check and fail to be built).
    LUMVEX_FUZZ_CHECK(handle.IsValid());
    const auto& tx = handle.Internal().AsTXO();
    LUMVEX_FUZZ_CHECK(tx.ID() == txid);
    LUMVEX_FUZZ_CHECK(tx.Hash() == wtxid);
    const auto written = wire(tx);
    LUMVEX_FUZZ_CHECK(written == consumed);

    auto again = EncodedTransaction{};
    LUMVEX_FUZZ_CHECK(tx.Serialize(again));
    LUMVEX_FUZZ_CHECK(again.Bytes({}).Bytes() == consumed);

    const auto reread = lumvex::factory::BitcoinTransaction(
        crypto, chain, position, {}, written, {});
    LUMVEX_FUZZ_CHECK(reread.IsValid());
    LUMVEX_FUZZ_CHECK(reread.ID() == txid);
    LUMVEX_FUZZ_CHECK(reread.Hash() == wtxid);

    return 0;
}
