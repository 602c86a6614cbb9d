#include "lumvex/v2/api/session/client/eventloop/Processor.hpp"

#include <utility>

#include "lumvex/v2/api/session/Endpoints.internal.hpp"

namespace lumvex::api::session::client::eventloop
{
Processor::Processor(
    std::shared_ptr<api::network::asio::Context> asio,
    const lumvex::network::zeromq::internal::Context& zmq,
    lumvex::network::zeromq::BatchID batch,
    util::alloc::Strategy& alloc,
    std::shared_ptr<const api::session::internal::Client> session,
    std::shared_ptr<client::EventLoop> loop) noexcept
    : util::eventloop::Processor(
          *session,
          std::move(asio),
          zmq,
          loop->RequestedInternalSockets(),
          loop->RequestedExternalSockets(),
          loop->RequestedTimerCount(),
          batch,
          loop->Description(),
          alloc)
    , shutdown_(session->Endpoints().Shutdown())
    , session_(std::move(session))
    , loop_(std::move(loop))
    , self_(session_->AsClientPublic())
{
}

auto Processor::description() const noexcept -> std::string_view
{
    return loop_->Description();
}

auto Processor::release() noexcept -> void
{
    session_.reset();
}

auto Processor::run(
    util::eventloop::state::PreInit& state,
    util::eventloop::Socket& shutdown,
    Proxies internal,
    Proxies external,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, shutdown, internal, external, alloc);
}

auto Processor::run(
    util::eventloop::state::Init& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::Prepare& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::ProcessMessage& state,
    std::size_t index,
    std::optional<util::WorkType> type,
    lumvex::network::zeromq::Message&& message,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, index, type, std::move(message), alloc);
}

auto Processor::run(
    util::eventloop::state::Finish& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::Reset& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::Shutdown& state,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    loop_->Run(self_, state, alloc);
}

auto Processor::shutdown_endpoints() const noexcept
    -> std::span<const std::string_view>
{
    return {&shutdown_, 1u};
}

Processor::~Processor()
{
    loop_.reset();
    session_.reset();
}
}  // namespace lumvex::api::session::client::eventloop
