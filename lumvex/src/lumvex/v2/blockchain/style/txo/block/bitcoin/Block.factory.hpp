#pragma once

// The makers of Bitcoin-family blocks. Every one answers a usable object:
// on failure it logs one error line and answers a blank block.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/BlockPrivate.hpp"

namespace lumvex::api
{
class Crypto;
class Session;
}  // namespace lumvex::api

namespace lumvex::factory
{
// The block the bytes hold, checked by the chain's block parser.
[[nodiscard]] auto BitcoinBlock(
    const api::Session& api,
    blockchain::Type chain,
    ReadView bytes,
    util::alloc::Strategy alloc) noexcept -> blockchain::Block;
// A block from parts already checked: the caller owns the answer, the blank
// block on alloc.result when the parts do not agree.
[[nodiscard]] auto BitcoinBlock(
    blockchain::Type chain,
    blockchain::block::Header header,
    blockchain::BlockPrivate::TxidIndex&& ids,
    blockchain::BlockPrivate::WtxidIndex&& hashes,
    blockchain::BlockPrivate::Transactions&& transactions,
    std::optional<blockchain::style::txo::BlockPrivate::CalculatedSize> size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*;
// A new block on top of previous: the generation transaction first, then
// the others in the given order, and a header mined to nBits with the
// current time (abort, asked before each attempt, stops the search). No
// witness commitment is computed, so a transaction with witness data is
// refused, as is an invalid one or one whose txid is already there.
[[nodiscard]] auto BitcoinBlock(
    const api::Crypto& crypto,
    const blockchain::block::Header& previous,
    blockchain::style::txo::Transaction generation,
    std::uint32_t nBits,
    std::span<blockchain::style::txo::Transaction> transactions,
    std::int32_t version,
    std::function<bool()> abort,
    util::alloc::Strategy alloc) noexcept -> blockchain::Block;
// The block of any chain from its bytes, by the chain's style.
[[nodiscard]] auto BlockchainBlock(
    const api::Session& api,
    blockchain::Type chain,
    ReadView bytes,
    util::alloc::Strategy alloc) noexcept -> blockchain::Block;
}  // namespace lumvex::factory
