#pragma once

// An event loop that runs inside a session: every phase is told the
// session's public handle. A loop overrides the phases it needs; the others
// keep the loop running and do nothing.

#include <cstddef>
#include <optional>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/util/eventloop/Telling.hpp"

namespace lumvex::api::session
{
class EventLoop : public util::eventloop::Telling<api::Session>
{
public:
    EventLoop(const EventLoop&) = delete;
    EventLoop(EventLoop&&) = delete;
    auto operator=(const EventLoop&) -> EventLoop& = delete;
    auto operator=(EventLoop&&) -> EventLoop& = delete;

    ~EventLoop() override = default;

protected:
    explicit EventLoop(allocator_type alloc) noexcept
        : Telling(alloc)
    {
    }
};
}  // namespace lumvex::api::session
