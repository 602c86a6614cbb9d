#pragma once

// What the garbage collector of a session's store runs on: the ZeroMQ
// context of its pipeline, the timers that schedule its cycles, and the
// clock both the collector and the store's root measure time by.

#include <chrono>
#include <functional>

#include "lumvex/util/Timer.hpp"

namespace lumvex::network::zeromq::internal
{
class Context;
}  // namespace lumvex::network::zeromq::internal

namespace lumvex::api::session::storage
{
using Clock = std::function<std::chrono::system_clock::time_point()>;

struct Collector
{
    // Without a context the store runs no collector.
    const lumvex::network::zeromq::internal::Context* zmq_{nullptr};
    // Makes the timer the collector waits on.
    std::function<Timer()> timer_{};
    Clock clock_{&std::chrono::system_clock::now};
};
}  // namespace lumvex::api::session::storage
