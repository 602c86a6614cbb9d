#include <gtest/gtest.h>
#include <pthread.h>
#include <zmq.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory_resource>
#include <source_location>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "lumvex/network/zeromq/message/Envelope.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "network/zeromq/message/Message.internal.hpp"
#include "network/zeromq/message/Transfer.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::network::zeromq
{
namespace
{
auto text(std::string_view value) -> Frame
{
    return factory::ZMQFrame(value.data(), value.size());
}

auto frames(const Message& message) -> std::string
{
    return describe(message.get());
}

auto copy_bytes_into(Frame& frame) -> bool
{
    return util::copy(std::string_view{"xyz"}, frame.WriteInto());
}

TEST(Frame, ZeroFilledWhenNoSource)
{
    const auto sized = factory::ZMQFrame(4);
    const auto null = factory::ZMQFrame(nullptr, 3);

    EXPECT_EQ(describe(std::span{&sized, 1}), "[00000000]");
    EXPECT_EQ(describe(std::span{&null, 1}), "[000000]");
}

TEST(Frame, AsChecksTheWidth)
{
    const auto bytes = std::array<unsigned char, 2>{0xf7, 0xff};
    const auto two = factory::ZMQFrame(bytes.data(), bytes.size());
    const auto three = factory::ZMQFrame(3);

    EXPECT_EQ(two.As<std::uint16_t>(), 0xfff7);

    try {
        static_cast<void>(three.As<std::uint16_t>());
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid frame size: 3 expected: 2");
    }
}

TEST(Frame, DescribeAndOrder)
{
    auto message = Message{};
    const auto bytes = std::array<unsigned char, 2>{0x00, 0xff};
    message.AddFrame(bytes.data(), bytes.size());
    message.AddFrame();

    EXPECT_EQ(frames(message), "[00ff][]");
    EXPECT_LT(text("ab"), text("abc"));
    EXPECT_LT(text("abc"), text("b"));
    EXPECT_LT(Frame{}, text("a"));
    EXPECT_EQ(text("ab"), text("ab"));
    // Bytes compare unsigned.
    EXPECT_LT(text("\x7f"), text("\x80"));
}

TEST(Frame, WriteIntoReplacesTheContent)
{
    auto frame = text("abc");
    {
        auto writer = frame.WriteInto();
        auto buf = writer.Reserve(5);
        ASSERT_TRUE(buf.IsValid(5));
        std::memcpy(buf.data(), "hello", 5);
    }

    EXPECT_EQ(frame.Bytes(), "hello");
}

TEST(Frame, MovedFromAndNewFramesAreEmptyAndUsable)
{
    auto source = text("abc");
    const auto moved = Frame{std::move(source)};
    EXPECT_EQ(moved.Bytes(), "abc");

    // NOLINTBEGIN(bugprone-use-after-move): a moved-from frame is empty
    EXPECT_EQ(source.size(), 0u);
    EXPECT_TRUE(source.Bytes().empty());
    EXPECT_EQ(source, Frame{});
    EXPECT_EQ(describe(std::span{&source, 1}), "[]");
    const auto copy = Frame{source};
    EXPECT_EQ(copy.size(), 0u);

    // Still writable, and a copy of the new content is independent.
    ASSERT_TRUE(copy_bytes_into(source));
    EXPECT_EQ(source.Bytes(), "xyz");
    const auto second = Frame{source};
    source = text("other");
    EXPECT_EQ(second.Bytes(), "xyz");
    // NOLINTEND(bugprone-use-after-move)

    // Moving into a message and back keeps the bytes.
    auto message = Message{};
    message.AddFrame(Frame{second});
    message.AddFrame(Frame{});
    EXPECT_EQ(frames(message), "[78797a][]");
}

auto read_an_empty_frame() -> void
{
    if (false == Frame{}.Bytes().empty()) { std::_Exit(2); }
}

TEST(FrameDeathTest, EmptyFramesStayReadableAtExit)
{
    // A fresh process: the first empty frame read below is the first of the
    // process. What runs at exit after that point (a detached thread, the
    // destructor of another static) must still be able to read one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(read_an_empty_frame);
            static_cast<void>(Frame{}.Bytes());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Message, DelimiterRule)
{
    auto message = Message{};
    message.AddFrame();
    message.AddFrame();

    EXPECT_EQ(message.get().size(), 2u);
    EXPECT_TRUE(message.Internal().Envelope().empty());
    ASSERT_EQ(message.Payload().size(), 1u);
    EXPECT_EQ(message.Payload()[0].size(), 0u);

    auto noDelimiter = Message{};
    noDelimiter.AddFrame("A");
    noDelimiter.AddFrame("B");
    EXPECT_EQ(describe(noDelimiter.Payload()), "[41][42]");
    EXPECT_TRUE(noDelimiter.Internal().Envelope().empty());
}

TEST(Message, EnsureDelimiter)
{
    struct Case
    {
        std::vector<std::string> in_;
        std::string out_;
        std::string envelope_;
        std::string payload_;
    };
    const auto cases = std::vector<Case>{
        {{}, "[]", "", ""},
        {{"A"}, "[][41]", "", "[41]"},
        {{"A", "B"}, "[41][][42]", "[41]", "[42]"},
        {{"A", "", "B"}, "[41][][42]", "[41]", "[42]"},
    };

    for (const auto& c : cases) {
        auto message = Message{};

        for (const auto& f : c.in_) { message.AddFrame(f.data(), f.size()); }

        message.Internal().EnsureDelimiter();
        EXPECT_EQ(frames(message), c.out_);
        EXPECT_EQ(describe(message.Internal().Envelope()), c.envelope_);
        EXPECT_EQ(describe(message.Payload()), c.payload_);
    }
}

TEST(Message, ExtractFrontAndPrepend)
{
    auto message = Message{};
    message.AddFrame();
    message.AddFrame("T");
    EXPECT_EQ(message.ExtractFront().size(), 0u);
    EXPECT_EQ(describe(message.Payload()), "[54]");
    EXPECT_TRUE(message.Internal().Envelope().empty());

    struct Case
    {
        std::vector<std::string> in_;
        std::string out_;
    };
    const auto id = "[0700000000000000]";
    const auto cases = std::vector<Case>{
        {{"", "T"}, std::string{id} + "[][54]"},
        {{"T"}, std::string{id} + "[][54]"},
        {{}, std::string{id} + "[]"},
    };

    for (const auto& c : cases) {
        auto m = Message{};

        for (const auto& f : c.in_) { m.AddFrame(f.data(), f.size()); }

        m.Internal().Prepend(7u);
        EXPECT_EQ(frames(m), c.out_);
        EXPECT_EQ(m.ExtractFront().As<std::uint64_t>(), 7u);
        // A delivered message always keeps a delimiter after the id.
        EXPECT_TRUE(m.Internal().Envelope().empty());
        EXPECT_FALSE(m.get().empty());
        EXPECT_EQ(m.get()[0].size(), 0u);
    }

    EXPECT_EQ(Message{}.ExtractFront().size(), 0u);
}

TEST(Message, Builders)
{
    const auto tag = std::uint16_t{0x0102};
    EXPECT_EQ(frames(tagged_message(tag, true)), "[][0201]");
    EXPECT_EQ(frames(tagged_message(tag, false)), "[0201]");

    auto empty = tagged_message(nullptr, 0, false);
    EXPECT_EQ(frames(empty), "[]");
    EXPECT_TRUE(empty.Payload().empty());

    auto request = Message{};
    request.AddFrame();
    request.AddFrame("T");
    EXPECT_EQ(frames(reply_to_message(request)), "");

    auto routed = Message{};
    routed.AddFrame("1");
    routed.AddFrame("2");
    routed.AddFrame();
    routed.AddFrame("T");
    EXPECT_EQ(frames(reply_to_message(routed)), "[31][32][]");
    EXPECT_EQ(
        frames(reply_to_message(routed, &tag, sizeof(tag))),
        "[31][32][][0201]");
    EXPECT_EQ(frames(reply_to_message(std::move(routed))), "[31][32][]");

    auto envelope = Envelope{};
    EXPECT_EQ(frames(reply_to_message(envelope, true)), "[]");
    EXPECT_EQ(
        frames(reply_to_message(envelope, &tag, sizeof(tag), false)), "[0201]");
}

TEST(Message, SizeCopyAndMove)
{
    auto message = Message{};
    message.AddFrame();
    message.AddFrame(std::uint16_t{1});
    message.AddFrame(std::uint64_t{2});
    EXPECT_EQ(message.size(), 10u);

    const auto copy = Message{message};
    EXPECT_EQ(frames(copy), frames(message));
    EXPECT_TRUE(copy.Internal().Envelope().empty());

    auto moved = Message{std::move(message)};
    EXPECT_EQ(moved.get().size(), 3u);
    EXPECT_TRUE(message.get().empty());

    // NOLINTBEGIN(bugprone-use-after-move): a moved-from message is empty
    // Read only, it stays an empty message without a delimiter.
    const auto& readOnly = message;
    EXPECT_TRUE(readOnly.get().empty());
    EXPECT_TRUE(readOnly.Payload().empty());
    EXPECT_EQ(readOnly.size(), 0u);
    EXPECT_TRUE(readOnly.Internal().Envelope().empty());
    EXPECT_FALSE(readOnly.Envelope().IsValid());
    EXPECT_TRUE(Message{readOnly}.get().empty());
    EXPECT_EQ(message.ExtractFront().size(), 0u);

    // Written to, it works as a new message.
    message.AddFrame();
    EXPECT_TRUE(message.Payload().empty());
    message.AddFrame("T");
    EXPECT_EQ(frames(message), "[][54]");

    // Move assignment exchanges the two messages.
    auto other = Message{};
    other = std::move(moved);
    EXPECT_EQ(other.size(), 10u);
    EXPECT_TRUE(moved.get().empty());
    moved = std::move(message);
    EXPECT_EQ(frames(moved), "[][54]");
    // NOLINTEND(bugprone-use-after-move)
}

TEST(Message, FramesKeepTheirBytesWhereverTheyMove)
{
    // libzmq keeps parts of up to 33 bytes inside the frame itself and
    // longer ones in a buffer of their own. Both kinds must survive frames
    // moving about: the message growing past the room it has for frames,
    // a frame going in front and coming out again, whole messages and
    // single frames being moved, swapped and copied.
    const auto sizes =
        std::vector<std::size_t>{0u, 1u, 8u, 33u, 34u, 100u, 5000u};
    auto expected = std::vector<std::string>{};
    auto message = Message{};

    for (auto round = 0; round < 3; ++round) {
        for (const auto size : sizes) {
            const auto& bytes = expected.emplace_back(
                size, static_cast<char>('a' + (expected.size() % 26u)));

            if (0 == round % 2) {
                message.AddFrame(bytes.data(), bytes.size());
            } else {
                message.AddFrame(text(bytes));
            }
        }
    }

    const auto contents = [](std::span<const Frame> in) {
        auto out = std::vector<std::string>{};

        for (const auto& frame : in) { out.emplace_back(frame.Bytes()); }

        return out;
    };
    ASSERT_EQ(contents(message.get()), expected);
    // The first frame was empty: it is the delimiter.
    EXPECT_TRUE(message.Internal().Envelope().empty());

    message.Internal().Prepend(9u);
    ASSERT_EQ(message.get().size(), expected.size() + 1u);
    EXPECT_EQ(message.get()[0].As<std::uint64_t>(), 9u);
    EXPECT_EQ(contents(message.Internal().Envelope()).size(), 1u);
    EXPECT_EQ(contents({message.get().data() + 1, expected.size()}), expected);
    EXPECT_EQ(message.ExtractFront().As<std::uint64_t>(), 9u);
    EXPECT_EQ(contents(message.get()), expected);

    auto moved = Message{std::move(message)};
    EXPECT_EQ(contents(moved.get()), expected);
    const auto copy = Message{moved};
    EXPECT_EQ(contents(copy.get()), expected);
    auto assigned = Message{};
    assigned = std::move(moved);
    EXPECT_EQ(contents(assigned.get()), expected);

    // Frames exchange their content whatever its kind.
    auto& small = assigned.get()[2];
    auto& large = assigned.get()[6];
    small.swap(large);
    EXPECT_EQ(small.Bytes(), expected[6]);
    EXPECT_EQ(large.Bytes(), expected[2]);
    auto taken = Frame{std::move(small)};
    EXPECT_EQ(taken.Bytes(), expected[6]);
    EXPECT_TRUE(small.Bytes().empty());  // NOLINT(bugprone-use-after-move)
    small = std::move(large);
    EXPECT_EQ(small.Bytes(), expected[2]);
}

TEST(Message, FramesAppendedFromTheSameMessage)
{
    // One of the message's own frames, or a copy of its bytes, appended to
    // the message. Whenever the message must make room for the new frame
    // first its frames move, the one being appended among them; the new
    // frame must still get what that frame held. Every count up to a few
    // dozen frames meets the points where the message grows.
    struct Case
    {
        const char* name_;
        std::size_t size_;
        bool move_;
    };
    const auto cases = std::vector<Case>{
        {"bytes kept in the frame", 8u, false},
        {"bytes in a buffer of their own", 100u, false},
        {"frame with bytes kept in it", 8u, true},
        {"frame with a buffer of its own", 100u, true},
    };
    const auto contents = [](std::span<const Frame> in) {
        auto out = std::vector<std::string>{};

        for (const auto& frame : in) { out.emplace_back(frame.Bytes()); }

        return out;
    };

    for (const auto& c : cases) {
        for (auto count = std::size_t{1}; count < 40u; ++count) {
            auto message = Message{};
            auto expected = std::vector<std::string>{};

            for (auto i = std::size_t{0}; i < count; ++i) {
                const auto& bytes = expected.emplace_back(
                    c.size_, static_cast<char>('a' + (i % 26u)));
                message.AddFrame(bytes.data(), bytes.size());
            }

            const auto index = count / 2u;
            auto& source = message.get()[index];
            expected.emplace_back(expected[index]);

            if (c.move_) {
                const auto& added = message.AddFrame(std::move(source));
                EXPECT_EQ(added.Bytes(), expected.back())
                    << c.name_ << ", " << count;
                // The moved frame stays in its place, empty.
                expected[index].clear();
            } else {
                const auto& added =
                    message.AddFrame(source.data(), source.size());
                EXPECT_EQ(added.Bytes(), expected.back())
                    << c.name_ << ", " << count;
            }

            EXPECT_EQ(contents(message.get()), expected)
                << c.name_ << ", " << count;
            // No frame was empty when the message was built.
            EXPECT_TRUE(message.Internal().Envelope().empty())
                << c.name_ << ", " << count;
            EXPECT_EQ(message.Payload().size(), count + 1u)
                << c.name_ << ", " << count;
        }
    }
}

TEST(Message, AppendBytes)
{
    auto message = Message{};
    {
        auto writer = message.AppendBytes();
        auto buf = writer.Reserve(3);
        ASSERT_TRUE(buf.IsValid(3));
        std::memcpy(buf.data(), "abc", 3);
    }
    EXPECT_EQ(frames(message), "[616263]");
}

// A connected pair of raw sockets on a libzmq context of their own.
class Transfer : public ::testing::Test
{
protected:
    void* context_{::zmq_ctx_new()};
    void* sender_{::zmq_socket(context_, ZMQ_PAIR)};
    void* receiver_{::zmq_socket(context_, ZMQ_PAIR)};

    Transfer()
    {
        EXPECT_EQ(::zmq_bind(receiver_, "inproc://transfer"), 0);
        EXPECT_EQ(::zmq_connect(sender_, "inproc://transfer"), 0);
    }
    ~Transfer() override
    {
        ::zmq_close(sender_);
        ::zmq_close(receiver_);
        ::zmq_ctx_term(context_);
    }
};

TEST_F(Transfer, EmptyPartsAnywhereArriveAsSent)
{
    // Empty frames (delimiters, mostly) go out without a buffer of their
    // own; they must still arrive in their places and as the delimiter.
    // "" is a new empty frame (no buffer), "0" an empty frame made from
    // bytes, "m" an empty frame left by a move.
    const auto cases = std::vector<std::vector<std::string_view>>{
        {"", "tag"}, {"route", "0", "tag"}, {"tag", ""}, {"", "m", "0"}, {""},
        {"a", "b"},
    };

    for (const auto& parts : cases) {
        auto message = Message{};

        for (const auto part : parts) {
            if (part.empty()) {
                message.AddFrame();
            } else if ("0" == part) {
                message.AddFrame(text(""));
            } else if ("m" == part) {
                auto source = text("moved");
                auto target = Frame{std::move(source)};
                message.AddFrame(
                    std::move(source));  // NOLINT(bugprone-use-after-move)
            } else {
                message.AddFrame(text(part));
            }
        }

        const auto expected = frames(message);
        const auto envelope = describe(message.Internal().Envelope());
        const auto payload = describe(message.Payload());
        auto sent = Message{message};

        ASSERT_TRUE(send_from_message(
            std::cerr, std::move(sent), sender_, 0,
            std::source_location::current()))
            << expected;
        // Every sent frame is left empty.
        EXPECT_EQ(sent.size(), 0u)
            << expected;  // NOLINT(bugprone-use-after-move)

        auto received = Message{};
        ASSERT_TRUE(receive_to_message(
            std::cerr, receiver_, received, 0, std::source_location::current()))
            << expected;
        EXPECT_EQ(frames(received), expected);
        EXPECT_EQ(describe(received.Internal().Envelope()), envelope)
            << expected;
        EXPECT_EQ(describe(received.Payload()), payload) << expected;
    }
}

TEST_F(Transfer, ReceivedMessagesTakeFramesInFrontAndOffTheFront)
{
    // What a pipeline and its actor do with each received message: put the
    // socket's identifier in front, then take it off again.
    struct Case
    {
        std::vector<std::string> parts_;
        std::string prepended_;
        std::string envelope_;
        std::string payload_;
    };
    const auto id = std::string{"[0700000000000000]"};
    const auto cases = std::vector<Case>{
        {{"", "T"}, id + "[][54]", id, "[54]"},
        {{"T"}, id + "[][54]", id, "[54]"},
        {{"T", "U"}, id + "[][54][55]", id, "[54][55]"},
        {{"R", "", "T"}, id + "[52][][54]", id + "[52]", "[54]"},
    };

    for (const auto& c : cases) {
        auto sent = Message{};

        for (const auto& part : c.parts_) {
            sent.AddFrame(part.data(), part.size());
        }

        const auto original = frames(sent);
        ASSERT_TRUE(send_from_message(
            std::cerr, std::move(sent), sender_, 0,
            std::source_location::current()));
        auto received = Message{};
        ASSERT_TRUE(receive_to_message(
            std::cerr, receiver_, received, 0,
            std::source_location::current()));
        ASSERT_EQ(frames(received), original);

        auto& front = received.Internal().Prepend(7u);
        EXPECT_EQ(front.As<std::uint64_t>(), 7u);
        EXPECT_EQ(frames(received), c.prepended_) << original;
        EXPECT_EQ(describe(received.Internal().Envelope()), c.envelope_)
            << original;
        EXPECT_EQ(describe(received.Payload()), c.payload_) << original;

        EXPECT_EQ(received.ExtractFront().As<std::uint64_t>(), 7u);
        const auto rest = frames(received);
        const auto copy = Message{received};
        EXPECT_EQ(frames(copy), rest);
        EXPECT_EQ(describe(copy.Payload()), describe(received.Payload()));

        // Taken apart frame by frame, then used again.
        while (false == received.get().empty()) { received.ExtractFront(); }

        EXPECT_EQ(received.size(), 0u);
        EXPECT_TRUE(received.Internal().Envelope().empty());
        received.AddFrame("A");
        received.Internal().EnsureDelimiter();
        EXPECT_EQ(frames(received), "[][41]");
    }

    // A one-part message gets its delimiter in front.
    auto single = Message{};
    single.AddFrame("A");
    ASSERT_TRUE(send_from_message(
        std::cerr, std::move(single), sender_, 0,
        std::source_location::current()));
    auto received = Message{};
    ASSERT_TRUE(receive_to_message(
        std::cerr, receiver_, received, 0, std::source_location::current()));
    received.Internal().EnsureDelimiter();
    EXPECT_EQ(frames(received), "[][41]");
    EXPECT_EQ(describe(received.Payload()), "[41]");
}

TEST_F(Transfer, FailuresAreReportedOnceAndKeepTheRest)
{
    auto lonely = ::zmq_socket(context_, ZMQ_PUSH);
    auto out = std::ostringstream{};

    // Nothing to send is not a failure.
    EXPECT_TRUE(send_from_message(
        out, Message{}, lonely, ZMQ_DONTWAIT, std::source_location::current()));
    EXPECT_TRUE(out.str().empty());

    // A push without a peer can not queue: one line, false, frames kept.
    auto message = Message{};
    message.AddFrame();
    message.AddFrame(text("tag"));
    EXPECT_FALSE(send_from_message(
        out, std::move(message), lonely, ZMQ_DONTWAIT,
        std::source_location::current()));
    EXPECT_EQ(
        frames(message), "[][746167]");  // NOLINT(bugprone-use-after-move)
    const auto line = out.str();
    EXPECT_NE(line.find(" in "), std::string::npos) << line;
    EXPECT_NE(line.find(::zmq_strerror(EAGAIN)), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;

    // The silent form says true whatever happened.
    EXPECT_TRUE(send_from_message(Message{message}, lonely, ZMQ_DONTWAIT));

    // Nothing waiting: a non-blocking receive fails with one line.
    auto nothing = Message{};
    auto in = std::ostringstream{};
    EXPECT_FALSE(receive_to_message(
        in, receiver_, nothing, ZMQ_DONTWAIT, std::source_location::current()));
    EXPECT_TRUE(nothing.get().empty());
    const auto reported = in.str();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1)
        << reported;
    ::zmq_close(lonely);
}

// Does nothing: a signal handled without SA_RESTART makes a blocking libzmq
// call return with EINTR.
extern "C" void ignore_signal(int) {}

// A signal that interrupts a receive is no failure: libzmq has taken no frame
// yet. Giving up between the frames of a message would leave the rest of it
// to be read as a message of its own.
TEST_F(Transfer, SignalsDoNotEndAReceive)
{
    struct sigaction action
    {
    };
    struct sigaction previous
    {
    };
    action.sa_handler = ignore_signal;
    ::sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    auto done = std::atomic<bool>{false};
    auto received = Message{};
    auto ok = false;
    auto log = std::ostringstream{};
    auto receiver = std::thread{[&] {
        ok = receive_to_message(
            log, receiver_, received, 0, std::source_location::current());
        done = true;
    }};

    for (auto i = 0; (i < 100) && (false == done); ++i) {
        ::pthread_kill(receiver.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }

    auto sent = Message{};
    sent.AddFrame(text("R"));
    sent.AddFrame();
    sent.AddFrame(text("T"));
    ASSERT_TRUE(send_from_message(
        std::cerr, std::move(sent), sender_, 0,
        std::source_location::current()));
    receiver.join();
    ::sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_TRUE(ok) << log.str();
    EXPECT_EQ(frames(received), "[52][][54]");
}

// The same for a send that waits for a peer.
TEST_F(Transfer, SignalsDoNotEndASend)
{
    struct sigaction action
    {
    };
    struct sigaction previous
    {
    };
    action.sa_handler = ignore_signal;
    ::sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    auto* push = ::zmq_socket(context_, ZMQ_PUSH);
    const auto linger = 0;
    ::zmq_setsockopt(push, ZMQ_LINGER, &linger, sizeof(linger));
    ASSERT_EQ(::zmq_bind(push, "inproc://signalled-send"), 0);
    auto done = std::atomic<bool>{false};
    auto ok = false;
    auto log = std::ostringstream{};
    auto sender = std::thread{[&] {
        auto sent = Message{};
        sent.AddFrame(text("R"));
        sent.AddFrame();
        sent.AddFrame(text("T"));
        // No peer yet: the send waits.
        ok = send_from_message(
            log, std::move(sent), push, 0, std::source_location::current());
        done = true;
    }};

    for (auto i = 0; (i < 100) && (false == done); ++i) {
        ::pthread_kill(sender.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }

    auto* pull = ::zmq_socket(context_, ZMQ_PULL);
    ASSERT_EQ(::zmq_connect(pull, "inproc://signalled-send"), 0);
    sender.join();
    ::sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_TRUE(ok) << log.str();
    auto received = Message{};

    if (ok) {
        EXPECT_TRUE(receive_to_message(
            std::cerr, pull, received, 0, std::source_location::current()));
    }

    EXPECT_EQ(frames(received), ok ? "[52][][54]" : "");
    ::zmq_close(pull);
    ::zmq_close(push);
}

TEST(Envelope, HashChainsSipHash)
{
    // The key is "pru_lkj_drcxebkw"; each frame's hash replaces the first
    // eight key bytes for the next frame.
    auto none = Envelope{};
    auto one = reply_to_message(none, false);
    one.AddFrame("a");
    one.AddFrame();
    one.AddFrame("body");
    auto two = Message{};
    two.AddFrame("a");
    two.AddFrame("b");
    two.AddFrame();

    const auto h0 = std::hash<Envelope>{}(none);
    const auto h1 = std::hash<Envelope>{}(one.Envelope());
    const auto h2 = std::hash<Envelope>{}(two.Envelope());
    EXPECT_NE(h0, h1);
    EXPECT_NE(h1, h2);

    // The same frames on another memory resource hash alike.
    auto pool = std::pmr::monotonic_buffer_resource{};
    const auto other = Envelope{two.Envelope(), &pool};
    EXPECT_EQ(std::hash<Envelope>{}(other), h2);
    EXPECT_EQ(other, two.Envelope());
}

TEST(Envelope, HashKnownAnswers)
{
    // Computed with an independent SipHash-2-4 (checked against the
    // reference vectors of the SipHash paper).
    auto one = Message{};
    one.AddFrame("a");
    one.AddFrame();
    auto two = Message{};
    two.AddFrame("a");
    two.AddFrame("b");
    two.AddFrame();

    EXPECT_EQ(std::hash<Envelope>{}(Envelope{}), 0x4232295e900982c2ull);
    EXPECT_EQ(std::hash<Envelope>{}(one.Envelope()), 0xe353ad8e858515bfull);
    EXPECT_EQ(std::hash<Envelope>{}(two.Envelope()), 0x73a06c820d6300c4ull);
}

TEST(Envelope, OrderAndMoves)
{
    auto a = Message{};
    a.AddFrame("b");
    a.AddFrame();
    auto b = Message{};
    b.AddFrame("a");
    b.AddFrame("a");
    b.AddFrame();

    // Fewer frames order first, whatever they hold.
    EXPECT_LT(a.Envelope(), b.Envelope());

    auto pool = std::pmr::monotonic_buffer_resource{};
    auto source = a.Envelope();
    const auto moved = Envelope{std::move(source), &pool};
    EXPECT_TRUE(source.IsValid());  // unequal resource: copied, source intact
    EXPECT_EQ(moved, source);

    auto taken = std::move(a).Envelope();
    EXPECT_TRUE(taken.IsValid());
    EXPECT_EQ(a.get()[0].size(), 0u);  // routing frames moved out
}
TEST(Envelope, EveryBlockGoesBackToTheResourceItCameFrom)
{
    auto message = Message{};
    message.AddFrame("route");
    message.AddFrame("hop");
    message.AddFrame();
    message.AddFrame("body");
    auto counting = test::CountingResource{};

    {
        auto assigned = Envelope{&counting};
        EXPECT_EQ(counting.live(), 1u);  // the implementation itself
        auto routed = message.Envelope();
        auto copied = Envelope{routed, &counting};
        const auto moved = Envelope{std::move(routed), &counting};  // copied
        assigned = copied;  // keeps its own resource
        const auto taken = Envelope{std::move(copied)};
        EXPECT_EQ(taken, message.Envelope());
        EXPECT_EQ(moved, taken);
        EXPECT_EQ(assigned, taken);
        EXPECT_EQ(taken.get_allocator().resource(), &counting);
        EXPECT_EQ(assigned.get_allocator().resource(), &counting);
        EXPECT_GT(counting.live(), 0u);
    }

    EXPECT_GT(counting.taken_, 0u);
    EXPECT_EQ(counting.live(), 0u);
    EXPECT_EQ(counting.mismatched_, 0u);
}

TEST(Envelope, LogsFramesAsDescribed)
{
    auto message = Message{};
    message.AddFrame("a");
    message.AddFrame("\x0f\xf0");
    message.AddFrame();
    message.AddFrame("body");
    const auto frame = text("hi");

    ::testing::internal::CaptureStderr();
    util::LogError()("frame=")(frame)("|envelope=")(message.Envelope())(
        "|none=")(Envelope{})("|")
        .Flush();
    // A level that is off formats nothing.
    util::LogInsane()("unseen")(frame)(message.Envelope()).Flush();
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find("frame=[6869]|envelope=[61][0ff0]|none=|"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("unseen"), std::string::npos) << log;
}
}  // namespace
}  // namespace lumvex::network::zeromq
