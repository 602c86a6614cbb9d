#include "lumvex/v2/api/network/ShutdownBroadcast.hpp"

#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"
#include "lumvex/v2/api/network/Network.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "util/ShutdownSenderPrivate.hpp"

namespace lumvex::factory
{
auto ShutdownBroadcast(
    const api::internal::Network& network,
    std::string_view endpoint,
    std::string_view name) noexcept
    -> std::shared_ptr<util::ShutdownSenderPrivate>
{
    const auto& zmq = network.ZeroMQ().Context().Internal();

    return util::ShutdownSenderPrivate::Factory(
        static_cast<void*>(zmq), network.Asio().Internal().GetTimer(), endpoint,
        name);
}
}  // namespace lumvex::factory
