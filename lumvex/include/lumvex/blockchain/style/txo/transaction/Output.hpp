#pragma once

// A transaction output of a Bitcoin-family chain: a value and a locking
// script, with what the wallet knows about it. The handle owns one
// implementation, never null; the blank output answers zero, false or empty.

#include <memory_resource>
#include <set>
#include <string>

#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::blockchain::style::txo
{
class Script;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::style::txo::transaction::internal
{
class Output;
}  // namespace lumvex::blockchain::style::txo::transaction::internal

namespace lumvex::blockchain::style::txo::transaction
{
class Output final : public util::alloc::Aware
{
public:
    using KeySet = std::pmr::set<crypto::Key>;

    // One blank output for the life of the process.
    static auto Blank() noexcept -> const Output&;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Output&;
    [[nodiscard]] auto Internal() noexcept -> internal::Output&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // Adds the wallet keys the output pays to.
    auto Keys(KeySet& out) const noexcept -> void;
    [[nodiscard]] auto Keys(allocator_type alloc) const noexcept
        -> Output::KeySet;
    // The first label among the output's keys; empty when none has one.
    [[nodiscard]] auto Note(const api::session::crypto::Blockchain& crypto)
        const noexcept -> std::string;
    [[nodiscard]] auto Print(const api::Crypto& crypto) const noexcept
        -> std::string;
    [[nodiscard]] auto Script() const noexcept -> const txo::Script&;
    [[nodiscard]] auto Value() const noexcept -> base::Amount;

    auto swap(Output& rhs) noexcept -> void;

    // Takes imp; a null imp ends the process; one on another memory
    // resource is copied onto alloc and the original destroyed.
    Output(
        util::pmr::unique_ptr<internal::Output> imp,
        allocator_type alloc) noexcept;
    explicit Output(allocator_type alloc = {}) noexcept;
    Output(const Output& rhs, allocator_type alloc = {}) noexcept;
    Output(Output&& rhs) noexcept;
    Output(Output&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Output& rhs) noexcept -> Output&;
    auto operator=(Output&& rhs) noexcept -> Output&;

    ~Output() final;

private:
    util::pmr::unique_ptr<internal::Output> imp_;
};
}  // namespace lumvex::blockchain::style::txo::transaction
