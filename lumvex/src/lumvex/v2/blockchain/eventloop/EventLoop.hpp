#pragma once

// An event loop that a chain node runs: every phase is told the client
// session and the node's handle. A loop overrides the phases it needs; the
// others keep the loop running and do nothing.

#include <cstddef>
#include <optional>

#include "lumvex/blockchain/Node.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/util/eventloop/Telling.hpp"

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain
{
class EventLoop : public util::eventloop::Telling<api::session::Client, Node>
{
public:
    // Writes the loop's state to log.
    virtual auto get_status(const util::Logger& log) const noexcept -> void = 0;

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
}  // namespace lumvex::blockchain
