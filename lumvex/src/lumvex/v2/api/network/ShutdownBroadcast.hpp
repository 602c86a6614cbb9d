#pragma once

#include <memory>
#include <string_view>

namespace lumvex::api::internal
{
class Network;
}  // namespace lumvex::api::internal

namespace lumvex::util
{
class ShutdownSenderPrivate;
}  // namespace lumvex::util

namespace lumvex::factory
{
// The broadcast behind a util::ShutdownSender on network's services: its
// publish socket comes from the ZeroMQ service's context, bound to
// endpoint, and the timer that repeats it from the asynchronous-I/O
// service. A socket that cannot be bound ends the process.
auto ShutdownBroadcast(
    const api::internal::Network& network,
    std::string_view endpoint,
    std::string_view name) noexcept
    -> std::shared_ptr<util::ShutdownSenderPrivate>;
}  // namespace lumvex::factory
