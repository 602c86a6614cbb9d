#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <latch>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "lumvex/api/Options.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/v2/util/log/backend/zeromq/Sink.hpp"
#include "network/zeromq/LogSender.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::util::log
{
namespace
{
using namespace std::literals;

// Sends standard error to a file for the life of the object.
class RedirectStderr
{
public:
    auto text() const -> std::string
    {
        std::fflush(stderr);
        auto in = std::ifstream{path_};
        auto out = std::stringstream{};
        out << in.rdbuf();

        return out.str();
    }

    RedirectStderr()
        : path_(folder_.path() / "stderr.txt")
        , saved_(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        auto* file = std::fopen(path_.c_str(), "w");
        ::dup2(::fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~RedirectStderr()
    {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    const lumvex::test::TemporaryFolder folder_{};
    const std::filesystem::path path_;
    const int saved_;
};

TEST(LogSink, WholeLinesFromManyThreads)
{
    constexpr auto threads = 8;
    constexpr auto lines = 50;
    const auto padding = std::string(300, 'x');
    auto redirect = RedirectStderr{};
    auto context = factory::ZMQContext(api::Options{}, nullptr, {});
    {
        auto handle = network::zeromq::Context{context, alloc::System()};
        auto sink = Sink{*context};
        context->Start(handle);
        auto workers = std::vector<std::thread>{};

        for (auto t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (auto i = 0; i < lines; ++i) {
                    LogError()("worker ")(t)(" line ")(i)(" ")(padding).Flush();
                }
            });
        }

        for (auto& w : workers) { w.join(); }

        const auto end = std::chrono::steady_clock::now() + 10s;
        auto count = 0;

        while (std::chrono::steady_clock::now() < end) {
            const auto text = redirect.text();
            count =
                static_cast<int>(std::count(text.begin(), text.end(), '\n'));

            if (count >= threads * lines) { break; }

            std::this_thread::sleep_for(10ms);
        }

        backend::ZeroMQ::Get().Register({});
        ASSERT_GE(count, threads * lines);
    }
    context->Stop();

    const auto pattern =
        std::regex{"^\\([^)]+\\) worker [0-7] line [0-9]+ x{300}$"};
    auto in = std::istringstream{redirect.text()};
    auto matched = 0;

    for (auto line = std::string{}; std::getline(in, line);) {
        if (line.find("worker ") == std::string::npos) { continue; }

        EXPECT_TRUE(std::regex_match(line, pattern)) << line.substr(0, 80);
        ++matched;
    }

    EXPECT_EQ(matched, threads * lines);
}

struct StopCase
{
    const char* name_;
    int threads_;
    int lines_;
    // The writing threads still hold their senders when the stop begins.
    bool senders_open_;
    // Whole lines pushed by something other than a sender into the sink of
    // an earlier context, stopped before this one starts.
    int foreign_before_;
};

TEST(LogSink, LinesSentBeforeTheStopArePrinted)
{
    const auto padding = std::string(100, 'y');
    const auto pattern =
        std::regex{"^\\([^)]+\\) stop ([0-9]+) ([0-9]+) y{100}$"};
    const auto cases = std::vector<StopCase>{
        {"one line", 1, 1, false, 0},
        {"many threads, exited", 8, 200, false, 0},
        {"many threads, senders still open", 8, 200, true, 0},
        {"after a sink that printed foreign lines", 8, 200, false, 2000},
    };

    for (const auto& example : cases) {
        SCOPED_TRACE(example.name_);
        auto redirect = RedirectStderr{};

        if (0 < example.foreign_before_) {
            auto earlier = factory::ZMQContext(api::Options{}, nullptr, {});
            {
                auto sink = Sink{*earlier};
                const auto endpoint = network::zeromq::LogSinkEndpoint();

                for (auto i = 0; i < example.foreign_before_; ++i) {
                    auto line = network::zeromq::tagged_message(
                        std::uint16_t{0xffff}, true);
                    line.AddFrame(std::int32_t{-1});
                    line.AddFrame("foreign line");
                    line.AddFrame("thread");
                    line.AddFrame(std::uint8_t{1});
                    line.AddFrame(std::uint8_t{0});
                    ASSERT_TRUE(
                        earlier->PushToEndpoint(endpoint, std::move(line)));
                }

                // Printed, so that they count among the printed lines.
                const auto end = std::chrono::steady_clock::now() + 10s;
                auto printed = std::size_t{0};

                while (std::chrono::steady_clock::now() < end) {
                    const auto text = redirect.text();
                    printed = 0;

                    for (auto at = text.find("foreign line");
                         std::string::npos != at;
                         at = text.find("foreign line", at + 1)) {
                        ++printed;
                    }

                    if (printed >=
                        static_cast<std::size_t>(example.foreign_before_)) {
                        break;
                    }

                    std::this_thread::sleep_for(10ms);
                }

                ASSERT_EQ(
                    printed, static_cast<std::size_t>(example.foreign_before_));
            }
            earlier->Stop();
        }

        auto context = factory::ZMQContext(api::Options{}, nullptr, {});
        {
            auto handle = network::zeromq::Context{context, alloc::System()};
            auto sink = std::optional<Sink>{};
            sink.emplace(*context);
            context->Start(handle);
            auto written = std::latch{example.threads_};
            auto release = std::promise<void>{};
            const auto stopped = release.get_future().share();
            auto workers = std::vector<std::thread>{};

            for (auto t = 0; t < example.threads_; ++t) {
                workers.emplace_back([&, t] {
                    for (auto i = 0; i < example.lines_; ++i) {
                        LogError()("stop ")(t)(" ")(i)(" ")(padding).Flush();
                    }

                    written.count_down();

                    if (example.senders_open_) { stopped.wait(); }
                });
            }

            written.wait();

            if (false == example.senders_open_) {
                for (auto& w : workers) { w.join(); }
            }

            // Stopped as the library stops: the senders go, then the sink, at
            // once after the last line was handed over.
            backend::ZeroMQ::Get().Register({});
            sink.reset();
            release.set_value();

            for (auto& w : workers) {
                if (w.joinable()) { w.join(); }
            }
        }
        context->Stop();

        auto in = std::istringstream{redirect.text()};
        auto seen = std::set<std::pair<int, int>>{};
        auto matched = 0;

        for (auto line = std::string{}; std::getline(in, line);) {
            auto match = std::smatch{};

            if (false == std::regex_match(line, match, pattern)) { continue; }

            seen.emplace(std::stoi(match[1].str()), std::stoi(match[2].str()));
            ++matched;
        }

        EXPECT_EQ(matched, example.threads_ * example.lines_);
        EXPECT_EQ(
            seen.size(),
            static_cast<std::size_t>(example.threads_ * example.lines_));
    }
}

TEST(LogSink, OtherMessagesAreIgnored)
{
    auto redirect = RedirectStderr{};
    auto context = factory::ZMQContext(api::Options{}, nullptr, {});
    {
        auto sink = Sink{*context};
        const auto endpoint = network::zeromq::LogSinkEndpoint();
        auto wrong = network::zeromq::tagged_message(std::uint16_t{7}, true);
        wrong.AddFrame("not a line");
        auto partial =
            network::zeromq::tagged_message(std::uint16_t{0xffff}, true);
        partial.AddFrame(std::int32_t{-1});
        partial.AddFrame("partial line");
        auto whole =
            network::zeromq::tagged_message(std::uint16_t{0xffff}, true);
        whole.AddFrame(std::int32_t{-1});
        whole.AddFrame("whole line");
        whole.AddFrame("thread");
        whole.AddFrame(std::uint8_t{1});
        whole.AddFrame(std::uint8_t{0});

        for (auto* m : {&wrong, &partial, &whole}) {
            ASSERT_TRUE(context->PushToEndpoint(endpoint, std::move(*m)));
        }

        const auto end = std::chrono::steady_clock::now() + 5s;

        while ((redirect.text().find("whole line") == std::string::npos) &&
               (std::chrono::steady_clock::now() < end)) {
            std::this_thread::sleep_for(10ms);
        }
    }
    context->Stop();
    const auto text = redirect.text();

    EXPECT_NE(text.find("(thread) whole line"), std::string::npos) << text;
    EXPECT_EQ(text.find("not a line"), std::string::npos);
    EXPECT_EQ(text.find("partial line"), std::string::npos);
}
}  // namespace
}  // namespace lumvex::util::log
