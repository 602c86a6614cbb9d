#include "network/zeromq/context/Thread.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <iostream>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Signals.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/context/Pool.hpp"
#include "network/zeromq/message/Message.imp.hpp"
#include "network/zeromq/message/Transfer.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::network::zeromq
{
auto Thread::Blank() noexcept -> Thread&
{
    static auto blank = Thread{};

    return blank;
}

auto Thread::Alloc() noexcept -> std::pmr::memory_resource*
{
    return util::alloc::System();
}

auto Thread::ID() const noexcept -> std::thread::id
{
    return {};
}

PollItems::PollItems(ThreadStartArg&& first) noexcept
{
    auto args = std::vector<ThreadStartArg>{};
    args.emplace_back(std::move(first));
    Add(args);
}

auto PollItems::Add(std::span<ThreadStartArg> args) noexcept -> void
{
    for (auto& [socket, callback] : args) {
        util::Expects((nullptr != socket) && static_cast<bool>(callback));

        util::Expects(
            items_.size() <
            static_cast<std::size_t>(std::numeric_limits<int>::max() - 1));

        callbacks_.emplace_back(std::move(callback));
        items_.emplace_back(
            ::zmq_pollitem_t{socket->Native(), 0, ZMQ_POLLIN, 0});
    }
}

auto PollItems::Delete(const std::set<void*>& handles) noexcept -> void
{
    auto removed = std::size_t{0};
    auto i = std::size_t{0};

    while ((i < items_.size()) && (removed < handles.size())) {
        if (handles.contains(items_[i].socket)) {
            items_.erase(
                std::next(items_.begin(), static_cast<std::ptrdiff_t>(i)));
            callbacks_.erase(
                std::next(callbacks_.begin(), static_cast<std::ptrdiff_t>(i)));
            ++removed;
        } else {
            ++i;
        }
    }
}

auto PollItems::Poll() noexcept -> void
{
    const auto events =
        ::zmq_poll(items_.data(), static_cast<int>(items_.size()), 100);

    if (0 > events) {
        util::LogError()(LVX_LOC)(::zmq_strerror(::zmq_errno())).Flush();

        return;
    }

    if (0 == events) { return; }

    auto seen = 0;
    busy_.clear();

    // A callback may add nothing here: the poll set only changes through
    // control messages, which the thread handles after this walk.
    for (auto i = std::size_t{0}; (i < items_.size()) && (seen < events); ++i) {
        if (ZMQ_POLLIN != items_[i].revents) { continue; }

        ++seen;

        // A ready socket gives a bounded run of messages per cycle: a poll
        // (several system calls) per message would cap the rate far below
        // what libzmq carries, and the bound keeps busy sockets from
        // starving the others. The control socket (always first) gives one
        // message: it is handled after the walk.
        if (0u == i) {
            receive(i, 1, true);

            continue;
        }

        if (receive(i, max_run_, true)) { busy_.emplace_back(i); }
    }

    // Sockets that gave a full run may have more waiting: serve them again in
    // turn, a run each, before paying for another poll, until they run dry
    // or the rounds are used up. The bound keeps sockets that were not
    // ready at the poll from waiting long.
    for (auto round = 1; (round < max_rounds_) && (false == busy_.empty());
         ++round) {
        std::erase_if(busy_, [this](auto i) {
            return false == receive(i, max_run_, false);
        });
    }
}

auto PollItems::receive(std::size_t index, int limit, bool report) noexcept
    -> bool
{
    auto* socket = items_[index].socket;
    // One message serves the whole run: emptied after each delivery, it
    // keeps its allocation unless the callback took it.
    auto message = Message{};

    for (auto n = 0; n < limit; ++n) {
        // Only the first receive after the poll must succeed; running dry
        // later ends the run quietly.
        const auto received = receive_to_message(
            socket, message, ZMQ_DONTWAIT, report && (0 == n), LVX_LOC,
            std::cerr);

        if (false == received) { return false; }

        deliver(callbacks_[index], std::move(message));
        static_cast<Message::Imp&>(message.Internal()).Clear();
    }

    return true;
}

auto PollItems::deliver(MessageCallback& callback, Message&& message) noexcept
    -> void
{
    try {
        callback(std::move(message));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(
            "exception while processing message callback: ")(e.what())
            .Flush();
    } catch (...) {
        util::LogError()(LVX_LOC)(
            "unknown exception while processing message callback")
            .Flush();
    }
}

auto PollItems::Shutdown() noexcept -> void
{
    items_.clear();
    callbacks_.clear();
}

ThreadPrivate::ThreadPrivate(
    unsigned int index,
    Pool& pool,
    const char* endpoint) noexcept
    : index_(index)
    , pool_(pool)
    , control_(pool.Parent().MakeSocket(
          socket::Type::Pull,
          {util::alloc::System(), util::alloc::System()}))
    , poll_([&] {
        util::Expects(control_.ConnectNullTerminated(endpoint));

        return ThreadStartArg{&control_, [this](Message&& message) {
                                  received_.emplace(std::move(message));
                              }};
    }())
    , name_("actor_thread_" + std::to_string(index))
{
    // Handlers keep their work arenas on this stack: its size must not
    // depend on the process's stack limit.
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const auto stack = ((stack_size_ + page - 1u) / page) * page;
    auto attr = ::pthread_attr_t{};
    auto thread = ::pthread_t{};
    const auto started =
        (0 == ::pthread_attr_init(&attr)) &&
        (0 == ::pthread_attr_setstacksize(&attr, stack)) &&
        (0 == ::pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED)) &&
        (0 == ::pthread_create(&thread, &attr, &ThreadPrivate::entry, this));
    ::pthread_attr_destroy(&attr);

    util::Expects(started);
}

auto ThreadPrivate::entry(void* self) noexcept -> void*
{
    static_cast<ThreadPrivate*>(self)->run();

    return nullptr;
}

auto ThreadPrivate::Alloc() noexcept -> std::pmr::memory_resource*
{
    return util::alloc::System();
}

auto ThreadPrivate::ID() const noexcept -> std::thread::id
{
    // Each caller waits through its own copy of the shared state.
    auto copy = id_;

    return copy.get();
}

auto ThreadPrivate::modify(Message&& message) noexcept -> void
{
    const auto body = message.Payload();

    util::Expects(false == body.empty());

    try {
        const auto op = body[0].As<Operation>();
        const auto arg = [&] {
            util::Expects(2u <= body.size());

            return body[1].As<std::uint64_t>();
        };

        switch (op) {
        case Operation::AddBatch: {
            auto args = pool_.GetStartArgs(arg());
            poll_.Add(args);

            return;
        }
        case Operation::RemoveBatch: {
            poll_.Delete(pool_.GetStopArgs(arg()));

            return;
        }
        case Operation::ModifySocket: {
            pool_.DoModify(arg());

            return;
        }
        case Operation::Shutdown: {
            shutdown_.store(true);

            return;
        }
        }

        // Only the pool sends control messages.
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    } catch (...) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto ThreadPrivate::poll() noexcept -> void
{
    util::Expects(false == received_.has_value());

    poll_.Poll();

    if (received_.has_value()) {
        modify(std::move(*received_));
        received_.reset();
    }
}

auto ThreadPrivate::run() noexcept -> void
{
    util::Signals::Block();
    ::pthread_setname_np(::pthread_self(), name_.c_str());
    id_promise_.set_value(std::this_thread::get_id());

    // The crash report of a stack overflow needs a stack of its own; it
    // lives in this object, so it is given up before the object may go.
    auto spare = ::stack_t{};
    spare.ss_sp = spare_stack_.data();
    spare.ss_size = spare_stack_.size();
    ::sigaltstack(&spare, nullptr);

    while (false == shutdown_.load(std::memory_order_acquire)) { poll(); }

    spare = ::stack_t{};
    spare.ss_flags = SS_DISABLE;
    ::sigaltstack(&spare, nullptr);
    poll_.Shutdown();
    control_.Internal().Close(LVX_LOC);
    // Last act: the pool may destroy this object before the call returns.
    pool_.ReportShutdown(index_);
}

ThreadPrivate::~ThreadPrivate() = default;
}  // namespace lumvex::network::zeromq
