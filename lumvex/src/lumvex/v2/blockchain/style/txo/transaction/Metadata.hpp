#pragma once

// What the wallet knows about a Bitcoin-family transaction beside its
// consensus data: the memo, the chains it is known on, where it was mined,
// and the caches of its normalised id and serialised sizes. The owning
// transaction guards it with its own mutex; this class has no lock.

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::blockchain::style::txo::internal
{
class Transaction;
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::style::txo::transaction
{
class Metadata final : public util::pmr::Allocated
{
public:
    using ChainSet = std::pmr::set<blockchain::Type>;

    std::optional<base::Identifier> normalized_id_;
    std::optional<std::size_t> size_;
    std::optional<std::size_t> normalized_size_;

    [[nodiscard]] auto Chains(allocator_type alloc) const noexcept
        -> ChainSet;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto Height() const noexcept -> blockchain::block::Height;
    [[nodiscard]] auto Memo() const noexcept -> std::string_view;
    [[nodiscard]] auto Position() const noexcept
        -> const blockchain::block::Position&;

    // Takes the other copy's memo (unless it is empty and ours is not), adds
    // its chains and takes its mined position.
    auto Merge(
        const api::session::crypto::Blockchain& crypto,
        const txo::internal::Transaction& other,
        const util::Logger& log) noexcept -> void;
    // The same from what was read of the other copy beforehand.
    auto Merge(
        std::string_view memo,
        const ChainSet& chains,
        const blockchain::block::Position& position,
        const util::Logger& log) noexcept -> void;
    // Clears both size caches; the normalised id stays.
    auto ResetSize() noexcept -> void;
    auto SetMemo(std::string_view memo) noexcept -> void;
    auto SetPosition(const blockchain::block::Position& position) noexcept
        -> void;

    // Throws std::runtime_error "missing chains" when chains is empty.
    Metadata(
        std::string_view memo,
        const std::set<blockchain::Type>& chains,
        const blockchain::block::Position& position,
        allocator_type alloc) noexcept(false);
    Metadata(const Metadata& rhs, allocator_type alloc) noexcept;
    Metadata(const Metadata&) = delete;
    Metadata(Metadata&&) = delete;
    auto operator=(const Metadata&) -> Metadata& = delete;
    auto operator=(Metadata&&) -> Metadata& = delete;

    ~Metadata() final;

private:
    std::pmr::string memo_;
    ChainSet chains_;
    blockchain::block::Position position_;
};
}  // namespace lumvex::blockchain::style::txo::transaction
