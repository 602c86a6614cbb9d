#pragma once

#include <memory>

namespace lumvex
{
class JobCounter;

// The outstanding jobs of one group of a JobCounter.
class Outstanding
{
public:
    class Imp;

    // Count one job more or less and wake every waiter.
    auto operator++() noexcept -> Outstanding&;
    auto operator--() noexcept -> Outstanding&;
    // The group's limit and count.
    [[nodiscard]] auto Internal() const noexcept -> const Imp&;

    Outstanding(const Outstanding&) = delete;
    Outstanding(Outstanding&& rhs) noexcept;
    auto operator=(const Outstanding&) -> Outstanding& = delete;
    auto operator=(Outstanding&&) -> Outstanding& = delete;
    // Blocks until the group's count is back to zero, then leaves the
    // counter.
    ~Outstanding();

private:
    friend JobCounter;

    std::unique_ptr<Imp> imp_;

    explicit Outstanding(std::unique_ptr<Imp> imp) noexcept;
};

// Hands out groups of outstanding jobs, each with its own limit. Every
// Outstanding must be gone before the counter is destroyed.
class JobCounter
{
public:
    class Imp;

    // A new group. Its limit is target when 0 < target < MaxJobs(), else
    // MaxJobs().
    [[nodiscard]] auto Allocate(int target) noexcept -> Outstanding;

    JobCounter() noexcept;
    JobCounter(const JobCounter&) = delete;
    JobCounter(JobCounter&&) = delete;
    auto operator=(const JobCounter&) -> JobCounter& = delete;
    auto operator=(JobCounter&&) -> JobCounter& = delete;
    ~JobCounter();

private:
    std::unique_ptr<Imp> imp_;
};
}  // namespace lumvex
