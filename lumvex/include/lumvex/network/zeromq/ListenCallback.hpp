#pragma once

// The replaceable callback through which a receiving socket hands over each
// message. Once Replace or Deactivate returns, no delivery to the old
// function is still running.

#include <functional>
#include <memory>

#include "lumvex/network/zeromq/message/Message.hpp"

namespace lumvex::network::zeromq
{
using ReceiveCallback = std::function<void(Message&&)>;

class ListenCallback
{
public:
    // An empty function stands for one that drops every message.
    static auto Factory(ReceiveCallback callback) noexcept
        -> std::unique_ptr<ListenCallback>;
    static auto Factory() noexcept -> std::unique_ptr<ListenCallback>;

    virtual auto Deactivate() const noexcept -> void = 0;
    // Exceptions of the user function are not caught here.
    virtual auto Process(Message&& message) const noexcept(false) -> void = 0;
    virtual auto Replace(ReceiveCallback callback) noexcept -> void = 0;

    ListenCallback(const ListenCallback&) = delete;
    ListenCallback(ListenCallback&&) = delete;
    auto operator=(const ListenCallback&) -> ListenCallback& = delete;
    auto operator=(ListenCallback&&) -> ListenCallback& = delete;

    virtual ~ListenCallback() = default;

    // An independent callback that starts with the current function.
    virtual auto clone() const noexcept -> std::unique_ptr<ListenCallback> = 0;

protected:
    ListenCallback() = default;
};
}  // namespace lumvex::network::zeromq
