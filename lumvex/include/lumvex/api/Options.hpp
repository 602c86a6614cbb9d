#pragma once

// The parsed options of the core library. Unset options yield their
// defaults.

#include <filesystem>
#include <utility>

namespace lumvex::api
{
class Options
{
public:
    // "lumvex_debug_allocations": write allocation logs to the data folder.
    auto DebugAllocations() const noexcept -> bool { return debug_allocations_; }
    // The library's data folder; empty when unset.
    auto Home() const noexcept -> const std::filesystem::path& { return home_; }
    // "log_level"; below -1 means unset.
    auto LogLevel() const noexcept -> int { return log_level_; }
    // "log_stdout": console-level lines go to standard output.
    auto LogStdOut() const noexcept -> bool { return log_stdout_; }
    // The configured maximum number of jobs; 0 when unset.
    auto MaxJobs() const noexcept -> unsigned int { return max_jobs_; }

    auto SetDebugAllocations(bool value) noexcept -> Options&
    {
        debug_allocations_ = value;

        return *this;
    }
    auto SetHome(std::filesystem::path value) noexcept -> Options&
    {
        home_ = std::move(value);

        return *this;
    }
    auto SetLogLevel(int value) noexcept -> Options&
    {
        log_level_ = value;

        return *this;
    }
    auto SetLogStdOut(bool value) noexcept -> Options&
    {
        log_stdout_ = value;

        return *this;
    }
    auto SetMaxJobs(unsigned int value) noexcept -> Options&
    {
        max_jobs_ = value;

        return *this;
    }

private:
    bool debug_allocations_{false};
    std::filesystem::path home_{};
    int log_level_{-2};
    bool log_stdout_{true};
    unsigned int max_jobs_{0};
};
}  // namespace lumvex::api
