#include "lumvex/v2/api/session/eventloop/Processor.hpp"

#include <utility>

#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/client/eventloop/Processor.hpp"

namespace lumvex::api::session::eventloop
{
template <typename Session, typename Loop, typename Handle, auto Get>
Binding<Session, Loop, Handle, Get>::Binding(
    std::shared_ptr<api::network::asio::Context> asio,
    const lumvex::network::zeromq::internal::Context& zmq,
    lumvex::network::zeromq::BatchID batch,
    util::alloc::Strategy& alloc,
    std::shared_ptr<const Session> session,
    std::shared_ptr<Loop> loop) noexcept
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
    , self_(((*session_).*Get)())
{
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::description() const noexcept
    -> std::string_view
{
    return loop_->Description();
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::release() noexcept -> void
{
    session_.reset();
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::run(
    util::eventloop::state::PreInit& state,
    util::eventloop::Socket& shutdown,
    Proxies internal,
    Proxies external,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, shutdown, internal, external, alloc);
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::run(
    util::eventloop::state::Init& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, alloc);
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::run(
    util::eventloop::state::Prepare& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, alloc);
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::run(
    util::eventloop::state::ProcessMessage& state,
    std::size_t index,
    std::optional<util::WorkType> type,
    lumvex::network::zeromq::Message&& message,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, index, type, std::move(message), alloc);
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::run(
    util::eventloop::state::Finish& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, alloc);
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::run(
    util::eventloop::state::Reset& state,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return loop_->Run(self_, state, alloc);
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::run(
    util::eventloop::state::Shutdown& state,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    loop_->Run(self_, state, alloc);
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::shutdown_endpoints() const noexcept
    -> std::span<const std::string_view>
{
    return {&shutdown_, 1u};
}

template <typename Session, typename Loop, typename Handle, auto Get>
Binding<Session, Loop, Handle, Get>::~Binding()
{
    loop_.reset();
    session_.reset();
}

template class Binding<
    api::internal::Session,
    api::session::EventLoop,
    api::Session,
    &api::internal::Session::Self>;
template class Binding<
    api::session::internal::Client,
    client::EventLoop,
    api::session::Client,
    &api::session::internal::Client::AsClientPublic>;
}  // namespace lumvex::api::session::eventloop
