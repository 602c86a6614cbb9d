#pragma once

#include <zmq.h>

#include <array>
#include <atomic>
#include <future>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "network/zeromq/context/Types.hpp"

namespace lumvex::network::zeromq
{
class Pool;

// A thread's poll set: sockets with their callbacks, in the order added.
class PollItems
{
public:
    auto Add(std::span<ThreadStartArg> args) noexcept -> void;
    auto Delete(const std::set<void*>& handles) noexcept -> void;
    // One zmq_poll of at most 100 ms, then a bounded run of messages from
    // each ready socket in turn (one from the control socket); sockets that
    // still have messages get further runs, in turn, up to a bound.
    auto Poll() noexcept -> void;
    auto Shutdown() noexcept -> void;
    auto size() const noexcept -> std::size_t { return items_.size(); }

    explicit PollItems(ThreadStartArg&& first) noexcept;

private:
    static constexpr auto max_run_ = 64;
    static constexpr auto max_rounds_ = 16;

    std::vector<::zmq_pollitem_t> items_{};
    std::vector<MessageCallback> callbacks_{};
    // Positions of the sockets that gave a full run in this cycle.
    std::vector<std::size_t> busy_{};

    // Receives and delivers up to limit messages from the socket at index;
    // true when it gave them all, so more may be waiting. With report on a
    // failure of the first receive is written to standard error.
    auto receive(std::size_t index, int limit, bool report) noexcept -> bool;

    static auto deliver(MessageCallback& callback, Message&& message) noexcept
        -> void;
};

class ThreadPrivate final : public zeromq::Thread
{
public:
    auto Alloc() noexcept -> std::pmr::memory_resource* final;
    auto ID() const noexcept -> std::thread::id final;

    // Connects its control socket to endpoint and starts the thread.
    ThreadPrivate(
        unsigned int index,
        Pool& pool,
        const char* endpoint) noexcept;
    ThreadPrivate(const ThreadPrivate&) = delete;
    ThreadPrivate(ThreadPrivate&&) = delete;
    auto operator=(const ThreadPrivate&) -> ThreadPrivate& = delete;
    auto operator=(ThreadPrivate&&) -> ThreadPrivate& = delete;

    ~ThreadPrivate() final;

private:
    const unsigned int index_;
    Pool& pool_;
    std::atomic<bool> shutdown_{false};
    Socket control_;
    std::optional<Message> received_{};
    PollItems poll_;
    const std::string name_;
    std::promise<std::thread::id> id_promise_{};
    std::shared_future<std::thread::id> id_{id_promise_.get_future().share()};
    std::array<char, 64u * 1024u> spare_stack_{};

    static constexpr auto stack_size_ = std::size_t{8u * 1024u * 1024u};

    static auto entry(void* self) noexcept -> void*;
    auto modify(Message&& message) noexcept -> void;
    auto poll() noexcept -> void;
    auto run() noexcept -> void;
};
}  // namespace lumvex::network::zeromq
