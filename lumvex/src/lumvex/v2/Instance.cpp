#include "lumvex/Instance.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "lumvex/api/Network.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Job.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/ShutdownSender.hpp"
#include "lumvex/util/Signals.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/v2/api/context/Context.internal.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"
#include "lumvex/v2/api/network/ShutdownBroadcast.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex
{
namespace instance
{
enum class Operation : std::uint8_t
{
    Start,
    Stop,
    Exit
};

struct Task
{
    Operation operation_;
    const api::Options* options_;
    util::PasswordCaller* caller_;
    const util::Logger* logger_;
};
}  // namespace instance

class Instance
{
public:
    using ContextPointer = std::shared_ptr<api::internal::Context>;
    using WeakContext = std::weak_ptr<api::internal::Context>;

    static auto get(const util::Logger& logger) noexcept -> Instance&
    {
        util::log::init();
        static auto instance = Instance{logger};

        return instance;
    }

    auto Context() const noexcept -> ContextPointer
    {
        return std::atomic_load(&context_);
    }
    auto Start(
        const util::Logger& logger,
        const api::Options& options,
        util::PasswordCaller* caller) noexcept -> WeakContext
    {
        util::log::backend::Console::log_stdout_.store(options.LogStdOut());
        logger_.store(&logger);
        auto future = [&] {
            auto lock = std::unique_lock{lock_};
            logger(LVX_LOC)("queueing start command").Flush();

            if (false == start_pending_) {
                start_pending_ = true;
                start_promise_ = {};
                start_future_ = start_promise_.get_future().share();
                tasks_.push_back(
                    {instance::Operation::Start, &options, caller, &logger});
                cv_.notify_all();
            }

            return start_future_;
        }();

        return future.get();
    }
    auto Stop(const util::Logger& logger) noexcept -> std::shared_future<void>
    {
        logger_.store(&logger);
        auto lock = std::unique_lock{lock_};
        logger(LVX_LOC)("queueing shutdown command").Flush();

        if (false == stop_pending_) {
            stop_pending_ = true;
            stop_promise_ = {};
            stop_future_ = stop_promise_.get_future().share();
            tasks_.push_back(
                {instance::Operation::Stop, nullptr, nullptr, &logger});
            cv_.notify_all();
        }

        return stop_future_;
    }

    Instance(const Instance&) = delete;
    Instance(Instance&&) = delete;
    auto operator=(const Instance&) -> Instance& = delete;
    auto operator=(Instance&&) -> Instance& = delete;

    ~Instance()
    {
        {
            auto lock = std::unique_lock{lock_};
            tasks_.push_back(
                {instance::Operation::Exit, nullptr, nullptr, logger_.load()});
            cv_.notify_all();
        }

        if (thread_.joinable()) { thread_.join(); }
    }

private:
    std::atomic<const util::Logger*> logger_;
    util::AsyncMonitor zmq_monitor_{};
    util::AsyncMonitor asio_monitor_{};
    util::AsyncMonitor context_monitor_{};
    std::optional<api::Network> network_{};
    std::optional<util::ShutdownSender> shutdown_sender_{};
    ContextPointer context_{};  // atomic access only
    // lock_ guards the fields below and is held while a task runs
    std::mutex lock_{};
    std::condition_variable cv_{};
    bool start_pending_{false};
    std::promise<WeakContext> start_promise_{};
    std::shared_future<WeakContext> start_future_{};
    bool stop_pending_{false};
    std::promise<void> stop_promise_{};
    std::shared_future<void> stop_future_{};
    std::deque<instance::Task> tasks_{};
    std::thread thread_;

    explicit Instance(const util::Logger& logger) noexcept
        : logger_(&logger)
        , thread_([this] { run(); })
    {
    }

    auto run() noexcept -> void
    {
        util::Signals::Block();
        auto lock = std::unique_lock{lock_};

        while (true) {
            cv_.wait(lock, [this] { return false == tasks_.empty(); });

            while (false == tasks_.empty()) {
                const auto task = tasks_.front();

                util::Expects(nullptr != task.logger_);

                switch (task.operation_) {
                case instance::Operation::Start: {
                    start(*task.options_, task.caller_);
                } break;
                case instance::Operation::Stop: {
                    stop();
                } break;
                case instance::Operation::Exit: {
                    stop();
                    (*task.logger_)(LVX_LOC)("exiting event loop thread")
                        .Flush();
                    tasks_.pop_front();

                    return;
                }
                }

                tasks_.pop_front();
            }
        }
    }
    auto start(
        const api::Options& options,
        util::PasswordCaller* caller) noexcept -> void
    {
        if (false == static_cast<bool>(Context())) {
            util::LogConsole()("initializing liblumvex-")(
                util::version_string())(" context")
                .Flush();
            api::internal::Context::SetMaxJobs(options);
            const auto system = util::alloc::Strategy{
                util::alloc::System(), util::alloc::System()};
            network_.emplace(
                factory::NetworkAPI(
                    options, zmq_monitor_, asio_monitor_, system),
                system.result);

            shutdown_sender_.reset();
            const auto& endpoint =
                api::session::internal::Endpoints::ContextShutdown();
            shutdown_sender_.emplace(
                endpoint,
                factory::ShutdownBroadcast(
                    network_->Internal(), endpoint, "global shutdown"));
            auto context = factory::Context(
                context_monitor_, *network_, *shutdown_sender_, options,
                caller);
            context->Init(context);
            network_->Internal().Start(context);
            std::atomic_store(&context_, context);
            util::LogConsole()("liblumvex ready").Flush();
        }

        if (start_pending_) {
            start_pending_ = false;
            start_promise_.set_value(WeakContext{Context()});
        }
    }
    auto stop() noexcept -> void
    {
        if (auto context = std::atomic_exchange(&context_, ContextPointer{});
            context) {
            util::LogConsole()("terminating liblumvex context").Flush();
            util::log::backend::ZeroMQ::Get().Register({});

            util::Expects(shutdown_sender_.has_value());

            shutdown_sender_->Activate();
            context->Shutdown();
            network_->Internal().Shutdown();
            // No background job may outlive what it works on; one that hangs
            // is named in the log rather than stalling stop in silence.
            while (false ==
                   util::wait_for_detached_jobs(std::chrono::seconds{5})) {
                util::LogError()(LVX_LOC)("stop is waiting for ")(
                    util::detached_jobs())(" background job(s) to finish")
                    .Flush();
            }
            context.reset();
            context_monitor_.Wait();
            shutdown_sender_.reset();
            network_->Internal().Stop();
            network_.reset();
            zmq_monitor_.Wait();
        }

        if (stop_pending_) {
            stop_pending_ = false;
            stop_promise_.set_value();
        }
    }
};

auto start(
    const util::Logger& logger,
    const api::Options& options,
    util::PasswordCaller* caller) noexcept(false) -> const api::Context&
{
    auto& instance = Instance::get(logger);
    // Only a weak reference: a stop in progress waits for the running context
    // to be destroyed, and the start queued behind it waits for that stop.
    const auto before = std::weak_ptr{instance.Context()};
    const auto context = instance.Start(logger, options, caller).lock();

    if (!context) { throw std::runtime_error{"startup interrupted"}; }

    const auto same =
        !before.owner_before(context) && !context.owner_before(before);

    if (same) { throw std::runtime_error{"Context is already initialized"}; }

    return context->Self();
}

auto start(const api::Options& options, util::PasswordCaller* caller) noexcept(
    false) -> const api::Context&
{
    return start(util::LogInsane(), options, caller);
}

auto shutdown() noexcept -> void
{
    Instance::get(util::LogInsane()).Stop(util::LogInsane()).wait();
}

namespace
{
auto job_count() noexcept -> unsigned int
{
    auto n = std::max(std::thread::hardware_concurrency(), 1u);
    const auto max = api::internal::Context::MaxJobs();

    if ((0u != max) && (max <= n)) { n = max; }

    return n;
}
}  // namespace

auto actor_thread_allocation() noexcept -> unsigned int
{
    return std::max(job_count() / 8u, 1u);
}

auto libzmq_thread_allocation() noexcept -> unsigned int
{
    return std::max(job_count() / 16u, 1u);
}

auto thread_pool_size() noexcept -> unsigned int
{
    return std::max((3u * job_count()) / 4u, 1u);
}

auto PageSize() noexcept -> std::size_t
{
    static const auto size = static_cast<std::size_t>(::getpagesize());

    return size;
}

auto IsPageAligned(std::size_t value) noexcept -> bool
{
    return 0u == (value & (PageSize() - 1u));
}

auto AdvanceToNextPageBoundry(std::size_t value) noexcept -> std::size_t
{
    if (IsPageAligned(value)) { return value; }

    return (value & ~(PageSize() - 1u)) + PageSize();
}
}  // namespace lumvex
