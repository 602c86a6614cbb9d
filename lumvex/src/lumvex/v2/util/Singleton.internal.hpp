#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

namespace lumvex::util
{
// An exclusive token shared between threads: one Handle at a time holds it,
// others block in Lock() until that Handle is gone. Always owned by a
// shared pointer (Factory()); Lock() on one that is not throws
// std::bad_weak_ptr.
class Singleton : public std::enable_shared_from_this<Singleton>
{
public:
    class Handle
    {
    public:
        Handle(const Handle&) = delete;
        Handle(Handle&& rhs) noexcept;
        auto operator=(const Handle&) -> Handle& = delete;
        auto operator=(Handle&&) -> Handle& = delete;
        // Releases the token and wakes one waiter.
        ~Handle();

    private:
        friend Singleton;

        std::shared_ptr<Singleton> parent_;

        Handle(
            std::shared_ptr<Singleton> parent,
            const std::unique_lock<std::mutex>& lock) noexcept;
    };

    static auto Factory() noexcept -> std::shared_ptr<Singleton>;

    // Blocks while another Handle exists.
    [[nodiscard]] auto Lock() noexcept(false) -> Handle;

    Singleton(const Singleton&) = delete;
    Singleton(Singleton&&) = delete;
    auto operator=(const Singleton&) -> Singleton& = delete;
    auto operator=(Singleton&&) -> Singleton& = delete;
    // Destroying a locked Singleton is an assertion failure.
    ~Singleton();

private:
    std::mutex lock_{};  // guards locked_
    std::condition_variable cv_{};
    bool locked_{false};

    Singleton() noexcept = default;
};
}  // namespace lumvex::util
