#pragma once

// A merkle branch: the sibling hashes that lead from one 32-byte value (a
// transaction id, or the hash of a merged-mined block) up to a root, bottom
// level first. Branches are immutable values; any number of threads may read
// one.

#include <span>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::blockchain::merkle::internal
{
class Branch;
}  // namespace lumvex::blockchain::merkle::internal

namespace lumvex::blockchain::merkle
{
// One step of a branch.
struct Leaf {
    Hash hash_{};
    // True: the running hash is the left operand and this hash the right;
    // false: this hash is the left operand.
    bool side_{false};
};

class Branch final : public util::pmr::Allocated
{
public:
    // The most leaves a branch holds: its side mask is 32 bits wide.
    static constexpr std::size_t max_leaves_{32};

    // The process-wide blank branch (no leaves).
    [[nodiscard]] static auto Blank() noexcept -> const Branch&;

    [[nodiscard]] auto get() const noexcept -> std::span<const Leaf>;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Branch&;
    // True when the branch leads from txid to root; both byte orders of
    // each are accepted. A blank branch answers false.
    [[nodiscard]] auto Verify(
        const api::Crypto& crypto,
        blockchain::Type chain,
        const Hash& root,
        const transaction::Hash& txid) const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto Internal() noexcept -> internal::Branch&;

    // Adopts imp (re-homed onto alloc when it lives elsewhere); a null imp
    // ends the process.
    Branch(internal::Branch* imp, allocator_type alloc) noexcept;
    explicit Branch(allocator_type alloc = {}) noexcept;
    Branch(const Branch& rhs, allocator_type alloc = {}) noexcept;
    // The source keeps a new blank branch.
    Branch(Branch&& rhs) noexcept;
    Branch(Branch&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Branch&) -> Branch& = delete;
    auto operator=(Branch&& rhs) noexcept -> Branch&;

    ~Branch() final;

private:
    internal::Branch* imp_;
};
}  // namespace lumvex::blockchain::merkle
