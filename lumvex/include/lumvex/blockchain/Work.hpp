#pragma once

// Chain work: the ratio of a chain's proof-of-work limit to a header's
// target, as a float with a 53-bit mantissa; accumulated work is the sum of
// those ratios. A null work means no work is known and sorts below every
// number; a number equal to zero counts as null.

#include <compare>
#include <string>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::blockchain::internal
{
class Work;
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain
{
class Work final : public util::pmr::Allocated
{
public:
    // The process-wide null work.
    [[nodiscard]] static auto Null() noexcept -> const Work&;

    // The integer part, big-endian, no leading zero bytes, lower-case hex;
    // empty for the null work.
    [[nodiscard]] auto AsHex() const noexcept -> std::string;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Work&;
    [[nodiscard]] auto IsNull() const noexcept -> bool;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    auto swap(Work& rhs) noexcept -> void;

    // Null plus anything is null; a number plus null is that number.
    auto operator+(const Work& rhs) const noexcept -> Work;
    auto operator==(const Work& rhs) const noexcept -> bool;
    auto operator<=>(const Work& rhs) const noexcept -> std::partial_ordering;

    // A null work.
    explicit Work(allocator_type alloc = {}) noexcept;
    // Adopts imp; a null imp ends the process.
    Work(internal::Work* imp, allocator_type alloc) noexcept;
    // The work of a header whose target is target on chain: the chain's
    // limit divided by target, exactly 1 above the limit. Null for a
    // target of zero, which no hash meets, so that it adds nothing to a
    // sum; null, with an error line, when the limit or the division cannot
    // be computed.
    Work(
        const base::Amount& target,
        Type chain,
        allocator_type alloc = {}) noexcept;
    // Big-endian hex text of an integer; empty text or text that does not
    // decode (with an error line) gives a null work.
    Work(
        const util::HexType&,
        std::string_view hex,
        allocator_type alloc = {}) noexcept;
    Work(const Work& rhs, allocator_type alloc = {}) noexcept;
    // The source is left null.
    Work(Work&& rhs) noexcept;
    Work(Work&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Work& rhs) noexcept -> Work&;
    auto operator=(Work&& rhs) noexcept -> Work&;

    ~Work() final;

private:
    internal::Work* imp_;
};
}  // namespace lumvex::blockchain
