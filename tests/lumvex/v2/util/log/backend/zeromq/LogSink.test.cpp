#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/api/Options.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/v2/util/log/backend/zeromq/Sink.hpp"
#include "network/zeromq/LogSender.hpp"
#include "network/zeromq/context/Context.internal.hpp"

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
        : path_(std::filesystem::temp_directory_path() /
                ("lumvex-log-" + std::to_string(::getpid()) + ".txt"))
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
        std::filesystem::remove(path_);
    }

private:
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
            count = static_cast<int>(std::count(text.begin(), text.end(), '\n'));

            if (count >= threads * lines) { break; }

            std::this_thread::sleep_for(10ms);
        }

        backend::ZeroMQ::Get().Register({});
        ASSERT_GE(count, threads * lines);
    }
    context->Stop();

    const auto pattern = std::regex{"^\\([^)]+\\) worker [0-7] line [0-9]+ x{300}$"};
    auto in = std::istringstream{redirect.text()};
    auto matched = 0;

    for (auto line = std::string{}; std::getline(in, line);) {
        if (line.find("worker ") == std::string::npos) { continue; }

        EXPECT_TRUE(std::regex_match(line, pattern)) << line.substr(0, 80);
        ++matched;
    }

    EXPECT_EQ(matched, threads * lines);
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
        auto partial = network::zeromq::tagged_message(std::uint16_t{0xffff}, true);
        partial.AddFrame(std::int32_t{-1});
        partial.AddFrame("partial line");
        auto whole = network::zeromq::tagged_message(std::uint16_t{0xffff}, true);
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
