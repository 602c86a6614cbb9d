#include "lumvex/v2/api/session/client/EventLoop.hpp"

namespace lumvex::api::session::client
{
auto EventLoop::Run(
    const api::session::Client&,
    util::eventloop::state::Init&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::session::Client&,
    util::eventloop::state::Prepare&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::session::Client&,
    util::eventloop::state::Finish&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::session::Client&,
    util::eventloop::state::Reset&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::session::Client&,
    util::eventloop::state::Shutdown&,
    util::alloc::Strategy&) noexcept(false) -> void
{
}
}  // namespace lumvex::api::session::client
