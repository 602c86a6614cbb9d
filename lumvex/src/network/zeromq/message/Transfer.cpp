#include "network/zeromq/message/Transfer.hpp"

#include <zmq.h>

#include <cerrno>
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

auto handed_over() noexcept -> void
{
#ifdef LUMVEX_TSAN
    __tsan_release(&hand_over_token_);
#endif
}

auto taken_over() noexcept -> void
{
#ifdef LUMVEX_TSAN
    __tsan_acquire(&hand_over_token_);
#endif
}

auto report_error(
    bool report,
    const std::source_location& loc,
    std::ostream& out) -> void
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
            handed_over();
            auto rc = -1;

            // A signal can interrupt libzmq before it takes the frame, also
            // between the frames of one message; giving up there would leave
            // the frames sent so far to be completed by the next message.
            do {
                rc = ::zmq_msg_send(frames[i], socket, flag);
            } while ((-1 == rc) && (EINTR == ::zmq_errno()));

            if (-1 == rc) {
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
    send_from_message(std::move(message), socket, flags, false, {}, std::cerr);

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
        // Each part is received straight into the message's new last frame.
        auto& imp = static_cast<Message::Imp&>(message.Internal());
        auto more = true;

        while (more) {
            if (false == imp.Receive(socket, flags, more)) {
                report_error(report, loc, out);

                return false;
            }

            taken_over();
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
