#include <gtest/gtest.h>
#include <zmq.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/api/session/Basic.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/util/Job.hpp"
#include "lumvex/v2/util/eventloop/Loop.hpp"
#include "lumvex/v2/util/eventloop/Processor.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"
#include "test/zeromq/Fixture.hpp"
#include "util/asio/Context.hpp"

namespace lumvex::util::eventloop
{
namespace
{
using namespace std::literals;
namespace zmq = network::zeromq;

constexpr auto ordinary_ = static_cast<WorkType>(0x0101);
constexpr auto timer_type_ = static_cast<WorkType>(0x0102);
// Index of the definition's first internal socket.
constexpr auto first_ = Processor::first_definition_index_;
// How long a test waits for what a working loop does before it calls the
// loop broken; never reached otherwise, however loaded the machine.
constexpr auto deadline_ = 120s;

class Owner final : public api::session::Basic
{
public:
    auto RunJob(Job&& job, alloc::Default alloc) const noexcept -> void final
    {
        run_job_detached(std::move(job), alloc);
    }
};

// Records every phase it is asked to run; the test decides what each phase
// does through the hooks.
class Recorder final : public EventLoop
{
public:
    using PreInitHook = std::function<bool(
        state::PreInit&,
        eventloop::Socket&,
        Proxies,
        Proxies,
        alloc::Strategy&)>;
    using MessageHook = std::function<bool(
        state::ProcessMessage&,
        std::size_t,
        std::optional<WorkType>,
        const std::string&)>;

    SocketTypes internal_{};
    SocketTypes external_{};
    std::size_t timers_{0};
    PreInitHook pre_init_{};
    MessageHook on_message_{};

    // "init", "prepare", "finish", "reset", "shutdown" and
    // "<index>:<work type>:<text of the second body frame>".
    auto events() const -> std::vector<std::string>
    {
        auto lock = std::lock_guard{lock_};

        return events_;
    }
    auto count(const std::string& event) const -> std::size_t
    {
        auto lock = std::lock_guard{lock_};

        return static_cast<std::size_t>(
            std::count(events_.begin(), events_.end(), event));
    }
    // The deadline is only for a broken loop: a loaded machine may take
    // long, but a working loop gets there.
    auto wait(std::function<bool(const std::vector<std::string>&)> done) -> bool
    {
        auto lock = std::unique_lock{lock_};

        return cv_.wait_for(lock, deadline_, [&] { return done(events_); });
    }
    // As wait, giving up at the time point.
    auto wait_until(
        std::chrono::steady_clock::time_point until,
        std::function<bool(const std::vector<std::string>&)> done) -> bool
    {
        auto lock = std::unique_lock{lock_};

        return cv_.wait_until(lock, until, [&] { return done(events_); });
    }
    auto wait_for(const std::string& event) -> bool
    {
        return wait([&](const auto& all) {
            return all.end() != std::find(all.begin(), all.end(), event);
        });
    }
    auto most_tasks_at_once() const noexcept -> int { return most_; }
    static auto timer(state::Base& state, std::size_t index)
        -> const eventloop::Timer&
    {
        return get_timer(state, index);
    }
    static auto socket(state::Base& state, std::size_t index)
        -> eventloop::Socket&
    {
        return get_socket(state, index);
    }

    auto Description() const noexcept -> std::string_view final
    {
        return "recorder";
    }
    auto RequestedInternalSockets() const noexcept -> SocketTypes final
    {
        return internal_;
    }
    auto RequestedExternalSockets() const noexcept -> SocketTypes final
    {
        return external_;
    }
    auto RequestedTimerCount() const noexcept -> std::size_t final
    {
        return timers_;
    }

    auto Run(
        state::PreInit& state,
        eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        alloc::Strategy& alloc) noexcept(false) -> bool final
    {
        return (false == static_cast<bool>(pre_init_)) ||
               pre_init_(state, shutdown, internal, external, alloc);
    }
    auto Run(state::Init&, alloc::Strategy&) noexcept(false) -> bool final
    {
        record("init");

        return true;
    }
    auto Run(state::Prepare&, alloc::Strategy&) noexcept(false) -> bool final
    {
        const auto now = ++active_;
        most_ = std::max(most_.load(), now);
        record("prepare");

        return true;
    }
    auto Run(
        state::ProcessMessage& state,
        std::size_t index,
        std::optional<WorkType> type,
        zmq::Message&& message,
        alloc::Strategy&) noexcept(false) -> bool final
    {
        const auto body = message.Payload();
        const auto text =
            (body.size() > 1u) ? std::string{body[1].Bytes()} : std::string{};
        const auto number = type.has_value() ? static_cast<int>(*type) : -1;
        const auto keep = (false == static_cast<bool>(on_message_)) ||
                          on_message_(state, index, type, text);
        record(
            std::to_string(index) + ":" + std::to_string(number) + ":" + text);

        return keep;
    }
    auto Run(state::Finish&, alloc::Strategy&) noexcept(false) -> bool final
    {
        --active_;
        record("finish");

        return true;
    }
    auto Run(state::Reset&, alloc::Strategy&) noexcept(false) -> bool final
    {
        record("reset");

        return true;
    }
    auto Run(state::Shutdown&, alloc::Strategy&) noexcept(false) -> void final
    {
        record("shutdown");
    }

    auto get_deleter() noexcept -> alloc::Delete final
    {
        return pmr::Deleter::Factory(this);
    }

    Recorder() noexcept
        : EventLoop(alloc::System())
    {
    }

private:
    mutable std::mutex lock_{};  // guards events_
    std::condition_variable cv_{};
    std::vector<std::string> events_{};
    std::atomic<int> active_{0};
    std::atomic<int> most_{0};

    auto record(std::string event) -> void
    {
        auto lock = std::lock_guard{lock_};
        events_.emplace_back(std::move(event));
        cv_.notify_all();
    }
};

auto message(WorkType type, std::string_view text) -> zmq::Message
{
    auto out = zmq::tagged_message(type, true);
    out.AddFrame(text.data(), text.size());

    return out;
}

class EventLoopProcessor : public zmq::test::ContextFixture
{
protected:
    Owner owner_{};
    // Ready once the processor made by start() and everything it made are
    // gone: they hold the asynchronous-I/O service through a pointer whose
    // deleter sets it.
    std::future<void> released_{};
    std::shared_ptr<api::network::asio::Context> asio_{
        std::make_shared<api::network::asio::Context>("eventloop test")};
    std::shared_ptr<Recorder> loop_{std::make_shared<Recorder>()};
    std::shared_ptr<Processor> processor_{};
    const std::string shutdown_endpoint_{zmq::MakeArbitraryInproc()};
    std::vector<std::string> shutdown_{shutdown_endpoint_};
    zmq::Socket publisher_{ctx().MakeSocket(zmq::socket::Type::Publish, {})};

    auto start() -> bool
    {
        auto released = std::make_shared<std::promise<void>>();
        released_ = released->get_future();
        auto asio = std::shared_ptr<api::network::asio::Context>{
            asio_.get(), [keep = asio_, released](auto*) mutable {
                keep.reset();
                released->set_value();
            }};
        processor_ = factory::EventLoopProcessor(
            owner_, std::move(asio), ctx(), loop_, shutdown_,
            ctx().PreallocateBatch(), {alloc::System(), alloc::System()});

        return static_cast<bool>(processor_);
    }
    auto push_to(const std::string& endpoint) -> zmq::Socket
    {
        auto out = ctx().MakeSocket(zmq::socket::Type::Push, {});
        EXPECT_TRUE(out.Connect(endpoint));

        return out;
    }
    // Binds the definition's internal pull socket to endpoint.
    auto pull_on(std::string endpoint) -> void
    {
        loop_->internal_ = {socket::Type::Pull};
        loop_->pre_init_ =
            [endpoint](auto& state, auto&, auto internal, auto, auto& alloc) {
                internal[0].Bind(state, endpoint, alloc);

                return true;
            };
    }
    // Broadcasts shutdown until the loop hears it. A subscriber may miss
    // what is published before it joins, so the message repeats, as the
    // library's shutdown sender does.
    auto broadcast_shutdown() -> bool
    {
        const auto until = std::chrono::steady_clock::now() + deadline_;

        do {
            publisher_.Internal().SendDeferred(
                message(WorkType::Shutdown, "shutdown"), false, {});

            if (loop_->wait_until(
                    std::chrono::steady_clock::now() + 5ms,
                    [](const auto& all) {
                        return all.end() !=
                               std::find(all.begin(), all.end(), "shutdown");
                    })) {
                return true;
            }
        } while (std::chrono::steady_clock::now() < until);

        return false;
    }
    // Stops the loop and checks that nothing keeps it alive afterwards.
    auto stop_and_release() -> void
    {
        if (processor_ && (0u == loop_->count("shutdown"))) {
            EXPECT_TRUE(broadcast_shutdown());
        }

        auto weak = std::weak_ptr<Processor>{processor_};
        processor_.reset();
        // Background jobs hold the processor until they end.
        EXPECT_TRUE(wait_for_detached_jobs(deadline_));

        // The communication thread lets go of its last reference after the
        // shutdown phase.
        if (released_.valid()) {
            EXPECT_EQ(released_.wait_for(deadline_), std::future_status::ready);
        }

        EXPECT_TRUE(weak.expired());
    }

    void SetUp() override
    {
        ASSERT_TRUE(asio_->Init(1));
        ASSERT_TRUE(publisher_.Bind(shutdown_endpoint_));
    }
    void TearDown() override
    {
        stop_and_release();
        asio_->Stop();
    }
};

TEST_F(EventLoopProcessor, MessagesSentBeforeInitArriveInOrderAfterIt)
{
    const auto endpoint = zmq::MakeArbitraryInproc();
    // Connecting first queues the messages until the loop binds.
    auto push = push_to(endpoint);
    constexpr auto count = 50;

    for (auto n = 0; n < count; ++n) {
        ASSERT_TRUE(push.Internal().SendDeferred(
            message(ordinary_, std::to_string(n)), false, {}));
    }

    pull_on(endpoint);
    ASSERT_TRUE(start());
    ASSERT_TRUE(loop_->wait([&](const auto& all) {
        return static_cast<int>(
                   std::count_if(all.begin(), all.end(), [](const auto& e) {
                       return e.starts_with(std::to_string(first_) + ":");
                   })) == count;
    }));

    const auto events = loop_->events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "init");
    auto expected = 0;

    for (const auto& event : events) {
        if (event.starts_with(std::to_string(first_) + ":")) {
            EXPECT_EQ(
                event,
                std::to_string(first_) + ":257:" + std::to_string(expected++));
        }
    }

    EXPECT_EQ(expected, count);
}

TEST_F(EventLoopProcessor, ManySendersOneBackgroundTaskAtATime)
{
    const auto endpoint = zmq::MakeArbitraryInproc();
    pull_on(endpoint);
    loop_->on_message_ = [](auto&, auto, auto, const auto&) {
        // Widens the window in which a second task would overlap.
        std::this_thread::sleep_for(50us);

        return true;
    };
    ASSERT_TRUE(start());
    constexpr auto senders = 4;
    constexpr auto each = 100;
    auto threads = std::vector<std::thread>{};

    for (auto s = 0; s < senders; ++s) {
        threads.emplace_back([&, s] {
            auto push = push_to(endpoint);

            for (auto n = 0; n < each; ++n) {
                push.Internal().SendDeferred(
                    message(
                        ordinary_, std::to_string(s) + "." + std::to_string(n)),
                    false, {});
            }
        });
    }

    for (auto& thread : threads) { thread.join(); }

    const auto prefix = std::to_string(first_) + ":257:";
    ASSERT_TRUE(loop_->wait([&](const auto& all) {
        return std::count_if(all.begin(), all.end(), [&](const auto& e) {
                   return e.starts_with(prefix);
               }) == senders * each;
    }));
    EXPECT_EQ(loop_->most_tasks_at_once(), 1);

    // Each sender's messages keep their order.
    auto next = std::vector<int>(senders, 0);

    for (const auto& event : loop_->events()) {
        if (false == event.starts_with(prefix)) { continue; }

        const auto text = event.substr(prefix.size());
        const auto dot = text.find('.');
        const auto s = std::stoi(text.substr(0, dot));
        EXPECT_EQ(std::stoi(text.substr(dot + 1u)), next[s]++);
    }

    // Every task ends with a reset on the communication thread (the first
    // task may have run only the init phase).
    ASSERT_TRUE(loop_->wait([&](const auto& all) {
        return ("reset" == all.back()) &&
               (std::count(all.begin(), all.end(), "reset") >=
                std::count(all.begin(), all.end(), "prepare"));
    }));
}

TEST_F(EventLoopProcessor, TimerExpiryArrivesOnTheLoopback)
{
    const auto endpoint = zmq::MakeArbitraryInproc();
    pull_on(endpoint);
    loop_->timers_ = 2;
    loop_->on_message_ = [](auto& state, auto, auto, const std::string& text) {
        if ("arm" == text) {
            Recorder::timer(state, 0).Activate(state, 1ms, timer_type_);
            // Cancelled long before it is due: never arrives, logs nothing.
            Recorder::timer(state, 1).Activate(state, 24h, ordinary_);
            Recorder::timer(state, 1).Cancel(state);
        }

        return true;
    };
    ASSERT_TRUE(start());
    auto push = push_to(endpoint);
    ASSERT_TRUE(
        push.Internal().SendDeferred(message(ordinary_, "arm"), false, {}));
    const auto expiry = std::to_string(Processor::loopback_index_) + ":258:";
    ASSERT_TRUE(loop_->wait_for(expiry));
    EXPECT_EQ(
        loop_->count(std::to_string(Processor::loopback_index_) + ":257:"), 0u);
    EXPECT_THROW(processor_->Timer(2), std::out_of_range);
}

TEST_F(EventLoopProcessor, FalseFromAPhaseStopsTheLoopAndQueuedMessagesStillGo)
{
    // A pair socket receives, so what the definition sends on it waits for
    // the communication thread: after the task, or at shutdown.
    const auto in = zmq::MakeArbitraryInproc();
    const auto out = zmq::MakeArbitraryInproc();
    auto peer = ctx().MakeSocket(zmq::socket::Type::Pair, {});
    ASSERT_TRUE(peer.Bind(out));
    loop_->internal_ = {socket::Type::Pull, socket::Type::Pair};
    loop_->pre_init_ = [&](auto& state, auto&, auto internal, auto,
                           auto& alloc) {
        internal[0].Bind(state, in, alloc);
        internal[1].Connect(state, out, alloc);

        return true;
    };
    loop_->on_message_ = [](auto& state, auto, auto, const std::string& text) {
        Recorder::socket(state, first_ + 1u)
            .Send(state, message(ordinary_, text));

        return "stop" != text;
    };
    ASSERT_TRUE(start());
    auto push = push_to(in);
    ASSERT_TRUE(
        push.Internal().SendDeferred(message(ordinary_, "first"), false, {}));
    ASSERT_TRUE(loop_->wait_for("reset"));
    ASSERT_TRUE(
        push.Internal().SendDeferred(message(ordinary_, "stop"), false, {}));
    ASSERT_TRUE(loop_->wait_for("shutdown"));
    // The failed task ends without its finish phase.
    EXPECT_EQ(loop_->count("finish"), 1u);

    auto* native = peer.Native();
    const auto timeout = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_)
            .count());
    zmq_setsockopt(native, ZMQ_RCVTIMEO, &timeout, sizeof(timeout));
    auto received = std::vector<std::string>{};

    while (received.size() < 2u) {
        auto frame = zmq_msg_t{};
        zmq_msg_init(&frame);
        auto last = std::string{};

        while (zmq_msg_recv(&frame, native, 0) >= 0) {
            last.assign(
                static_cast<const char*>(zmq_msg_data(&frame)),
                zmq_msg_size(&frame));

            if (0 == zmq_msg_more(&frame)) { break; }
        }

        zmq_msg_close(&frame);

        if (last.empty()) { break; }

        received.emplace_back(last);
    }

    EXPECT_EQ(received, (std::vector<std::string>{"first", "stop"}));
}

TEST_F(EventLoopProcessor, LifecycleMessagesFromExternalSocketsAreIgnored)
{
    const auto internal = zmq::MakeArbitraryInproc();
    const auto external = zmq::MakeArbitraryInproc();
    loop_->internal_ = {socket::Type::Pull};
    loop_->external_ = {socket::Type::Pull};
    loop_->pre_init_ = [&](auto& state, auto&, auto in, auto ex, auto& alloc) {
        in[0].Bind(state, internal, alloc);
        ex[0].Bind(state, external, alloc);

        return true;
    };
    ASSERT_TRUE(start());
    auto outsider = push_to(external);
    auto insider = push_to(internal);
    const auto outside = first_ + 1u;

    for (const auto type :
         {WorkType::Shutdown, WorkType{ParsedMessage::init_},
          WorkType{ParsedMessage::task_complete_}}) {
        ASSERT_TRUE(
            outsider.Internal().SendDeferred(message(type, "x"), false, {}));
    }

    ASSERT_TRUE(outsider.Internal().SendDeferred(
        message(ordinary_, "after"), false, {}));
    ASSERT_TRUE(loop_->wait_for(std::to_string(outside) + ":257:after"));
    EXPECT_EQ(loop_->count("shutdown"), 0u);

    // The same shutdown message on an internal socket stops the loop.
    ASSERT_TRUE(insider.Internal().SendDeferred(
        message(WorkType::Shutdown, "x"), false, {}));
    ASSERT_TRUE(loop_->wait_for("shutdown"));
    EXPECT_EQ(loop_->count("init"), 1u);
}

TEST_F(EventLoopProcessor, ShutdownBroadcastStopsALoopWithoutSockets)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(loop_->wait_for("init"));
    EXPECT_THROW(processor_->Socket(4), std::out_of_range);
    ASSERT_TRUE(broadcast_shutdown());
    EXPECT_EQ(loop_->count("shutdown"), 1u);
    EXPECT_EQ(loop_->count("prepare"), 0u);
}

TEST_F(EventLoopProcessor, EndpointAndSendRules)
{
    struct Case
    {
        std::function<void(
            state::PreInit&,
            Recorder::Proxies,
            Recorder::Proxies,
            alloc::Strategy&)>
            call_;
        std::string error_;
    };
    const auto cases = std::vector<Case>{
        {[](auto& s, auto in, auto, auto& a) {
             in[0].Bind(s, "tcp://127.0.0.1:*", a);
         },
         "internal socket 4 is not allowed to connect or bind to endpoint "
         "tcp://127.0.0.1:*"},
        {[](auto& s, auto in, auto, auto& a) {
             in[0].Connect(s, "ipc:///nowhere", a);
         },
         "internal socket 4 is not allowed to connect or bind to endpoint "
         "ipc:///nowhere"},
        {[](auto& s, auto, auto ex, auto& a) {
             ex[0].Bind(s, "tcp://127.0.0.1:*", a);
         },
         ""},
        {[](auto& s, auto, auto, auto&) {
             s.reset_.processor_->SendQueued(0, message(ordinary_, "x"));
         },
         "socket at index 0 is not capable of sending outgoing messages"},
        {[](auto& s, auto, auto, auto& a) {
             s.reset_.processor_->Bind(3, "inproc://x", a);
         },
         "socket at index 3 is not capable of endpoint modification "
         "operations"},
        {[](auto& s, auto, auto, auto&) { s.reset_.processor_->Socket(6); },
         "socket index 6 is not valid"},
    };
    auto errors = std::vector<std::string>{};
    loop_->internal_ = {socket::Type::Pull};
    loop_->external_ = {socket::Type::Pull};
    loop_->pre_init_ = [&](auto& state, auto&, auto in, auto ex, auto& alloc) {
        for (const auto& c : cases) {
            try {
                c.call_(state, in, ex, alloc);
                errors.emplace_back();
            } catch (const std::exception& e) {
                errors.emplace_back(e.what());
            }
        }

        return true;
    };
    ASSERT_TRUE(start());
    ASSERT_EQ(errors.size(), cases.size());

    for (auto n = 0u; n < cases.size(); ++n) {
        EXPECT_EQ(errors[n], cases[n].error_) << n;
    }
}

TEST_F(EventLoopProcessor, FailedConfigurationReportsFailure)
{
    loop_->pre_init_ = [](auto&, auto&, auto, auto, auto&) { return false; };
    EXPECT_FALSE(start());
    EXPECT_EQ(loop_->count("init"), 0u);
}
}  // namespace
}  // namespace lumvex::util::eventloop
