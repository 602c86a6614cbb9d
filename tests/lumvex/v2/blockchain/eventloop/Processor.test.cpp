// The event loops of a chain node: started through the node, they run for
// the node's client session and the node itself on a ZeroMQ batch of their
// own, until the session or the node announces its shutdown, and then let
// go of both.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#define LUMVEX_TEST_FAKE_CLIENT
#include "FakeSession.hpp"
#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Network.hpp"
#include "lumvex/blockchain/Node.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/util/Job.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"
#include "lumvex/v2/api/network/ZeroMQ.internal.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Network.internal.hpp"
#include "lumvex/v2/blockchain/eventloop/EventLoop.hpp"
#include "lumvex/v2/blockchain/node/manager/NodePrivate.hpp"
#include "lumvex/v2/blockchain/node/manager/Shared.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"
#include "test/zeromq/Fixture.hpp"
#include "util/asio/Context.hpp"

namespace lumvex::blockchain
{
namespace
{
using namespace std::literals;
namespace zmq = network::zeromq;

constexpr auto ordinary_ = static_cast<util::WorkType>(0x0101);

auto message(util::WorkType type, std::string_view text) -> zmq::Message
{
    auto out = zmq::tagged_message(type, true);
    out.AddFrame(text.data(), text.size());

    return out;
}

// A loop that records its phases and what it was handed: "init",
// "<work type>:<text>" for each message, "shutdown". With a pull socket it
// binds it to endpoint_.
class Recorder final : public EventLoop
{
public:
    SocketTypes internal_{};
    std::string endpoint_{};

    auto events() const -> std::vector<std::string>
    {
        auto lock = std::lock_guard{lock_};

        return events_;
    }
    auto count(const std::string& event) const -> std::size_t
    {
        const auto all = events();

        return static_cast<std::size_t>(
            std::count(all.begin(), all.end(), event));
    }
    auto wait(std::function<bool(const std::vector<std::string>&)> done) -> bool
    {
        auto lock = std::unique_lock{lock_};

        return cv_.wait_for(lock, 10s, [&] { return done(events_); });
    }
    // Every phase was handed this client session and a node of this chain.
    auto handed(const api::session::Client& client, Type chain) const -> bool
    {
        auto lock = std::lock_guard{lock_};

        return (false == clients_.empty()) &&
               std::all_of(
                   clients_.begin(), clients_.end(),
                   [&](const auto* c) { return c == &client; }) &&
               std::all_of(chains_.begin(), chains_.end(), [&](auto c) {
                   return c == chain;
               });
    }

    auto Description() const noexcept -> std::string_view final
    {
        return "node test loop";
    }
    auto RequestedInternalSockets() const noexcept -> SocketTypes final
    {
        return internal_;
    }
    auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::PreInit& state,
        util::eventloop::Socket&,
        Proxies internal,
        Proxies,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final
    {
        if (false == internal.empty()) {
            internal[0].Bind(state, endpoint_, alloc);
        }

        saw(api, node);

        return true;
    }
    auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::Init&,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        record("init", api, node);

        return true;
    }
    auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::ProcessMessage&,
        std::size_t,
        std::optional<util::WorkType> type,
        zmq::Message&& message,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        const auto body = message.Payload();
        const auto text =
            (body.size() > 1u) ? std::string{body[1].Bytes()} : std::string{};
        const auto number = type.has_value() ? static_cast<int>(*type) : -1;
        record(std::to_string(number) + ":" + text, api, node);

        return true;
    }
    auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::Shutdown&,
        util::alloc::Strategy&) noexcept(false) -> void final
    {
        record("shutdown", api, node);
    }
    auto get_status(const util::Logger&) const noexcept -> void final {}

    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    Recorder() noexcept
        : EventLoop(util::alloc::System())
    {
    }

private:
    mutable std::mutex lock_{};  // guards everything below
    std::condition_variable cv_{};
    std::vector<std::string> events_{};
    std::vector<const api::session::Client*> clients_{};
    std::vector<Type> chains_{};

    auto saw(const api::session::Client& api, const Node& node) -> void
    {
        auto lock = std::lock_guard{lock_};
        clients_.emplace_back(&api);
        chains_.emplace_back(node.GetType());
    }
    auto record(
        std::string event,
        const api::session::Client& api,
        const Node& node) -> void
    {
        saw(api, node);
        auto lock = std::lock_guard{lock_};
        events_.emplace_back(std::move(event));
        cv_.notify_all();
    }
};

// The services of a process network that the node's loops use: the
// "asio_bg" pool and the ZeroMQ context.
class TestAsio final : public api::network::internal::Asio
{
public:
    auto BackgroundPool() const noexcept
        -> std::shared_ptr<api::network::asio::Context> final
    {
        return pool_;
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit TestAsio(std::shared_ptr<api::network::asio::Context> pool)
        : api::network::internal::Asio(util::alloc::Default{})
        , pool_(std::move(pool))
    {
    }

private:
    std::shared_ptr<api::network::asio::Context> pool_;
};

class TestZeroMQ final : public api::network::internal::ZeroMQ
{
public:
    auto Context() const noexcept -> const zmq::Context& final
    {
        return context_;
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit TestZeroMQ(const zmq::Context& context)
        : api::network::internal::ZeroMQ(util::alloc::Default{})
        , context_(context)
    {
    }

private:
    const zmq::Context& context_;
};

class TestNetwork final : public api::session::internal::Network
{
public:
    auto Asio() const noexcept -> const api::network::Asio& final
    {
        return asio_;
    }
    auto ZeroMQ() const noexcept -> const api::network::ZeroMQ& final
    {
        return zmq_;
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    TestNetwork(
        std::shared_ptr<api::network::asio::Context> pool,
        const zmq::Context& context)
        : api::session::internal::Network(util::alloc::Default{})
        , asio_(
              util::pmr::unique_ptr<api::network::internal::Asio>{
                  util::pmr::construct<TestAsio>({}, std::move(pool))},
              {})
        , zmq_(
              util::pmr::unique_ptr<api::network::internal::ZeroMQ>{
                  util::pmr::construct<TestZeroMQ>({}, context)},
              {})
    {
    }

private:
    api::network::Asio asio_;
    api::network::ZeroMQ zmq_;
};

// The shared state of a UnitTest node with a shutdown endpoint of its own.
class Announcing final : public node::Shared
{
public:
    const node::Endpoints endpoints_{zmq::MakeArbitraryInproc()};

    auto Endpoints() const noexcept -> const node::Endpoints& final
    {
        return endpoints_;
    }

    Announcing()
        : node::Shared(Type::UnitTest, node::Config{}, nullptr)
    {
    }
};

class NodeEventLoops : public zmq::test::ContextFixture
{
protected:
    std::shared_ptr<api::network::asio::Context> asio_{
        std::make_shared<api::network::asio::Context>("node loop test")};
    const zmq::Context zmq_{context_, {}};
    const api::session::Network network_{
        util::pmr::unique_ptr<api::internal::Network>{
            util::pmr::construct<TestNetwork>({}, asio_, zmq_)},
        {}};
    std::shared_ptr<test::FakeClient> client_{
        std::make_shared<test::FakeClient>()};
    std::shared_ptr<Announcing> shared_{std::make_shared<Announcing>()};
    std::shared_ptr<NodePrivate> node_{std::make_shared<NodePrivate>(
        client_,
        shared_,
        util::alloc::Default{})};
    zmq::Socket session_shutdown_{
        ctx().MakeSocket(zmq::socket::Type::Publish, {})};
    zmq::Socket node_shutdown_{
        ctx().MakeSocket(zmq::socket::Type::Publish, {})};

    // Announces shutdown on publisher until the loop hears it: a subscriber
    // misses what is published before it joins.
    static auto announce(zmq::Socket& publisher, const Recorder& loop) -> bool
    {
        for (auto tries = 0; tries < 2000; ++tries) {
            if (0u < loop.count("shutdown")) { return true; }

            publisher.Internal().SendDeferred(
                message(util::WorkType::Shutdown, "shutdown"), false, {});
            std::this_thread::sleep_for(5ms);
        }

        return false;
    }
    // Nothing of the loop's keeps the session or the node once it stopped.
    auto released(const std::weak_ptr<Recorder>& loop) -> bool
    {
        (void)util::wait_for_detached_jobs(10s);

        for (auto tries = 0; tries < 2000; ++tries) {
            if (loop.expired() && (1 == node_.use_count()) &&
                (1 == client_.use_count())) {
                return true;
            }

            std::this_thread::sleep_for(5ms);
        }

        return false;
    }

    void SetUp() override
    {
        ASSERT_TRUE(asio_->Init(1));
        client_->UseNetwork(&network_);
        node_->Init(client_, node_);
        ASSERT_TRUE(session_shutdown_.Bind(client_->Endpoints().Shutdown()));
        ASSERT_TRUE(node_shutdown_.Bind(shared_->endpoints_.shutdown_));
    }
    void TearDown() override
    {
        client_->UseNetwork(nullptr);
        asio_->Stop();
    }
};

TEST_F(NodeEventLoops, RunForTheSessionAndTheNodeUntilEitherShutsDown)
{
    struct Case
    {
        const char* name_;
        bool pull_;
        bool by_node_;
    };
    const auto cases = std::vector<Case>{
        {"messages, stopped by the node", true, true},
        {"messages, stopped by the session", true, false},
        {"no sockets, stopped by the node", false, true},
        {"no sockets, stopped by the session", false, false},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        auto loop = std::make_shared<Recorder>();
        const auto weak = std::weak_ptr<Recorder>{loop};
        const auto endpoint = zmq::MakeArbitraryInproc();

        if (test.pull_) {
            loop->internal_ = {util::eventloop::socket::Type::Pull};
            loop->endpoint_ = endpoint;
        }

        const Node* built_for{nullptr};
        const auto builder = [&](const api::session::Client& api,
                                 const Node& node, auto&) {
            EXPECT_EQ(&api, &client_->AsClientPublic());
            built_for = &node;

            return loop;
        };
        ASSERT_TRUE(node_->StartBlockchainEventLoop(builder, {}));
        EXPECT_EQ(built_for, &node_->Self());
        ASSERT_TRUE(loop->wait([](const auto& all) {
            return all.end() != std::find(all.begin(), all.end(), "init");
        }));

        if (test.pull_) {
            auto push = ctx().MakeSocket(zmq::socket::Type::Push, {});
            ASSERT_TRUE(push.Connect(endpoint));

            for (const auto* text : {"a", "b", "c"}) {
                ASSERT_TRUE(push.Internal().SendDeferred(
                    message(ordinary_, text), false, {}));
            }

            ASSERT_TRUE(
                loop->wait([](const auto& all) { return 4u <= all.size(); }));
            const auto events = loop->events();
            EXPECT_EQ(
                events,
                (std::vector<std::string>{"init", "257:a", "257:b", "257:c"}));
        }

        ASSERT_TRUE(announce(
            test.by_node_ ? node_shutdown_ : session_shutdown_, *loop));
        EXPECT_TRUE(loop->handed(client_->AsClientPublic(), Type::UnitTest));
        loop.reset();
        EXPECT_TRUE(released(weak));
    }
}

TEST_F(NodeEventLoops, ALoopMustBeBuilt)
{
    auto built = 0;
    const auto nothing = [&](const auto&, const auto&, auto&) {
        ++built;

        return std::shared_ptr<EventLoop>{};
    };
    testing::internal::CaptureStderr();
    EXPECT_FALSE(node_->StartBlockchainEventLoop(nothing, {}));
    const auto log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(built, 1);
    EXPECT_NE(log.find("invalid builder"), std::string::npos) << log;
    EXPECT_EQ(node_.use_count(), 1);
    EXPECT_EQ(client_.use_count(), 1);
}
}  // namespace
}  // namespace lumvex::blockchain
