#pragma once

// A transaction input of a Bitcoin-family chain: the outpoint it spends, its
// unlocking script (or the coinbase data of a generation input), its
// sequence and its witness items. The handle owns one implementation, never
// null; the blank input answers zero, false or empty.

#include <cstdint>
#include <span>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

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
    // One blank input for the life of the process.
    static auto Blank() noexcept -> const Input&;

    // The coinbase data of a generation input; empty for other inputs.
    [[nodiscard]] auto Coinbase() const noexcept -> ReadView;
    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Input&;
    [[nodiscard]] auto Internal() noexcept -> internal::Input&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto PreviousOutput() const noexcept -> const Outpoint&;
    [[nodiscard]] auto Script() const noexcept -> const txo::Script&;
    [[nodiscard]] auto Sequence() const noexcept -> std::uint32_t;
    [[nodiscard]] auto Witness() const noexcept
        -> std::span<const base::ByteArray>;

    auto swap(Input& rhs) noexcept -> void;

    // Takes imp; a null imp ends the process; one on another memory
    // resource is copied onto alloc and the original destroyed.
    Input(util::pmr::unique_ptr<internal::Input> imp, allocator_type alloc)
        noexcept;
    explicit Input(allocator_type alloc = {}) noexcept;
    Input(const Input& rhs, allocator_type alloc = {}) noexcept;
    Input(Input&& rhs) noexcept;
    Input(Input&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Input&) -> Input& = delete;
    auto operator=(Input&& rhs) noexcept -> Input&;

    ~Input() final;

private:
    util::pmr::unique_ptr<internal::Input> imp_;
};
}  // namespace lumvex::blockchain::style::txo::transaction
