#include "lumvex/util/log/Backend.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory_resource>
#include <mutex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>

#include "lumvex/v2/util/Logger.internal.hpp"

namespace lumvex::util::log::backend
{
namespace
{
// guards writes to the standard streams, so lines of different threads never
// interleave
constinit auto stream_lock_ = std::mutex{};
}  // namespace

std::atomic<bool> Console::log_stdout_{true};

auto Console::Get() noexcept -> Console&
{
    // Never destroyed: lines may still be written from static destructors.
    static auto* console = new Console{};

    return *console;
}

auto Console::print(
    int,
    bool error_stream,
    bool fatal,
    std::string_view text,
    std::string_view thread) noexcept -> void
{
    try {
        auto& out = (error_stream || (false == log_stdout_.load())) ? std::cerr
                                                                    : std::cout;
        auto line = std::string{};
        line.reserve(text.size() + thread.size() + 20U);
        line.append("(").append(thread).append(") ");

        if (fatal) { line.append(" *** FATAL *** "); }

        line.append(text).append("\n");
        auto lock = std::lock_guard{stream_lock_};

        // A fatal line must reach the terminal before the process ends.
        if (fatal) { out.rdbuf()->pubsetbuf(nullptr, 0); }

        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.flush();
    } catch (...) {
        // Nowhere left to report a failure to write a log line.
    }
}

auto Console::Print(
    std::thread::id thread,
    std::string_view text,
    int level,
    bool error_stream,
    bool fatal) noexcept -> void
{
    auto id = std::string{};

    try {
        auto stream = std::ostringstream{};
        stream << thread;
        id = std::move(stream).str();
    } catch (...) {
    }

    Print(id, text, level, error_stream, fatal);
}

auto Console::Print(
    std::string_view thread,
    std::string_view text,
    int level,
    bool error_stream,
    bool fatal) noexcept -> void
{
    print(level, error_stream, fatal, text, thread);

    if (fatal) {
        std::this_thread::sleep_for(log::internal::fatal_delay());
        std::abort();
    }
}

struct ZeroMQ::Data
{
    using Map =
        std::pmr::unordered_map<std::thread::id, std::shared_ptr<Backend>>;

    // guards context_ and map_
    std::mutex lock_{};
    std::weak_ptr<const network::zeromq::internal::Context> context_{};
    Map map_{std::pmr::get_default_resource()};
};

namespace
{
// Removes the thread's entry from the registry when the thread exits.
class ThreadExit
{
public:
    explicit ThreadExit(std::weak_ptr<ZeroMQ::Data> data) noexcept
        : data_(std::move(data))
    {
    }
    ThreadExit(const ThreadExit&) = delete;
    ThreadExit(ThreadExit&&) = delete;
    auto operator=(const ThreadExit&) -> ThreadExit& = delete;
    auto operator=(ThreadExit&&) -> ThreadExit& = delete;

    ~ThreadExit();

private:
    std::weak_ptr<ZeroMQ::Data> data_;
};
}  // namespace
}  // namespace lumvex::util::log::backend

namespace lumvex::util::log::backend
{
namespace
{
ThreadExit::~ThreadExit()
{
    auto data = data_.lock();

    if (!data) { return; }

    auto backend = std::shared_ptr<Backend>{};
    {
        auto lock = std::lock_guard{data->lock_};
        auto i = data->map_.find(std::this_thread::get_id());

        if (data->map_.end() != i) {
            backend = std::move(i->second);
            data->map_.erase(i);
        }
    }
    // The back end is destroyed here, outside the registry lock.
}
}  // namespace

ZeroMQ::ZeroMQ() noexcept
    : data_(std::make_shared<Data>())
{
}

auto ZeroMQ::Get() noexcept -> ZeroMQ&
{
    // Never destroyed, like the console: threads may still log at exit.
    static auto* registry = new ZeroMQ{};

    return *registry;
}

auto ZeroMQ::Register(ContextPointer context) noexcept -> void
{
    auto old = Data::Map{std::pmr::get_default_resource()};
    {
        auto lock = std::lock_guard{data_->lock_};
        data_->context_ = context;
        old.swap(data_->map_);
    }
    // The old per-thread back ends are destroyed here, outside the lock.
}

auto ZeroMQ::Thread() noexcept -> std::shared_ptr<Backend>
{
    thread_local const auto cleanup = ThreadExit{data_};
    const auto id = std::this_thread::get_id();
    auto context = ContextPointer{};
    auto old = Data::Map{std::pmr::get_default_resource()};

    try {
        {
            auto lock = std::lock_guard{data_->lock_};
            context = data_->context_.lock();

            if (context) {
                if (auto i = data_->map_.find(id); data_->map_.end() != i) {
                    return i->second;
                }
            } else {
                old.swap(data_->map_);
            }
        }

        if (!context) { return std::make_shared<Console>(); }

        // Built outside the lock: building a back end may itself log.
        auto backend = make_logger(context);

        if (!backend) { return std::make_shared<Console>(); }

        auto lock = std::lock_guard{data_->lock_};

        if (data_->context_.lock() != context) {
            // Re-pointed meanwhile: this back end belongs to no context.
            return std::make_shared<Console>();
        }

        return data_->map_.try_emplace(id, std::move(backend)).first->second;
    } catch (...) {
        return {};
    }
}

auto ZeroMQ::Print(
    std::thread::id thread,
    std::string_view text,
    int level,
    bool error_stream,
    bool fatal) noexcept -> void
{
    Console::Get().Print(thread, text, level, error_stream, fatal);
}

ZeroMQ::~ZeroMQ() = default;
}  // namespace lumvex::util::log::backend

namespace lumvex::util::log::backend::internal
{
auto registered_threads() noexcept -> std::size_t
{
    auto& data = *ZeroMQ::Get().data_;
    auto lock = std::lock_guard{data.lock_};

    return data.map_.size();
}
}  // namespace lumvex::util::log::backend::internal
