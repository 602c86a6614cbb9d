#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/merkle/Branch.hpp"
#include "lumvex/v2/blockchain/merkle/Branch.internal.hpp"

namespace lumvex::blockchain::merkle
{
class BranchPrivate final : public internal::Branch
{
public:
    using internal::Branch::Verify;

    [[nodiscard]] static auto reverse(ReadView hash) noexcept(false) -> Hash;

    [[nodiscard]] auto CalculateSize() const noexcept -> std::size_t final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> internal::Branch* final;
    [[nodiscard]] auto get() const noexcept -> std::span<const Leaf> final
    {
        return leaves_;
    }
    auto Serialize(WriteBuffer& out, std::string_view name) const
        noexcept(false) -> void final;
    [[nodiscard]] auto Serialize(protobuf::BlockchainMerkleBranch& out) const
        noexcept -> bool final;
    [[nodiscard]] auto Verify(
        const api::Crypto& crypto,
        blockchain::Type chain,
        const merkle::Hash& root,
        const transaction::Hash& txid) const noexcept -> bool final;
    [[nodiscard]] auto Verify(
        const api::Crypto& crypto,
        blockchain::Type chain,
        ReadView coinbase,
        const blockchain::block::Hash& blockHash) const noexcept
        -> bool final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Throws std::out_of_range for more than 32 leaves.
    BranchPrivate(std::span<const Leaf> leaves, allocator_type alloc) noexcept(
        false);
    BranchPrivate(const BranchPrivate& rhs, allocator_type alloc) noexcept;
    BranchPrivate(const BranchPrivate&) = delete;
    BranchPrivate(BranchPrivate&&) = delete;
    auto operator=(const BranchPrivate&) -> BranchPrivate& = delete;
    auto operator=(BranchPrivate&&) -> BranchPrivate& = delete;

    ~BranchPrivate() final;

private:
    std::pmr::vector<Leaf> leaves_;

    // Applies the branch to hash in place; throws when a node cannot be
    // hashed.
    auto compute(
        const api::Crypto& crypto,
        blockchain::Type chain,
        Hash& hash) const noexcept(false) -> void;
};
}  // namespace lumvex::blockchain::merkle
