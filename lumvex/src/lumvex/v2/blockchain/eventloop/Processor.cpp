#include "lumvex/v2/blockchain/eventloop/Processor.hpp"

#include <utility>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/blockchain/block/Node.internal.hpp"

namespace lumvex::blockchain::eventloop
{
Processor::Processor(
    std::shared_ptr<api::network::asio::Context> asio,
    const network::zeromq::internal::Context& zmq,
    network::zeromq::BatchID batch,
    util::alloc::Strategy& alloc,
    std::shared_ptr<const api::session::internal::Client> api,
    std::shared_ptr<internal::Node> node,
    std::shared_ptr<blockchain::EventLoop> loop) noexcept
    : Forwarding(
          *loop,
          {api->AsClientPublic(), node->Self()},
          api->AsClientPublic(),
          std::move(asio),
          zmq,
          batch,
          alloc)
    , session_shutdown_(api->Endpoints().Shutdown(), alloc.result)
    , node_shutdown_(node->Endpoints().shutdown_, alloc.result)
    , shutdown_{session_shutdown_, node_shutdown_}
    , api_(std::move(api))
    , node_(std::move(node))
    , loop_(std::move(loop))
{
}

auto Processor::release() noexcept -> void
{
    node_.reset();
    api_.reset();
}

auto Processor::shutdown_endpoints() const noexcept
    -> std::span<const std::string_view>
{
    return shutdown_;
}

Processor::~Processor()
{
    loop_.reset();
    node_.reset();
    api_.reset();
}
}  // namespace lumvex::blockchain::eventloop
