#include "lumvex/v2/blockchain/style/txo/block/bitcoin/Block.factory.hpp"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Input.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/pkt/Block.hpp"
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

// What both block makers build from the parser's parts: the id indexes and
// the size; a maker that throws gives the blank block after an error line.
template <typename Make>
auto from_parts(
    std::span<const blockchain::transaction::Hash> txids,
    std::span<const blockchain::transaction::Hash> wtxids,
    std::size_t transactions,
    std::size_t size,
    util::alloc::Strategy alloc,
    Make make) noexcept -> blockchain::internal::Block*
{
    try {
        return make(
            index_of(txids, alloc.result),
            index_of(wtxids, alloc.result),
            blockchain::style::txo::BlockPrivate::CalculatedSize{
                size, network::blockchain::txo::CompactSize{transactions}});
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return util::pmr::construct<blockchain::internal::Block>(
            alloc.result, alloc.result);
    }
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
    return from_parts(
        txids, wtxids, transactions.size(), size, alloc,
        [&](auto&& ids, auto&& hashes, auto calculated) {
            return BitcoinBlock(
                chain,
                std::move(header),
                std::move(ids),
                std::move(hashes),
                std::move(transactions),
                calculated,
                alloc);
        });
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

auto make_pkt_block(
    blockchain::Type chain,
    blockchain::block::Header&& header,
    blockchain::style::txo::variation::pkt::Block::Section&& proofs,
    std::size_t proofBytes,
    std::span<const blockchain::transaction::Hash> txids,
    std::span<const blockchain::transaction::Hash> wtxids,
    std::pmr::vector<blockchain::Transaction>&& transactions,
    std::size_t size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*
{
    return from_parts(
        txids, wtxids, transactions.size(), size, alloc,
        [&](auto&& ids, auto&& hashes, auto calculated) {
            return PktBlock(
                chain,
                std::move(header),
                std::move(proofs),
                std::move(ids),
                std::move(hashes),
                std::move(transactions),
                proofBytes,
                calculated,
                alloc);
        });
}

// The block parser builds its blocks through this library. Blocks need
// transactions: the transaction library's maker is installed too when it
// is not yet, so a program that only links blocks parses them all the same.
const auto installed_ = [] {
    using namespace blockchain::style::txo::block::internal;
    block_maker_().store(&make_block);
    blockchain::style::txo::variation::pkt::block::internal::block_maker_()
        .store(&make_pkt_block);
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
    blockchain::Type,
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

auto BitcoinBlock(
    const api::Crypto& crypto,
    const blockchain::block::Header& previous,
    blockchain::style::txo::Transaction generation,
    std::uint32_t nBits,
    std::span<blockchain::style::txo::Transaction> transactions,
    std::int32_t version,
    std::function<bool()> abort,
    util::alloc::Strategy alloc) noexcept -> blockchain::Block
{
    try {
        const auto chain = previous.Type();
        const auto count = transactions.size() + 1u;
        auto txids = std::vector<blockchain::transaction::Hash>{};
        auto ids = BlockPrivate::TxidIndex{alloc.result};
        auto hashes = BlockPrivate::WtxidIndex{alloc.result};
        auto list = BlockPrivate::Transactions{alloc.result};
        txids.reserve(count);
        ids.reserve(count);
        hashes.reserve(count);
        list.reserve(count);
        const auto add = [&](blockchain::style::txo::Transaction& tx) {
            // A transaction with witness data needs a witness commitment,
            // which this block does not carry.
            for (const auto& input : tx.Internal().AsTXO().Inputs()) {
                if (false == input.Internal().Witness().empty()) {
                    throw std::runtime_error{
                        "transaction " + tx.ID().AsHex() +
                        " has witness data but the block has no witness "
                        "commitment"};
                }
            }

            const auto position = list.size();
            tx.Internal().AsTXO().SetPosition(position);
            txids.emplace_back(tx.ID());
            ids.try_emplace(tx.ID(), position);
            hashes.try_emplace(tx.Hash(), position);
            list.emplace_back(std::move(tx));
        };

        if (false == generation.IsValid()) {
            throw std::runtime_error{"Invalid generation transaction"};
        }

        add(generation);

        for (auto& tx : transactions) {
            if (false == tx.IsValid()) {
                throw std::runtime_error{"Invalid transaction"};
            }

            add(tx);
        }

        auto merkle = blockchain::style::txo::block::CalculateMerkleValue(
            crypto, chain, txids);
        auto header = blockchain::block::Header{
            BitcoinBlockHeader(
                crypto, previous, nBits, version, std::move(merkle), abort, alloc),
            alloc.result};

        if (false == header.IsValid()) {
            throw std::runtime_error{"Failed to create block header"};
        }

        if (1U != blockchain::get_style(chain)) {
            throw std::runtime_error{
                "unsupported chain " + blockchain::ticker_symbol(chain)};
        }

        return blockchain::Block{
            BitcoinBlock(
                chain,
                std::move(header),
                std::move(ids),
                std::move(hashes),
                std::move(list),
                std::nullopt,
                alloc),
            alloc.result};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blockchain::Block{alloc.result};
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
