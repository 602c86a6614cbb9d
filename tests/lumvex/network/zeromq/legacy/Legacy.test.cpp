#include <gtest/gtest.h>
#include <unistd.h>
#include <zmq.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/contract/lvx/Notary.hpp"
#include "lumvex/network/zeromq/ListenCallback.hpp"
#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/v2/contract/lvx/Notary.internal.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "network/zeromq/message/Transfer.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"
#include "test/CurveKeys.hpp"
#include "test/TemporaryFolder.hpp"
#include "test/zeromq/Fixture.hpp"
#include "test/zeromq/Inbox.hpp"

namespace lumvex::network::zeromq
{
namespace
{
using namespace std::literals;
using Legacy = test::ContextFixture;
using Result = socket::SocketObsolete::SendResult;
using test::Inbox;

auto text(std::string_view value) -> Message
{
    auto out = Message{};
    out.AddFrame(value.data(), value.size());

    return out;
}

// A throw-away endpoint whose transport runs the CurveZMQ handshake (inproc
// does not), known before the bind so nobody reads it back from a socket
// that its receiver thread owns.
auto ipc_endpoint() -> std::string
{
    static auto counter = std::atomic<int>{0};
    static const auto folder = lumvex::test::TemporaryFolder{"ipc"};

    return "ipc://" + (folder.path() / std::to_string(++counter)).string();
}

TEST_F(Legacy, PushToPullWithReceiverThread)
{
    auto inbox = Inbox{};
    const auto endpoint = MakeArbitraryInproc();
    auto pull =
        ctx().PullSocket(*inbox.callback_, socket::Direction::Bind, "pull");
    auto push = ctx().PushSocket(socket::Direction::Connect);

    ASSERT_TRUE(pull->Start(endpoint));
    // A second bind of the same endpoint is refused.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(pull->Start(endpoint));
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(push->Start(endpoint));
    ASSERT_TRUE(push->Send(text("hello")));
    ASSERT_TRUE(inbox.wait(1));
    EXPECT_EQ(inbox.first().get()[0].Bytes(), "hello");

    EXPECT_TRUE(push->Close());
    EXPECT_FALSE(push->Close());
    EXPECT_FALSE(push->Send(text("late")));
}

TEST_F(Legacy, CallbackUsesItsOwnSocket)
{
    // The callback's own socket: set before the receiver thread can deliver.
    auto self = std::atomic<socket::Pull*>{nullptr};
    auto lock = std::mutex{};
    auto cv = std::condition_variable{};
    auto results = std::vector<bool>{};
    auto calls = std::atomic<int>{0};
    const auto other = MakeArbitraryInproc();
    auto callback = ListenCallback::Factory([&](Message&&) {
        ++calls;
        // Neither waits for the thread that runs this callback.
        auto* socket = self.load();
        const auto started = socket->Start(other);
        const auto timeouts = socket->SetTimeouts(0ms, 0ms, 1000ms);
        socket->Close();
        auto l = std::lock_guard{lock};
        results = {started, timeouts};
        cv.notify_all();
    });
    const auto endpoint = MakeArbitraryInproc();
    // The factory's own owning pointer, so the socket can go before the test.
    auto pull = factory::PullSocket(ctx(), false, *callback, "own");
    self.store(pull.get());
    auto push = ctx().PushSocket(socket::Direction::Connect);
    ASSERT_TRUE(pull->Start(endpoint));
    ASSERT_TRUE(push->Start(endpoint));
    ASSERT_TRUE(push->Send(text("go")));
    {
        auto l = std::unique_lock{lock};
        ASSERT_TRUE(cv.wait_for(l, 5s, [&] { return 2u == results.size(); }));
    }

    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    // Closed from inside: the receiver thread hands nothing more to the
    // callback, though the native socket stays open until the thread has
    // ended. Closing from here joins that thread and then closes the
    // socket, once; a message sent before still never reached the callback.
    ASSERT_TRUE(push->Send(text("late")));
    EXPECT_TRUE(pull->Close());
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(static_cast<void*>(*pull), nullptr);
    EXPECT_FALSE(pull->Close());
    // The object still goes away cleanly.
    pull.reset();
}

TEST(LegacyDeathTest, BlankContextMakesNoSockets)
{
    util::log::internal::set_fatal_delay(0ms);
    const auto& blank = Context::Null().Internal();
    auto callback = ListenCallback::Factory([](Message&&) {});
    const auto cases = std::vector<std::function<void()>>{
        [&] { blank.DealerSocket(*callback, socket::Direction::Connect, "x"); },
        [&] { blank.PublishSocket(); },
        [&] { blank.PullSocket(socket::Direction::Bind, "x"); },
        [&] { blank.PullSocket(*callback, socket::Direction::Bind, "x"); },
        [&] { blank.PushSocket(socket::Direction::Connect); },
        [&] { blank.RequestSocket(); },
        [&] { blank.SubscribeSocket(*callback, "x"); },
    };

    for (const auto& make : cases) {
        EXPECT_DEATH(make(), "legacy/Context.cpp");
    }
}

TEST_F(Legacy, DealerSendsFromAnyThreadAndReceives)
{
    auto inbox = Inbox{};
    auto router = ctx().MakeSocket(socket::Type::Router, {});
    const auto endpoint = MakeArbitraryInproc();
    ASSERT_TRUE(router.Bind(endpoint));
    auto dealer = ctx().DealerSocket(
        *inbox.callback_, socket::Direction::Connect, "test");
    ASSERT_TRUE(dealer->Start(endpoint));

    auto sender = std::thread{[&] { EXPECT_TRUE(dealer->Send(text("ping"))); }};
    sender.join();
    auto item = ::zmq_pollitem_t{router.Native(), 0, ZMQ_POLLIN, 0};
    ASSERT_EQ(::zmq_poll(&item, 1, 5000), 1);
    auto request = Message{};
    ASSERT_TRUE(receive_to_message(
        router.Native(), request, 0, true, std::source_location::current(),
        std::cerr));
    ASSERT_EQ(request.get().size(), 2u);
    EXPECT_EQ(request.get()[1].Bytes(), "ping");

    auto reply = Message{};
    reply.AddFrame(Frame{request.get()[0]});
    reply.AddFrame("pong");
    ASSERT_TRUE(router.Internal().Send(
        std::move(reply), false, std::source_location::current()));
    ASSERT_TRUE(inbox.wait(1));
    EXPECT_EQ(inbox.first().get()[0].Bytes(), "pong");
}

TEST_F(Legacy, RequestOutcomes)
{
    {
        // Never started: nowhere to send.
        auto request = ctx().RequestSocket();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(request->Send(text("x")).first, Result::Error);
        EXPECT_NE(
            ::testing::internal::GetCapturedStderr().find(
                "Failed to deliver message."),
            std::string::npos);
    }

    {
        // The peer never answers: the receive time-out ends the wait.
        const auto silent = MakeArbitraryInproc();
        auto mute = ctx().MakeSocket(socket::Type::Reply, {});
        ASSERT_TRUE(mute.Bind(silent));
        auto request = ctx().RequestSocket();
        ASSERT_TRUE(request->SetTimeouts(0ms, 1000ms, 200ms));
        ASSERT_TRUE(request->Start(silent));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(request->Send(text("x")).first, Result::Timeout);
        EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    }

    const auto endpoint = MakeArbitraryInproc();
    auto reply = ctx().MakeSocket(socket::Type::Reply, {});
    ASSERT_TRUE(reply.Bind(endpoint));
    auto echo = std::thread{[&] {
        auto item = ::zmq_pollitem_t{reply.Native(), 0, ZMQ_POLLIN, 0};

        if (1 != ::zmq_poll(&item, 1, 5000)) { return; }

        auto m = Message{};
        receive_to_message(
            reply.Native(), m, 0, true, std::source_location::current(),
            std::cerr);
        reply.Internal().SendDeferred(
            std::move(m), false, std::source_location::current());
    }};
    auto request = ctx().RequestSocket();
    ASSERT_TRUE(request->SetTimeouts(0ms, 1000ms, 5000ms));
    ASSERT_TRUE(request->Start(endpoint));
    const auto [result, answer] = request->Send(text("echo"));
    echo.join();
    EXPECT_EQ(result, Result::ValidReply);
    ASSERT_EQ(answer.get().size(), 1u);
    EXPECT_EQ(answer.get()[0].Bytes(), "echo");
}

TEST_F(Legacy, CurveSettings)
{
    const auto z85 = [](const char* name) {
        return lumvex::test::CurveTestKey(name).z85;
    };
    auto push = ctx().PushSocket(socket::Direction::Connect);

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(push->SetKeysZ85(
        z85("server_public").substr(0, 39), z85("client_secret"),
        z85("client_public")));
    EXPECT_FALSE(push->SetKeysZ85(
        z85("server_public"), "0123456789", z85("client_public")));
    auto pull = ctx().PullSocket(socket::Direction::Bind, "");
    EXPECT_FALSE(pull->SetPrivateKey(factory::Secret(31)));
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Invalid server key size (39)."), std::string::npos)
        << log;
    EXPECT_NE(log.find("Invalid private key size (10)."), std::string::npos)
        << log;
    EXPECT_NE(log.find("Invalid private key."), std::string::npos) << log;

    const auto [secret, pub] = curve::Client::RandomKeypair();
    EXPECT_EQ(secret.size(), 41u);
    EXPECT_EQ(pub.size(), 41u);
}

TEST_F(Legacy, CurveRoundTrip)
{
    const auto z85 = [](const char* name) {
        return lumvex::test::CurveTestKey(name).z85;
    };
    auto inbox = Inbox{};
    auto pull =
        ctx().PullSocket(*inbox.callback_, socket::Direction::Bind, "curve");
    ASSERT_TRUE(pull->SetPrivateKey(z85("server_secret")));
    const auto endpoint = ipc_endpoint();
    ASSERT_TRUE(pull->Start(endpoint));

    auto push = ctx().PushSocket(socket::Direction::Connect);
    ASSERT_TRUE(push->SetKeysZ85(
        z85("server_public"), z85("client_secret"), z85("client_public")));
    ASSERT_TRUE(push->SetTimeouts(0ms, 2000ms, 1000ms));
    ASSERT_TRUE(push->Start(endpoint));
    ASSERT_TRUE(push->Send(text("secret hello")));
    ASSERT_TRUE(inbox.wait(1));
    EXPECT_EQ(inbox.first().get()[0].Bytes(), "secret hello");
}

// A contract that offers only its transport key.
class KeyedNotary final : public contract::lvx::internal::Notary
{
public:
    auto TransportKey() const noexcept -> ReadView final { return key_; }

    explicit KeyedNotary(std::string key)
        : contract::lvx::internal::Notary(util::alloc::System())
        , key_(std::move(key))
    {
    }

private:
    const std::string key_;
};

auto client_public(const socket::Push& push) -> std::string
{
    auto out = std::string(32u, '\0');
    auto size = out.size();
    ::zmq_getsockopt(
        static_cast<void*>(push), ZMQ_CURVE_PUBLICKEY, out.data(), &size);

    return out;
}

TEST_F(Legacy, NotaryTransportKeyAsServerKey)
{
    auto inbox = Inbox{};
    auto pull =
        ctx().PullSocket(*inbox.callback_, socket::Direction::Bind, "curve");
    ASSERT_TRUE(
        pull->SetPrivateKey(lumvex::test::CurveTestKey("server_secret").z85));
    const auto endpoint = ipc_endpoint();
    ASSERT_TRUE(pull->Start(endpoint));

    const auto contract = std::make_shared<KeyedNotary>(
        lumvex::test::CurveTestKey("server_public").raw);
    const auto notary = contract::lvx::Notary{contract};
    auto push = ctx().PushSocket(socket::Direction::Connect);
    ASSERT_TRUE(push->SetServerPubkey(notary));
    // Every call installs a fresh client key pair.
    const auto first = client_public(push);
    ASSERT_TRUE(push->SetServerPubkey(notary));
    EXPECT_NE(client_public(push), first);

    ASSERT_TRUE(push->SetTimeouts(0ms, 2000ms, 1000ms));
    ASSERT_TRUE(push->Start(endpoint));
    ASSERT_TRUE(push->Send(text("to the notary")));
    ASSERT_TRUE(inbox.wait(1));
    EXPECT_EQ(inbox.first().get()[0].Bytes(), "to the notary");
}

// A contract that its owner lets go of while its key is being read.
class DroppedNotary final : public contract::lvx::internal::Notary
{
public:
    auto TransportKey() const noexcept -> ReadView final
    {
        owner_.reset();

        return key_;
    }

    DroppedNotary(
        std::string key,
        std::shared_ptr<const contract::lvx::internal::Notary>& owner)
        : contract::lvx::internal::Notary(util::alloc::System())
        , owner_(owner)
        , key_(std::move(key))
    {
    }

private:
    std::shared_ptr<const contract::lvx::internal::Notary>& owner_;
    const std::string key_;
};

auto server_key(const socket::Push& push) -> std::string
{
    auto out = std::string(32u, '\0');
    auto size = out.size();
    ::zmq_getsockopt(
        static_cast<void*>(push), ZMQ_CURVE_SERVERKEY, out.data(), &size);

    return out;
}

TEST_F(Legacy, NotaryDroppedWhileItsKeyIsSet)
{
    const auto key = lumvex::test::CurveTestKey("server_public").raw;
    auto owner = std::shared_ptr<const contract::lvx::internal::Notary>{};
    owner = std::make_shared<DroppedNotary>(key, owner);
    const auto notary = contract::lvx::Notary{owner};
    auto push = ctx().PushSocket(socket::Direction::Connect);

    // The key read from the contract is still whole when it is installed.
    ASSERT_TRUE(push->SetServerPubkey(notary));
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(server_key(push), key);
}

TEST_F(Legacy, NotaryWithoutAUsableTransportKey)
{
    auto push = ctx().PushSocket(socket::Direction::Connect);
    const auto before = client_public(push);
    auto gone = std::make_shared<KeyedNotary>(std::string(32u, 'x'));
    const auto expired = contract::lvx::Notary{gone};
    gone.reset();
    const auto longer = std::make_shared<KeyedNotary>(std::string(33u, 'x'));
    const auto cases =
        std::vector<std::pair<const char*, contract::lvx::Notary>>{
            {"33 bytes", contract::lvx::Notary{longer}},
            {"null notary", contract::lvx::Notary::Null()},
            {"contract no longer kept", expired},
        };

    for (const auto& [name, notary] : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(push->SetServerPubkey(notary)) << name;
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Invalid server key."), std::string::npos)
            << name << log;
        // The socket is left alone.
        EXPECT_EQ(client_public(push), before) << name;
    }
}

TEST_F(Legacy, CurveKeyTextOutsideZ85IsRefused)
{
    const auto z85 = [](const char* name) {
        return lumvex::test::CurveTestKey(name).z85;
    };
    // One group of a valid key spoiled: characters outside the Z85
    // alphabet, and valid characters whose group does not fit 32 bits.
    const auto spoil = [](std::string key, std::string_view group) {
        key.replace(5u, group.size(), group);

        return key;
    };
    const auto groups = std::vector<std::string>{
        " ",
        "\"",
        "'",
        ",",
        ";",
        "\\",
        "_",
        "`",
        "|",
        "~",
        "\t",
        "\x7f",
        "\x80",
        "\xff",
        "#####",
        // A NUL would end the text early for a decoder that reads C strings.
        std::string{"\0", 1u},
        std::string{"ab\0de", 5u},
    };
    auto push = ctx().PushSocket(socket::Direction::Connect);
    auto pull = ctx().PullSocket(socket::Direction::Bind, "");
    const auto server_before = server_key(push);
    struct Case
    {
        const char* name_;
        std::function<bool(std::string_view)> set_;
        const char* error_;
    };
    const auto cases = std::vector<Case>{
        {"server key",
         [&](std::string_view group) {
             return push->SetKeysZ85(
                 spoil(z85("server_public"), group), z85("client_secret"),
                 z85("client_public"));
         },
         "Failed to set server key."},
        {"client secret key",
         [&](std::string_view group) {
             return push->SetKeysZ85(
                 z85("server_public"), spoil(z85("client_secret"), group),
                 z85("client_public"));
         },
         "Invalid key text."},
        {"client public key",
         [&](std::string_view group) {
             return push->SetKeysZ85(
                 z85("server_public"), z85("client_secret"),
                 spoil(z85("client_public"), group));
         },
         "Invalid key text."},
        {"server secret key",
         [&](std::string_view group) {
             return pull->SetPrivateKey(spoil(z85("server_secret"), group));
         },
         "Invalid private key."},
    };

    for (const auto& c : cases) {
        for (const auto& group : groups) {
            ::testing::internal::CaptureStderr();
            EXPECT_FALSE(c.set_(group))
                << c.name_ << " with " << ::testing::PrintToString(group);
            const auto log = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find(c.error_), std::string::npos) << c.name_ << '\n'
                                                             << log;
        }

        // A refused server key was never installed.
        if (&c == &cases.front()) {
            EXPECT_EQ(server_key(push), server_before);
        }
    }

    // The valid keys are still taken.
    EXPECT_TRUE(push->SetKeysZ85(
        z85("server_public"), z85("client_secret"), z85("client_public")));
    EXPECT_TRUE(pull->SetPrivateKey(z85("server_secret")));
}

TEST_F(Legacy, SubscribeHearsPublish)
{
    auto inbox = Inbox{};
    const auto endpoint = MakeArbitraryInproc();
    auto publish = ctx().PublishSocket();
    ASSERT_TRUE(publish->Start(endpoint));
    auto subscribe = ctx().SubscribeSocket(*inbox.callback_, "");
    ASSERT_TRUE(subscribe->Start(endpoint));

    // A subscriber joins late: publish until it hears one.
    for (auto i = 0; i < 100; ++i) {
        publish->Send(text("news"));

        if (inbox.wait(1, 50ms)) { break; }
    }

    ASSERT_TRUE(inbox.wait(1, 0ms));
    EXPECT_EQ(inbox.first().get()[0].Bytes(), "news");
}

TEST_F(Legacy, CloseOnSeveralThreadsAtOnceClosesOnce)
{
    auto inbox = Inbox{};
    const auto& cb = *inbox.callback_;
    const auto close_at_once = [](const socket::SocketObsolete& target) {
        constexpr auto threads = 4;
        auto start = std::latch{threads};
        auto closed = std::atomic<int>{0};
        auto workers = std::vector<std::thread>{};

        for (auto i = 0; i < threads; ++i) {
            workers.emplace_back([&] {
                start.arrive_and_wait();

                if (target.Close()) { ++closed; }
            });
        }

        for (auto& w : workers) { w.join(); }

        EXPECT_EQ(closed.load(), 1) << socket::print(target.Type());
        EXPECT_EQ(static_cast<void*>(target), nullptr);
        EXPECT_FALSE(target.Close());
    };

    close_at_once(ctx().DealerSocket(cb, socket::Direction::Connect, "").get());
    close_at_once(ctx().PullSocket(cb, socket::Direction::Bind, "").get());
    close_at_once(ctx().SubscribeSocket(cb, "").get());
    close_at_once(ctx().PushSocket(socket::Direction::Connect).get());
    close_at_once(ctx().RequestSocket().get());
}

// Copying a handle clones the socket: same kind, context, direction and
// callback, a new identity and no endpoints.
template <typename Handle>
auto expect_clone(const Handle& original) -> void
{
    auto copy = original;
    EXPECT_NE(copy->ID(), original->ID());
    EXPECT_EQ(copy->Type(), original->Type());
    EXPECT_EQ(&copy->Context(), &original->Context());
    EXPECT_NE(
        static_cast<void*>(copy.get()), static_cast<void*>(original.get()));
}

TEST_F(Legacy, CopiesAreIndependentSocketsOfTheSameKind)
{
    auto inbox = Inbox{};
    const auto& cb = *inbox.callback_;
    expect_clone(ctx().DealerSocket(cb, socket::Direction::Connect, ""));
    expect_clone(ctx().PublishSocket());
    expect_clone(ctx().PullSocket(socket::Direction::Bind, ""));
    expect_clone(ctx().PullSocket(cb, socket::Direction::Bind, ""));
    expect_clone(ctx().PushSocket(socket::Direction::Connect));
    expect_clone(ctx().RequestSocket());
    expect_clone(ctx().SubscribeSocket(cb, ""));
}

TEST_F(Legacy, ACopyDeliversToTheSameCallback)
{
    auto inbox = Inbox{};
    const auto endpoint = MakeArbitraryInproc();
    const auto original =
        ctx().PullSocket(*inbox.callback_, socket::Direction::Bind, "pull");
    auto copy = original;
    ASSERT_TRUE(copy->Start(endpoint));
    auto push = ctx().PushSocket(socket::Direction::Connect);
    ASSERT_TRUE(push->Start(endpoint));
    ASSERT_TRUE(push->Send(text("to the copy")));
    ASSERT_TRUE(inbox.wait(1));
    EXPECT_EQ(inbox.first().get()[0].Bytes(), "to the copy");

    // A copy of a pull made without a callback runs a receiver thread that
    // reads and drops what arrives: the feeder sends more than the
    // connection holds unread (its own high-water mark of 1 and the
    // reader's default of 1000), and a send that found it full would time
    // out. The timeout only bounds a failure: a loaded machine may leave the
    // receiver thread unscheduled for a while, and that must not fail the
    // test.
    const auto quiet = ctx().PullSocket(socket::Direction::Bind, "");
    auto reader = quiet;
    const auto other = MakeArbitraryInproc();
    ASSERT_TRUE(reader->Start(other));
    auto feeder = ctx().PushSocket(socket::Direction::Connect);
    const auto hwm = 1;
    ASSERT_EQ(
        ::zmq_setsockopt(
            static_cast<void*>(feeder.get()), ZMQ_SNDHWM, &hwm, sizeof(hwm)),
        0);
    ASSERT_TRUE(feeder->Start(other));
    ASSERT_TRUE(feeder->SetTimeouts(0ms, 30000ms, 1000ms));

    for (auto i = 0; i < 3000; ++i) {
        ASSERT_TRUE(feeder->Send(text("dropped"))) << i;
    }
}
}  // namespace
}  // namespace lumvex::network::zeromq
