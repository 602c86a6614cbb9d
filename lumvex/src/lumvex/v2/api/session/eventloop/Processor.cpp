#include "lumvex/v2/api/session/eventloop/Processor.hpp"

#include <tuple>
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
    : util::eventloop::Forwarding<Loop, Handle>(
          *loop,
          std::tuple<const Handle&>{((*session).*Get)()},
          *session,
          std::move(asio),
          zmq,
          batch,
          alloc)
    , shutdown_(session->Endpoints().Shutdown())
    , session_(std::move(session))
    , loop_(std::move(loop))
{
}

template <typename Session, typename Loop, typename Handle, auto Get>
auto Binding<Session, Loop, Handle, Get>::release() noexcept -> void
{
    session_.reset();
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
