#pragma once

// The implementation interface of merkle branches, their byte and record
// forms and their makers. The default object is the blank branch.

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/merkle/Branch.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class WriteBuffer;
}  // namespace lumvex

namespace lumvex::blockchain::block
{
class Hash;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::style::txo
{
class Transaction;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::style::txo::transaction
{
class Input;
}  // namespace lumvex::blockchain::style::txo::transaction

namespace lumvex::protobuf
{
class BlockchainMerkleBranch;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::merkle::internal
{
class Branch : virtual public util::pmr::Allocated
{
public:
    // The size of the byte form; 0 for the blank branch.
    [[nodiscard]] virtual auto CalculateSize() const noexcept -> std::size_t;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> Branch*;
    [[nodiscard]] virtual auto get() const noexcept -> std::span<const Leaf>;
    // Writes the byte form into out and advances it; throws when out is too
    // small. The blank branch writes nothing.
    virtual auto Serialize(WriteBuffer& out, std::string_view name) const
        noexcept(false) -> void;
    // Fills and validates the record; false, logged, on failure.
    [[nodiscard]] virtual auto Serialize(
        protobuf::BlockchainMerkleBranch& out) const noexcept -> bool;
    [[nodiscard]] virtual auto Verify(
        const api::Crypto& crypto,
        blockchain::Type chain,
        const merkle::Hash& root,
        const transaction::Hash& txid) const noexcept -> bool;
    // The merged-mining commitment: true when the branch applied to
    // blockHash (or to its reversal), in either byte order, occurs in
    // coinbase (the script of a generation input).
    [[nodiscard]] virtual auto Verify(
        const api::Crypto& crypto,
        blockchain::Type chain,
        ReadView coinbase,
        const blockchain::block::Hash& blockHash) const noexcept -> bool;
    // The same check in the coinbase data of generation, the first input of
    // a merged-mining parent's generation transaction; false for an input
    // without coinbase data.
    [[nodiscard]] virtual auto Verify(
        const api::Crypto& crypto,
        blockchain::Type chain,
        const style::txo::transaction::Input& generation,
        const blockchain::block::Hash& blockHash) const noexcept -> bool;
    // The same check in the coinbase data of the first input of parent, a
    // merged-mining parent's generation transaction; false for a
    // transaction without inputs.
    [[nodiscard]] virtual auto Verify(
        const api::Crypto& crypto,
        blockchain::Type chain,
        const style::txo::Transaction& parent,
        const blockchain::block::Hash& blockHash) const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Branch(allocator_type alloc) noexcept;
    Branch(const Branch& rhs, allocator_type alloc) noexcept;
    Branch(const Branch&) = delete;
    Branch(Branch&&) = delete;
    auto operator=(const Branch&) -> Branch& = delete;
    auto operator=(Branch&&) -> Branch& = delete;

    ~Branch() override;
};

// Sets leaf i's side to the inverse of mask bit i. Throws
// std::out_of_range for more than 32 leaves.
auto apply_mask(std::span<Leaf> leaves, std::uint32_t mask) noexcept(false)
    -> void;
// Bit i set when leaf i's side is false; 0 for no leaves.
auto calculate_mask(std::span<const Leaf> leaves) noexcept -> std::uint32_t;
// Reads the byte form from the front of view and advances past it. Throws
// std::runtime_error "unable to decode branch length for " + name, or when
// the hashes or the mask are cut short, or for more than 32 leaves.
auto deserialize_branch(
    ReadView& view,
    std::string_view name,
    util::alloc::Default alloc) noexcept(false) -> merkle::Branch;
}  // namespace lumvex::blockchain::merkle::internal

namespace lumvex::factory
{
// From the stored record; a record that does not build (a hash of another
// size than 32 bytes, more than 32 leaves) is logged and gives a blank
// branch.
auto BlockchainMerkleBranch(
    const protobuf::BlockchainMerkleBranch& record,
    util::alloc::Default alloc) noexcept -> blockchain::merkle::Branch;
// From leaves, bottom first; more than 32 leaves give a blank branch.
auto BlockchainMerkleBranch(
    std::span<const blockchain::merkle::Leaf> leaves,
    util::alloc::Default alloc) noexcept -> blockchain::merkle::Branch;
}  // namespace lumvex::factory
