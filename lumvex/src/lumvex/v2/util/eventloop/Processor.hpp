#pragma once

// The engine that runs an event-loop definition: one batch of ZeroMQ sockets
// polled by a communication thread of the ZeroMQ context, timers on the
// asynchronous-I/O service, and one background task at a time over the
// messages received since the previous one.
//
// Socket indices: 0 the shutdown subscriber, 1 and 2 unused, 3 the loopback,
// then the definition's internal sockets, then its external sockets.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Timer.hpp"
#include "lumvex/v2/util/actor/Actor.hpp"
#include "lumvex/v2/util/eventloop/EventLoop.hpp"
#include "lumvex/v2/util/eventloop/State.hpp"
#include "network/zeromq/context/Types.hpp"

namespace lumvex::api::network::asio
{
class Context;
}  // namespace lumvex::api::network::asio

namespace lumvex::api::session
{
class Basic;
}  // namespace lumvex::api::session

namespace lumvex::network::zeromq::internal
{
class Context;
}  // namespace lumvex::network::zeromq::internal

namespace lumvex::util::eventloop
{
class Processor
{
public:
    using SocketTypes = std::vector<socket::Type>;
    using Proxies = std::span<eventloop::Socket>;

    static constexpr auto shutdown_index_ = std::size_t{0};
    static constexpr auto loopback_index_ = std::size_t{3};
    static constexpr auto first_definition_index_ = std::size_t{4};

    auto get_allocator() const noexcept -> alloc::Default { return alloc_; }

    // Starts the loop. False (after logging why) when the sockets could not
    // be set up; the loop then never runs.
    auto Init(std::shared_ptr<Processor> self, alloc::Strategy& alloc) noexcept
        -> bool;

    // Endpoint operations on sockets 0 and the definition's sockets.
    // Internal sockets accept only "inproc://" endpoints. Failures throw
    // std::out_of_range or std::invalid_argument.
    auto Bind(
        std::size_t index,
        std::string_view endpoint,
        alloc::Strategy& alloc) noexcept(false) -> void;
    auto Connect(
        std::size_t index,
        std::string_view endpoint,
        alloc::Strategy& alloc) noexcept(false) -> void;
    auto Disconnect(std::size_t index, std::string_view endpoint) noexcept(
        false) -> void;
    auto IsBound(std::size_t index, std::string_view endpoint) noexcept(false)
        -> bool;
    auto IsConnected(std::size_t index, std::string_view endpoint) noexcept(
        false) -> bool;
    auto SetIdentity(std::size_t index, std::string_view identity) noexcept(
        false) -> void;
    // A send-only socket transmits at once; a receiving one belongs to the
    // communication thread, so its messages wait for the end of the task.
    auto SendQueued(
        std::size_t index,
        network::zeromq::Message&& message) noexcept(false) -> void;

    auto Activate(
        std::size_t timer,
        std::chrono::microseconds delay,
        network::zeromq::Message&& message) noexcept(false) -> void;
    auto Activate(
        std::size_t timer,
        std::chrono::microseconds delay,
        WorkType type) noexcept(false) -> void;
    auto Cancel(std::size_t timer) noexcept(false) -> void;

    auto Socket(std::size_t index) noexcept(false) -> eventloop::Socket&;
    auto Timer(std::size_t index) noexcept(false) -> eventloop::Timer&;

    Processor(const Processor&) = delete;
    Processor(Processor&&) = delete;
    auto operator=(const Processor&) -> Processor& = delete;
    auto operator=(Processor&&) -> Processor& = delete;

    virtual ~Processor();

protected:
    // owner, asio and zmq must outlive the processor.
    Processor(
        const api::session::Basic& owner,
        std::shared_ptr<api::network::asio::Context> asio,
        const network::zeromq::internal::Context& zmq,
        const SocketTypes& internal,
        const SocketTypes& external,
        std::size_t timers,
        network::zeromq::BatchID batch,
        std::string_view name,
        alloc::Strategy& alloc) noexcept;

    // The loop's name in log lines.
    virtual auto description() const noexcept -> std::string_view = 0;
    // The broadcasts whose shutdown message stops this loop.
    virtual auto shutdown_endpoints() const noexcept
        -> std::span<const std::string_view> = 0;
    // Drops the definition; nothing may use it afterwards.
    virtual auto release() noexcept -> void = 0;
    // Phases; false stops the loop.
    virtual auto run(
        state::PreInit& state,
        eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        alloc::Strategy& alloc) noexcept(false) -> bool = 0;
    virtual auto run(state::Init& state, alloc::Strategy& alloc) noexcept(false)
        -> bool = 0;
    virtual auto run(state::Prepare& state, alloc::Strategy& alloc) noexcept(
        false) -> bool = 0;
    virtual auto run(
        state::ProcessMessage& state,
        std::size_t index,
        std::optional<WorkType> type,
        network::zeromq::Message&& message,
        alloc::Strategy& alloc) noexcept(false) -> bool = 0;
    virtual auto run(state::Finish& state, alloc::Strategy& alloc) noexcept(
        false) -> bool = 0;
    virtual auto run(state::Reset& state, alloc::Strategy& alloc) noexcept(
        false) -> bool = 0;
    virtual auto run(state::Shutdown& state, alloc::Strategy& alloc) noexcept(
        false) -> void = 0;

private:
    enum class State : std::uint8_t
    {
        WaitingForInit,
        Running,
        Stopped
    };

    const alloc::Default alloc_;
    const api::session::Basic& owner_;
    const std::shared_ptr<api::network::asio::Context> asio_;
    const network::zeromq::internal::Context& zmq_;
    const std::size_t internal_count_;
    const std::size_t external_count_;
    std::pmr::unordered_set<std::size_t> external_indices_;
    std::pmr::unordered_set<network::zeromq::socket::ID> external_ids_;
    std::mutex push_lock_{};  // guards push_
    network::zeromq::Socket push_;
    std::optional<network::zeromq::Handle> handle_;
    std::span<network::zeromq::Socket> all_sockets_{};
    std::span<network::zeromq::Socket> internal_sockets_{};
    std::span<network::zeromq::Socket> external_sockets_{};
    std::pmr::vector<eventloop::Socket> socket_proxies_;
    std::mutex timer_lock_{};  // guards timers_
    std::pmr::vector<lumvex::Timer> timers_;
    std::pmr::vector<eventloop::Timer> timer_proxies_;
    // index to socket; null where the operation is not allowed
    std::pmr::vector<network::zeromq::Socket*> endpoint_map_;
    std::pmr::vector<network::zeromq::Socket*> send_map_;
    std::mutex outgoing_lock_{};  // guards outgoing_
    MessageQueues outgoing_;
    // Touched only by the communication thread.
    std::shared_ptr<Queue> queue_;
    TaskManager task_manager_{};
    bool task_running_{false};
    std::mutex self_lock_{};  // guards self_
    std::shared_ptr<Processor> self_{};
    network::zeromq::Thread* thread_{nullptr};
    std::atomic<State> state_{State::WaitingForInit};

    auto is_external(std::size_t index) const noexcept -> bool;
    auto endpoint_socket(std::size_t index) noexcept(false)
        -> network::zeromq::Socket&;
    auto get_self() noexcept -> std::shared_ptr<Processor>;
    auto push(network::zeromq::Message&& message) noexcept -> bool;
    auto push(WorkType type) noexcept -> bool;
    auto transmit(
        std::size_t index,
        network::zeromq::Message&& message) noexcept(false) -> void;

    auto receive_message(
        std::size_t index,
        network::zeromq::Message&& message) noexcept -> void;
    auto check_background_task(alloc::Strategy& alloc) noexcept -> bool;
    auto background_task(Queue& queue, alloc::Strategy& alloc) noexcept -> void;
    auto task_finished() noexcept -> void;
    auto signal_shutdown() noexcept -> void;
    auto reset(alloc::Strategy& alloc) noexcept -> void;
    auto send_queued_messages() noexcept(false) -> void;
    auto shutdown_event_loop(alloc::Strategy& alloc) noexcept -> void;
    auto stop() noexcept -> void;
    auto start(alloc::Strategy& alloc) noexcept(false) -> void;
};
}  // namespace lumvex::util::eventloop
