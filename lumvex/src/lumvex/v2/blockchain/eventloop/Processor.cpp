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
    : util::eventloop::Processor(
          api->AsClientPublic(),
          std::move(asio),
          zmq,
          loop->RequestedInternalSockets(),
          loop->RequestedExternalSockets(),
          loop->RequestedTimerCount(),
          batch,
          loop->Description(),
          alloc)
    , session_shutdown_(api->Endpoints().Shutdown(), alloc.result)
    , node_shutdown_(node->Endpoints().shutdown_, alloc.result)
    , shutdown_{session_shutdown_, node_shutdown_}
    , api_(std::move(api))
    , node_(std::move(node))
    , loop_(std::move(loop))
    , client_(api_->AsClientPublic())
    , self_(node_->Self())
    , definition_(loop_.get())
{
}

auto Processor::description() const noexcept -> std::string_view
{
    return definition_->Description();
}

auto Processor::release() noexcept -> void
{
    node_.reset();
    api_.reset();
}

auto Processor::run(
    util::eventloop::state::PreInit& state,
    util::eventloop::Socket& shutdown,
    Proxies internal,
    Proxies external,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(
        client_, self_, state, shutdown, internal, external, alloc);
}

auto Processor::run(
    util::eventloop::state::Init& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(client_, self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::Prepare& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(client_, self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::ProcessMessage& state,
    std::size_t index,
    std::optional<util::WorkType> type,
    network::zeromq::Message&& message,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(
        client_, self_, state, index, type, std::move(message), alloc);
}

auto Processor::run(
    util::eventloop::state::Finish& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(client_, self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::Reset& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(client_, self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::Shutdown& state,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    definition_->Run(client_, self_, state, alloc);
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
