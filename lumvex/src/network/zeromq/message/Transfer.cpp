#include "network/zeromq/message/Transfer.hpp"

#include <zmq.h>

#include <iostream>
#include <ostream>

#include "network/zeromq/message/Frame.imp.hpp"
#include "network/zeromq/message/Message.imp.hpp"

#ifdef LUMVEX_TSAN
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace lumvex::network::zeromq
{
namespace
{
// libzmq hands messages between threads through its own lock-free queues,
// which ThreadSanitizer cannot see. Every send releases and every receive
// acquires one process-wide token, so what a thread did before sending is
// ordered before what the receiver does after receiving.
#ifdef LUMVEX_TSAN
char hand_over_token_{};
#endif

auto handed_over(zmq_msg_t* frame) noexcept -> void
{
    static_cast<void>(frame);
#ifdef LUMVEX_TSAN
    __tsan_release(&hand_over_token_);
#endif
}

auto taken_over(zmq_msg_t* frame) noexcept -> void
{
    static_cast<void>(frame);
#ifdef LUMVEX_TSAN
    __tsan_acquire(&hand_over_token_);
#endif
}

auto report_error(bool report, const std::source_location& loc, std::ostream& out)
    -> void
{
    if (false == report) { return; }

    out << loc.function_name() << " in " << loc.file_name() << ": "
        << ::zmq_strerror(::zmq_errno()) << std::endl;
}
}  // namespace

auto send_from_message(
    Message&& message,
    void* socket,
    int flags,
    bool report,
    const std::source_location& loc,
    std::ostream& out) noexcept -> bool
{
    try {
        auto frames = message.get();
        const auto count = frames.size();

        for (auto i = 0_uz; i < count; ++i) {
            const auto last = (i + 1u) == count;
            const auto flag = last ? flags : (flags | ZMQ_SNDMORE);
            // An empty frame (the delimiter, mostly) goes out as a fresh empty
            // part, so a frame without a buffer does not get one only to be
            // sent.
            auto empty = ::zmq_msg_t{};
            auto* part = [&]() -> ::zmq_msg_t* {
                if (0u < frames[i].size()) { return frames[i]; }

                ::zmq_msg_init(&empty);

                return &empty;
            }();

            handed_over(part);

            if (-1 == ::zmq_msg_send(part, socket, flag)) {
                if (&empty == part) { ::zmq_msg_close(&empty); }

                report_error(report, loc, out);

                return false;
            }
        }

        return true;
    } catch (...) {
        return false;
    }
}

auto send_from_message(
    std::ostream& out,
    Message&& message,
    void* socket,
    int flags,
    const std::source_location& loc) noexcept -> bool
{
    return send_from_message(std::move(message), socket, flags, true, loc, out);
}

auto send_from_message(Message&& message, void* socket, int flags) noexcept
    -> bool
{
    send_from_message(
        std::move(message), socket, flags, false, {}, std::cerr);

    return true;
}

auto receive_to_message(
    void* socket,
    Message& message,
    int flags,
    bool report,
    const std::source_location& loc,
    std::ostream& out) noexcept -> bool
{
    try {
        auto more = int{1};

        while (0 != more) {
            auto part = ::zmq_msg_t{};
            ::zmq_msg_init(&part);

            if (-1 == ::zmq_msg_recv(&part, socket, flags)) {
                ::zmq_msg_close(&part);
                report_error(report, loc, out);

                return false;
            }

            taken_over(&part);

            // The same answer as the ZMQ_RCVMORE option, without a trip
            // through the socket.
            more = ::zmq_msg_more(&part);
            // An empty part (the delimiter, mostly) needs no buffer of its
            // own.
            auto frame = Frame{};

            if (0u < ::zmq_msg_size(&part)) { ::zmq_msg_move(frame, &part); }

            ::zmq_msg_close(&part);
            message.AddFrame(std::move(frame));
        }

        return true;
    } catch (...) {
        return false;
    }
}

auto receive_to_message(
    std::ostream& out,
    void* socket,
    Message& message,
    int flags,
    const std::source_location& loc) noexcept -> bool
{
    return receive_to_message(socket, message, flags, true, loc, out);
}
}  // namespace lumvex::network::zeromq
