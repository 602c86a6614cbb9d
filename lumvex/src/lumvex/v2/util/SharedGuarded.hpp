#pragma once

// A value with its own readers-writer lock, reached only through lock
// handles: lock_shared() gives read access under a shared lock, lock()
// write access under an exclusive lock. Each handle holds its lock for its
// own lifetime, so the value is never touched without the lock.

#include <mutex>
#include <shared_mutex>
#include <utility>

namespace lumvex::util
{
template <typename T, typename Mutex = std::shared_mutex>
class shared_guarded
{
public:
    class shared_handle
    {
    public:
        auto operator*() const noexcept -> const T& { return *value_; }
        auto operator->() const noexcept -> const T* { return value_; }

        shared_handle(const T& value, Mutex& mutex) noexcept
            : lock_(mutex)
            , value_(&value)
        {
        }

    private:
        std::shared_lock<Mutex> lock_;
        const T* value_;
    };

    class handle
    {
    public:
        auto operator*() const noexcept -> T& { return *value_; }
        auto operator->() const noexcept -> T* { return value_; }

        handle(T& value, Mutex& mutex) noexcept
            : lock_(mutex)
            , value_(&value)
        {
        }

    private:
        std::unique_lock<Mutex> lock_;
        T* value_;
    };

    [[nodiscard]] auto lock() noexcept -> handle { return {value_, mutex_}; }
    [[nodiscard]] auto lock_shared() const noexcept -> shared_handle
    {
        return {value_, mutex_};
    }

    template <typename... Args>
    explicit shared_guarded(Args&&... args) noexcept(false)
        : value_(std::forward<Args>(args)...)
        , mutex_()
    {
    }
    shared_guarded(const shared_guarded&) = delete;
    shared_guarded(shared_guarded&&) = delete;
    auto operator=(const shared_guarded&) -> shared_guarded& = delete;
    auto operator=(shared_guarded&&) -> shared_guarded& = delete;

    ~shared_guarded() = default;

private:
    T value_;
    // Guards value_.
    mutable Mutex mutex_;
};
}  // namespace lumvex::util
