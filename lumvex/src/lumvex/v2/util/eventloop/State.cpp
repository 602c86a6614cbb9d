#include "lumvex/v2/util/eventloop/State.hpp"

#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/util/eventloop/Processor.hpp"

namespace lumvex::util::eventloop::state
{
auto Null::get() noexcept -> Null&
{
    static auto null = Null{};

    return null;
}

auto null() noexcept -> Null&
{
    return Null::get();
}
}  // namespace lumvex::util::eventloop::state

namespace lumvex::util::eventloop
{
auto Socket::Bind(
    state::PreInit& state,
    std::string_view endpoint,
    alloc::Strategy& alloc) const noexcept(false) -> void
{
    Bind(state.reset_, endpoint, alloc);
}

auto Socket::Bind(
    state::Reset& state,
    std::string_view endpoint,
    alloc::Strategy& alloc) const noexcept(false) -> void
{
    state.processor_->Bind(index_, endpoint, alloc);
}

auto Socket::Connect(
    state::PreInit& state,
    std::string_view endpoint,
    alloc::Strategy& alloc) const noexcept(false) -> void
{
    Connect(state.reset_, endpoint, alloc);
}

auto Socket::Connect(
    state::Reset& state,
    std::string_view endpoint,
    alloc::Strategy& alloc) const noexcept(false) -> void
{
    state.processor_->Connect(index_, endpoint, alloc);
}

auto Socket::Disconnect(state::Reset& state, std::string_view endpoint) const
    noexcept(false) -> void
{
    state.processor_->Disconnect(index_, endpoint);
}

auto Socket::IsBound(state::Reset& state, std::string_view endpoint) const
    noexcept(false) -> bool
{
    return state.processor_->IsBound(index_, endpoint);
}

auto Socket::IsConnected(state::Reset& state, std::string_view endpoint) const
    noexcept(false) -> bool
{
    return state.processor_->IsConnected(index_, endpoint);
}

auto Socket::SetIdentity(state::PreInit& state, std::string_view identity) const
    noexcept(false) -> void
{
    state.reset_.processor_->SetIdentity(index_, identity);
}

auto Socket::Send(state::Init& state, network::zeromq::Message&& message) const
    noexcept(false) -> void
{
    state.processor_->SendQueued(index_, std::move(message));
}

auto Socket::Send(
    state::ProcessMessage& state,
    network::zeromq::Message&& message) const noexcept(false) -> void
{
    state.processor_->SendQueued(index_, std::move(message));
}

auto Socket::Send(state::Finish& state, network::zeromq::Message&& message)
    const noexcept(false) -> void
{
    state.processor_->SendQueued(index_, std::move(message));
}

auto Timer::Null() noexcept -> const Timer&
{
    static const auto null = Timer{std::numeric_limits<std::size_t>::max()};

    return null;
}

auto Timer::Activate(
    state::ProcessMessage& state,
    Delay delay,
    network::zeromq::Message&& message) const noexcept(false) -> void
{
    state.processor_->Activate(index_, delay, std::move(message));
}

auto Timer::Activate(state::Init& state, Delay delay, WorkType type) const
    noexcept(false) -> void
{
    state.processor_->Activate(index_, delay, type);
}

auto Timer::Activate(state::ProcessMessage& state, Delay delay, WorkType type)
    const noexcept(false) -> void
{
    state.processor_->Activate(index_, delay, type);
}

auto Timer::Activate(state::Finish& state, Delay delay, WorkType type) const
    noexcept(false) -> void
{
    state.processor_->Activate(index_, delay, type);
}

auto Timer::Activate(state::Null&, Delay, WorkType) const noexcept -> void {}

auto Timer::Cancel(state::Init& state) const noexcept(false) -> void
{
    state.processor_->Cancel(index_);
}

auto Timer::Cancel(state::ProcessMessage& state) const noexcept(false) -> void
{
    state.processor_->Cancel(index_);
}

auto Timer::Cancel(state::Finish& state) const noexcept(false) -> void
{
    state.processor_->Cancel(index_);
}

auto Timer::Cancel(state::Null&) const noexcept -> void {}

auto Status::print_status(const Logger& log, std::string_view name)
    const noexcept -> void
{
    log(name)(" background task running to process the following messages:\n");
    status(log);
    log.Flush();
}
}  // namespace lumvex::util::eventloop
