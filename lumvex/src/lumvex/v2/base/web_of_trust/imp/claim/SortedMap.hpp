#pragma once

// The children of a claim tree node: a sorted sequence of keys beside a
// parallel sequence of values, both on the owner's allocator, so that the
// values are one contiguous span in ascending key order and a lookup is a
// binary search. Inserting a present key leaves the present value.

#include <algorithm>
#include <cstddef>
#include <memory_resource>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include "lumvex/base/Identifier.hpp"

namespace lumvex::base::web_of_trust::claim
{
template <typename Key, typename Value>
class SortedMap
{
public:
    using allocator_type = std::pmr::polymorphic_allocator<std::byte>;

    [[nodiscard]] auto empty() const noexcept -> bool { return keys_.empty(); }
    [[nodiscard]] auto find(const Key& key) const noexcept
        -> std::optional<std::size_t>
    {
        const auto i = std::lower_bound(keys_.begin(), keys_.end(), key);

        if ((keys_.end() == i) || (key < *i) || (*i < key)) {
            return std::nullopt;
        }

        return static_cast<std::size_t>(std::distance(keys_.begin(), i));
    }
    [[nodiscard]] auto keys() const noexcept -> std::span<const Key>
    {
        return keys_;
    }
    [[nodiscard]] auto size() const noexcept -> std::size_t
    {
        return keys_.size();
    }
    [[nodiscard]] auto values() const noexcept -> std::span<const Value>
    {
        return values_;
    }
    [[nodiscard]] auto values() noexcept -> std::span<Value> { return values_; }

    auto clear() noexcept -> void
    {
        values_.clear();
        keys_.clear();
    }
    auto erase(std::size_t index) noexcept(false) -> void
    {
        values_.erase(std::next(values_.begin(), index));
        keys_.erase(std::next(keys_.begin(), index));
    }
    // The index of the key's value, and whether value was inserted.
    template <typename V>
    auto insert(const Key& key, V&& value) noexcept(false)
        -> std::pair<std::size_t, bool>
    {
        const auto i = std::lower_bound(keys_.begin(), keys_.end(), key);
        const auto index =
            static_cast<std::size_t>(std::distance(keys_.begin(), i));

        if ((keys_.end() != i) && (false == (key < *i))) {
            return {index, false};
        }

        keys_.insert(i, key);

        try {
            values_.emplace(
                std::next(values_.begin(), index), std::forward<V>(value));
        } catch (...) {
            keys_.erase(std::next(keys_.begin(), index));

            throw;
        }

        return {index, true};
    }

    explicit SortedMap(allocator_type alloc) noexcept
        : keys_(alloc)
        , values_(alloc)
    {
    }
    SortedMap(const SortedMap& rhs, allocator_type alloc) noexcept(false)
        : keys_(rhs.keys_, alloc)
        , values_(rhs.values_, alloc)
    {
    }
    SortedMap(const SortedMap&) = delete;
    SortedMap(SortedMap&&) = delete;
    auto operator=(const SortedMap&) -> SortedMap& = delete;
    auto operator=(SortedMap&&) -> SortedMap& = delete;

    ~SortedMap() = default;

private:
    std::pmr::vector<Key> keys_;
    std::pmr::vector<Value> values_;
};

// The claim-id indexes: open addressing, keyed by the identifier's hash.
template <typename Value>
using IDIndex = boost::unordered_flat_map<
    Identifier,
    Value,
    std::hash<Identifier>,
    std::equal_to<Identifier>,
    std::pmr::polymorphic_allocator<std::pair<const Identifier, Value>>>;
}  // namespace lumvex::base::web_of_trust::claim
