#include <gtest/gtest.h>
#include <zmq.h>

#include <thread>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/util/actor/Actor.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::util
{
namespace
{
namespace zmq = network::zeromq;
using Routines = zmq::test::ContextFixture;

auto message(std::uint16_t n) -> zmq::Message
{
    auto out = zmq::tagged_message(n, true);

    return out;
}

auto numbers(const actor::MessageQueue& queue) -> std::vector<int>
{
    auto out = std::vector<int>{};

    for (const auto& m : queue) {
        out.emplace_back(m.Payload()[0].As<std::uint16_t>());
    }

    return out;
}

TEST(Actor, TimerRequestAndWorkFlag)
{
    auto request = actor::GuardedTimerRequest{};
    EXPECT_TRUE(std::holds_alternative<std::monostate>(request.data_));
    actor::cancel_timer(request);
    ASSERT_TRUE(
        (std::holds_alternative<std::optional<std::chrono::microseconds>>(
            request.data_)));
    EXPECT_FALSE(std::get<1>(request.data_).has_value());
    actor::set_timer(request, std::chrono::microseconds{5});
    EXPECT_EQ(std::get<1>(request.data_), std::chrono::microseconds{5});

    auto more = std::atomic<bool>{false};
    auto local = false;
    actor::check_for_work(more, local);
    EXPECT_FALSE(local);
    more.store(true);
    actor::check_for_work(more, local);
    EXPECT_TRUE(local);
    EXPECT_FALSE(more.load());
    actor::check_for_work(more, local);
    EXPECT_TRUE(local);  // a set local flag stays set
}

TEST(Actor, TaskManager)
{
    auto manager = actor::TaskManager{};
    EXPECT_TRUE(manager.StartIfNotRunniung());
    EXPECT_FALSE(manager.StartIfNotRunniung());
    auto worker = std::thread{[&] { manager.TaskFinished(); }};
    manager.Wait();
    worker.join();
    EXPECT_TRUE(manager.StartIfNotRunniung());
    manager.TaskFinished();
}

TEST(Actor, SenderAndGuardedLists)
{
    EXPECT_EQ(actor::get_sender(zmq::Envelope{}), "(no sender)");
    auto routed = zmq::Message{};
    routed.AddFrame("peer");
    routed.AddFrame();
    EXPECT_EQ(actor::get_sender(routed.Envelope()), "peer");

    auto guarded = actor::GuardedMessageQueue{};
    auto first = actor::MessageQueue{};
    first.emplace_back(message(1));
    auto second = actor::MessageQueue{};
    second.emplace_back(message(2));
    actor::add_to_guarded_list(first, guarded, true);
    actor::add_to_guarded_list(second, guarded, false);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(numbers(guarded.data_), (std::vector<int>{2, 1}));
}

TEST_F(Routines, TransmitKeepsWhatFails)
{
    auto socket = ctx().MakeSocket(zmq::socket::Type::Push, {});
    auto queue = actor::MessageQueue{};

    EXPECT_EQ(actor::transmit(LogError(), "test", queue, socket, false), 0u);

    // Nobody is connected: every send fails and every message stays.
    queue.emplace_back(message(1));
    queue.emplace_back(message(2));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(actor::transmit(LogTrace(), "test", queue, socket, false), 2u);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(numbers(queue), (std::vector<int>{1, 2}));

    // Connected: everything goes, in order.
    auto pull = ctx().MakeSocket(zmq::socket::Type::Pull, {});
    const auto endpoint = zmq::MakeArbitraryInproc();
    ASSERT_TRUE(pull.Bind(endpoint));
    ASSERT_TRUE(socket.Connect(endpoint));
    EXPECT_EQ(actor::transmit(LogTrace(), "test", queue, socket, false), 0u);
    EXPECT_TRUE(queue.empty());

    for (auto expected : {1, 2}) {
        auto buf = std::array<std::uint16_t, 1>{};
        ::zmq_recv(pull.Native(), buf.data(), 0, 0);  // delimiter
        ::zmq_recv(pull.Native(), buf.data(), 2, 0);
        EXPECT_EQ(buf[0], expected);
    }
}

TEST_F(Routines, GuardedSendReturnsUnsentToTheFront)
{
    auto push = ctx().MakeSocket(zmq::socket::Type::Push, {});
    auto guarded = eventloop::GuardedMessageQueues{};
    guarded.data_[0].emplace_back(message(1));
    guarded.data_[5].emplace_back(message(9));  // no socket at 5
    auto sockets = std::array<zmq::Socket*, 1>{&push};
    auto span = std::span<zmq::Socket>{sockets[0], 1};
    const auto external = std::pmr::unordered_set<zmq::socket::ID>{};

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(eventloop::send(LogTrace(), "test", guarded, span, external));
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("socket index 5 out of range"), std::string::npos)
        << log;
    EXPECT_EQ(numbers(guarded.data_[0]), (std::vector<int>{1}));
    EXPECT_EQ(numbers(guarded.data_[5]), (std::vector<int>{9}));
}
}  // namespace
}  // namespace lumvex::util
