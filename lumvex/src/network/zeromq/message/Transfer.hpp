#pragma once

// Moves a Message to and from a raw libzmq socket. Must run on the thread
// that owns the socket.

#include <iosfwd>
#include <source_location>

#include "lumvex/network/zeromq/message/Message.hpp"

namespace lumvex::network::zeromq
{
// General forms: with report on, the first libzmq failure writes one line
// ("function in file: reason") to the stream and the result is false.
auto send_from_message(
    Message&& message,
    void* socket,
    int flags,
    bool report,
    const std::source_location& loc,
    std::ostream& out) noexcept -> bool;
auto receive_to_message(
    void* socket,
    Message& message,
    int flags,
    bool report,
    const std::source_location& loc,
    std::ostream& out) noexcept -> bool;

// Reports failures; frames already sent stay sent, the rest stay in message.
auto send_from_message(
    std::ostream& out,
    Message&& message,
    void* socket,
    int flags,
    const std::source_location& loc) noexcept -> bool;
// Silent: always true; only for callers that ignore the outcome.
auto send_from_message(Message&& message, void* socket, int flags) noexcept
    -> bool;
auto receive_to_message(
    std::ostream& out,
    void* socket,
    Message& message,
    int flags,
    const std::source_location& loc) noexcept -> bool;
}  // namespace lumvex::network::zeromq
