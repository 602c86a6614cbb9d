#include <gtest/gtest.h>
#include <zmq.h>

#include <chrono>
#include <string>

#include "lumvex/network/zeromq/Types.hpp"
#include "network/zeromq/message/Transfer.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"
#include "test/CurveKeys.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::network::zeromq
{
namespace
{
using namespace std::literals;
using Sockets = test::ContextFixture;
using Loc = std::source_location;

auto make(const internal::Context& ctx, socket::Type type) -> Socket
{
    return ctx.MakeSocket(type, {util::alloc::System(), util::alloc::System()});
}

auto z85(const char* name) -> std::string
{
    return lumvex::test::CurveTestKey(name).z85;
}

auto raw(const char* name) -> std::string
{
    return lumvex::test::CurveTestKey(name).raw;
}

// Receives with a bounded wait so a lost message fails instead of hanging.
auto receive(Socket& socket, int timeoutMs) -> std::optional<Message>
{
    auto item = ::zmq_pollitem_t{socket.Native(), 0, ZMQ_POLLIN, 0};

    if (1 != ::zmq_poll(&item, 1, timeoutMs)) { return std::nullopt; }

    auto out = Message{};

    if (false == receive_to_message(
                     socket.Native(), out, ZMQ_DONTWAIT, false, Loc::current(),
                     std::cerr)) {
        return std::nullopt;
    }

    return out;
}

TEST_F(Sockets, BindBookkeeping)
{
    auto a = make(ctx(), socket::Type::Pull);
    auto b = make(ctx(), socket::Type::Pull);
    const auto endpoint = MakeArbitraryInproc();

    ASSERT_TRUE(a.Internal().IsValid());
    ASSERT_TRUE(a.Bind(endpoint));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(a.Bind(endpoint));
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find(" already bound to endpoint " + endpoint), std::string::npos)
        << log;
    EXPECT_TRUE(a.Internal().IsBound(endpoint));
    // The two tables are separate.
    EXPECT_TRUE(a.Connect(endpoint));
    // libzmq itself refuses a second binder of the same inproc name.
    EXPECT_FALSE(b.Bind(endpoint));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(a.Disconnect("inproc://never"));
    EXPECT_FALSE(a.Internal().Unbind("inproc://never", Loc::current()));
    const auto log2 = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log2.find("socket is not connected to this endpoint"),
        std::string::npos);
    EXPECT_NE(
        log2.find("socket is not bound to this endpoint"), std::string::npos);

    EXPECT_TRUE(a.Internal().Unbind(endpoint, Loc::current()));
    EXPECT_FALSE(a.Internal().IsBound(endpoint));
    EXPECT_TRUE(b.Bind(endpoint));
}

TEST_F(Sockets, WildcardTcpBind)
{
    auto pull = make(ctx(), socket::Type::Pull);
    const auto endpoint = "tcp://127.0.0.1:*"s;

    ASSERT_TRUE(pull.Bind(endpoint));
    EXPECT_TRUE(pull.Internal().IsBound(endpoint));
    // The concrete address libzmq chose is what gets unbound.
    EXPECT_TRUE(pull.Internal().Unbind(endpoint, Loc::current()));
    EXPECT_FALSE(pull.Internal().IsBound(endpoint));
}

TEST_F(Sockets, OptionRanges)
{
    auto s = make(ctx(), socket::Type::Dealer);
    auto& i = s.Internal();
    struct Case
    {
        std::chrono::milliseconds value_;
        bool ok_;
    };

    for (const auto& c :
         {Case{2147483648ms, false}, Case{-5ms, true},
          Case{2147483647ms, true}}) {
        EXPECT_EQ(i.SetLinger(c.value_, Loc::current()), c.ok_)
            << c.value_.count();
        EXPECT_EQ(i.SetSendTimeout(c.value_, Loc::current()), c.ok_)
            << c.value_.count();
    }

    auto linger = int{};
    auto size = sizeof(linger);
    ASSERT_TRUE(i.SetLinger(-5ms, Loc::current()));
    ::zmq_getsockopt(s.Native(), ZMQ_LINGER, &linger, &size);
    EXPECT_EQ(linger, -1);

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(s.EnableCurveServer(std::string(40, 'a')));
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find(": invalid private key size (40 bytes)"), std::string::npos)
        << log;
    EXPECT_TRUE(i.SetExposedUntrusted(Loc::current()));
}

TEST_F(Sockets, ClosedAndBlankSockets)
{
    auto s = make(ctx(), socket::Type::Push);
    s.Internal().Close(Loc::current());
    EXPECT_EQ(s.Native(), nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(s.Internal().SetExposedUntrusted(Loc::current()));
    ::testing::internal::GetCapturedStderr();

    auto blank = Socket{};
    EXPECT_FALSE(blank.Internal().IsValid());
    EXPECT_EQ(blank.Type(), socket::Type::Error);
    EXPECT_EQ(blank.Native(), nullptr);
    EXPECT_FALSE(blank.Bind("inproc://x"));
    const auto clone = blank.Internal().DestructiveClone({});
    EXPECT_FALSE(clone->IsValid());
    EXPECT_NE(clone->ID(), blank.ID());
}

TEST_F(Sockets, MoveAcrossResourcesKeepsTheNativeSocket)
{
    auto s = make(ctx(), socket::Type::Pull);
    const auto endpoint = MakeArbitraryInproc();
    ASSERT_TRUE(s.Bind(endpoint));
    auto pool = std::pmr::unsynchronized_pool_resource{};
    auto moved = Socket{std::move(s), &pool};

    EXPECT_TRUE(moved.Internal().IsValid());
    EXPECT_TRUE(moved.Internal().IsBound(endpoint));
    EXPECT_FALSE(s.Internal().IsValid());
}

TEST_F(Sockets, SendWithoutPeerAndFailedSend)
{
    auto push = make(ctx(), socket::Type::Push);
    EXPECT_TRUE(push.Internal().Send(
        tagged_message(std::uint16_t{1}, true), true, Loc::current()));
    // A failed non-silent send reports false and does not end the process.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(push.Internal().Send(
        tagged_message(std::uint16_t{1}, true), false, Loc::current()));
    EXPECT_FALSE(push.Internal().SendExternal(
        tagged_message(std::uint16_t{1}, true), false, Loc::current()));
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(push.Internal().Send(Message{}, false, Loc::current()));
}

TEST_F(Sockets, CurveRoundTrip)
{
    struct Case
    {
        const char* server_key_;
        bool delivered_;
    };

    for (const auto& c :
         {Case{"server_public", true}, Case{"client_public", false}}) {
        auto server = make(ctx(), socket::Type::Pull);
        auto client = make(ctx(), socket::Type::Push);
        ASSERT_TRUE(server.EnableCurveServer(raw("server_secret")));
        ASSERT_TRUE(server.Bind("tcp://127.0.0.1:*"));
        auto buf = std::array<char, 256>{};
        auto size = buf.size();
        ::zmq_getsockopt(server.Native(), ZMQ_LAST_ENDPOINT, buf.data(), &size);
        // Z85 keys are accepted as they are.
        ASSERT_TRUE(client.EnableCurveClient(
            z85(c.server_key_), z85("client_public"), z85("client_secret")));
        ASSERT_TRUE(client.ConnectNullTerminated(buf.data()));

        auto message = Message{};
        message.AddFrame("hello");
        // Waits for the handshake; a wrong server key never completes it.
        client.Internal().SetSendTimeout(500ms, Loc::current());
        client.Internal().SendDeferred(
            std::move(message), true, Loc::current());
        const auto got = receive(server, c.delivered_ ? 5000 : 300);

        EXPECT_EQ(got.has_value(), c.delivered_) << c.server_key_;

        if (got.has_value()) {
            ASSERT_EQ(got->get().size(), 1u);
            EXPECT_EQ(got->get()[0].Bytes(), "hello");
        }
    }
}
}  // namespace
}  // namespace lumvex::network::zeromq
