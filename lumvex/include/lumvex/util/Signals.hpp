#pragma once

// Orderly and last-resort ends of the process: a thread that waits for the
// terminate signals and stops the library, and a terminate handler that
// reports a crash and exits with status 1.

#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace lumvex
{
class Flag;

// Installs the terminate handler and the crash report for segmentation
// faults, aborts, bus errors, illegal instructions and floating-point
// errors. Calling it again reinstalls them.
auto init_terminate_handler() noexcept -> void;
// The terminate handler itself: reports the exception in flight (or
// "unknown failure") and ends the process with status 1.
[[noreturn]] auto terminate_handler() noexcept -> void;
}  // namespace lumvex

namespace lumvex::util
{
class Signals
{
public:
    using Handler = std::function<bool()>;
    using Shutdown = std::function<void()>;

    // Blocks every asynchronous signal in the calling thread, so that only
    // the signal thread receives them. Fault signals stay deliverable so the
    // crash report still runs.
    static auto Block() noexcept -> void;

    // Starts the signal thread. running is checked after every signal; the
    // thread keeps its own share of it. shutdown stops the library (by
    // default lumvex::shutdown()).
    Signals(std::shared_ptr<Flag> running, Shutdown shutdown = {}) noexcept;
    Signals(const Signals&) = delete;
    Signals(Signals&&) = delete;
    auto operator=(const Signals&) -> Signals& = delete;
    auto operator=(Signals&&) -> Signals& = delete;

    // Detaches the signal thread.
    ~Signals();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<std::thread> thread_;
};
}  // namespace lumvex::util
