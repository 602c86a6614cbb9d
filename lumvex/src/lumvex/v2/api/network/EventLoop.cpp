#include "lumvex/v2/api/network/EventLoop.hpp"

#include <utility>

#include "lumvex/api/Context.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"

namespace lumvex::api
{
auto EventLoop::Run(
    const api::Context&,
    util::eventloop::state::Init&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::Context&,
    util::eventloop::state::Prepare&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::Context&,
    util::eventloop::state::Finish&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::Context&,
    util::eventloop::state::Reset&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::Context&,
    util::eventloop::state::Shutdown&,
    util::alloc::Strategy&) noexcept(false) -> void
{
}
}  // namespace lumvex::api

namespace lumvex::api::eventloop
{
Processor::Processor(
    const api::network::internal::Asio& asio,
    const lumvex::network::zeromq::internal::Context& zmq,
    lumvex::network::zeromq::BatchID batch,
    util::alloc::Strategy& alloc,
    std::shared_ptr<const api::Context> context,
    std::shared_ptr<api::EventLoop> loop,
    std::string_view shutdown) noexcept
    : util::eventloop::Processor(
          *context,
          asio.BackgroundPool(),
          zmq,
          loop->RequestedInternalSockets(),
          loop->RequestedExternalSockets(),
          loop->RequestedTimerCount(),
          batch,
          loop->Description(),
          alloc)
    , context_(std::move(context))
    , loop_(std::move(loop))
    , self_(*context_)
    , definition_(loop_.get())
    , shutdown_(shutdown, alloc.result)
    , shutdown_view_{shutdown_}
{
}

auto Processor::description() const noexcept -> std::string_view
{
    return definition_->Description();
}

auto Processor::shutdown_endpoints() const noexcept
    -> std::span<const std::string_view>
{
    return {&shutdown_view_, 1u};
}

auto Processor::release() noexcept -> void
{
    context_.reset();
}

auto Processor::run(
    util::eventloop::state::PreInit& state,
    util::eventloop::Socket& shutdown,
    Proxies internal,
    Proxies external,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(self_, state, shutdown, internal, external, alloc);
}

auto Processor::run(
    util::eventloop::state::Init& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::Prepare& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::ProcessMessage& state,
    std::size_t index,
    std::optional<util::WorkType> type,
    lumvex::network::zeromq::Message&& message,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(
        self_, state, index, type, std::move(message), alloc);
}

auto Processor::run(
    util::eventloop::state::Finish& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::Reset& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return definition_->Run(self_, state, alloc);
}

auto Processor::run(
    util::eventloop::state::Shutdown& state,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    definition_->Run(self_, state, alloc);
}

Processor::~Processor()
{
    loop_.reset();
    context_.reset();
}
}  // namespace lumvex::api::eventloop

namespace lumvex::factory
{
auto ContextEventLoopProcessor(
    const api::network::internal::Asio& asio,
    const lumvex::network::zeromq::internal::Context& zmq,
    lumvex::network::zeromq::BatchID batch,
    util::alloc::Strategy alloc,
    std::shared_ptr<const api::Context> context,
    std::shared_ptr<api::EventLoop> loop,
    std::string_view shutdown) noexcept
    -> std::shared_ptr<api::eventloop::Processor>
{
    using Imp = api::eventloop::Processor;

    if (!context || !loop) {
        util::LogError()(LVX_LOC)("missing context or event loop").Flush();

        return {};
    }

    if (!asio.BackgroundPool()) {
        util::LogError()(LVX_LOC)("asio service is not running").Flush();

        return {};
    }

    auto out = std::allocate_shared<Imp>(
        std::pmr::polymorphic_allocator<Imp>{alloc.result}, asio, zmq, batch,
        alloc, std::move(context), std::move(loop), shutdown);

    if (false == out->Init(out, alloc)) { return {}; }

    return out;
}
}  // namespace lumvex::factory
