#include "lumvex/util/Job.hpp"

#include <pthread.h>
#include <unistd.h>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "util/ThreadPool.hpp"

namespace lumvex::util
{
namespace
{
constexpr std::size_t stack_size_{8388608};  // 8 MiB

struct Detached
{
    std::mutex lock_{};  // guards running_
    std::size_t running_{0};
    std::condition_variable cv_{};
};

auto detached() noexcept -> Detached&
{
    // Never destroyed: a detached thread may still be finishing while the
    // process runs its exit handlers.
    static auto* data = new Detached{};

    return *data;
}

struct Attributes
{
    pthread_attr_t attr_{};
    bool valid_{false};

    Attributes() noexcept
    {
        if (0 != ::pthread_attr_init(&attr_)) { return; }

        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        auto size = stack_size_;

        if ((0 < page) && (0 != size % page)) { size += page - (size % page); }

        valid_ = (0 == ::pthread_attr_setstacksize(&attr_, size)) &&
                 (0 == ::pthread_attr_setdetachstate(
                           &attr_, PTHREAD_CREATE_DETACHED));
    }
    Attributes(const Attributes&) = delete;
    Attributes(Attributes&&) = delete;
    auto operator=(const Attributes&) -> Attributes& = delete;
    auto operator=(Attributes&&) -> Attributes& = delete;
    ~Attributes() { ::pthread_attr_destroy(&attr_); }
};

auto attributes() noexcept -> const Attributes&
{
    // Prepared once per process and never destroyed, like the count above.
    static const auto* attr = new Attributes{};

    return *attr;
}

struct Task
{
    Job job_;
    alloc::Default alloc_;
};

auto finished() noexcept -> void
{
    auto& data = detached();

    {
        auto lock = std::unique_lock{data.lock_};
        --data.running_;
    }

    data.cv_.notify_all();
}

auto run(Task& task) noexcept -> void
{
    // The arena is big; keep it in its own frame on this thread's stack.
    auto arena = alloc::ThreadPool{task.alloc_.resource()};
    task.job_(alloc::Strategy{task.alloc_, alloc::Default{&arena}});
}

extern "C" auto thread_main(void* arg) noexcept -> void*
{
    ::pthread_setname_np(::pthread_self(), "lv_background");

    {
        auto task = std::unique_ptr<Task>{static_cast<Task*>(arg)};

        if (task->job_) { run(*task); }
    }

    finished();

    return nullptr;
}
}  // namespace

auto run_job_detached(Job&& job, alloc::Default alloc) noexcept -> void
{
    const auto& attr = attributes();

    if (!attr.valid_) { std::terminate(); }

    {
        auto& data = detached();
        auto lock = std::unique_lock{data.lock_};
        ++data.running_;
    }

    auto task = std::make_unique<Task>(std::move(job), alloc);
    auto thread = pthread_t{};

    if (0 != ::pthread_create(&thread, &attr.attr_, thread_main, task.get())) {
        std::terminate();
    }

    task.release();  // the thread owns it now
}

auto detached_jobs() noexcept -> std::size_t
{
    auto& data = detached();
    auto lock = std::unique_lock{data.lock_};

    return data.running_;
}

auto wait_for_detached_jobs() noexcept -> void
{
    auto& data = detached();
    auto lock = std::unique_lock{data.lock_};
    data.cv_.wait(lock, [&] { return 0 == data.running_; });
}

auto wait_for_detached_jobs(std::chrono::microseconds limit) noexcept -> bool
{
    auto& data = detached();
    auto lock = std::unique_lock{data.lock_};

    return data.cv_.wait_for(lock, limit, [&] { return 0 == data.running_; });
}
}  // namespace lumvex::util
