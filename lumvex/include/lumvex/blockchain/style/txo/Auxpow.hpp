#pragma once

// A merged-mining proof: the parent block whose coinbase commits to a child
// block's hash and whose header meets the child's target. A default or
// moved-from handle holds the blank proof, which is never valid.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain::style::txo::block
{
class Header;
}  // namespace lumvex::blockchain::style::txo::block

namespace lumvex::blockchain::style::txo::internal
{
class Auxpow;
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::blockchain::style::txo
{
class Auxpow final : public util::pmr::Allocated
{
public:
    // The shared blank proof.
    [[nodiscard]] static auto Blank() noexcept -> const Auxpow&;

    [[nodiscard]] auto Internal() const noexcept -> const internal::Auxpow&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto ParentHeader() const noexcept -> const block::Header&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    auto swap(Auxpow& rhs) noexcept -> void;

    // Adopts imp; a null imp ends the process.
    Auxpow(internal::Auxpow* imp, allocator_type alloc) noexcept;
    explicit Auxpow(allocator_type alloc = {}) noexcept;
    Auxpow(const Auxpow& rhs, allocator_type alloc = {}) noexcept;
    Auxpow(Auxpow&& rhs) noexcept;
    Auxpow(Auxpow&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Auxpow& rhs) noexcept -> Auxpow&;
    auto operator=(Auxpow&& rhs) noexcept -> Auxpow&;

    ~Auxpow() final;

private:
    internal::Auxpow* imp_;
};
}  // namespace lumvex::blockchain::style::txo
