#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/util/log/backend/Factory.hpp"

namespace lumvex::util
{
namespace
{
constexpr auto threads_ = 8;
constexpr auto lines_ = 200;

// Every line of every thread arrives whole, once, while the back-end
// registry is re-pointed under the loggers' feet.
TEST(LoggerThreads, LinesNeverInterleave)
{
    log::init();
    log::Buffer::SetVerbosity(0);
    auto& registry = log::backend::ZeroMQ::Get();
    auto owner = std::make_shared<int>(0);
    const auto context = log::backend::ZeroMQ::ContextPointer{
        owner, reinterpret_cast<const network::zeromq::internal::Context*>(
                   owner.get())};
    const auto padding = std::string(64, 'x');
    auto stop = std::atomic<bool>{false};

    testing::internal::CaptureStderr();
    {
        auto toggler = std::thread{[&] {
            auto on = true;

            while (false == stop.load()) {
                registry.Register(on ? context : nullptr);
                on = !on;
                std::this_thread::yield();
            }
        }};
        auto workers = std::vector<std::thread>{};

        for (auto t = 0; t < threads_; ++t) {
            workers.emplace_back([t, &padding] {
                for (auto n = 0; n < lines_; ++n) {
                    LogError()("thread ")(t)(" line ")(n)(" ")(padding).Flush();
                }
            });
        }

        for (auto& worker : workers) { worker.join(); }

        stop.store(true);
        toggler.join();
    }
    registry.Register(nullptr);
    const auto output = testing::internal::GetCapturedStderr();

    const auto pattern =
        std::regex{"\\([0-9]+\\) thread ([0-9]+) line ([0-9]+) x{64}"};
    auto seen = std::set<std::pair<int, int>>{};
    auto stream = std::istringstream{output};
    auto line = std::string{};

    while (std::getline(stream, line)) {
        auto match = std::smatch{};
        ASSERT_TRUE(std::regex_match(line, match, pattern)) << line;
        EXPECT_TRUE(
            seen.emplace(std::stoi(match[1]), std::stoi(match[2])).second)
            << line;
    }

    EXPECT_EQ(seen.size(), static_cast<std::size_t>(threads_ * lines_));
}

TEST(LoggerThreads, ExitingThreadsLeaveTheRegistry)
{
    using log::backend::internal::registered_threads;
    auto& registry = log::backend::ZeroMQ::Get();
    auto owner = std::make_shared<int>(0);
    const auto context = log::backend::ZeroMQ::ContextPointer{
        owner, reinterpret_cast<const network::zeromq::internal::Context*>(
                   owner.get())};

    registry.Register(context);
    EXPECT_EQ(registered_threads(), 0U);

    testing::internal::CaptureStderr();
    LogError()("main").Flush();
    EXPECT_EQ(registered_threads(), 1U);

    auto workers = std::vector<std::thread>{};

    for (auto t = 0; t < threads_; ++t) {
        workers.emplace_back([] { LogError()("worker").Flush(); });
    }

    for (auto& worker : workers) { worker.join(); }

    EXPECT_EQ(registered_threads(), 1U);

    // Unregistering drops every entry; lines go on to the console.
    registry.Register(nullptr);
    EXPECT_EQ(registered_threads(), 0U);
    LogError()("console").Flush();
    EXPECT_EQ(registered_threads(), 0U);
    const auto output = testing::internal::GetCapturedStderr();

    EXPECT_NE(output.find(") main\n"), std::string::npos);
    EXPECT_NE(output.find(") console\n"), std::string::npos);
    EXPECT_EQ(
        std::count(output.begin(), output.end(), '\n'),
        static_cast<std::ptrdiff_t>(threads_ + 2));
}

// Stands in for the messaging layer's per-thread sender and records what each
// flush hands it.
struct Flushed
{
    int level_{};
    bool error_stream_{};
    bool fatal_{};
    std::string text_{};
};

class Recorder final : public log::Backend
{
public:
    static auto lines() -> std::vector<Flushed>
    {
        auto lock = std::lock_guard{lock_};

        return lines_;
    }
    // Recorded lines live as long as the process: a test starts empty.
    static auto clear() -> void
    {
        auto lock = std::lock_guard{lock_};
        lines_.clear();
    }

    static auto make(const log::backend::ZeroMQ::ContextPointer&) noexcept
        -> std::shared_ptr<log::Backend>
    {
        return std::make_shared<Recorder>();
    }

    auto Print(
        std::thread::id,
        std::string_view text,
        int level,
        bool error_stream,
        bool fatal) noexcept -> void final
    {
        auto lock = std::lock_guard{lock_};
        lines_.push_back({level, error_stream, fatal, std::string{text}});
    }

private:
    // guards lines_
    static inline std::mutex lock_{};
    static inline std::vector<Flushed> lines_{};
};

TEST(LoggerThreads, TheFirstLoggerOfAThreadSetsItsBufferLevel)
{
    auto& registry = log::backend::ZeroMQ::Get();
    auto owner = std::make_shared<int>(0);
    const auto context = log::backend::ZeroMQ::ContextPointer{
        owner, reinterpret_cast<const network::zeromq::internal::Context*>(
                   owner.get())};
    Recorder::clear();
    log::backend::make_zeromq_logger_.store(&Recorder::make);
    registry.Register(context);
    log::Buffer::SetVerbosity(5);

    std::thread{[] {
        LogDetail()("detail").Flush();
        LogError()("error").Flush();
        LogConsole()("console").Flush();
    }}.join();

    registry.Register(nullptr);
    log::backend::make_zeromq_logger_.store(nullptr);
    log::Buffer::SetVerbosity(0);
    const auto lines = Recorder::lines();

    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].text_, "detail");
    EXPECT_EQ(lines[1].text_, "error");
    EXPECT_EQ(lines[2].text_, "console");

    for (const auto& line : lines) {
        EXPECT_EQ(line.level_, 1) << line.text_;
        EXPECT_FALSE(line.fatal_) << line.text_;
    }

    EXPECT_TRUE(lines[0].error_stream_);
    EXPECT_TRUE(lines[1].error_stream_);
    EXPECT_FALSE(lines[2].error_stream_);
}
}  // namespace
}  // namespace lumvex::util
