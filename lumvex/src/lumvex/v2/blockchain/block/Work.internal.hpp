#pragma once

// The implementation interface of chain work; an object of exactly this
// class is the null work.

#include <compare>
#include <cstdint>
#include <memory_resource>
#include <string>

#include "lumvex/blockchain/Work.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain::internal
{
class Work : virtual public util::pmr::Allocated
{
public:
    // The number type of a work: Boost.Multiprecision's cpp_bin_float with
    // 53 binary digits and exponents -1022..1023; reached only inside the
    // work's own sources.
    class Number;

    [[nodiscard]] virtual auto AsHex(allocator_type alloc) const noexcept
        -> std::pmr::string;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> Work*;
    [[nodiscard]] virtual auto data() const noexcept -> const Number&;
    [[nodiscard]] virtual auto Decimal(allocator_type alloc) const noexcept
        -> std::pmr::string;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    // A new implementation on this one's allocator.
    [[nodiscard]] virtual auto operator+(const Work& rhs) const noexcept
        -> Work*;

    [[nodiscard]] auto AsHex() const noexcept -> std::string;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    auto operator==(const Work& rhs) const noexcept -> bool;
    auto operator<=>(const Work& rhs) const noexcept -> std::partial_ordering;

    explicit Work(allocator_type alloc) noexcept;
    Work() = delete;
    Work(const Work& rhs, allocator_type alloc) noexcept;
    Work(const Work&) = delete;
    Work(Work&&) = delete;
    auto operator=(const Work&) -> Work& = delete;
    auto operator=(Work&&) -> Work& = delete;

    ~Work() override;
};

// The work of a header whose compact target is nBits on chain: the same
// value as blockchain::Work(block::decode_difficulty(nBits), chain), without
// expanding either target into an integer when both fit a double exactly.
auto work_of_compact(
    std::uint32_t nBits,
    Type chain,
    util::alloc::Default alloc) noexcept -> blockchain::Work;
// The same, with the chain's compact proof-of-work limit already at hand.
auto work_of_compact(
    std::uint32_t nBits,
    std::uint32_t limit,
    Type chain,
    util::alloc::Default alloc) noexcept -> blockchain::Work;
}  // namespace lumvex::blockchain::internal
