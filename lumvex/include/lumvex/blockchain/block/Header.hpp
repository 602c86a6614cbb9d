#pragma once

// The handle of every block header, whatever its chain: it owns one
// implementation on its own allocator and is never empty (a default or
// moved-from handle holds a blank header, which is never valid).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/Serialization.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Crypto;
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::blockchain
{
class Work;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::block
{
class Hash;
class Position;

namespace internal
{
class Header;
}  // namespace internal
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::style::txo::block
{
class Header;
}  // namespace lumvex::blockchain::style::txo::block

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::block
{
class Header : public util::pmr::Allocated
{
public:
    // The Bitcoin-family view: the header itself when it is one, else the
    // shared blank Bitcoin-family header.
    [[nodiscard]] auto AsTXO() const& noexcept
        -> const style::txo::block::Header&;
    [[nodiscard]] auto Hash() const noexcept -> const block::Hash&;
    [[nodiscard]] auto Height() const noexcept -> block::Height;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Header&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto ParentHash() const noexcept -> const block::Hash&;
    [[nodiscard]] auto Position() const noexcept -> block::Position;
    [[nodiscard]] auto Print() const noexcept -> std::string;
    // False, with nothing written, for a form the header does not have.
    [[nodiscard]] auto Serialize(
        const api::Session& api,
        Serialization form,
        Writer&& out) const noexcept -> bool;
    [[nodiscard]] auto Timestamp() const noexcept -> blockchain::Time;
    [[nodiscard]] auto Type() const noexcept -> type::Type;
    // The hash check and then, only if it passes, the proof-of-work check.
    [[nodiscard]] auto Valid(const api::Crypto& crypto) const noexcept -> bool;
    // The proof-of-work hash read as a number.
    [[nodiscard]] auto Value(const api::Crypto& crypto) const noexcept
        -> base::Amount;
    // The accumulated work up to and including this header.
    [[nodiscard]] auto Work() const noexcept -> blockchain::Work;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto Internal() noexcept -> internal::Header&;
    // Exchanges implementations; across memory resources each side gets a
    // copy on its own allocator.
    auto swap(Header& rhs) noexcept -> void;

    // Adopts imp (a copy on alloc when imp lives on another resource); a
    // null imp ends the process.
    Header(internal::Header* imp, allocator_type alloc) noexcept;
    // A blank header.
    explicit Header(allocator_type alloc = {}) noexcept;
    Header(const Header& rhs, allocator_type alloc = {}) noexcept;
    // The source keeps a new blank header.
    Header(Header&& rhs) noexcept;
    Header(Header&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Header& rhs) noexcept -> Header&;
    auto operator=(Header&& rhs) noexcept -> Header&;

    ~Header() override;

protected:
    friend internal::Header;

    internal::Header* imp_;
};

// The target a compact ("nBits") value encodes; the sign bit is ignored. A
// target beyond 320 bits logs an error and gives zero.
[[nodiscard]] auto decode_difficulty(std::uint32_t nBits) noexcept
    -> base::Amount;
// Which of positions (searched from the last) is the parent of the first of
// headers; nothing, with a log line, when none is or a list is empty.
[[nodiscard]] auto ancestor(
    const util::Logger& log,
    std::span<const Position> positions,
    std::span<const Header> headers) noexcept -> std::optional<Position>;
// The position of the last of headers when they form one unbroken chain
// from ancestor, else nothing. headers must not be empty.
[[nodiscard]] auto is_contiguous(
    const util::Logger& log,
    const Position& ancestor,
    std::span<const Header> headers) noexcept -> std::optional<Position>;
}  // namespace lumvex::blockchain::block
