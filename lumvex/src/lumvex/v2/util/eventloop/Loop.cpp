#include "lumvex/v2/util/eventloop/Loop.hpp"

#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/util/eventloop/Processor.hpp"

namespace lumvex::util
{
auto EventLoop::Run(
    eventloop::state::PreInit&,
    eventloop::Socket&,
    Proxies,
    Proxies,
    alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(eventloop::state::Init&, alloc::Strategy&) noexcept(false)
    -> bool
{
    return true;
}

auto EventLoop::Run(eventloop::state::Prepare&, alloc::Strategy&) noexcept(
    false) -> bool
{
    return true;
}

auto EventLoop::Run(
    eventloop::state::ProcessMessage&,
    std::size_t,
    std::optional<WorkType>,
    network::zeromq::Message&&,
    alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(eventloop::state::Finish&, alloc::Strategy&) noexcept(false)
    -> bool
{
    return true;
}

auto EventLoop::Run(eventloop::state::Reset&, alloc::Strategy&) noexcept(false)
    -> bool
{
    return true;
}

auto EventLoop::Run(eventloop::state::Shutdown&, alloc::Strategy&) noexcept(
    false) -> void
{
}

auto EventLoop::get_socket(
    eventloop::state::Base& state,
    std::size_t index) noexcept(false) -> eventloop::Socket&
{
    Expects(nullptr != state.processor_);

    return state.processor_->Socket(index);
}

auto EventLoop::get_socket(
    eventloop::state::PreInit& state,
    std::size_t index) noexcept(false) -> eventloop::Socket&
{
    return get_socket(state.reset_, index);
}

auto EventLoop::get_timer(
    eventloop::state::Base& state,
    std::size_t index) noexcept(false) -> const eventloop::Timer&
{
    // Code outside any loop gets the timer that names none.
    if (nullptr == state.processor_) { return eventloop::Timer::Null(); }

    return state.processor_->Timer(index);
}
}  // namespace lumvex::util

namespace lumvex::util::eventloop
{
namespace
{
class DefinitionProcessor final : public Processor
{
public:
    DefinitionProcessor(
        const api::session::Basic& owner,
        std::shared_ptr<api::network::asio::Context> asio,
        const network::zeromq::internal::Context& zmq,
        std::shared_ptr<EventLoop> definition,
        std::span<const std::string> shutdown,
        network::zeromq::BatchID batch,
        alloc::Strategy& alloc) noexcept
        : Processor(
              owner,
              std::move(asio),
              zmq,
              definition->RequestedInternalSockets(),
              definition->RequestedExternalSockets(),
              definition->RequestedTimerCount(),
              batch,
              definition->Description(),
              alloc)
        , name_(definition->Description())
        , shutdown_(shutdown.begin(), shutdown.end())
        , shutdown_views_(shutdown_.begin(), shutdown_.end())
        , definition_(std::move(definition))
    {
    }

    ~DefinitionProcessor() final = default;

private:
    const std::string name_;
    const std::vector<std::string> shutdown_;
    const std::vector<std::string_view> shutdown_views_;
    // Dropped on the communication thread once no task runs.
    std::shared_ptr<EventLoop> definition_;

    auto description() const noexcept -> std::string_view final
    {
        return name_;
    }
    auto shutdown_endpoints() const noexcept
        -> std::span<const std::string_view> final
    {
        return shutdown_views_;
    }
    auto release() noexcept -> void final { definition_.reset(); }
    auto run(
        state::PreInit& state,
        eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        alloc::Strategy& alloc) noexcept(false) -> bool final
    {
        return definition_->Run(state, shutdown, internal, external, alloc);
    }
    auto run(state::Init& state, alloc::Strategy& alloc) noexcept(false)
        -> bool final
    {
        return definition_->Run(state, alloc);
    }
    auto run(state::Prepare& state, alloc::Strategy& alloc) noexcept(false)
        -> bool final
    {
        return definition_->Run(state, alloc);
    }
    auto run(
        state::ProcessMessage& state,
        std::size_t index,
        std::optional<WorkType> type,
        network::zeromq::Message&& message,
        alloc::Strategy& alloc) noexcept(false) -> bool final
    {
        return definition_->Run(state, index, type, std::move(message), alloc);
    }
    auto run(state::Finish& state, alloc::Strategy& alloc) noexcept(false)
        -> bool final
    {
        return definition_->Run(state, alloc);
    }
    auto run(state::Reset& state, alloc::Strategy& alloc) noexcept(false)
        -> bool final
    {
        return definition_->Run(state, alloc);
    }
    auto run(state::Shutdown& state, alloc::Strategy& alloc) noexcept(false)
        -> void final
    {
        definition_->Run(state, alloc);
    }
};
}  // namespace
}  // namespace lumvex::util::eventloop

namespace lumvex::factory
{
auto EventLoopProcessor(
    const api::session::Basic& owner,
    std::shared_ptr<api::network::asio::Context> asio,
    const network::zeromq::internal::Context& zmq,
    std::shared_ptr<util::EventLoop> definition,
    std::span<const std::string> shutdown,
    network::zeromq::BatchID batch,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<util::eventloop::Processor>
{
    using Imp = util::eventloop::DefinitionProcessor;

    if (false == static_cast<bool>(definition)) { return {}; }

    auto out = std::allocate_shared<Imp>(
        std::pmr::polymorphic_allocator<Imp>{alloc.result}, owner,
        std::move(asio), zmq, std::move(definition), shutdown, batch, alloc);

    if (false == out->Init(out, alloc)) { return {}; }

    return out;
}
}  // namespace lumvex::factory
