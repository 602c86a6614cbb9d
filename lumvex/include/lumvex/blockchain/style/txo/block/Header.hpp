#pragma once

// The handle of a Bitcoin-family header: the 80-byte fields on top of the
// common header. A handle that holds no Bitcoin-family implementation
// answers from the shared blank Bitcoin-family header.

#include <cstdint>

#include "lumvex/blockchain/block/Header.hpp"

namespace lumvex::blockchain::merkle
{
class Hash;
}  // namespace lumvex::blockchain::merkle

namespace lumvex::blockchain::style::txo
{
class Auxpow;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::style::txo::block
{
class Header : public blockchain::block::Header
{
public:
    // The shared blank Bitcoin-family handle.
    [[nodiscard]] static auto Blank() noexcept -> const Header&;

    // Whether this header's own proof-of-work value, or the parent header of
    // proof, is below this header's target; the outcome is cached as the
    // header's proof-of-work check.
    [[nodiscard]] auto CheckWork(const api::Crypto& crypto, const Auxpow& proof)
        const noexcept -> bool;
    [[nodiscard]] auto MerkleRoot() const noexcept -> const merkle::Hash&;
    [[nodiscard]] auto NBits() const noexcept -> std::uint32_t;
    [[nodiscard]] auto Version() const noexcept -> std::int32_t;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    Header(
        blockchain::block::internal::Header* imp,
        allocator_type alloc) noexcept;
    explicit Header(allocator_type alloc = {}) noexcept;
    Header(const Header& rhs, allocator_type alloc = {}) noexcept;
    Header(Header&& rhs) noexcept;
    Header(Header&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Header& rhs) noexcept -> Header&;
    auto operator=(Header&& rhs) noexcept -> Header&;

    ~Header() final;
};
}  // namespace lumvex::blockchain::style::txo::block
