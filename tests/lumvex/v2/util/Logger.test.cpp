#include "lumvex/util/Logger.hpp"

#include <gtest/gtest.h>

#include <boost/system/errc.hpp>
#include <boost/system/error_code.hpp>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <memory_resource>
#include <sstream>
#include <string>
#include <thread>

#include "lumvex/util/log/Backend.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"

namespace lumvex::util
{
namespace
{
using log::Buffer;
using log::backend::Console;

auto thread_text() -> std::string
{
    auto stream = std::ostringstream{};
    stream << std::this_thread::get_id();

    return "(" + stream.str() + ") ";
}

// What one logging action wrote to each standard stream.
struct Output
{
    std::string out_{};
    std::string err_{};
};

template <typename F>
auto capture(F&& action) -> Output
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    action();
    auto out = testing::internal::GetCapturedStdout();
    auto err = testing::internal::GetCapturedStderr();

    return {std::move(out), std::move(err)};
}

auto text_of(const Logger& logger, const auto& value) -> std::string
{
    return capture([&] { logger(value).Flush(); }).err_;
}

class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Buffer::SetVerbosity(0);
        Console::log_stdout_.store(true);
    }

    void TearDown() override
    {
        Buffer::SetVerbosity(0);
        Console::log_stdout_.store(true);
    }
};

enum class Colour : std::uint16_t
{
    red = 7,
    blue = 65535
};

TEST_F(LoggerTest, LevelRulePicksLinesAndStreams)
{
    using Accessor = const Logger& (*)() noexcept;
    struct Level
    {
        Accessor logger_;
        int level_;
    };
    const auto levels = {
        Level{&LogError, -1},  Level{&LogConsole, 0}, Level{&LogDetail, 1},
        Level{&LogVerbose, 2}, Level{&LogDebug, 3},   Level{&LogTrace, 4},
        Level{&LogInsane, 5},
    };
    const auto prefix = thread_text();

    for (const auto verbosity : {-5, 0, 2, 5}) {
        Buffer::SetVerbosity(verbosity);

        for (const auto& [logger, level] : levels) {
            SCOPED_TRACE(
                "verbosity " + std::to_string(verbosity) + " level " +
                std::to_string(level));
            const auto written = capture([&] { logger()("x").Flush(); });
            const auto expected = (std::max(verbosity, 0) >= level)
                                      ? prefix + "x\n"
                                      : std::string{};

            if (0 == level) {
                EXPECT_EQ(written.out_, expected);
                EXPECT_EQ(written.err_, "");
            } else {
                EXPECT_EQ(written.out_, "");
                EXPECT_EQ(written.err_, expected);
            }
        }
    }

    EXPECT_TRUE(Buffer::IsActive(5));
    Buffer::SetVerbosity(-5);
    EXPECT_TRUE(Buffer::IsActive(0));
    EXPECT_FALSE(Buffer::IsActive(1));
    EXPECT_TRUE(LogError().IsActive());
    EXPECT_FALSE(LogDetail().IsActive());
}

TEST_F(LoggerTest, ConsoleLinesFollowLogStdout)
{
    Console::log_stdout_.store(false);
    const auto written = capture([] { LogConsole()("to stderr").Flush(); });

    EXPECT_EQ(written.out_, "");
    EXPECT_EQ(written.err_, thread_text() + "to stderr\n");
}

TEST_F(LoggerTest, ValuesChainIntoOneLine)
{
    const auto written = capture([] {
        LogError()("count ")(42)(", ")(std::string{"text"})(", ")(
            std::string_view{"view"})(", ")(std::pmr::string{"pmr"})
            .Flush();
    });

    EXPECT_EQ(written.err_, thread_text() + "count 42, text, view, pmr\n");
}

TEST_F(LoggerTest, FlushWithoutTextWritesNothing)
{
    const auto written = capture([] {
        LogError().Flush();
        LogError()(static_cast<char const*>(nullptr))("")(std::string{})
            .Flush();
        LogDebug()("inactive").Flush();
    });

    EXPECT_EQ(written.out_, "");
    EXPECT_EQ(written.err_, "");
}

TEST_F(LoggerTest, InactiveValuesAreNotKeptForALaterLine)
{
    const auto written = capture([] {
        LogDebug()("hidden ");
        LogError()("shown").Flush();
    });

    EXPECT_EQ(written.err_, thread_text() + "shown\n");
}

TEST_F(LoggerTest, HiddenFlushInsideALineDoesNotCutIt)
{
    const auto written = capture([] {
        const auto& line = LogError()("first half, ");
        LogTrace()("hidden").Flush();
        LogVerbose().Flush();
        line("second half").Flush();
    });

    EXPECT_EQ(written.out_, "");
    EXPECT_EQ(written.err_, thread_text() + "first half, second half\n");
}

TEST_F(LoggerTest, IntegersAndEnumerationsPrintAsDecimal)
{
    const auto prefix = thread_text();

    EXPECT_EQ(text_of(LogError(), 'A'), prefix + "65\n");
    EXPECT_EQ(
        text_of(LogError(), static_cast<unsigned char>(200)), prefix + "200\n");
    EXPECT_EQ(text_of(LogError(), -17), prefix + "-17\n");
    EXPECT_EQ(text_of(LogError(), 0U), prefix + "0\n");
    EXPECT_EQ(
        text_of(LogError(), std::numeric_limits<long long>::min()),
        prefix + "-9223372036854775808\n");
    EXPECT_EQ(
        text_of(LogError(), std::numeric_limits<unsigned long>::max()),
        prefix + "18446744073709551615\n");
    EXPECT_EQ(text_of(LogError(), Colour::red), prefix + "7\n");
    EXPECT_EQ(text_of(LogError(), Colour::blue), prefix + "65535\n");
}

TEST_F(LoggerTest, DurationsUseTheLargestUnitHeldTwice)
{
    using std::chrono::nanoseconds;
    struct Case
    {
        std::int64_t ns_;
        const char* text_;
    };
    const auto cases = {
        Case{-5, "-5 nanoseconds"},
        Case{0, "0 nanoseconds"},
        Case{1'999, "1999 nanoseconds"},
        Case{2'000, "2 microseconds"},
        Case{1'999'999, "1999 microseconds"},
        Case{2'000'000, "2 milliseconds"},
        Case{1'999'999'999, "1999 milliseconds"},
        Case{2'000'000'000, "2 seconds"},
        Case{119'000'000'000, "119 seconds"},
        Case{119'999'999'999, "119 seconds"},
        Case{120'000'000'000, "2 minutes"},
        Case{7'199'999'999'999, "119 minutes"},
        Case{7'200'000'000'000, "2 hours"},
    };
    const auto prefix = thread_text();

    for (const auto& [ns, text] : cases) {
        EXPECT_EQ(text_of(LogError(), nanoseconds{ns}), prefix + text + "\n")
            << ns;
    }

    EXPECT_EQ(
        text_of(LogError(), std::chrono::seconds{7'200}), prefix + "2 hours\n");
}

TEST_F(LoggerTest, LocationPrefix)
{
    const auto location = LVX_LOC;
    const auto expected = std::string{location.function_name()} + " in " +
                          location.file_name() + ": " +
                          std::to_string(location.line()) + ":\n * ";
    const auto prefix = thread_text();

    EXPECT_EQ(text_of(LogError(), location), prefix + expected + "\n");
    EXPECT_EQ(
        text_of(LogError(), std::source_location{}),
        prefix + " in : 0:\n * \n");

    // The idiom as written everywhere in the library.
    const auto written = capture([] {
        LogError()(LVX_LOC)("could not open ")(std::filesystem::path{"/tmp/x"})
            .Flush();
    });

    EXPECT_NE(written.err_.find(" in "), std::string::npos);
    EXPECT_NE(written.err_.find("Logger.test.cpp: "), std::string::npos);
    EXPECT_NE(
        written.err_.find(":\n * could not open /tmp/x\n"), std::string::npos);
}

TEST_F(LoggerTest, PathTextStopsAtNulAndHexIsLowerCase)
{
    const auto prefix = thread_text();
    const auto with_nul = std::string{"/data\0hidden", 12};

    EXPECT_EQ(
        text_of(LogError(), std::filesystem::path{with_nul}),
        prefix + "/data\n");
    EXPECT_EQ(
        capture([] {
            LogError().AsHex(std::string_view{"\x00\x7f\xab\xff", 4}).Flush();
        }).err_,
        prefix + "007fabff\n");
}

TEST_F(LoggerTest, ErrorCodesPrintTheirMessage)
{
    const auto error = boost::system::errc::make_error_code(
        boost::system::errc::no_such_file_or_directory);

    EXPECT_EQ(
        text_of(LogError(), error),
        thread_text() + "No such file or directory\n");
}

TEST_F(LoggerTest, ConsolePrintMarksFatalLines)
{
    const auto written = capture([] {
        Console::print(-2, true, true, "gone", "worker");
        Console::print(0, false, false, "plain", "worker");
    });

    EXPECT_EQ(written.err_, "(worker)  *** FATAL *** gone\n");
    EXPECT_EQ(written.out_, "(worker) plain\n");
}

// A context that is only ever compared and held, never used.
struct FakeContext
{
    std::shared_ptr<int> owner_{std::make_shared<int>(0)};

    auto get() const -> log::backend::ZeroMQ::ContextPointer
    {
        return {
            owner_, reinterpret_cast<const network::zeromq::internal::Context*>(
                        owner_.get())};
    }
};

TEST_F(LoggerTest, LinesSurviveRegisteringAndUnregisteringAContext)
{
    auto& registry = log::backend::ZeroMQ::Get();
    auto context = FakeContext{};
    const auto prefix = thread_text();

    registry.Register(context.get());
    auto written = capture([] { LogError()("registered").Flush(); });
    EXPECT_EQ(written.err_, prefix + "registered\n");

    registry.Register({});
    written = capture([] { LogError()("unregistered").Flush(); });
    EXPECT_EQ(written.err_, prefix + "unregistered\n");

    // A context that goes away without unregistering routes to the console.
    registry.Register(context.get());
    context.owner_.reset();
    written = capture([] { LogError()("expired").Flush(); });
    EXPECT_EQ(written.err_, prefix + "expired\n");
    registry.Register({});
}

TEST_F(LoggerTest, StackTraceListsFrames)
{
    const auto trace = PrintStackTrace(0);

    EXPECT_FALSE(trace.empty());
    EXPECT_NE(trace.find(" 0# "), std::string::npos);
}

TEST_F(LoggerTest, AbortWritesAFatalLineWithAStackTrace)
{
    // A fatal line leaves the sink 5 seconds to print before the end; the
    // child need not wait for one. Both the check of the default and the
    // change happen in the child (a fresh process, in this death test
    // style), so this process keeps its delay and the test can run again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            if (log::internal::fatal_delay() != std::chrono::seconds{5}) {
                std::cerr << "the fatal delay is not 5 s by default"
                          << std::endl;
                std::_Exit(1);
            }

            log::internal::set_fatal_delay({});
            LogAbort()("last words").Abort();
        },
        "\\) +\\*\\*\\* FATAL \\*\\*\\* last words\n 0# ");
}
}  // namespace
}  // namespace lumvex::util
