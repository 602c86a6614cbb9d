#pragma once

// One stored pattern of a subchain: the element index, unsigned 32-bit
// little-endian, then the element bytes a scanner looks for. Immutable.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::blockchain::database::wallet::db
{
class Pattern
{
public:
    // The element index, bytes 0 to 3.
    [[nodiscard]] auto Index() const noexcept -> std::uint32_t;
    [[nodiscard]] auto Bytes() const noexcept -> ReadView;

    auto operator==(const Pattern& rhs) const noexcept -> bool;

    // Throws std::runtime_error "Input byte range too small for Pattern"
    // for 4 bytes or fewer: a pattern holds at least one element byte.
    explicit Pattern(ReadView bytes) noexcept(false);
    Pattern(Pattern&& rhs) noexcept(false);
    Pattern(const Pattern&) = delete;
    auto operator=(const Pattern&) -> Pattern& = delete;
    auto operator=(Pattern&&) -> Pattern& = delete;

    ~Pattern();

private:
    base::ByteArray data_;
};

// A copy of the element bytes (the pattern without its index).
auto to_element(const Pattern& pattern, util::alloc::Default alloc = {})
    -> std::pmr::vector<std::byte>;

}  // namespace lumvex::blockchain::database::wallet::db

// SipHash-2-4 of the whole stored form under the all-zero key.
template <>
struct std::hash<lumvex::blockchain::database::wallet::db::Pattern>
{
    auto operator()(const lumvex::blockchain::database::wallet::db::Pattern&
                        pattern) const noexcept -> std::size_t;
};
