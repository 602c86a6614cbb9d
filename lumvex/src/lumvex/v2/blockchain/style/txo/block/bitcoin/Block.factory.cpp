#include "lumvex/v2/blockchain/style/txo/block/bitcoin/Block.factory.hpp"

#include <exception>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"

namespace lumvex::factory
{
namespace
{
using blockchain::BlockPrivate;

auto index_of(
    std::span<const blockchain::transaction::Hash> hashes,
    util::alloc::Default alloc) noexcept(false) -> BlockPrivate::Index
{
    auto out = BlockPrivate::Index{alloc};
    out.reserve(hashes.size());
    auto position = std::uint64_t{0};

    // A hash already present keeps its first position.
    for (const auto& hash : hashes) { out.try_emplace(hash, position++); }

    return out;
}

auto make_block(
    blockchain::Type chain,
    blockchain::block::Header&& header,
    std::span<const blockchain::transaction::Hash> txids,
    std::span<const blockchain::transaction::Hash> wtxids,
    std::pmr::vector<blockchain::Transaction>&& transactions,
    std::size_t size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*
{
    try {
        const auto count =
            network::blockchain::txo::CompactSize{transactions.size()};

        return BitcoinBlock(
            chain,
            std::move(header),
            index_of(txids, alloc.result),
            index_of(wtxids, alloc.result),
            std::move(transactions),
            blockchain::style::txo::BlockPrivate::CalculatedSize{
                size, count},
            alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return util::pmr::construct<blockchain::internal::Block>(
            alloc.result, alloc.result);
    }
}

auto make_transaction(
    blockchain::Type chain,
    std::size_t position,
    blockchain::Time time,
    blockchain::style::txo::EncodedTransaction&& record,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Transaction*
{
    return BitcoinTransaction(chain, position, time, std::move(record), alloc);
}

// The block parser builds its blocks through this library. Blocks need
// transactions: the transaction library's maker is installed too when it
// is not yet, so a program that only links blocks parses them all the same.
const auto installed_ = [] {
    using namespace blockchain::style::txo::block::internal;
    block_maker_().store(&make_block);
    auto none = TransactionMaker{nullptr};
    transaction_maker_().compare_exchange_strong(none, &make_transaction);

    return true;
}();
}  // namespace

auto BitcoinBlock(
    const api::Session& api,
    blockchain::Type chain,
    ReadView bytes,
    util::alloc::Strategy alloc) noexcept -> blockchain::Block
{
    using blockchain::style::txo::block::Parser;
    auto out = blockchain::Block{alloc.result};

    if (false == Parser::Construct(api.Crypto(), chain, bytes, out, alloc)) {
        util::LogError()(LVX_LOC)("failed to deserialize ")(
            blockchain::ticker_symbol(chain))(" block")
            .Flush();

        return blockchain::Block{alloc.result};
    }

    return out;
}

auto BitcoinBlock(
    blockchain::Type chain,
    blockchain::block::Header header,
    blockchain::BlockPrivate::TxidIndex&& ids,
    blockchain::BlockPrivate::WtxidIndex&& hashes,
    blockchain::BlockPrivate::Transactions&& transactions,
    std::optional<blockchain::style::txo::BlockPrivate::CalculatedSize> size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*
{
    try {
        return util::pmr::construct<blockchain::style::txo::BlockPrivate>(
            alloc.result,
            std::move(header),
            std::move(ids),
            std::move(hashes),
            std::move(transactions),
            std::move(size),
            alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return util::pmr::construct<blockchain::internal::Block>(
            alloc.result, alloc.result);
    }
}

auto BlockchainBlock(
    const api::Session& api,
    blockchain::Type chain,
    ReadView bytes,
    util::alloc::Strategy alloc) noexcept -> blockchain::Block
{
    if (1U == blockchain::get_style(chain)) {
        return BitcoinBlock(
            api,
            chain,
            bytes,
            {alloc.result, util::alloc::System()});
    }

    util::LogError()(LVX_LOC)("Unsupported type (")(
        blockchain::ticker_symbol(chain))(")")
        .Flush();

    return blockchain::Block{alloc.result};
}
}  // namespace lumvex::factory
