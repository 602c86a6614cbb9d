#include "lumvex/v2/util/actor/Actor.hpp"
#include "network/zeromq/socket/Pipeline.internal.hpp"

namespace lumvex::network::zeromq::internal
{
auto Pipeline::Send(
    const util::Logger& log,
    std::string_view name,
    util::eventloop::GuardedMessageQueues& queues) noexcept -> bool
{
    return util::eventloop::send(log, name, queues, Sockets(), external());
}
}  // namespace lumvex::network::zeromq::internal
