#pragma once

// Lists of endpoints and per-socket outgoing messages that event-loop
// definitions keep, alone or behind their own mutex. Moving between two
// lists on different memory resources is a programming error and ends the
// process.

#include <list>
#include <memory_resource>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/util/actor/Actor.hpp"

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::eventloop
{
using Endpoints = std::pmr::list<std::pmr::string>;

struct GuardedEndpoints
{
    std::mutex lock_{};  // guards data_
    Endpoints data_;

    explicit GuardedEndpoints(alloc::Default alloc = {}) noexcept
        : data_(alloc)
    {
    }
};

// Moves every element of from into to, at its end or its front.
auto add(Endpoints& from, Endpoints& to, bool atEnd) noexcept -> void;
auto add(Endpoints& from, GuardedEndpoints& to, bool atEnd) noexcept -> void;
// Takes the whole list, leaving the guarded one empty.
auto get_all(GuardedEndpoints& from) noexcept -> Endpoints;

// Moves each index's messages to the same index of to, logging each index at
// log.
auto add(
    const Logger& log,
    std::string_view name,
    MessageQueues& from,
    MessageQueues& to,
    bool atEnd,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> void;
auto add(
    const Logger& log,
    std::string_view name,
    MessageQueues& from,
    GuardedMessageQueues& to,
    bool atEnd,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> void;
}  // namespace lumvex::util::eventloop
