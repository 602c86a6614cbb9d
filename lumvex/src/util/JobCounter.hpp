#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>

#include "lumvex/util/JobCounter.hpp"

namespace lumvex
{
class JobCounter::Imp
{
public:
    using Count = std::atomic<std::int32_t>;

    // Registers a new group; returns its id and its count.
    auto add() noexcept -> std::pair<std::int32_t, Count*>;
    auto remove(std::int32_t id) noexcept -> void;

    Imp() noexcept = default;
    Imp(const Imp&) = delete;
    Imp(Imp&&) = delete;
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;
    ~Imp() = default;

private:
    std::mutex lock_{};  // guards counter_ and map_
    std::int32_t counter_{0};
    // std::map never moves its entries, so Outstanding may keep a pointer.
    std::map<std::int32_t, Count> map_{};
};

class Outstanding::Imp
{
public:
    const std::int32_t limit_;

    [[nodiscard]] auto count() const noexcept -> std::int32_t
    {
        return count_.load();
    }
    [[nodiscard]] auto is_full() const noexcept -> bool
    {
        return is_full_.load();
    }
    auto add(std::int32_t change) noexcept -> void;

    Imp(std::int32_t limit, JobCounter::Imp& parent) noexcept;
    Imp(const Imp&) = delete;
    Imp(Imp&&) = delete;
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;
    // Blocks until the group's count is zero, then leaves the counter.
    ~Imp();

private:
    JobCounter::Imp& parent_;
    std::mutex lock_{};  // guards is_zero_ and orders the flags with count_
    bool is_zero_{true};
    std::atomic<bool> is_full_{false};
    std::condition_variable cv_zero_{};
    std::condition_variable cv_full_{};
    std::int32_t id_{};
    JobCounter::Imp::Count& count_;

    Imp(std::int32_t limit,
        JobCounter::Imp& parent,
        std::pair<std::int32_t, JobCounter::Imp::Count*> entry) noexcept;
};
}  // namespace lumvex
