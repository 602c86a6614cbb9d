#include "lumvex/v2/util/actor/Actor.hpp"

#include <utility>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::util::eventloop
{
namespace
{
using pmr::same_resource;

// Lists may only trade nodes on one memory resource.
auto check_resources(const MessageQueue& from, const MessageQueue& to) noexcept
    -> void
{
    Expects(same_resource(from.get_allocator(), to.get_allocator()));
}
}  // namespace

auto print_status(
    const Logger& log,
    std::string_view name,
    const bool& flag) noexcept -> void
{
    if (flag) { log(" * ")(name)("\n"); }
}

auto print_status(
    const Logger& log,
    std::string_view name,
    const MessageQueue& queue) noexcept -> void
{
    if (false == queue.empty()) { log(" * ")(name)(" x")(queue.size())("\n"); }
}

auto send(
    const Logger& log,
    std::string_view name,
    MessageQueues& queues,
    std::span<network::zeromq::Socket> sockets,
    const std::pmr::unordered_set<network::zeromq::socket::ID>& external,
    const std::source_location& loc) noexcept -> std::size_t
{
    auto left = std::size_t{0};

    for (auto i = queues.begin(); i != queues.end();) {
        auto& [index, list] = *i;

        if (index >= sockets.size()) {
            LogError()(loc)("socket index ")(index)(" out of range").Flush();
            left += list.size();
            ++i;

            continue;
        }

        auto& socket = sockets[index];
        left += actor::transmit(
            log, name, list, socket, external.contains(socket.ID()), loc);

        if (list.empty()) {
            i = queues.erase(i);
        } else {
            ++i;
        }
    }

    return left;
}

auto send(
    const Logger& log,
    std::string_view name,
    GuardedMessageQueues& queues,
    std::span<network::zeromq::Socket> sockets,
    const std::pmr::unordered_set<network::zeromq::socket::ID>& external,
    const std::source_location& loc) noexcept -> bool
{
    auto local = MessageQueues{queues.data_.get_allocator()};
    {
        auto lock = std::lock_guard{queues.lock_};
        local.swap(queues.data_);
    }
    const auto left = send(log, name, local, sockets, external, loc);

    if (0u == left) { return true; }

    log(loc)(name)(": returning ")(left)(" unsent message(s) to queue").Flush();
    auto lock = std::lock_guard{queues.lock_};

    for (auto& [index, list] : local) {
        auto& target = queues.data_[index];
        check_resources(list, target);
        target.splice(target.begin(), list);
    }

    return false;
}

auto TaskManager::StartIfNotRunning() noexcept -> bool
{
    auto lock = std::lock_guard{lock_};

    return false == std::exchange(running_, true);
}

auto TaskManager::TaskFinished() noexcept -> void
{
    {
        auto lock = std::lock_guard{lock_};
        running_ = false;
    }
    cv_.notify_all();
}

auto TaskManager::Wait() noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    cv_.wait(lock, [this] { return false == running_; });
}

TaskManager::~TaskManager()
{
    Wait();
}
}  // namespace lumvex::util::eventloop

namespace lumvex::util::actor
{
auto Background::print_status(const Logger& log, std::string_view name)
    const noexcept -> void
{
    log(name)(" background task running to process the following messages:\n");
    status(log);
    log.Flush();
}

auto Background::status(const Logger& log) const noexcept -> void
{
    status(log, "LV_ZMQ_INIT_SIGNAL", init_);
    status(log, print(WorkType::StateMachine), state_machine_);
}

auto Background::status(
    const Logger& log,
    std::string_view name,
    const bool& flag) noexcept -> void
{
    eventloop::print_status(log, name, flag);
}

auto Background::status(
    const Logger& log,
    std::string_view name,
    const MessageQueue& queue) noexcept -> void
{
    eventloop::print_status(log, name, queue);
}

auto add_to_guarded_list(
    MessageQueue& from,
    GuardedMessageQueue& to,
    bool atEnd) noexcept -> void
{
    auto lock = std::lock_guard{to.lock_};
    eventloop::check_resources(from, to.data_);
    to.data_.splice(atEnd ? to.data_.end() : to.data_.begin(), from);
}

auto add(
    const Logger& log,
    std::string_view name,
    MessageQueue& from,
    GuardedMessageQueue& to,
    bool atEnd,
    const std::source_location& loc) noexcept -> void
{
    if (from.empty()) { return; }

    log(loc)(name)(": adding ")(from.size())(" messages to output queue")
        .Flush();
    add_to_guarded_list(from, to, atEnd);
}

auto add(
    const Logger& log,
    std::string_view name,
    std::span<MessageQueue> from,
    std::span<GuardedMessageQueue> to,
    bool atEnd,
    const std::source_location& loc) noexcept -> void
{
    Expects(from.size() == to.size());

    for (auto i = std::size_t{0}; i < from.size(); ++i) {
        add(log, name, from[i], to[i], atEnd, loc);
    }
}

auto transmit(
    const Logger& log,
    std::string_view name,
    MessageQueue& queue,
    network::zeromq::Socket& socket,
    bool external,
    const std::source_location& loc) noexcept -> std::size_t
{
    using network::zeromq::socket::print;

    if (false == socket.CanTransmit()) {
        LogAbort()(loc)(print(socket.Type()))(" socket ")(socket.ID())(
            " is not capable of transmitting messages")
            .Abort();
    }

    if (queue.empty()) { return 0u; }

    log(loc)(name)(": sending ")(queue.size())(" messages").Flush();
    auto sent = std::size_t{0};
    auto failed = std::size_t{0};

    for (auto i = queue.begin(); i != queue.end();) {
        if (log.IsActive()) {
            log(loc)(name)(": sending message to ")
                .AsHex(get_sender(i->Envelope()));
            log.Flush();
        }

        // libzmq queues a multipart message whole or not at all, so a
        // refused message keeps its frames for a later retry. Not silent: a
        // silent send reports success even when nothing went out.
        auto& s = socket.Internal();
        const auto ok = external ? s.SendExternal(std::move(*i), false, loc)
                                 : s.SendDeferred(std::move(*i), false, loc);

        if (ok) {
            ++sent;
            i = queue.erase(i);
        } else {
            ++failed;
            LogError()(loc)("failed to send message on ")(
                external ? "external" : "internal")(" ")(print(socket.Type()))(
                " socket ")(socket.ID())
                .Flush();
            ++i;
        }
    }

    log(loc)(name)(": sent ")(sent)(" messages").Flush();

    return failed;
}

namespace
{
auto send_guarded(
    const Logger& log,
    std::string_view name,
    GuardedMessageQueue& queue,
    network::zeromq::Socket& socket,
    bool external,
    const std::source_location& loc) noexcept -> std::size_t
{
    auto local = MessageQueue{queue.data_.get_allocator()};
    {
        auto lock = std::lock_guard{queue.lock_};
        local.swap(queue.data_);
    }
    const auto left = transmit(log, name, local, socket, external, loc);

    if (0u < left) {
        log(loc)(name)(": returning ")(left)(" unsent message(s) to queue")
            .Flush();
        add_to_guarded_list(local, queue, false);
    }

    return left;
}
}  // namespace

auto send_internal(
    const Logger& log,
    std::string_view name,
    MessageQueue& queue,
    network::zeromq::Socket& socket,
    const std::source_location& loc) noexcept -> std::size_t
{
    return transmit(log, name, queue, socket, false, loc);
}

auto send_internal(
    const Logger& log,
    std::string_view name,
    GuardedMessageQueue& queue,
    network::zeromq::Socket& socket,
    const std::source_location& loc) noexcept -> std::size_t
{
    return send_guarded(log, name, queue, socket, false, loc);
}

auto send_external(
    const Logger& log,
    std::string_view name,
    GuardedMessageQueue& queue,
    network::zeromq::Socket& socket,
    const std::source_location& loc) noexcept -> std::size_t
{
    return send_guarded(log, name, queue, socket, true, loc);
}

auto get_sender(const network::zeromq::Envelope& envelope) noexcept
    -> std::string
{
    const auto frames = envelope.get();

    if (frames.empty()) { return "(no sender)"; }

    return std::string{frames.front().Bytes()};
}

auto check_for_work(std::atomic<bool>& more, bool& local) noexcept -> void
{
    if (more.exchange(false)) { local = true; }
}

auto set_timer(
    GuardedTimerRequest& request,
    std::chrono::microseconds delay) noexcept -> void
{
    auto lock = std::lock_guard{request.lock_};
    request.data_ = std::optional<std::chrono::microseconds>{delay};
}

auto cancel_timer(GuardedTimerRequest& request) noexcept -> void
{
    auto lock = std::lock_guard{request.lock_};
    request.data_ = std::optional<std::chrono::microseconds>{};
}
}  // namespace lumvex::util::actor
