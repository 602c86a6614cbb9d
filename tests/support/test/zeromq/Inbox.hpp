#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "lumvex/network/zeromq/ListenCallback.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"

namespace lumvex::network::zeromq::test
{
// Records the messages that a socket or a pipeline hands over, on whichever
// thread delivers them, for the test to wait for and read.
class Inbox
{
    std::mutex lock_{};  // guards messages_
    std::condition_variable cv_{};
    std::vector<Message> messages_{};

public:
    // For what takes a function (pipelines).
    auto callback() -> ReceiveCallback
    {
        return [this](Message&& m) {
            auto lock = std::lock_guard{lock_};
            messages_.emplace_back(std::move(m));
            cv_.notify_all();
        };
    }

    // For sockets that take a listen callback.
    const std::unique_ptr<ListenCallback> callback_{
        ListenCallback::Factory(callback())};

    // Whether at least `count` messages arrived within the limit.
    auto wait(
        std::size_t count,
        std::chrono::milliseconds limit = std::chrono::seconds{5}) -> bool
    {
        auto lock = std::unique_lock{lock_};

        return cv_.wait_for(
            lock, limit, [&] { return messages_.size() >= count; });
    }
    // A copy of the first message; there must be one.
    auto first() -> Message
    {
        auto lock = std::lock_guard{lock_};

        return Message{messages_.front()};
    }
    // The messages so far, leaving none.
    auto take() -> std::vector<Message>
    {
        auto lock = std::lock_guard{lock_};

        return std::exchange(messages_, {});
    }
};
}  // namespace lumvex::network::zeromq::test
