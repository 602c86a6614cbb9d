#pragma once

// The tokens a processor hands an event-loop definition in each phase, and
// the socket and timer proxies that accept only the tokens of the phases in
// which their operations are safe.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/WorkType.hpp"

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::eventloop
{
class Processor;

namespace state
{
// What every token holds: the running processor (null only for Null).
class Base
{
public:
    Processor* const processor_;

protected:
    explicit Base(Processor* processor) noexcept
        : processor_(processor)
    {
    }
};

class Reset final : public Base
{
public:
    explicit Reset(Processor& processor) noexcept
        : Base(&processor)
    {
    }
};

class PreInit final
{
public:
    Reset reset_;

    explicit PreInit(Processor& processor) noexcept
        : reset_(processor)
    {
    }
};

#define LVX_EVENTLOOP_STATE(Name)                                              \
    class Name final : public Base                                             \
    {                                                                          \
    public:                                                                    \
        explicit Name(Processor& processor) noexcept                           \
            : Base(&processor)                                                 \
        {                                                                      \
        }                                                                      \
    }
LVX_EVENTLOOP_STATE(Init);
LVX_EVENTLOOP_STATE(Prepare);
LVX_EVENTLOOP_STATE(ProcessMessage);
LVX_EVENTLOOP_STATE(Finish);
LVX_EVENTLOOP_STATE(Shutdown);
#undef LVX_EVENTLOOP_STATE

// Fills a state parameter outside any loop; reaches no processor.
class Null final : public Base
{
public:
    static auto get() noexcept -> Null&;

private:
    Null() noexcept
        : Base(nullptr)
    {
    }
};

auto null() noexcept -> Null&;
}  // namespace state

// A definition's handle on one socket of its processor. Every operation
// forwards to the processor of the token with this proxy's index and throws
// what the processor throws.
class Socket
{
public:
    const std::size_t index_;

    auto Bind(
        state::PreInit& state,
        std::string_view endpoint,
        alloc::Strategy& alloc) const noexcept(false) -> void;
    auto Bind(
        state::Reset& state,
        std::string_view endpoint,
        alloc::Strategy& alloc) const noexcept(false) -> void;
    auto Connect(
        state::PreInit& state,
        std::string_view endpoint,
        alloc::Strategy& alloc) const noexcept(false) -> void;
    auto Connect(
        state::Reset& state,
        std::string_view endpoint,
        alloc::Strategy& alloc) const noexcept(false) -> void;
    auto Disconnect(state::Reset& state, std::string_view endpoint) const
        noexcept(false) -> void;
    auto IsBound(state::Reset& state, std::string_view endpoint) const
        noexcept(false) -> bool;
    auto IsConnected(state::Reset& state, std::string_view endpoint) const
        noexcept(false) -> bool;
    auto SetIdentity(state::PreInit& state, std::string_view identity) const
        noexcept(false) -> void;
    auto Send(state::Init& state, network::zeromq::Message&& message) const
        noexcept(false) -> void;
    auto Send(state::ProcessMessage& state, network::zeromq::Message&& message)
        const noexcept(false) -> void;
    auto Send(state::Finish& state, network::zeromq::Message&& message) const
        noexcept(false) -> void;

    explicit Socket(std::size_t index) noexcept
        : index_(index)
    {
    }

    virtual ~Socket() = default;
};

class Timer
{
public:
    using Delay = std::chrono::microseconds;

    const std::size_t index_;

    // Names no timer.
    static auto Null() noexcept -> const Timer&;

    // The message arrives on the loopback when the delay has passed. A new
    // activation replaces a pending one.
    auto Activate(
        state::ProcessMessage& state,
        Delay delay,
        network::zeromq::Message&& message) const noexcept(false) -> void;
    auto Activate(state::Init& state, Delay delay, WorkType type) const
        noexcept(false) -> void;
    auto Activate(state::ProcessMessage& state, Delay delay, WorkType type)
        const noexcept(false) -> void;
    auto Activate(state::Finish& state, Delay delay, WorkType type) const
        noexcept(false) -> void;
    // Does nothing: a null token has no timers.
    auto Activate(state::Null& state, Delay delay, WorkType type) const noexcept
        -> void;
    auto Cancel(state::Init& state) const noexcept(false) -> void;
    auto Cancel(state::ProcessMessage& state) const noexcept(false) -> void;
    auto Cancel(state::Finish& state) const noexcept(false) -> void;
    auto Cancel(state::Null& state) const noexcept -> void;

    explicit Timer(std::size_t index) noexcept
        : index_(index)
    {
    }

    virtual ~Timer() = default;
};

// Reports what a running background task is working on.
class Status
{
public:
    // name + " background task running to process the following
    // messages:\n", then the report, as one line.
    auto print_status(const Logger& log, std::string_view name) const noexcept
        -> void;

    Status() = default;
    Status(const Status&) = delete;
    Status(Status&&) = delete;
    auto operator=(const Status&) -> Status& = delete;
    auto operator=(Status&&) -> Status& = delete;

    virtual ~Status() = default;

protected:
    virtual auto status(const Logger& log) const noexcept -> void = 0;
};
}  // namespace lumvex::util::eventloop
