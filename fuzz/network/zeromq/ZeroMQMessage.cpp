// Feeds bytes as ZeroMQ frames into messages. The input is a list of frames,
// each a length byte (255: a 2-byte little-endian length follows) and that
// many bytes. The frames are added to a message and also sent through a
// libzmq pair of sockets and received into a message, as a socket delivers
// them. What must hold: the received message holds the sent frames; both
// split into envelope (the frames before the first empty one) and body (the
// frames after it, or all of them without an empty one) alike; copies,
// envelopes, replies, a prepended identifier and its extraction keep the
// frames as documented; typed reads of a frame give its bytes or, for
// another size, the documented exception; nothing aborts.

#include <zmq.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <source_location>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/Fuzz.hpp"
#include "lumvex/network/zeromq/message/Envelope.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "network/zeromq/message/Message.internal.hpp"
#include "network/zeromq/message/Transfer.hpp"

namespace
{
namespace zmq = lumvex::network::zeromq;
using Frames = std::span<const zmq::Frame>;
using Texts = std::vector<std::string_view>;

// One pair of connected in-process sockets for the whole run.
struct Pair
{
    void* context_{::zmq_ctx_new()};
    void* sender_{::zmq_socket(context_, ZMQ_PAIR)};
    void* receiver_{::zmq_socket(context_, ZMQ_PAIR)};

    Pair() noexcept
    {
        const auto unlimited = 0;
        ::zmq_setsockopt(sender_, ZMQ_SNDHWM, &unlimited, sizeof(unlimited));
        ::zmq_setsockopt(receiver_, ZMQ_RCVHWM, &unlimited, sizeof(unlimited));
        LUMVEX_FUZZ_CHECK(0 == ::zmq_bind(receiver_, "inproc://fuzz/zeromq"));
        LUMVEX_FUZZ_CHECK(0 == ::zmq_connect(sender_, "inproc://fuzz/zeromq"));
    }
};

auto sockets() noexcept -> Pair&
{
    // Never destroyed: the run ends with the process.
    static auto* const pair = new Pair{};

    return *pair;
}

auto same(Frames frames, const Texts& texts) noexcept -> bool
{
    if (frames.size() != texts.size()) { return false; }

    for (auto i = std::size_t{0}; i < texts.size(); ++i) {
        if (frames[i].Bytes() != texts[i]) { return false; }
    }

    return true;
}

// The envelope and body of the frames, by the delimiter rule.
auto split(const Texts& texts) -> std::pair<Texts, Texts>
{
    for (auto i = std::size_t{0}; i < texts.size(); ++i) {
        if (texts[i].empty()) {
            return {
                Texts(texts.begin(), std::next(texts.begin(), i)),
                Texts(std::next(texts.begin(), i + 1U), texts.end())};
        }
    }

    return {{}, texts};
}

template <typename T>
auto typed_read(const zmq::Frame& frame) -> void
{
    try {
        const auto value = frame.As<T>();
        LUMVEX_FUZZ_CHECK(sizeof(T) == frame.size());
        LUMVEX_FUZZ_CHECK(0 == std::memcmp(&value, frame.data(), sizeof(T)));
    } catch (const std::runtime_error&) {
        LUMVEX_FUZZ_CHECK(sizeof(T) != frame.size());
    }
}

auto check(const zmq::Message& message, const Texts& texts) -> void
{
    const auto [envelope, body] = split(texts);
    LUMVEX_FUZZ_CHECK(same(message.get(), texts));
    LUMVEX_FUZZ_CHECK(same(message.Internal().Envelope(), envelope));
    LUMVEX_FUZZ_CHECK(same(message.Payload(), body));
    const auto routing = message.Envelope();
    LUMVEX_FUZZ_CHECK(same(routing.get(), envelope));
    LUMVEX_FUZZ_CHECK(routing.IsValid() == (false == envelope.empty()));
    auto total = std::size_t{0};
    auto described = std::size_t{0};

    for (const auto& frame : message.get()) {
        total += frame.size();
        described += 2U + (2U * frame.size());

        // Identifiers are 8-byte frames.
        if (sizeof(std::uint64_t) == frame.size()) {
            typed_read<std::uint64_t>(frame);
        }
    }

    // A receiver reads the work type from the first body frame, whatever its
    // size (a refusal is an exception, which costs too much for every frame).
    if (false == message.Payload().empty()) {
        typed_read<std::uint16_t>(message.Payload().front());
    }

    LUMVEX_FUZZ_CHECK(message.size() == total);
    LUMVEX_FUZZ_CHECK(zmq::describe(message.get()).size() == described);
}

// A pipeline's delivery: an identifier goes in front and comes off again.
auto prepend_and_extract(zmq::Message& message, const Texts& texts) -> void
{
    const auto [envelope, body] = split(texts);
    const auto delimited = std::any_of(
        texts.begin(), texts.end(), [](auto text) { return text.empty(); });
    const auto id = std::uint64_t{0x0102030405060708U};
    message.Internal().Prepend(id);
    LUMVEX_FUZZ_CHECK(message.get().front().As<std::uint64_t>() == id);
    LUMVEX_FUZZ_CHECK(same(message.Payload(), delimited ? body : texts));
    auto routing =
        Texts{std::string_view{reinterpret_cast<const char*>(&id), sizeof(id)}};

    if (delimited) {
        routing.insert(routing.end(), envelope.begin(), envelope.end());
    }

    LUMVEX_FUZZ_CHECK(same(message.Internal().Envelope(), routing));
    const auto front = message.ExtractFront();
    LUMVEX_FUZZ_CHECK(front.As<std::uint64_t>() == id);

    if (delimited) {
        check(message, texts);
    } else {
        auto expected = Texts{std::string_view{}};
        expected.insert(expected.end(), texts.begin(), texts.end());
        check(message, expected);
    }
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = lumvex::fuzz::Input{data, size};
    auto texts = Texts{};

    while (false == input.Empty()) {
        auto length = std::size_t{input.Byte()};

        if (255U == length) { length = input.Integral<std::uint16_t>(); }

        texts.emplace_back(input.Text(length));
    }

    auto built = zmq::Message{};

    for (const auto& text : texts) { built.AddFrame(text.data(), text.size()); }

    check(built, texts);
    check(zmq::Message{built}, texts);

    auto reply = zmq::reply_to_message(built);
    const auto [envelope, body] = split(texts);
    auto replied = envelope;

    if (false == envelope.empty()) { replied.emplace_back(); }

    LUMVEX_FUZZ_CHECK(same(reply.get(), replied));

    if (texts.empty()) { return 0; }

    auto& pair = sockets();
    const auto loc = std::source_location::current();
    LUMVEX_FUZZ_CHECK(zmq::send_from_message(
        std::cerr, zmq::Message{built}, pair.sender_, ZMQ_DONTWAIT, loc));
    auto received = zmq::Message{};
    LUMVEX_FUZZ_CHECK(zmq::receive_to_message(
        std::cerr, pair.receiver_, received, ZMQ_DONTWAIT, loc));
    check(received, texts);
    prepend_and_extract(received, texts);

    return 0;
}
