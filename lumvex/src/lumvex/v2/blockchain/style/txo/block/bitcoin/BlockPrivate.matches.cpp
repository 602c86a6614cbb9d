// What a wallet scan asks of a Bitcoin-family block: the compact-filter
// elements of its transactions, the wallet patterns they hold, the
// confirmation of those matches, the wallet data of another copy of the
// block, and a readable dump. Each answer visits the transactions in block
// order.

#include "lumvex/v2/blockchain/style/txo/block/bitcoin/BlockPrivate.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"

namespace lumvex::blockchain::style::txo
{
auto BlockPrivate::ConfirmMatches(
    const util::Logger& log,
    const api::session::crypto::Blockchain& crypto,
    const blockchain::block::Matches& candidates,
    blockchain::block::ConfirmedMatches& out,
    util::alloc::Strategy alloc) noexcept -> void
{
    for (auto& tx : transactions_) {
        tx.Internal().ConfirmMatches(log, crypto, candidates, out, alloc);
    }
}

auto BlockPrivate::ConfirmMatches(
    const util::Logger& log,
    const api::session::crypto::Blockchain& crypto,
    const blockchain::block::Matches& candidates,
    util::alloc::Strategy alloc) noexcept -> blockchain::block::ConfirmedMatches
{
    auto out = blockchain::block::ConfirmedMatches{alloc.result};
    ConfirmMatches(log, crypto, candidates, out, alloc);

    return out;
}

auto BlockPrivate::ExtractElements(
    filter::gcs::Type type,
    blockchain::block::IndexedElements& out) const noexcept -> void
{
    const auto& log = util::LogTrace();
    log(LVX_LOC)("processing ")(std::to_string(transactions_.size()))(
        " transactions")
        .Flush();

    for (const auto& tx : transactions_) {
        tx.Internal().AsTXO().ExtractElements(type, out);
    }

    log(LVX_LOC)("extracted ")(std::to_string(out.elements_.size()))(
        " elements")
        .Flush();

    try {
        std::sort(
            out.elements_.begin(),
            out.elements_.end(),
            blockchain::block::ElementLess{});
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto BlockPrivate::ExtractElements(
    filter::gcs::Type type,
    allocator_type alloc) const noexcept -> blockchain::block::IndexedElements
{
    auto out = blockchain::block::IndexedElements{alloc};
    ExtractElements(type, out);

    return out;
}

auto BlockPrivate::FindMatches(
    const api::Session& api,
    filter::gcs::Type type,
    const blockchain::block::Patterns& txos,
    const blockchain::block::Patterns& elements,
    const util::Logger& log,
    blockchain::block::Matches& out,
    util::alloc::Strategy alloc) const noexcept -> void
{
    if (txos.empty() && elements.empty()) { return; }

    try {
        log(LVX_LOC)("Verifying ")(std::to_string(txos.size() + elements.size()))(
            " potential matches in ")(std::to_string(transactions_.size()))(
            " transactions of block ")(ID().AsHex())
            .Flush();
        const auto parsed =
            blockchain::block::ParsedPatterns{elements, alloc.work};

        for (const auto& tx : transactions_) {
            tx.Internal().AsTXO().FindMatches(
                api, type, txos, parsed, log, out, alloc);
        }

        blockchain::block::sort_unique(out);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto BlockPrivate::FindMatches(
    const api::Session& api,
    filter::gcs::Type type,
    const blockchain::block::Patterns& txos,
    const blockchain::block::Patterns& elements,
    const util::Logger& log,
    util::alloc::Strategy alloc) const noexcept -> blockchain::block::Matches
{
    auto out = blockchain::block::Matches{alloc.result};
    FindMatches(api, type, txos, elements, log, out, alloc);

    return out;
}

auto BlockPrivate::MergeMetadata(
    const api::session::crypto::Blockchain& crypto,
    blockchain::Type chain,
    const blockchain::internal::Block& rhs,
    const util::Logger& log) noexcept -> void
{
    for (const auto& [txid, position] : id_index_) {
        const auto& other = rhs.FindByID(txid);

        if (false == other.IsValid()) { continue; }

        transactions_[position].Internal().AsTXO().MergeMetadata(
            crypto, chain, other.Internal().AsTXO(), log);
    }
}

auto BlockPrivate::Print(const api::Crypto& crypto) const noexcept
    -> std::string
{
    const auto out = Print(crypto, {});

    return std::string{out};
}

auto BlockPrivate::Print(const api::Crypto& crypto, allocator_type alloc)
    const noexcept -> std::pmr::string
{
    auto out = std::pmr::string{alloc};

    try {
        out.append("header\n").append(header_.Print());
        const auto count = std::to_string(transactions_.size());
        auto n = std::size_t{0};

        for (const auto& tx : transactions_) {
            out.append("transaction ")
                .append(std::to_string(++n))
                .append(" of ")
                .append(count)
                .append("\n")
                .append(tx.Internal().Print(crypto));
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}
}  // namespace lumvex::blockchain::style::txo
