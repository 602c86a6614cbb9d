#pragma once

// Routines every actor shares: its background worker's base, the task
// manager that lets one background task run at a time, messages kept from
// before init, output queues and their transmission, and the guarded state
// of its timer and more-work flag.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <map>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Envelope.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/network/zeromq/socket/Socket.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::eventloop
{
using MessageQueue = std::pmr::list<network::zeromq::Message>;
using MessageQueues = std::pmr::map<std::size_t, MessageQueue>;

// The messages an actor has queued for sending, by socket position.
class GuardedMessageQueues
{
public:
    std::mutex lock_{};  // guards data_
    MessageQueues data_;

    explicit GuardedMessageQueues(alloc::Default alloc = {}) noexcept
        : data_(alloc)
    {
    }
};

// " * name\n" when the flag is set.
auto print_status(
    const Logger& log,
    std::string_view name,
    const bool& flag) noexcept -> void;
// " * name xN\n" when the list is not empty.
auto print_status(
    const Logger& log,
    std::string_view name,
    const MessageQueue& queue) noexcept -> void;

// Sends every position's list on the socket at that position; sent messages
// leave the map. Returns the number left.
auto send(
    const Logger& log,
    std::string_view name,
    MessageQueues& queues,
    std::span<network::zeromq::Socket> sockets,
    const std::pmr::unordered_set<network::zeromq::socket::ID>& external,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> std::size_t;
// The same without holding the lock while sending; unsent messages go back
// to the front of their lists. True when everything was sent.
auto send(
    const Logger& log,
    std::string_view name,
    GuardedMessageQueues& queues,
    std::span<network::zeromq::Socket> sockets,
    const std::pmr::unordered_set<network::zeromq::socket::ID>& external,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> bool;

class TaskManager
{
public:
    // True when the caller must start a task (none was running).
    auto StartIfNotRunning() noexcept -> bool;
    auto TaskFinished() noexcept -> void;
    auto Wait() noexcept -> void;

    TaskManager() = default;
    TaskManager(const TaskManager&) = delete;
    TaskManager(TaskManager&&) = delete;
    auto operator=(const TaskManager&) -> TaskManager& = delete;
    auto operator=(TaskManager&&) -> TaskManager& = delete;

    ~TaskManager();

private:
    std::mutex lock_{};  // guards running_
    std::condition_variable cv_{};
    bool running_{false};
};
}  // namespace lumvex::util::eventloop

namespace lumvex::util::actor
{
using MessageQueue = eventloop::MessageQueue;

struct GuardedMessageQueue
{
    std::mutex lock_{};  // guards data_
    MessageQueue data_;

    explicit GuardedMessageQueue(alloc::Default alloc = {}) noexcept
        : data_(alloc)
    {
    }
};

// A message that arrived before the actor's init message.
struct QueuedMessage
{
    network::zeromq::Message message_;
    std::size_t index_;
    bool external_;

    QueuedMessage(
        network::zeromq::Message&& message,
        std::size_t index,
        bool external) noexcept
        : message_(std::move(message))
        , index_(index)
        , external_(external)
    {
    }
};

// No request yet, or a delay (engaged) or a cancelled request (empty).
using TimerRequest =
    std::variant<std::monostate, std::optional<std::chrono::microseconds>>;

struct GuardedTimerRequest
{
    std::mutex lock_{};  // guards data_
    TimerRequest data_{};
};

// The base of an actor's background worker.
class Background : public pmr::Allocated
{
public:
    bool init_{false};
    bool state_machine_{false};

    virtual auto HasWork() const noexcept -> bool
    {
        return init_ || state_machine_;
    }
    // name + " background task running to process the following messages:"
    // and one line per pending kind of work.
    auto print_status(const Logger& log, std::string_view name) const noexcept
        -> void;

    auto get_deleter() noexcept -> alloc::Delete override
    {
        return pmr::Deleter::Factory(this);
    }

    explicit Background(allocator_type alloc) noexcept
        : pmr::Allocated(alloc)
    {
    }

    ~Background() override = default;

protected:
    virtual auto status(const Logger& log) const noexcept -> void;
    static auto status(
        const Logger& log,
        std::string_view name,
        const bool& flag) noexcept -> void;
    static auto status(
        const Logger& log,
        std::string_view name,
        const MessageQueue& queue) noexcept -> void;
};

class TaskManager
{
public:
    auto StartIfNotRunniung() noexcept -> bool
    {
        return imp_.StartIfNotRunning();
    }
    auto TaskFinished() noexcept -> void { imp_.TaskFinished(); }
    auto Wait() noexcept -> void { imp_.Wait(); }

private:
    eventloop::TaskManager imp_{};
};

// Moves every element into the guarded list, at its end or its front.
auto add_to_guarded_list(
    MessageQueue& from,
    GuardedMessageQueue& to,
    bool atEnd) noexcept -> void;
auto add(
    const Logger& log,
    std::string_view name,
    MessageQueue& from,
    GuardedMessageQueue& to,
    bool atEnd,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> void;
auto add(
    const Logger& log,
    std::string_view name,
    std::span<MessageQueue> from,
    std::span<GuardedMessageQueue> to,
    bool atEnd,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> void;
// Sends the queue; returns how many failed, which stay in the queue.
auto transmit(
    const Logger& log,
    std::string_view name,
    MessageQueue& queue,
    network::zeromq::Socket& socket,
    bool external,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> std::size_t;
auto send_internal(
    const Logger& log,
    std::string_view name,
    MessageQueue& queue,
    network::zeromq::Socket& socket,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> std::size_t;
auto send_internal(
    const Logger& log,
    std::string_view name,
    GuardedMessageQueue& queue,
    network::zeromq::Socket& socket,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> std::size_t;
auto send_external(
    const Logger& log,
    std::string_view name,
    GuardedMessageQueue& queue,
    network::zeromq::Socket& socket,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> std::size_t;
// The first envelope frame's bytes, or "(no sender)".
auto get_sender(const network::zeromq::Envelope& envelope) noexcept
    -> std::string;
// Reads and clears more; sets local when more was set.
auto check_for_work(std::atomic<bool>& more, bool& local) noexcept -> void;
auto set_timer(
    GuardedTimerRequest& request,
    std::chrono::microseconds delay) noexcept -> void;
auto cancel_timer(GuardedTimerRequest& request) noexcept -> void;
}  // namespace lumvex::util::actor
