#pragma once

// The garbage collector of one session's store. At each decision it reads
// the collection state of the storage front end: while nothing runs and the
// interval has passed since the last collection it starts a cycle, runs the
// copy on a thread of its own and records the outcome; otherwise it sets its
// timer for the rest of the interval. A cycle that a stopped process left
// unfinished is resumed at the first decision. After a failed cycle the next
// one starts when the retry delay has passed, so that a store that cannot be
// collected does not keep a thread busy. The actor keeps itself alive
// until it shuts down; a cycle in flight keeps it until the cycle ends.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lumvex/util/Timer.hpp"
#include "lumvex/v2/util/actor/Actor.template.hpp"
#include "lumvex/v2/util/storage/tree/Types.hpp"

namespace lumvex::api::session
{
class StoragePrivate;
}  // namespace lumvex::api::session

namespace lumvex::util::storage::tree
{
enum class Job : std::uint16_t
{
    shutdown = 0,
    statemachine = 16382,
    finished = 32768,
    init = 65527,
};

// "shutdown", "statemachine", "finished", "init"; any other value as the
// general work-type printer gives it.
auto print(Job job) noexcept -> std::string_view;

class Actor final : public util::Actor<Actor, Job>
{
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The shortest interval the actor keeps, in seconds.
    static constexpr std::int64_t minimum_interval_{60};
    // How long the actor waits before it asks again for a cycle that could
    // not start or failed.
    static constexpr std::chrono::seconds retry_{10};

    static auto NeverDrop(Job) noexcept -> bool { return false; }

    // Starts the actor; it keeps itself until it shuts down.
    static auto Start(std::shared_ptr<Actor> actor) noexcept -> void;
    // Asks the actor to shut down; a cycle in flight runs to its end.
    auto Stop() const noexcept -> void;

    auto do_shutdown() noexcept -> void;
    auto do_startup() noexcept -> bool;
    auto pipeline(Job job, Message&& message) noexcept -> void;
    auto work() noexcept -> bool;

    // interval is in seconds and kept at no less than minimum_interval_;
    // instance names the session in log lines (negative: "global"); clock
    // gives the time the interval is measured against.
    Actor(
        std::shared_ptr<api::session::StoragePrivate> storage,
        const network::zeromq::internal::Context& zmq,
        Timer timer,
        std::int64_t interval,
        int instance,
        Clock clock = &std::chrono::system_clock::now) noexcept;
    Actor() = delete;
    Actor(const Actor&) = delete;
    Actor(Actor&&) = delete;
    auto operator=(const Actor&) -> Actor& = delete;
    auto operator=(Actor&&) -> Actor& = delete;

    ~Actor() final;

private:
    std::shared_ptr<api::session::StoragePrivate> storage_;
    const std::int64_t interval_;
    const Clock clock_;
    Timer timer_;
    std::weak_ptr<Actor> me_;
    bool in_flight_;
    // Set by a failed cycle, read when its end is reported.
    std::atomic<bool> failed_;

    auto arm(std::chrono::microseconds delay) noexcept -> void;
    auto schedule_gc(std::int64_t elapsed) noexcept -> void;
    auto start_gc() noexcept -> void;
};
}  // namespace lumvex::util::storage::tree
