#pragma once

// Start and stop of the process-wide library instance. Both run on the
// library's own instance thread; callers wait for the outcome.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace lumvex::api
{
class Context;
class Options;
}  // namespace lumvex::api

namespace lumvex::util
{
class Logger;
class PasswordCaller;
}  // namespace lumvex::util

namespace lumvex
{
// Throws std::runtime_error "Context is already initialized" when the
// library runs already, and "startup interrupted" when start failed.
auto start(
    const util::Logger& logger,
    const api::Options& options,
    util::PasswordCaller* caller = nullptr) noexcept(false)
    -> const api::Context&;
auto start(
    const api::Options& options,
    util::PasswordCaller* caller = nullptr) noexcept(false)
    -> const api::Context&;
// Returns once the library has stopped; does nothing when it is not running.
auto shutdown() noexcept -> void;

// Thread counts sized from the hardware and the configured job limit.
auto actor_thread_allocation() noexcept -> unsigned int;
auto libzmq_thread_allocation() noexcept -> unsigned int;
auto thread_pool_size() noexcept -> unsigned int;

auto PageSize() noexcept -> std::size_t;
auto IsPageAligned(std::size_t value) noexcept -> bool;
// The first page boundary at or above value.
auto AdvanceToNextPageBoundry(std::size_t value) noexcept -> std::size_t;
}  // namespace lumvex

namespace lumvex::util
{
using Time = std::chrono::
    time_point<std::chrono::system_clock, std::chrono::microseconds>;

// The core library's version: 2.0.0.
auto version_major() noexcept -> unsigned int;
auto version_minor() noexcept -> unsigned int;
auto version_patch() noexcept -> unsigned int;
auto version_string() noexcept -> std::string;
auto seconds_since_epoch(Time time) noexcept -> std::optional<std::int64_t>;
// Empty when the seconds do not fit in microsecond ticks.
auto seconds_since_epoch(std::int64_t seconds) noexcept -> std::optional<Time>;
// Empty for a time before the epoch.
auto seconds_since_epoch_unsigned(Time time) noexcept
    -> std::optional<std::uint64_t>;
// Empty when the seconds do not fit in microsecond ticks.
auto seconds_since_epoch_unsigned(std::uint64_t seconds) noexcept
    -> std::optional<Time>;
}  // namespace lumvex::util
