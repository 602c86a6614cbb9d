#include "lumvex/v2/util/storage/tree/Actor.hpp"

#include <boost/system/error_code.hpp>
#include <cstdlib>
#include <utility>

#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Job.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/session/StoragePrivate.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
auto actor_name(int instance) noexcept -> std::string
{
    auto out = (0 > instance) ? std::string{"global"}
                              : "instance " + std::to_string(instance);

    return out.append(" storage garbage collector");
}
}  // namespace

auto print(Job job) noexcept -> std::string_view
{
    switch (job) {
    case Job::shutdown: {
        return "shutdown";
    }
    case Job::statemachine: {
        return "statemachine";
    }
    case Job::finished: {
        return "finished";
    }
    case Job::init: {
        return "init";
    }
    }

    return util::print(static_cast<unsigned short>(job));
}

Actor::Actor(
    std::shared_ptr<api::session::StoragePrivate> storage,
    const network::zeromq::internal::Context& zmq,
    Timer timer,
    std::int64_t interval,
    int instance,
    Clock clock) noexcept
    : util::Actor<Actor, Job>(zmq, actor_name(instance))
    , storage_(std::move(storage))
    , interval_(std::max(interval, minimum_interval_))
    , clock_(std::move(clock))
    , timer_(std::move(timer))
    , me_()
    , in_flight_(false)
    , failed_(false)
{
}

auto Actor::arm(std::chrono::microseconds delay) noexcept -> void
{
    timer_.Cancel();
    timer_.SetRelative(delay);
    timer_.Wait([weak = me_](const boost::system::error_code& ec) {
        if (ec) { return; }

        if (auto me = weak.lock(); me) { me->trigger(); }
    });
}

auto Actor::do_shutdown() noexcept -> void
{
    timer_.Cancel();
    storage_.reset();
}

auto Actor::do_startup() noexcept -> bool
{
    if (false == storage_.operator bool()) { return false; }

    arm(std::chrono::microseconds{0});

    return true;
}

auto Actor::pipeline(Job job, Message&&) noexcept -> void
{
    switch (job) {
    case Job::finished: {
        in_flight_ = false;

        if (failed_.exchange(false)) {
            LogTrace()(LVX_LOC)(name_)(": retrying garbage collection in ")(
                retry_.count())(" seconds")
                .Flush();
            arm(retry_);
        } else {
            work();
        }

        return;
    }
    case Job::shutdown:
    case Job::statemachine:
    case Job::init: {
        LogAbort()(LVX_LOC)(name_)(" unhandled message type (")(print(job))(")")
            .Abort();
    }
    }

    LogAbort()(LVX_LOC)(name_)(" unknown message type (")(
        util::print(static_cast<unsigned short>(job)))(")")
        .Abort();
}

auto Actor::schedule_gc(std::int64_t elapsed) noexcept -> void
{
    const auto remaining = interval_ - elapsed;
    LogTrace()(LVX_LOC)(name_)(": scheduling garbage collection in ")(
        remaining)(" seconds")
        .Flush();
    arm(std::chrono::seconds{remaining});
}

auto Actor::Start(std::shared_ptr<Actor> actor) noexcept -> void
{
    if (false == actor.operator bool()) { return; }

    actor->me_ = actor;
    actor->Init(std::move(actor));
}

auto Actor::start_gc() noexcept -> void
{
    LogTrace()(LVX_LOC)(name_)(": beginning garbage collection").Flush();
    auto params = storage_->StartGC();

    if (false == params.has_value()) {
        LogTrace()(LVX_LOC)(name_)(": failed to start garbage collection")
            .Flush();
        arm(retry_);

        return;
    }

    in_flight_ = true;
    run_job_detached(
        [storage = storage_, self = me_.lock(), params = std::move(*params),
         name = name_](alloc::Strategy) {
            if ((false == storage.operator bool()) ||
                (false == self.operator bool())) {
                LogAbort()(LVX_LOC)("assertion failure").Abort();
            }

            LogTrace()(LVX_LOC)(name)(": garbage collection running").Flush();
            const auto success = storage->DoGC(params);

            if (success) {
                LogTrace()(LVX_LOC)(name)(": garbage collection finished")
                    .Flush();
            } else {
                LogError()(LVX_LOC)(name)(": garbage collection failed")
                    .Flush();
            }

            storage->FinishGC(success);
            self->failed_.store(false == success);
            // After shutdown the pipeline is closed and the message is
            // dropped.
            self->pipeline_.Push(network::zeromq::tagged_message(
                static_cast<std::uint16_t>(Job::finished), true));
        },
        alloc::System());
}

auto Actor::Stop() const noexcept -> void
{
    signal_shutdown();
}

auto Actor::work() noexcept -> bool
{
    const auto status = storage_->GCStatus();

    if (status.running_) {
        if (in_flight_) {
            LogTrace()(LVX_LOC)(name_)(": garbage collection already running")
                .Flush();
        } else {
            LogTrace()(LVX_LOC)(
                name_)(": resuming interrupted garbage collection")
                .Flush();
            start_gc();
        }

        return false;
    }

    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(
                           clock_() - status.last_)
                           .count();
    const auto elapsed = std::abs(since / 1000000);
    LogTrace()(LVX_LOC)(name_)(": ")(
        elapsed)(" seconds since last garbage collection run")
        .Flush();

    if (elapsed < interval_) {
        schedule_gc(elapsed);
    } else {
        start_gc();
    }

    return false;
}

Actor::~Actor() = default;
}  // namespace lumvex::util::storage::tree
