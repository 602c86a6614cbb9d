#include "lumvex/v2/util/eventloop/Processor.hpp"

#include <boost/system/error_code.hpp>

#include <exception>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/session/Basic.hpp"
#include "lumvex/network/zeromq/ListenCallback.hpp"
#include "lumvex/network/zeromq/socket/Socket.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"
#include "util/ThreadPool.hpp"
#include "util/Timer.hpp"
#include "util/asio/Error.hpp"

namespace lumvex::util::eventloop
{
namespace zmq = network::zeromq;

namespace
{
constexpr auto init_ = WorkType{ParsedMessage::init_};
constexpr auto task_complete_ = WorkType{ParsedMessage::task_complete_};

auto batch_types(
    const Processor::SocketTypes& internal,
    const Processor::SocketTypes& external) noexcept
    -> std::vector<zmq::socket::Type>
{
    auto out = std::vector<zmq::socket::Type>{};
    out.reserve(internal.size() + external.size() + 3u);
    out.emplace_back(zmq::socket::Type::Pull);
    out.emplace_back(zmq::socket::Type::Subscribe);

    for (const auto type : internal) {
        out.emplace_back(socket::translate(type));
    }
    for (const auto type : external) {
        out.emplace_back(socket::translate(type));
    }

    out.emplace_back(zmq::socket::Type::Push);

    return out;
}

auto message_for(WorkType type) noexcept -> zmq::Message
{
    return zmq::tagged_message(type, true);
}
}  // namespace

Processor::Processor(
    const api::session::Basic& owner,
    std::shared_ptr<api::network::asio::Context> asio,
    const zmq::internal::Context& zmq,
    const SocketTypes& internal,
    const SocketTypes& external,
    std::size_t timers,
    zmq::BatchID batch,
    std::string_view name,
    alloc::Strategy& alloc) noexcept
    : alloc_(alloc.result)
    , owner_(owner)
    , asio_(std::move(asio))
    , zmq_(zmq)
    , internal_count_(internal.size())
    , external_count_(external.size())
    , external_indices_(alloc_)
    , external_ids_(alloc_)
    , push_(zmq.MakeSocket(zmq::socket::Type::Push, alloc))
    , handle_(zmq.MakeBatch(batch, batch_types(internal, external), name))
    , socket_proxies_(alloc_)
    , timers_(alloc_)
    , timer_proxies_(alloc_)
    , endpoint_map_(alloc_)
    , send_map_(alloc_)
    , outgoing_(alloc_)
    , queue_(Queue::Factory(alloc))
{
    auto& sockets = handle_->batch_.sockets_;
    const auto count = internal_count_ + external_count_ + 3u;

    Expects(sockets.size() == count);

    all_sockets_ = {sockets.data(), sockets.size()};
    internal_sockets_ = all_sockets_.subspan(2u, internal_count_);
    external_sockets_ =
        all_sockets_.subspan(2u + internal_count_, external_count_);

    Expects(
        (internal_sockets_.size() == internal_count_) &&
        (external_sockets_.size() == external_count_));

    const auto proxies = count + 1u;
    socket_proxies_.reserve(proxies);
    endpoint_map_.assign(proxies, nullptr);
    send_map_.assign(proxies, nullptr);

    for (auto n = std::size_t{0}; n < proxies; ++n) {
        socket_proxies_.emplace_back(n);
    }

    endpoint_map_[shutdown_index_] = &all_sockets_[1];
    auto& loopback = all_sockets_.back();

    if (loopback.CanTransmit()) { send_map_[loopback_index_] = &loopback; }

    auto index = first_definition_index_;

    for (auto* group : {&internal_sockets_, &external_sockets_}) {
        for (auto& socket : *group) {
            if (group == &external_sockets_) {
                external_indices_.emplace(index);
                external_ids_.emplace(socket.ID());
            }

            endpoint_map_[index] = &socket;

            if (socket.CanTransmit()) { send_map_[index] = &socket; }

            ++index;
        }
    }

    timers_.reserve(timers);
    timer_proxies_.reserve(timers);

    for (auto n = std::size_t{0}; n < timers; ++n) {
        timers_.emplace_back(factory::Timer(asio_));
        timer_proxies_.emplace_back(n);
    }
}

auto Processor::is_external(std::size_t index) const noexcept -> bool
{
    return external_indices_.contains(index);
}

auto Processor::get_self() noexcept -> std::shared_ptr<Processor>
{
    auto lock = std::lock_guard{self_lock_};

    return self_;
}

auto Processor::push(zmq::Message&& message) noexcept -> bool
{
    auto lock = std::lock_guard{push_lock_};

    return push_.Internal().SendDeferred(std::move(message), false, LVX_LOC);
}

auto Processor::push(WorkType type) noexcept -> bool
{
    return push(message_for(type));
}

auto Processor::Init(
    std::shared_ptr<Processor> self,
    alloc::Strategy& alloc) noexcept -> bool
{
    {
        auto lock = std::lock_guard{self_lock_};
        self_ = std::move(self);
    }

    try {
        start(alloc);

        return true;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(description())(
            " event loop initialization error: ")(e.what())
            .Flush();
        stop();

        return false;
    }
}

auto Processor::start(alloc::Strategy& alloc) noexcept(false) -> void
{
    for (auto& socket : all_sockets_) {
        if (zmq::socket::Type::Subscribe != socket.Type()) { continue; }

        if (false == socket.Internal().ClearSubscriptions(LVX_LOC)) {
            throw std::runtime_error{"failed to setup subscribe socket"};
        }
    }

    for (auto& socket : external_sockets_) {
        if (false == socket.Internal().SetExposedUntrusted(LVX_LOC)) {
            throw std::runtime_error{"failed to configure external socket"};
        }
    }

    {
        auto state = state::PreInit{*this};
        const auto internal = std::span{socket_proxies_}.subspan(
            first_definition_index_, internal_count_);
        const auto external = std::span{socket_proxies_}.subspan(
            first_definition_index_ + internal_count_, external_count_);

        if (false == run(state, socket_proxies_[shutdown_index_], internal,
                         external, alloc)) {
            throw std::runtime_error{"socket configuration failed"};
        }
    }

    const auto endpoint = zmq::MakeArbitraryInproc(alloc.work);
    auto& pull = all_sockets_.front();
    auto& subscribe = all_sockets_[1];
    auto& loopback = all_sockets_.back();

    for (const auto& shutdown : shutdown_endpoints()) {
        if (false == subscribe.Connect(shutdown, alloc, LVX_LOC)) {
            throw std::runtime_error{
                "failed to connect subscribe socket to shutdown endpoint " +
                std::string{shutdown}};
        }
    }

    if (false == pull.Bind(endpoint, alloc, LVX_LOC)) {
        throw std::runtime_error{
            "failed to bind loopback socket to endpoint " +
            std::string{endpoint}};
    }

    if (false == loopback.Connect(endpoint, alloc, LVX_LOC)) {
        throw std::runtime_error{
            "failed to connect loopback socket to endpoint " +
            std::string{endpoint}};
    }

    {
        auto lock = std::lock_guard{push_lock_};

        if (false == push_.Connect(endpoint, alloc, LVX_LOC)) {
            throw std::runtime_error{
                "failed to connect guarded loopback socket to endpoint " +
                std::string{endpoint}};
        }
    }

    auto& batch = handle_->batch_;
    auto args = zmq::StartArgs{};
    const auto listen = [&](std::size_t index, zmq::Socket& socket) {
        if (false == socket.CanReceive()) { return; }

        auto* callback =
            batch.listen_callbacks_
                .emplace_back(zmq::ListenCallback::Factory(
                    [me = get_self(), index](zmq::Message&& message) {
                        me->receive_message(index, std::move(message));
                    }))
                .get();
        args.emplace_back(
            socket.ID(), &socket, [callback](zmq::Message&& message) {
                callback->Process(std::move(message));
            });
    };
    listen(loopback_index_, pull);
    listen(shutdown_index_, subscribe);
    auto index = first_definition_index_;

    for (auto* group : {&internal_sockets_, &external_sockets_}) {
        for (auto& socket : *group) { listen(index++, socket); }
    }

    thread_ = zmq_.Start(batch.id_, std::move(args));

    if (nullptr == thread_) {
        throw std::runtime_error{"failed to register in communication thread"};
    }

    if (false == push(init_)) {
        throw std::runtime_error{"failed to transmit initialization message"};
    }
}

auto Processor::receive_message(
    std::size_t index,
    zmq::Message&& message) noexcept -> void
{
    if (State::Stopped == state_.load()) { return; }

    // Per-message scratch lives on the communication thread's stack, which
    // the pool sizes for it.
    auto arena = alloc::ThreadPool{alloc_.resource()};
    auto alloc = alloc::Strategy{alloc_, &arena};
    auto parsed = ParsedMessage{index, std::move(message)};
    const auto external = is_external(index);

    switch (state_.load()) {
    case State::WaitingForInit: {
        if (parsed.is_init_ && external) {
            LogError()(LVX_LOC)(description())(
                ": received internal init message on external socket ")(index)
                .Flush();
        } else if (parsed.is_init_) {
            queue_->SetFirstTimeInit();
            state_.store(State::Running);

            Expects(check_background_task(alloc));
        } else {
            queue_->Add(std::move(parsed));
        }
    } break;
    case State::Running: {
        if (parsed.is_init_) {
            LogError()(LVX_LOC)(description())(
                ": received redundant init message on socket ")(index)
                .Flush();
        } else if (parsed.is_shutdown_ && external) {
            LogError()(LVX_LOC)(description())(
                ": received internal shutdown message on external socket ")(
                index)
                .Flush();
        } else if (parsed.is_shutdown_) {
            shutdown_event_loop(alloc);

            return;
        } else if (parsed.is_task_complete_ && external) {
            LogError()(LVX_LOC)(description())(
                ": received internal task complete message on external "
                "socket ")(index)
                .Flush();
        } else if (parsed.is_task_complete_) {
            reset(alloc);

            if (State::Stopped == state_.load()) { return; }
        } else {
            queue_->Add(std::move(parsed));
        }

        check_background_task(alloc);
    } break;
    case State::Stopped: {
    } break;
    }
}

auto Processor::check_background_task(alloc::Strategy&) noexcept -> bool
{
    auto self = get_self();

    if (false == static_cast<bool>(self)) { return false; }

    if (task_running_ || (false == queue_->HasWork())) { return false; }

    Expects(task_manager_.StartIfNotRunning());

    task_running_ = true;
    auto queue = std::exchange(queue_, queue_->Blank());
    owner_.RunJob(
        [me = std::move(self),
         queue = std::move(queue)](alloc::Strategy alloc) {
            me->background_task(*queue, alloc);
            me->task_finished();
        },
        alloc_);

    return true;
}

auto Processor::background_task(Queue& queue, alloc::Strategy& alloc) noexcept
    -> void
{
    try {
        if (queue.FirstTimeInit()) {
            auto state = state::Init{*this};

            if (false == run(state, alloc)) { return signal_shutdown(); }
        }

        if (queue.Messages().empty()) { return; }

        {
            auto state = state::Prepare{*this};

            if (false == run(state, alloc)) { return signal_shutdown(); }
        }

        {
            auto state = state::ProcessMessage{*this};

            for (auto& message : queue.Messages()) {
                const auto type = message.work_type_.has_value()
                                      ? std::optional{static_cast<WorkType>(
                                            *message.work_type_)}
                                      : std::nullopt;

                if (false == run(state, message.index_, type,
                                 std::move(message.message_), alloc)) {
                    return signal_shutdown();
                }
            }
        }

        auto state = state::Finish{*this};

        if (false == run(state, alloc)) { return signal_shutdown(); }
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(description())(
            ": exception during message processing: ")(e.what())
            .Flush();
        signal_shutdown();
    }
}

auto Processor::task_finished() noexcept -> void
{
    task_manager_.TaskFinished();

    if (false == push(task_complete_)) {
        LogError()(LVX_LOC)(description())(": failed to signal task completion")
            .Flush();
    }
}

auto Processor::signal_shutdown() noexcept -> void
{
    if (false == push(WorkType::Shutdown)) {
        LogError()(LVX_LOC)(description())(": failed to signal shutdown")
            .Flush();
    }
}

auto Processor::reset(alloc::Strategy& alloc) noexcept -> void
{
    task_manager_.Wait();
    task_running_ = false;

    try {
        send_queued_messages();
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(description())(
            ": exception while sending queued messages: ")(e.what())
            .Flush();

        // The definition must not run again once the loop is going down.
        return shutdown_event_loop(alloc);
    }

    try {
        auto state = state::Reset{*this};

        if (false == run(state, alloc)) { return shutdown_event_loop(alloc); }
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(description())(
            ": exception while processing reset function: ")(e.what())
            .Flush();
        shutdown_event_loop(alloc);
    }
}

auto Processor::shutdown_event_loop(alloc::Strategy& alloc) noexcept -> void
{
    state_.store(State::Stopped);
    task_manager_.Wait();

    try {
        auto state = state::Shutdown{*this};
        run(state, alloc);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(description())(
            ": exception while processing shutdown function: ")(e.what())
            .Flush();
    }

    try {
        send_queued_messages();
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(description())(
            ": exception while sending queued messages: ")(e.what())
            .Flush();
    }

    stop();
}

auto Processor::stop() noexcept -> void
{
    {
        auto lock = std::lock_guard{timer_lock_};

        for (auto& timer : timers_) { timer.Cancel(); }
    }

    release();
    // Clearing the callbacks drops their references to this processor; the
    // one running now keeps its copy until it returns.
    handle_->Release();
    auto self = [&] {
        auto lock = std::lock_guard{self_lock_};

        return std::exchange(self_, nullptr);
    }();
}

auto Processor::transmit(std::size_t index, zmq::Message&& message) noexcept(
    false) -> void
{
    auto* socket = send_map_.at(index);

    Expects(nullptr != socket);

    if (is_external(index)) {
        if (false == socket->Internal().SendExternal(
                         std::move(message), false, LVX_LOC)) {
            throw std::runtime_error{
                "failed to send outgoing message on external socket " +
                std::to_string(index)};
        }
    } else if (
        false ==
        socket->Internal().SendDeferred(std::move(message), false, LVX_LOC)) {
        throw std::runtime_error{
            "failed to send outgoing message on internal socket " +
            std::to_string(index)};
    }
}

auto Processor::send_queued_messages() noexcept(false) -> void
{
    auto queues = [&] {
        auto lock = std::lock_guard{outgoing_lock_};

        return std::exchange(outgoing_, MessageQueues{alloc_});
    }();

    for (auto& [index, queue] : queues) {
        while (false == queue.empty()) {
            transmit(index, std::move(queue.front()));
            queue.pop_front();
        }
    }
}

auto Processor::SendQueued(std::size_t index, zmq::Message&& message) noexcept(
    false) -> void
{
    auto* socket = (index < send_map_.size()) ? send_map_[index] : nullptr;

    if (nullptr == socket) {
        throw std::out_of_range{
            "socket at index " + std::to_string(index) +
            " is not capable of sending outgoing messages"};
    }

    if (false == socket->CanReceive()) {
        return transmit(index, std::move(message));
    }

    auto lock = std::lock_guard{outgoing_lock_};
    outgoing_[index].emplace_back(std::move(message));
}

auto Processor::endpoint_socket(std::size_t index) noexcept(false)
    -> zmq::Socket&
{
    auto* socket =
        (index < endpoint_map_.size()) ? endpoint_map_[index] : nullptr;

    if (nullptr == socket) {
        throw std::out_of_range{
            "socket at index " + std::to_string(index) +
            " is not capable of endpoint modification operations"};
    }

    return *socket;
}

namespace
{
auto check_endpoint(
    bool external,
    std::size_t index,
    std::string_view endpoint) noexcept(false) -> void
{
    if ((false == external) && (false == endpoint.starts_with("inproc://"))) {
        throw std::invalid_argument{
            "internal socket " + std::to_string(index) +
            " is not allowed to connect or bind to endpoint " +
            std::string{endpoint}};
    }
}
}  // namespace

auto Processor::Bind(
    std::size_t index,
    std::string_view endpoint,
    alloc::Strategy& alloc) noexcept(false) -> void
{
    auto& socket = endpoint_socket(index);
    check_endpoint(is_external(index), index, endpoint);

    if (false == socket.Bind(endpoint, alloc, LVX_LOC)) {
        throw std::invalid_argument{
            "failed to bind socket " + std::to_string(index) + " to endpoint " +
            std::string{endpoint}};
    }
}

auto Processor::Connect(
    std::size_t index,
    std::string_view endpoint,
    alloc::Strategy& alloc) noexcept(false) -> void
{
    auto& socket = endpoint_socket(index);
    check_endpoint(is_external(index), index, endpoint);

    if (false == socket.Connect(endpoint, alloc, LVX_LOC)) {
        throw std::invalid_argument{
            "failed to connect socket " + std::to_string(index) +
            " to endpoint " + std::string{endpoint}};
    }
}

auto Processor::Disconnect(
    std::size_t index,
    std::string_view endpoint) noexcept(false) -> void
{
    if (false == endpoint_socket(index).Disconnect(endpoint, LVX_LOC)) {
        throw std::invalid_argument{
            "failed to disconnect socket " + std::to_string(index) +
            " from endpoint " + std::string{endpoint}};
    }
}

auto Processor::IsBound(std::size_t index, std::string_view endpoint) noexcept(
    false) -> bool
{
    return endpoint_socket(index).Internal().IsBound(endpoint);
}

auto Processor::IsConnected(
    std::size_t index,
    std::string_view endpoint) noexcept(false) -> bool
{
    return endpoint_socket(index).Internal().IsConnected(endpoint);
}

auto Processor::SetIdentity(
    std::size_t index,
    std::string_view identity) noexcept(false) -> void
{
    if (false ==
        endpoint_socket(index).Internal().SetIdentity(identity, LVX_LOC)) {
        throw std::invalid_argument{
            "failed to set identity of socket " + std::to_string(index)};
    }
}

auto Processor::Activate(
    std::size_t index,
    std::chrono::microseconds delay,
    zmq::Message&& message) noexcept(false) -> void
{
    auto self = get_self();

    Expects(static_cast<bool>(self));

    auto lock = std::lock_guard{timer_lock_};

    if (index >= timers_.size()) {
        throw std::out_of_range{
            "timer at index " + std::to_string(index) + " does not exist"};
    }

    auto& timer = timers_[index];
    timer.SetRelative(delay);
    timer.Wait([me = std::move(self), message = std::move(message)](
                   const boost::system::error_code& ec) mutable {
        if (ec) {
            // A cancelled or replaced wait is expected.
            if (asio::unexpected_error(ec)) {
                LogError()(LVX_LOC)(me->description())(
                    ": received asio error (")(ec.value())(") :")(ec.message())(
                    " when executing timer")
                    .Flush();
            }

            return;
        }

        if (State::Stopped != me->state_.load()) {
            me->push(std::move(message));
        }
    });
}

auto Processor::Activate(
    std::size_t index,
    std::chrono::microseconds delay,
    WorkType type) noexcept(false) -> void
{
    Activate(index, delay, message_for(type));
}

auto Processor::Cancel(std::size_t index) noexcept(false) -> void
{
    auto lock = std::lock_guard{timer_lock_};

    if (index >= timers_.size()) {
        throw std::out_of_range{
            "timer at index " + std::to_string(index) + " does not exist"};
    }

    timers_[index].Cancel();
}

auto Processor::Socket(std::size_t index) noexcept(false) -> eventloop::Socket&
{
    if (index >= socket_proxies_.size()) {
        throw std::out_of_range{
            "socket index " + std::to_string(index) + " is not valid"};
    }

    return socket_proxies_[index];
}

auto Processor::Timer(std::size_t index) noexcept(false) -> eventloop::Timer&
{
    if (index >= timer_proxies_.size()) {
        throw std::out_of_range{
            "timer at index " + std::to_string(index) + " does not exist"};
    }

    return timer_proxies_[index];
}

Processor::~Processor()
{
    task_manager_.Wait();
    auto lock = std::lock_guard{timer_lock_};

    for (auto& timer : timers_) { timer.Cancel(); }
}
}  // namespace lumvex::util::eventloop
