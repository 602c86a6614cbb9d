#pragma once

// The base of event loops whose every phase is also told some handles: the
// context, a session, a client session and a node ... A loop overrides the
// phases it needs; the others keep the loop running and do nothing.
// Forwarding.hpp is the processor that runs such a loop.

#include <cstddef>
#include <optional>

#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/util/eventloop/Loop.hpp"

namespace lumvex::util::eventloop
{
template <typename... Told>
class Telling : public util::EventLoop
{
public:
    using util::EventLoop::Run;

    virtual auto Run(
        const Told&...,
        state::PreInit& state,
        eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        alloc::Strategy& alloc) noexcept(false) -> bool = 0;
    virtual auto Run(const Told&..., state::Init&, alloc::Strategy&) noexcept(
        false) -> bool
    {
        return true;
    }
    virtual auto Run(
        const Told&...,
        state::Prepare&,
        alloc::Strategy&) noexcept(false) -> bool
    {
        return true;
    }
    virtual auto Run(
        const Told&...,
        state::ProcessMessage& state,
        std::size_t index,
        std::optional<WorkType> type,
        network::zeromq::Message&& message,
        alloc::Strategy& alloc) noexcept(false) -> bool = 0;
    virtual auto Run(
        const Told&...,
        state::Finish&,
        alloc::Strategy&) noexcept(false) -> bool
    {
        return true;
    }
    virtual auto Run(const Told&..., state::Reset&, alloc::Strategy&) noexcept(
        false) -> bool
    {
        return true;
    }
    virtual auto Run(
        const Told&...,
        state::Shutdown&,
        alloc::Strategy&) noexcept(false) -> void
    {
    }

    Telling(const Telling&) = delete;
    Telling(Telling&&) = delete;
    auto operator=(const Telling&) -> Telling& = delete;
    auto operator=(Telling&&) -> Telling& = delete;

    ~Telling() override = default;

protected:
    explicit Telling(allocator_type alloc) noexcept
        : util::EventLoop(alloc)
    {
    }
};
}  // namespace lumvex::util::eventloop
