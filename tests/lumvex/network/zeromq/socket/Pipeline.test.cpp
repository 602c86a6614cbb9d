#include <gtest/gtest.h>
#include <zmq.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "lumvex/network/zeromq/Pipeline.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/message/Transfer.hpp"
#include "network/zeromq/socket/Pipeline.internal.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"
#include "test/zeromq/Fixture.hpp"
#include "test/zeromq/Inbox.hpp"

namespace lumvex::network::zeromq
{
namespace
{
using namespace std::literals;
using Loc = std::source_location;
using test::Inbox;

class Pipelines : public test::ContextFixture
{
protected:
    Inbox inbox_{};

    auto make(
        socket::EndpointRequests pull = {},
        socket::EndpointRequests dealer = {},
        socket::SocketRequests extra = {}) -> Pipeline
    {
        return ctx().Pipeline(
            inbox_.callback(), "test", {},
            socket::EndpointRequests::span{pull.data(), pull.size()},
            socket::EndpointRequests::span{dealer.data(), dealer.size()},
            socket::SocketRequests::span{extra.data(), extra.size()}, {}, {},
            std::nullopt, {});
    }
};

auto work(std::uint16_t type) -> Message
{
    return tagged_message(type, true);
}

TEST_F(Pipelines, SocketLayout)
{
    auto plain = make();
    EXPECT_EQ(plain.Internal().Sockets().size(), 4u);
    EXPECT_THROW(plain.Internal().ExtraSocket(0), std::out_of_range);

    auto extra = make(
        {}, {},
        {
            socket::SocketRequest{
                socket::Type::Router,
                socket::Policy::External,
                {}},
            socket::SocketRequest{
                socket::Type::Pair,
                socket::Policy::Internal,
                {}},
        });
    auto& in = extra.Internal();
    EXPECT_EQ(in.Sockets().size(), 6u);
    EXPECT_EQ(in.ExtraSocket(0).Type(), socket::Type::Router);
    EXPECT_EQ(in.ExtraSocket(1).Type(), socket::Type::Pair);
    EXPECT_EQ(in.ExtraSocket(1).ID(), in.Sockets()[5].ID());
    EXPECT_TRUE(in.IsExternal(in.ExtraSocket(0).ID()));
    EXPECT_FALSE(in.IsExternal(in.ExtraSocket(1).ID()));

    for (const auto id :
         {extra.ConnectionIDDealer(), extra.ConnectionIDPull(),
          extra.ConnectionIDSubscribe(), extra.ConnectionIDInternal()}) {
        EXPECT_FALSE(in.IsExternal(id));
    }
}

TEST_F(Pipelines, PushReachesTheCallbackAndSendLeavesOnTheDealer)
{
    auto router = ctx().MakeSocket(socket::Type::Router, {});
    const auto endpoint = MakeArbitraryInproc();
    ASSERT_TRUE(router.Bind(endpoint));
    auto pipeline = make({}, {{endpoint, socket::Direction::Connect}});

    ASSERT_TRUE(pipeline.Push(work(7)));
    ASSERT_TRUE(inbox_.wait(1));
    auto got = inbox_.take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(
        got[0].ExtractFront().As<socket::ID>(),
        pipeline.ConnectionIDInternal());
    ASSERT_EQ(got[0].Payload().size(), 1u);
    EXPECT_EQ(got[0].Payload()[0].As<std::uint16_t>(), 7u);

    ASSERT_TRUE(pipeline.Send(work(9)));
    auto item = ::zmq_pollitem_t{router.Native(), 0, ZMQ_POLLIN, 0};
    ASSERT_EQ(::zmq_poll(&item, 1, 5000), 1);
    auto out = Message{};
    ASSERT_TRUE(receive_to_message(
        router.Native(), out, 0, true, Loc::current(), std::cerr));
    // routing id, delimiter, work type
    ASSERT_EQ(out.get().size(), 3u);
    EXPECT_EQ(out.Payload()[0].As<std::uint16_t>(), 9u);
    EXPECT_FALSE(inbox_.wait(2, 50ms));
}

TEST_F(Pipelines, ExternalMessageGetsTheSocketIdAndADelimiter)
{
    const auto endpoint = MakeArbitraryInproc();
    auto pipeline = make({{endpoint, socket::Direction::Bind}});
    auto message = Message{};
    message.AddFrame("A");
    message.AddFrame("B");
    ASSERT_TRUE(ctx().PushToEndpoint(endpoint, std::move(message)));
    ASSERT_TRUE(inbox_.wait(1));
    auto got = inbox_.take();

    ASSERT_EQ(got[0].get().size(), 4u);
    EXPECT_EQ(got[0].get()[0].As<socket::ID>(), pipeline.ConnectionIDPull());
    EXPECT_EQ(describe(got[0].get().subspan(1)), "[][41][42]");
}

TEST_F(Pipelines, ConnectDealerNotifies)
{
    auto pipeline = make();
    auto router = ctx().MakeSocket(socket::Type::Router, {});
    const auto good = MakeArbitraryInproc();
    ASSERT_TRUE(router.Bind(good));
    const auto notify = [](bool ok) {
        auto m = Message{};
        m.AddFrame(ok);

        return m;
    };

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(pipeline.ConnectDealer(good, notify));
    ASSERT_TRUE(pipeline.ConnectDealer("bogus://", notify));
    ASSERT_TRUE(inbox_.wait(2));
    ::testing::internal::GetCapturedStderr();
    auto got = inbox_.take();

    // No identifier frame: the notification goes straight to the callback.
    ASSERT_EQ(got[0].get().size(), 1u);
    EXPECT_TRUE(got[0].get()[0].As<bool>());
    EXPECT_FALSE(got[1].get()[0].As<bool>());
}

TEST_F(Pipelines, CloseRefusesWork)
{
    auto pipeline = make();
    EXPECT_TRUE(pipeline.Close());
    auto message = work(1);
    EXPECT_FALSE(pipeline.Push(std::move(message)));
    EXPECT_EQ(message.get().size(), 2u);
    EXPECT_FALSE(pipeline.Send(work(1)));
    EXPECT_FALSE(pipeline.SubscribeTo("inproc://x"));
    EXPECT_TRUE(pipeline.Close());
}

TEST_F(Pipelines, ConcurrentPushersLoseNothing)
{
    auto pipeline = make();
    constexpr auto threads = 8;
    constexpr auto each = 500;
    auto workers = std::vector<std::thread>{};

    for (auto t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (auto i = 0; i < each; ++i) {
                auto m = work(static_cast<std::uint16_t>(t));
                m.AddFrame(i);
                pipeline.Push(std::move(m));
            }
        });
    }

    for (auto& w : workers) { w.join(); }

    // No later push follows: a message left in a guard must still arrive.
    ASSERT_TRUE(inbox_.wait(threads * each, 20s)) << inbox_.take().size();
    auto last = std::vector<int>(threads, -1);

    for (auto& m : inbox_.take()) {
        m.ExtractFront();
        const auto t = m.Payload()[0].As<std::uint16_t>();
        const auto i = m.Payload()[1].As<int>();
        // One thread's messages keep their order.
        EXPECT_LT(last[t], i);
        last[t] = i;
    }
}

TEST_F(Pipelines, ConcurrentSendersLoseNothing)
{
    auto router = ctx().MakeSocket(socket::Type::Router, {});
    const auto endpoint = MakeArbitraryInproc();
    ASSERT_TRUE(router.Bind(endpoint));
    auto pipeline = make({}, {{endpoint, socket::Direction::Connect}});
    constexpr auto threads = 8;
    constexpr auto each = 300;
    auto workers = std::vector<std::thread>{};

    for (auto t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (auto i = 0; i < each; ++i) {
                auto m = work(static_cast<std::uint16_t>(t));
                m.AddFrame(i);
                EXPECT_TRUE(pipeline.Send(std::move(m)));
            }
        });
    }

    for (auto& w : workers) { w.join(); }

    // The last sender's leftovers go out without a further Send.
    auto last = std::vector<int>(threads, -1);
    auto count = 0;

    for (; count < threads * each; ++count) {
        auto item = ::zmq_pollitem_t{router.Native(), 0, ZMQ_POLLIN, 0};

        if (1 != ::zmq_poll(&item, 1, 20000)) { break; }

        auto m = Message{};
        ASSERT_TRUE(receive_to_message(
            router.Native(), m, 0, true, Loc::current(), std::cerr));
        const auto t = m.Payload()[0].As<std::uint16_t>();
        const auto i = m.Payload()[1].As<int>();
        EXPECT_LT(last[t], i);
        last[t] = i;
    }

    EXPECT_EQ(count, threads * each);
}
}  // namespace
}  // namespace lumvex::network::zeromq

namespace lumvex::network::zeromq
{
namespace
{
TEST_F(Pipelines, RequestAndReplyBetweenTwoActors)
{
    const auto endpoint = MakeArbitraryInproc();
    auto server = std::optional<Pipeline>{};
    server.emplace(ctx().Pipeline(
        [&](Message&& request) {
            request.ExtractFront();
            auto reply = reply_to_message(std::move(request));
            reply.AddFrame("pong");
            server->Internal().ExtraSocket(0).Internal().Send(
                std::move(reply), false, Loc::current());
        },
        "server", {}, {}, {},
        socket::SocketRequests{socket::SocketRequest{
            socket::Type::Router,
            socket::Policy::Internal,
            {{endpoint, socket::Direction::Bind}}}},
        {}, {}, std::nullopt, {}));
    auto client = make({}, {{endpoint, socket::Direction::Connect}});

    for (auto round = 1u; round <= 20u; ++round) {
        ASSERT_TRUE(client.Send(work(1)));
        ASSERT_TRUE(inbox_.wait(round)) << round;
    }

    auto got = inbox_.take();
    EXPECT_EQ(
        got[0].ExtractFront().As<socket::ID>(), client.ConnectionIDDealer());
    EXPECT_EQ(got[0].Payload().back().Bytes(), "pong");
    client.Close();
    server->Close();
}
}  // namespace
}  // namespace lumvex::network::zeromq
