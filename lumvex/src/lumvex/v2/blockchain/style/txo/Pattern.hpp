#pragma once

// What the wallet looks for in a block: byte strings (elements or outpoints)
// each standing for a wallet key, prepared once per block and intersected
// with the sorted elements of each transaction part.

#include <functional>
#include <map>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"

namespace lumvex::blockchain::block
{
class Pattern final : public util::alloc::Aware
{
public:
    ElementIndex index_;
    Element data_;

    // The element index's allocator.
    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Both patterns must sit on equal memory resources.
    auto swap(Pattern& rhs) noexcept -> void;

    // Takes data over when its allocator equals alloc, else copies it.
    Pattern(
        const ElementIndex& index,
        Element&& data,
        allocator_type alloc = {}) noexcept(false);
    Pattern(const Pattern& rhs, allocator_type alloc = {}) noexcept(false);
    Pattern(Pattern&& rhs) noexcept(false);
    Pattern(Pattern&& rhs, allocator_type alloc) noexcept(false);
    // Exchanges when the allocators are equal, else copies.
    auto operator=(Pattern&& rhs) noexcept(false) -> Pattern&;
    auto operator=(const Pattern& rhs) noexcept(false) -> Pattern&;

    ~Pattern() final;
};

using Patterns = std::pmr::vector<Pattern>;

// The element patterns of one scan, copied and sorted once. The map's keys
// view the bytes of the source list, which must outlive this object
// unchanged.
class ParsedPatterns final : public util::alloc::Aware
{
public:
    // A copy of every pattern's bytes (repeats kept), sorted byte-wise.
    Elements data_;
    // Per distinct byte string, the position of the first source pattern
    // holding it.
    std::pmr::map<std::string_view, std::size_t> map_;

    // The list the map's positions refer to.
    [[nodiscard]] auto Source() const noexcept -> const Patterns&
    {
        return source_;
    }

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    ParsedPatterns(const Patterns& source, allocator_type alloc = {}) noexcept(
        false);
    ParsedPatterns(const ParsedPatterns&) = delete;
    ParsedPatterns(ParsedPatterns&&) = delete;
    auto operator=(const ParsedPatterns&) -> ParsedPatterns& = delete;
    auto operator=(ParsedPatterns&&) -> ParsedPatterns& = delete;

    ~ParsedPatterns() final;

private:
    const Patterns& source_;
};
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::block::internal
{
// Appends to out a match for every outpoint at which a wallet element occurs
// in elements: a string found p times among the patterns and e times among
// the elements is handled min(p, e) times, with the key of the first pattern
// holding it. Input outpoints go to out.inputs_, output outpoints to
// out.outputs_, each output match also to callback when it is set. Requires
// elements.elements_ sorted by ElementLess and an index entry for each.
auto SetIntersection(
    const transaction::Hash& txid,
    const ParsedPatterns& patterns,
    const IndexedElements& elements,
    std::function<void(const Match&)> callback,
    Matches& out,
    util::alloc::Default alloc) noexcept -> void;
}  // namespace lumvex::blockchain::block::internal
