#pragma once

// What an event loop's processor keeps of each received message, and the
// per-task message queue.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::util::eventloop::socket
{
// The socket types a definition may request, numbered as the ZeroMQ types.
enum class Type : std::uint8_t
{
    Request = 1,
    Reply = 2,
    Publish = 3,
    Subscribe = 4,
    Push = 5,
    Pull = 6,
    Pair = 7,
    Dealer = 8,
    Router = 9,
};

// The ZeroMQ type of the same number; Error for anything else.
auto translate(Type type) noexcept -> network::zeromq::socket::Type;
}  // namespace lumvex::util::eventloop::socket

namespace lumvex::util::eventloop
{
class ParsedMessage
{
public:
    static constexpr auto init_ = std::uint16_t{0xfff7};
    static constexpr auto task_complete_ = std::uint16_t{0xffc0};

    network::zeromq::Message message_;
    std::size_t index_;
    // Present when the first body frame is exactly 2 bytes.
    std::optional<std::uint16_t> work_type_;
    bool is_init_;
    bool is_shutdown_;
    bool is_task_complete_;

    ParsedMessage(
        std::size_t index,
        network::zeromq::Message&& message) noexcept;
};

class Queue
{
public:
    using allocator_type = alloc::Default;

    static auto Factory(const alloc::Strategy& alloc) noexcept
        -> std::shared_ptr<Queue>;

    // An empty queue on the same allocator.
    auto Blank() const noexcept -> std::shared_ptr<Queue>;
    auto Add(ParsedMessage&& message) noexcept -> void;
    auto FirstTimeInit() const noexcept -> bool { return first_time_init_; }
    auto HasWork() const noexcept -> bool
    {
        return first_time_init_ || (false == messages_.empty());
    }
    auto Messages() noexcept -> std::span<ParsedMessage> { return messages_; }
    auto SetFirstTimeInit() noexcept -> void { first_time_init_ = true; }

    explicit Queue(allocator_type alloc) noexcept
        : messages_(alloc)
    {
    }

private:
    bool first_time_init_{false};
    std::pmr::vector<ParsedMessage> messages_;
};
}  // namespace lumvex::util::eventloop
