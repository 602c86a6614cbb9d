#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/util/Logger.hpp"

namespace lumvex::blockchain::block
{
namespace
{
auto as_view(const Element& element) noexcept -> std::string_view
{
    return {reinterpret_cast<const char*>(element.data()), element.size()};
}

auto adopt(Element&& data, util::alloc::Default alloc) noexcept(false)
    -> Element
{
    if (util::pmr::same_resource(data.get_allocator(), alloc)) {
        return std::move(data);
    }

    return Element{data, alloc};
}
}  // namespace

namespace
{
// The first position in [first, last) not below value, found by doubling
// steps from first and then a binary search inside the last step: a run of
// k entries that cannot match costs O(log k), a dense merge O(1) a step.
template <typename Iterator>
auto gallop(Iterator first, Iterator last, const Element& value) noexcept
    -> Iterator
{
    const auto less = ElementLess{};
    auto step = std::ptrdiff_t{1};
    auto low = first;

    while ((std::distance(low, last) > step) && less(*(low + step), value)) {
        low += step;
        step *= 2;
    }

    const auto high =
        (std::distance(low, last) > step) ? (low + step + 1) : last;

    return std::lower_bound(low, high, value, less);
}
}  // namespace

Pattern::Pattern(
    const ElementIndex& index,
    Element&& data,
    allocator_type alloc) noexcept(false)
    : index_(index, alloc)
    , data_(adopt(std::move(data), alloc))
{
}

Pattern::Pattern(const Pattern& rhs, allocator_type alloc) noexcept(false)
    : index_(rhs.index_, alloc)
    , data_(rhs.data_, alloc)
{
}

Pattern::Pattern(Pattern&& rhs) noexcept(false)
    : index_(std::move(rhs.index_))
    , data_(std::move(rhs.data_))
{
}

Pattern::Pattern(Pattern&& rhs, allocator_type alloc) noexcept(false)
    : index_(rhs.index_, alloc)
    , data_(adopt(std::move(rhs.data_), alloc))
{
}

auto Pattern::get_allocator() const noexcept -> allocator_type
{
    return index_.get_allocator();
}

auto Pattern::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Pattern::operator=(const Pattern& rhs) noexcept(false) -> Pattern&
{
    if (this != &rhs) {
        index_ = rhs.index_;
        data_.assign(rhs.data_.begin(), rhs.data_.end());
    }

    return *this;
}

auto Pattern::operator=(Pattern&& rhs) noexcept(false) -> Pattern&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);
    } else {
        *this = static_cast<const Pattern&>(rhs);
    }

    return *this;
}

auto Pattern::swap(Pattern& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    index_.swap(rhs.index_);
    data_.swap(rhs.data_);
}

Pattern::~Pattern() = default;

ParsedPatterns::ParsedPatterns(
    const Patterns& source,
    allocator_type alloc) noexcept(false)
    : data_(alloc)
    , map_(alloc)
    , source_(source)
{
    // One stable sort of views serves both fields: the copies are made in
    // sorted order, and the first view of each run of equal bytes is the
    // earliest pattern holding them, which the map keeps. Inserting the map
    // in order at its end costs no comparisons.
    using Entry = std::pair<std::string_view, std::size_t>;
    auto sorted = std::pmr::vector<Entry>{alloc};
    sorted.reserve(source.size());

    for (auto position = std::size_t{0}; position < source.size(); ++position) {
        sorted.emplace_back(as_view(source[position].data_), position);
    }

    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const auto& lhs, const auto& rhs) { return lhs.first < rhs.first; });
    data_.reserve(sorted.size());

    for (const auto& [bytes, position] : sorted) {
        data_.emplace_back(source[position].data_);

        if (map_.empty() || (std::prev(map_.end())->first != bytes)) {
            map_.emplace_hint(map_.end(), bytes, position);
        }
    }
}

auto ParsedPatterns::get_allocator() const noexcept -> allocator_type
{
    return data_.get_allocator();
}

auto ParsedPatterns::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ParsedPatterns::~ParsedPatterns() = default;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::block::internal
{
auto SetIntersection(
    const transaction::Hash& txid,
    const ParsedPatterns& patterns,
    const IndexedElements& elements,
    std::function<void(const Match&)> callback,
    Matches& out,
    util::alloc::Default alloc) noexcept -> void
{
    try {
        const auto& lhs = patterns.data_;
        const auto& rhs = elements.elements_;
        auto common = std::pmr::vector<const Element*>{alloc};
        common.reserve(std::min(lhs.size(), rhs.size()));
        const auto less = ElementLess{};
        auto l = lhs.begin();
        auto r = rhs.begin();

        while ((lhs.end() != l) && (rhs.end() != r)) {
            if (less(*l, *r)) {
                // Gallop past pattern runs that cannot match this element.
                l = gallop(l, lhs.end(), *r);
            } else if (less(*r, *l)) {
                r = gallop(r, rhs.end(), *l);
            } else {
                common.emplace_back(&*l);
                ++l;
                ++r;
            }
        }

        const auto& source = patterns.Source();

        for (const auto* element : common) {
            const auto bytes = as_view(*element);
            const auto& key = source[patterns.map_.at(bytes)].index_;
            const auto& association = elements.index_.at(*element);

            for (const auto& outpoint : association.inputs_) {
                out.inputs_.emplace_back(txid, outpoint, key);
            }

            for (const auto& outpoint : association.outputs_) {
                const auto& match =
                    out.outputs_.emplace_back(txid, outpoint, key);

                if (callback) { callback(match); }
            }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}
}  // namespace lumvex::blockchain::block::internal
