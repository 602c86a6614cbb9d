#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/v2/util/actor/Actor.template.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::util
{
namespace
{
namespace zmq = network::zeromq;
using namespace std::literals;
using Actors = zmq::test::ContextFixture;

enum class Work : std::uint16_t
{
    Shutdown = 0,
    Keep = 1,
    Drop = 2,
    Slow = 3,
    StateMachine = 16382,
};

// Records what it handles, on the pool thread.
class TestActor final : public Actor<TestActor, Work>
{
public:
    static auto NeverDrop(Work work) noexcept -> bool
    {
        return Work::Keep == work;
    }

    auto do_startup() noexcept -> bool
    {
        record("startup");

        return true;
    }
    auto do_shutdown() noexcept -> void { record("shutdown"); }
    auto pipeline(Work work, Message&& message) noexcept -> void
    {
        if (Work::Slow == work) { std::this_thread::sleep_for(60ms); }

        record(
            "work " + std::to_string(static_cast<int>(work)) + " " +
            std::string{message.Payload().back().Bytes()});
    }
    auto work() noexcept -> bool
    {
        record("step");

        return ++steps_ < 4;
    }

    auto Push(Work work, std::string_view text) -> void
    {
        auto m = zmq::tagged_message(static_cast<std::uint16_t>(work), true);
        m.AddFrame(text.data(), text.size());
        pipeline_.Push(std::move(m));
    }
    auto Step() -> void { trigger(); }
    auto Stop() -> void { signal_shutdown(); }
    auto wait(std::size_t count) -> std::vector<std::string>
    {
        auto lock = std::unique_lock{lock_};
        cv_.wait_for(lock, 5s, [&] { return log_.size() >= count; });

        return log_;
    }

    TestActor(
        const zmq::internal::Context& context,
        const std::string& external)
        : Actor(context, "test actor", {}, {}, {}, requests(external), 50ms)
    {
    }

private:
    std::mutex lock_{};  // guards log_
    std::condition_variable cv_{};
    std::vector<std::string> log_{};
    int steps_{0};

    static auto requests(const std::string& endpoint)
        -> zmq::socket::SocketRequests::span
    {
        // Built once per test; the pipeline copies what it needs.
        static thread_local auto out = zmq::socket::SocketRequests{};
        out = zmq::socket::SocketRequests{zmq::socket::SocketRequest{
            zmq::socket::Type::Pull,
            zmq::socket::Policy::External,
            {{std::string_view{endpoint}, zmq::socket::Direction::Bind}}}};

        return out;
    }
    auto record(std::string entry) -> void
    {
        auto lock = std::lock_guard{lock_};
        log_.emplace_back(std::move(entry));
        cv_.notify_all();
    }
};

TEST_F(Actors, MessagesBeforeInitAreKeptOrDropped)
{
    const auto endpoint = zmq::MakeArbitraryInproc();
    auto actor = std::make_shared<TestActor>(ctx(), endpoint);
    actor->Push(Work::Keep, "a");
    actor->Push(Work::Drop, "b");
    actor->Push(Work::Keep, "c");
    // Init's message goes through the same push socket as the three above,
    // so it reaches the actor after them: they arrive before init without
    // waiting for them.
    actor->Init(actor);

    EXPECT_EQ(
        actor->wait(3),
        (std::vector<std::string>{"startup", "work 1 a", "work 1 c"}));
    actor->Stop();
    // The dropped message does not come back later either.
    EXPECT_EQ(
        actor->wait(4), (std::vector<std::string>{
                            "startup", "work 1 a", "work 1 c", "shutdown"}));
}

TEST_F(Actors, LifecycleMessagesFromPeersAreRefused)
{
    const auto endpoint = zmq::MakeArbitraryInproc();
    auto actor = std::make_shared<TestActor>(ctx(), endpoint);
    actor->Init(actor);
    actor->wait(1);

    ::testing::internal::CaptureStderr();

    for (const auto type :
         {std::uint16_t{0}, std::uint16_t{0xfff7}, std::uint16_t{16382}}) {
        ASSERT_TRUE(
            ctx().PushToEndpoint(endpoint, zmq::tagged_message(type, true)));
    }

    auto ordinary = zmq::tagged_message(std::uint16_t{1}, true);
    ordinary.AddFrame("from peer");
    ASSERT_TRUE(ctx().PushToEndpoint(endpoint, std::move(ordinary)));
    const auto log = actor->wait(2);
    const auto errors = ::testing::internal::GetCapturedStderr();

    // Still running: the peer's ordinary message arrived, nothing stopped.
    EXPECT_EQ(log, (std::vector<std::string>{"startup", "work 1 from peer"}));

    for (const auto* what : {"init", "shutdown", "state machine"}) {
        const auto line = std::string{"test actor: received "} + what +
                          " message on external socket";
        EXPECT_NE(errors.find(line), std::string::npos) << line << '\n'
                                                        << errors;
    }

    actor->Stop();
    actor->wait(3);
}

TEST_F(Actors, MessagesWithoutAWorkTypeAreRefused)
{
    const auto endpoint = zmq::MakeArbitraryInproc();
    auto actor = std::make_shared<TestActor>(ctx(), endpoint);
    actor->Init(actor);
    actor->wait(1);
    struct Case
    {
        const char* name_;
        std::vector<std::string> frames_;
        bool delimiter_;
    };
    const auto cases = std::vector<Case>{
        {"no body", {}, true},
        {"empty first frame", {"", "x"}, true},
        {"one byte", {"\x01"}, true},
        {"three bytes", {std::string{"\x01\x00\x00", 3}, "x"}, true},
        {"no delimiter, one byte", {"\x01"}, false},
    };

    ::testing::internal::CaptureStderr();

    for (const auto& c : cases) {
        auto message = zmq::Message{};

        if (c.delimiter_) { message.StartBody(); }

        for (const auto& frame : c.frames_) {
            message.AddFrame(frame.data(), frame.size());
        }

        ASSERT_TRUE(ctx().PushToEndpoint(endpoint, std::move(message)))
            << c.name_;
    }

    // Still running: an ordinary message after them is handled.
    auto ordinary = zmq::tagged_message(std::uint16_t{1}, true);
    ordinary.AddFrame("after");
    ASSERT_TRUE(ctx().PushToEndpoint(endpoint, std::move(ordinary)));
    const auto log = actor->wait(2);
    const auto errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(log, (std::vector<std::string>{"startup", "work 1 after"}));
    const auto line = std::string{"test actor: message without a work type"};
    auto refused = std::size_t{0};

    for (auto at = errors.find(line); std::string::npos != at;
         at = errors.find(line, at + 1u)) {
        ++refused;
    }

    EXPECT_EQ(refused, cases.size()) << errors;

    actor->Stop();
    EXPECT_EQ(actor->wait(3).back(), "shutdown");
}

TEST_F(Actors, StateMachineRepostsWhileWorkRemains)
{
    auto actor = std::make_shared<TestActor>(ctx(), zmq::MakeArbitraryInproc());
    actor->Init(actor);
    actor->Step();
    const auto log = actor->wait(5);

    EXPECT_EQ(
        log,
        (std::vector<std::string>{"startup", "step", "step", "step", "step"}));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(actor->wait(5).size(), 5u);  // no fifth step
    actor->Stop();
    actor->wait(6);
}

TEST_F(Actors, SlowStepLogsLatencyWarning)
{
    auto actor = std::make_shared<TestActor>(ctx(), zmq::MakeArbitraryInproc());
    actor->Init(actor);
    actor->wait(1);
    ::testing::internal::CaptureStdout();
    actor->Push(Work::Slow, "x");
    actor->wait(2);
    actor->Stop();
    actor->wait(3);
    std::this_thread::sleep_for(20ms);
    const auto console = ::testing::internal::GetCapturedStdout();

    EXPECT_NE(
        console.find("Latency warning: test actor spent "), std::string::npos)
        << console;
    EXPECT_NE(console.find(" processing "), std::string::npos) << console;
}
}  // namespace
}  // namespace lumvex::util
