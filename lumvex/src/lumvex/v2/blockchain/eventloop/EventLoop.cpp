#include "lumvex/v2/blockchain/eventloop/EventLoop.hpp"

namespace lumvex::blockchain
{
auto EventLoop::Run(
    const api::session::Client&,
    const Node&,
    util::eventloop::state::Init&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::session::Client&,
    const Node&,
    util::eventloop::state::Prepare&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::session::Client&,
    const Node&,
    util::eventloop::state::Finish&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::session::Client&,
    const Node&,
    util::eventloop::state::Reset&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return true;
}

auto EventLoop::Run(
    const api::session::Client&,
    const Node&,
    util::eventloop::state::Shutdown&,
    util::alloc::Strategy&) noexcept(false) -> void
{
}
}  // namespace lumvex::blockchain
