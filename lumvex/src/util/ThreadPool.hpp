#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>

namespace lumvex::util::alloc
{
// Scratch arena of a worker thread: a monotonic resource over a buffer held
// inside the object, meant to live on the thread's own stack. What does not
// fit goes to the upstream; the destructor gives all of that back.
class ThreadPool final : public std::pmr::memory_resource
{
public:
    static constexpr std::size_t buffer_size_{7340032};  // 7 MiB

    explicit ThreadPool(std::pmr::memory_resource* upstream) noexcept
        : resource_(buffer_.data(), buffer_.size(), upstream)
    {
    }
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool(ThreadPool&&) = delete;
    auto operator=(const ThreadPool&) -> ThreadPool& = delete;
    auto operator=(ThreadPool&&) -> ThreadPool& = delete;
    ~ThreadPool() final = default;

private:
    // Left uninitialised on purpose: clearing 7 MiB per job costs more than
    // the job's scratch work.
    std::array<std::byte, buffer_size_> buffer_;
    std::pmr::monotonic_buffer_resource resource_;

    auto do_allocate(std::size_t bytes, std::size_t alignment) -> void* final
    {
        return resource_.allocate(bytes, alignment);
    }
    auto do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
        -> void final
    {
        resource_.deallocate(p, bytes, alignment);
    }
    auto do_is_equal(const std::pmr::memory_resource& other) const noexcept
        -> bool final
    {
        return this == &other;
    }
};
}  // namespace lumvex::util::alloc
