#pragma once

// Helpers the Bitcoin-family block code shares: the merkle root of a list
// of transaction ids, the BIP-34 height push of a coinbase script, and the
// two builders of script elements.

#include <span>
#include <string_view>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/blockchain/style/txo/Types.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::base
{
class Data;
}  // namespace lumvex::base

namespace lumvex::blockchain::style::txo::block
{
// One merkle node: the chain's merkle hash of lhs followed by rhs. Throws
// std::runtime_error when either side is not 32 bytes.
auto CalculateMerkleHash(
    const api::Crypto& crypto,
    Type chain,
    const base::Data& lhs,
    const base::Data& rhs,
    Writer&& out) noexcept(false) -> bool;
// The next row of the tree into out (cleared first); an odd last node is
// paired with itself. False when a node could not be hashed.
auto CalculateMerkleRow(
    const api::Crypto& crypto,
    Type chain,
    std::span<const blockchain::transaction::Hash> row,
    std::vector<blockchain::transaction::Hash>& out) noexcept(false) -> bool;
// The merkle root: null for no ids, the id itself for one.
auto CalculateMerkleValue(
    const api::Crypto& crypto,
    Type chain,
    std::span<const blockchain::transaction::Hash> txids) noexcept(false) -> merkle::Hash;
// The push of height that BIP-34 puts first in a coinbase script, in the
// form Bitcoin's coinbase-height check compares: OP_0 and OP_1 to OP_16 for
// heights 0 to 16, else the minimal signed little-endian number after its
// length byte. A height above 2^31 - 1 ends the process.
auto EncodeBip34(
    blockchain::block::Height height,
    util::alloc::Strategy alloc) noexcept -> base::ByteArray;
auto Opcode(script::OP op) noexcept -> script::Element;
// A push of data with the shortest push opcode; no data is OP_0. Throws
// std::out_of_range beyond 32-bit sizes.
auto PushData(std::string_view data) noexcept(false) -> script::Element;
}  // namespace lumvex::blockchain::style::txo::block
