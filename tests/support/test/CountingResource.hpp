#pragma once

#include <cstddef>
#include <map>
#include <memory_resource>
#include <utility>

namespace lumvex::test
{
// A memory resource over new/delete that counts the blocks it hands out, and
// the blocks that come back with another size or alignment than they were
// taken with (or that it never gave). Not thread-safe.
class CountingResource final : public std::pmr::memory_resource
{
public:
    std::size_t taken_{0};
    std::size_t mismatched_{0};

    // Blocks handed out and not yet given back.
    auto live() const noexcept -> std::size_t { return blocks_.size(); }

private:
    std::map<void*, std::pair<std::size_t, std::size_t>> blocks_{};

    auto do_allocate(std::size_t bytes, std::size_t alignment) -> void* final
    {
        auto* p = std::pmr::new_delete_resource()->allocate(bytes, alignment);
        blocks_.emplace(p, std::pair{bytes, alignment});
        ++taken_;

        return p;
    }
    auto do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
        -> void final
    {
        const auto i = blocks_.find(p);

        if ((blocks_.end() == i) ||
            (i->second != std::pair{bytes, alignment})) {
            ++mismatched_;
        }

        if (blocks_.end() != i) {
            std::pmr::new_delete_resource()->deallocate(
                p, i->second.first, i->second.second);
            blocks_.erase(i);
        }
    }
    auto do_is_equal(const std::pmr::memory_resource& other) const noexcept
        -> bool final
    {
        return this == &other;
    }
};
}  // namespace lumvex::test
