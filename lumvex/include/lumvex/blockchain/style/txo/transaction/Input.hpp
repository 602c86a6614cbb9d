#pragma once

// A transaction input of a Bitcoin-family chain: the outpoint it spends, an
// unlocking script (or the coinbase data of a generation input), a sequence
// number and witness items, with what the wallet knows about the spent
// output. The handle owns one implementation, never null; the blank input
// answers zero, false or empty.

#include <cstdint>
#include <memory_resource>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::base
{
class ByteArray;
}  // namespace lumvex::base

namespace lumvex::blockchain::style::txo
{
class Outpoint;
class Script;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::style::txo::transaction::internal
{
class Input;
}  // namespace lumvex::blockchain::style::txo::transaction::internal

namespace lumvex::blockchain::style::txo::transaction
{
class Input final : public util::alloc::Aware
{
public:
    using KeySet = std::pmr::set<crypto::Key>;

    // One blank input for the life of the process.
    static auto Blank() noexcept -> const Input&;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // The 32-byte merged-mining commitment in the coinbase data, or empty.
    [[nodiscard]] auto AuxWork() const noexcept -> std::string_view;
    [[nodiscard]] auto Coinbase() const noexcept -> std::string_view;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Input&;
    [[nodiscard]] auto Internal() noexcept -> internal::Input&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // Adds the wallet keys of the spent output.
    auto Keys(KeySet& out) const noexcept -> void;
    [[nodiscard]] auto Keys(allocator_type alloc) const noexcept -> KeySet;
    [[nodiscard]] auto PreviousOutput() const noexcept -> const Outpoint&;
    [[nodiscard]] auto Print(const api::Crypto& crypto) const noexcept
        -> std::string;
    [[nodiscard]] auto Script() const noexcept -> const txo::Script&;
    [[nodiscard]] auto Sequence() const noexcept -> std::uint32_t;
    [[nodiscard]] auto Witness() const noexcept
        -> std::span<const base::ByteArray>;

    auto swap(Input& rhs) noexcept -> void;

    // Takes imp; a null imp ends the process; one on another memory
    // resource is copied onto alloc and the original destroyed.
    Input(
        util::pmr::unique_ptr<internal::Input> imp,
        allocator_type alloc) noexcept;
    explicit Input(allocator_type alloc = {}) noexcept;
    Input(const Input& rhs, allocator_type alloc = {}) noexcept;
    // The source keeps a new blank input on its own allocator.
    Input(Input&& rhs) noexcept;
    Input(Input&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Input&) -> Input& = delete;
    auto operator=(Input&& rhs) noexcept -> Input&;

    ~Input() final;

private:
    util::pmr::unique_ptr<internal::Input> imp_;
};
}  // namespace lumvex::blockchain::style::txo::transaction
