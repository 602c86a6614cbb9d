#pragma once

#include <algorithm>
#include <cstddef>
#include <memory_resource>

namespace lumvex::test
{
// A memory resource over new/delete that remembers the largest block asked
// of it, so that a test can bound what a parser reserves for its input.
class LargestResource final : public std::pmr::memory_resource
{
public:
    std::size_t largest_{0};

private:
    auto do_allocate(std::size_t bytes, std::size_t alignment) -> void* final
    {
        largest_ = std::max(largest_, bytes);

        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    auto do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
        -> void final
    {
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    auto do_is_equal(const std::pmr::memory_resource& other) const noexcept
        -> bool final
    {
        return this == &other;
    }
};
}  // namespace lumvex::test
