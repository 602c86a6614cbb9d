#pragma once

// Runs an event loop of a session on the library's event-loop engine: every
// phase goes to the loop with a handle of the session, the session's
// shutdown announcement stops it, and the session is kept alive until the
// engine releases it.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "lumvex/v2/api/session/EventLoop.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/util/eventloop/Forwarding.hpp"

namespace lumvex::api::session::eventloop
{
// Session is the session's interface, Loop the base of the loops it runs,
// and Get the member of Session that gives the handle a loop is told.
template <typename Session, typename Loop, typename Handle, auto Get>
class Binding final : public util::eventloop::Forwarding<Loop, Handle>
{
public:
    // zmq and asio must outlive the processor; session and loop are not
    // null.
    Binding(
        std::shared_ptr<api::network::asio::Context> asio,
        const lumvex::network::zeromq::internal::Context& zmq,
        lumvex::network::zeromq::BatchID batch,
        util::alloc::Strategy& alloc,
        std::shared_ptr<const Session> session,
        std::shared_ptr<Loop> loop) noexcept;
    Binding(const Binding&) = delete;
    Binding(Binding&&) = delete;
    auto operator=(const Binding&) -> Binding& = delete;
    auto operator=(Binding&&) -> Binding& = delete;

    ~Binding() final;

private:
    const std::string_view shutdown_;
    std::shared_ptr<const Session> session_;
    std::shared_ptr<Loop> loop_;

    auto shutdown_endpoints() const noexcept
        -> std::span<const std::string_view> final;
    auto release() noexcept -> void final;
};

// A session's event loop, told the session's public handle.
using Processor = Binding<
    api::internal::Session,
    api::session::EventLoop,
    api::Session,
    &api::internal::Session::Self>;

extern template class Binding<
    api::internal::Session,
    api::session::EventLoop,
    api::Session,
    &api::internal::Session::Self>;
}  // namespace lumvex::api::session::eventloop
