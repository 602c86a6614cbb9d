#pragma once

// The write queue of the storage plugin: objects gathered while records are
// stored, handed to the drivers' Commit together with the new root hash.
// Not synchronised: its owner guards it.

#include <deque>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/v2/util/storage/Types.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::util::storage::driver
{
class PendingWrite
{
public:
    auto Data() const noexcept -> std::span<const std::string_view>
    {
        return views_;
    }
    auto Keys() const noexcept -> std::span<const Hash> { return keys_; }
    auto size() const noexcept -> std::size_t { return keys_.size(); }

    // Queues a copy of key and of bytes.
    auto Add(const Hash& key, std::string_view bytes) noexcept(false) -> void;
    // Queues key with an empty value and returns a writer that fills the
    // value in place. The writer stays usable while more items are added;
    // its bytes show in Data() after RecalculateViews().
    auto Add(const Hash& key) noexcept(false) -> Writer;
    // Points every view of Data() at the current bytes of its value; call it
    // after the last writer is done and before Data() goes to a driver.
    auto RecalculateViews() noexcept -> void;
    auto Reset() noexcept -> void;
    // Both queues must be on the same memory resource.
    auto swap(PendingWrite& rhs) noexcept -> void;

    PendingWrite() noexcept;
    PendingWrite(const PendingWrite&) = delete;
    PendingWrite(PendingWrite&&) = delete;
    auto operator=(const PendingWrite&) -> PendingWrite& = delete;
    auto operator=(PendingWrite&&) -> PendingWrite& = delete;

    ~PendingWrite();

private:
    std::pmr::vector<Hash> keys_;
    // A deque, so that appending never moves a value that a writer from
    // Add(key) is still filling.
    std::pmr::deque<std::pmr::string> values_;
    std::pmr::vector<std::string_view> views_;
};
}  // namespace lumvex::util::storage::driver
