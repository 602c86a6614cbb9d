// Seconds since the Unix epoch to and from the library's microsecond time,
// kept at the bottom layer so that the code which stores dates (seeds, HD
// paths, records) needs no link to the instance.

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "lumvex/Instance.hpp"

namespace lumvex::util
{
namespace
{
constexpr auto per_second_ = std::int64_t{1000000};
}  // namespace

auto seconds_since_epoch(Time time) noexcept -> std::optional<std::int64_t>
{
    return time.time_since_epoch().count() / per_second_;
}

auto seconds_since_epoch(std::int64_t seconds) noexcept -> std::optional<Time>
{
    constexpr auto max = std::numeric_limits<std::int64_t>::max() / per_second_;
    constexpr auto min = std::numeric_limits<std::int64_t>::min() / per_second_;

    if ((seconds > max) || (seconds < min)) { return std::nullopt; }

    return Time{std::chrono::microseconds{seconds * per_second_}};
}

auto seconds_since_epoch_unsigned(Time time) noexcept
    -> std::optional<std::uint64_t>
{
    const auto ticks = time.time_since_epoch().count();

    if (0 > ticks) { return std::nullopt; }

    return static_cast<std::uint64_t>(ticks / per_second_);
}

auto seconds_since_epoch_unsigned(std::uint64_t seconds) noexcept
    -> std::optional<Time>
{
    constexpr auto max = static_cast<std::uint64_t>(
        std::numeric_limits<std::int64_t>::max() / per_second_);

    if (seconds > max) { return std::nullopt; }

    return Time{std::chrono::microseconds{
        static_cast<std::int64_t>(seconds) * per_second_}};
}
}  // namespace lumvex::util
