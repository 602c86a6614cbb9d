#pragma once

#include <string>

namespace lumvex::network::zeromq
{
// "inproc://lumvex/-1/logsink/1"
auto LogSinkEndpoint() -> std::string;
// Lets the log registry build per-thread senders to the log sink.
auto InstallLogSender() noexcept -> void;
}  // namespace lumvex::network::zeromq
