#include "util/Timer.hpp"
#include "lumvex/util/Expects.hpp"
#include "util/DeadlineTimer.hpp"

#include <boost/asio/error.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/system/error_code.hpp>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <exception>
#include <utility>

#include "lumvex/util/Logger.hpp"
#include "util/asio/Context.hpp"

namespace
{
using Clock = std::chrono::system_clock;

// now + duration, clamped to what the clock can hold.
auto saturating_expiry(std::chrono::microseconds duration) noexcept
    -> Clock::time_point
{
    using Ticks = Clock::duration::rep;
    static_assert(std::is_same_v<Clock::period, std::nano>);
    static_assert(sizeof(Ticks) <= sizeof(std::int64_t));
    // Wide enough that neither the product nor the sum can overflow.
    using Wide = __int128;
    constexpr auto high = Wide{std::numeric_limits<Ticks>::max()};
    constexpr auto low = Wide{std::numeric_limits<Ticks>::min()};
    const auto now = Wide{Clock::now().time_since_epoch().count()};
    const auto ticks =
        std::clamp(now + (Wide{duration.count()} * 1000), low, high);

    return Clock::time_point{Clock::duration{static_cast<Ticks>(ticks)}};
}

// The null timer, on the system resource, that a default or moved-from
// timer holds.
auto null_timer() noexcept -> lumvex::util::pmr::unique_ptr<lumvex::Timer::Imp>
{
    auto alloc = lumvex::util::alloc::Default{lumvex::util::alloc::System()};

    return lumvex::util::pmr::unique_ptr<lumvex::Timer::Imp>{
        lumvex::util::pmr::construct<lumvex::Timer::Imp>(alloc, alloc)};
}
}  // namespace

namespace lumvex::implementation
{
DeadlineTimer::DeadlineTimer(
    std::shared_ptr<api::network::asio::Context> asio,
    allocator_type alloc) noexcept
    : Imp(std::move(alloc))
    , asio_(std::move(asio))
    , timer_(static_cast<boost::asio::io_context&>(*asio_))
{
}

auto DeadlineTimer::IsActive() const noexcept -> bool
{
    return active_->load();
}

auto DeadlineTimer::Cancel() noexcept -> std::size_t
{
    try {
        return timer_.cancel();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return 0;
    }
}

auto DeadlineTimer::SetAbsolute(const Time& time) noexcept -> std::size_t
{
    const auto now =
        std::chrono::time_point_cast<std::chrono::microseconds>(Clock::now());

    return SetRelative(time - now);
}

auto DeadlineTimer::SetRelative(
    const std::chrono::microseconds& duration) noexcept -> std::size_t
{
    try {
        return timer_.expires_at(saturating_expiry(duration));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return 0;
    }
}

auto DeadlineTimer::Wait(lumvex::Timer::Handler&& handler) noexcept -> void
{
    try {
        active_->store(true);
        timer_.async_wait([active = active_, cb = std::move(handler)](
                              const boost::system::error_code& ec) {
            active->store(false);

            if (cb) { cb(ec); }
        });
    } catch (const std::exception& e) {
        active_->store(false);
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto DeadlineTimer::Wait() noexcept -> void
{
    try {
        active_->store(true);
        timer_.wait();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    active_->store(false);
}

auto DeadlineTimer::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

DeadlineTimer::~DeadlineTimer() = default;
}  // namespace lumvex::implementation

namespace lumvex
{
Timer::Imp::Imp(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Timer::Imp::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Timer::Imp::Wait(Handler&& handler) noexcept -> void
{
    if (handler) { handler(boost::system::error_code{}); }
}

Timer::Timer() noexcept
    : Timer(null_timer())
{
}

Timer::Timer(util::pmr::unique_ptr<Imp> imp) noexcept
    : imp_(std::move(imp))
{
    util::Expects(nullptr != imp_);
}

Timer::Timer(Timer&& rhs) noexcept
    : imp_(std::exchange(rhs.imp_, null_timer()))
{
}

auto Timer::operator=(Timer&& rhs) noexcept -> Timer&
{
    if (this != &rhs) {
        imp_.reset();
        imp_ = std::exchange(rhs.imp_, null_timer());
    }

    return *this;
}

auto Timer::Cancel() noexcept -> std::size_t
{
    return imp_->Cancel();
}

auto Timer::SetRelative(std::chrono::microseconds duration) noexcept
    -> std::size_t
{
    return imp_->SetRelative(duration);
}

auto Timer::Wait(Handler&& handler) noexcept -> void
{
    imp_->Wait(std::move(handler));
}

Timer::~Timer() = default;
}  // namespace lumvex

namespace lumvex::factory
{
auto Timer(std::shared_ptr<api::network::asio::Context> asio) noexcept
    -> lumvex::Timer
{
    util::Expects(nullptr != asio);

    auto alloc = util::alloc::Default{util::alloc::System()};

    return lumvex::Timer{util::pmr::unique_ptr<lumvex::Timer::Imp>{
        util::pmr::construct<implementation::DeadlineTimer>(
            alloc, std::move(asio), alloc)}};
}
}  // namespace lumvex::factory
