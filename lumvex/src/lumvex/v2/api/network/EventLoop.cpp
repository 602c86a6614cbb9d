#include "lumvex/v2/api/network/EventLoop.hpp"

#include <utility>

#include "lumvex/api/Context.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"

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
    : Forwarding(
          *loop,
          {*context},
          *context,
          asio.BackgroundPool(),
          zmq,
          batch,
          alloc)
    , context_(std::move(context))
    , loop_(std::move(loop))
    , shutdown_(shutdown, alloc.result)
    , shutdown_view_{shutdown_}
{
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
