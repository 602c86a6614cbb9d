#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "lumvex/util/Timer.hpp"

namespace lumvex::util
{
// The socket side of ShutdownSender. Until the messaging layer's sockets
// exist it drives a libzmq publish socket of the given libzmq context
// directly; the network services will supply both the context and the
// timer.
class ShutdownSenderPrivate
    : public std::enable_shared_from_this<ShutdownSenderPrivate>
{
public:
    // Binds a publish socket of zmq_context to endpoint; failure to
    // configure or bind it ends the process.
    static auto Factory(
        void* zmq_context,
        Timer&& timer,
        std::string_view endpoint,
        std::string_view name) noexcept
        -> std::shared_ptr<ShutdownSenderPrivate>;

    // Sends now and again every second until closed.
    auto Activate() noexcept -> void;
    [[nodiscard]] auto Activated() const noexcept -> bool
    {
        return activated_.load();
    }
    // Sends once if never activated, stops the repetition and closes the
    // socket.
    auto Close() noexcept -> void;

    ShutdownSenderPrivate(const ShutdownSenderPrivate&) = delete;
    ShutdownSenderPrivate(ShutdownSenderPrivate&&) = delete;
    auto operator=(const ShutdownSenderPrivate&)
        -> ShutdownSenderPrivate& = delete;
    auto operator=(ShutdownSenderPrivate&&) -> ShutdownSenderPrivate& = delete;
    ~ShutdownSenderPrivate();

private:
    const std::string name_;
    // Unbound before the socket closes, so that the endpoint is free again
    // at once (closing alone releases it later, on ZeroMQ's reaper thread).
    const std::string endpoint_;
    std::atomic<bool> activated_{false};
    // guards socket_ and timer_: Activate runs on the caller's thread and
    // on the timer's completion thread
    mutable std::mutex lock_{};
    void* socket_{nullptr};
    Timer timer_;

    ShutdownSenderPrivate(
        void* socket,
        Timer&& timer,
        std::string_view endpoint,
        std::string_view name) noexcept;

    auto close(const std::unique_lock<std::mutex>& lock) noexcept -> void;
    auto send(const std::unique_lock<std::mutex>& lock) noexcept -> void;
};
}  // namespace lumvex::util
