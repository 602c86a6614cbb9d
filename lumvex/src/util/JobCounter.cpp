#include "util/JobCounter.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "lumvex/util/Expects.hpp"
#include "util/MaxJobs.hpp"

namespace lumvex
{
auto JobCounter::Imp::add() noexcept -> std::pair<std::int32_t, Count*>
{
    auto lock = std::unique_lock{lock_};
    const auto id = ++counter_;
    auto [it, added] = map_.try_emplace(id, 0);

    util::Expects(added);

    return {id, &it->second};
}

auto JobCounter::Imp::remove(std::int32_t id) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    map_.erase(id);
}

Outstanding::Imp::Imp(std::int32_t limit, JobCounter::Imp& parent) noexcept
    : Imp(limit, parent, parent.add())
{
}

Outstanding::Imp::Imp(
    std::int32_t limit,
    JobCounter::Imp& parent,
    std::pair<std::int32_t, JobCounter::Imp::Count*> entry) noexcept
    : limit_(limit)
    , parent_(parent)
    , id_(entry.first)
    , count_(*entry.second)
{
}

auto Outstanding::Imp::add(std::int32_t change) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    const auto value = count_.fetch_add(change) + change;
    is_zero_ = (0 == value);
    is_full_.store(value >= limit_);
    // Wake the waiters before unlocking: the destructor waits for zero, and
    // once it sees the lock free it destroys these condition variables.
    cv_zero_.notify_all();
    cv_full_.notify_all();
}

Outstanding::Imp::~Imp()
{
    {
        auto lock = std::unique_lock{lock_};
        cv_zero_.wait(lock, [this] { return is_zero_; });
    }

    parent_.remove(id_);
}

Outstanding::Outstanding(std::unique_ptr<Imp> imp) noexcept
    : imp_(std::move(imp))
{
}

Outstanding::Outstanding(Outstanding&& rhs) noexcept = default;

auto Outstanding::operator++() noexcept -> Outstanding&
{
    imp_->add(1);

    return *this;
}

auto Outstanding::operator--() noexcept -> Outstanding&
{
    imp_->add(-1);

    return *this;
}

auto Outstanding::Internal() const noexcept -> const Imp&
{
    return *imp_;
}

Outstanding::~Outstanding() = default;

JobCounter::JobCounter() noexcept
    : imp_(std::make_unique<Imp>())
{
}

auto JobCounter::Allocate(int target) noexcept -> Outstanding
{
    const auto max = MaxJobs();
    const auto limit =
        ((0 < target) && (static_cast<unsigned int>(target) < max))
            ? target
            : static_cast<std::int32_t>(std::min<unsigned int>(
                  max, std::numeric_limits<std::int32_t>::max()));

    return Outstanding{std::make_unique<Outstanding::Imp>(limit, *imp_)};
}

JobCounter::~JobCounter() = default;
}  // namespace lumvex
