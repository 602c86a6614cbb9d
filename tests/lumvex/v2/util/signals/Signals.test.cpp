#include <gtest/gtest.h>
#include <sys/mman.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <limits>
#include <stdexcept>
#include <thread>

#include "lumvex/util/Signals.hpp"
#include "lumvex/v2/util/signals/Signals.internal.hpp"

namespace lumvex::util
{
namespace
{
using ::testing::ExitedWithCode;

class Crash : public ::testing::Test
{
protected:
    Crash() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Crash, UncaughtExceptionIsReported)
{
    EXPECT_EXIT(
        {
            init_terminate_handler();
            std::thread{[] { throw std::runtime_error{"boom"}; }}.join();
        },
        ExitedWithCode(1),
        "^\\([0-9]+\\) application terminated due to boom\n");
}

TEST_F(Crash, TerminateReasons)
{
    EXPECT_EXIT(
        {
            init_terminate_handler();
            std::terminate();
        },
        ExitedWithCode(1), "application terminated due to unknown failure");
    EXPECT_EXIT(
        {
            init_terminate_handler();
            try {
                throw 7;
            } catch (...) {
                std::terminate();
            }
        },
        ExitedWithCode(1),
        "application terminated due to unknown exception type");
}

TEST_F(Crash, FaultSignalsAreReported)
{
    struct Case
    {
        int signal_;
        const char* text_;
    };

    for (const auto& c :
         {Case{SIGSEGV, "SIGSEGV"}, Case{SIGBUS, "SIGBUS"},
          Case{SIGFPE, "SIGFPE"}}) {
        EXPECT_EXIT(
            {
                init_terminate_handler();
                // A library thread blocks signals; a fault still reaches
                // the handler.
                Signals::Block();
                std::raise(c.signal_);
            },
            ExitedWithCode(1),
            std::string{"application terminated due to "} + c.text_)
            << c.text_;
    }
}

TEST_F(Crash, RealFaultsAndAbort)
{
    EXPECT_EXIT(
        {
            init_terminate_handler();
            Signals::Block();
            // A page the process may not touch.
            auto* page = static_cast<volatile char*>(::mmap(
                nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
            page[0] = 1;
        },
        ExitedWithCode(1), "application terminated due to SIGSEGV");
    EXPECT_EXIT(
        {
            init_terminate_handler();
            Signals::Block();
            std::abort();
        },
        ExitedWithCode(1), "application terminated due to SIGABRT");
}

// Never reached: the stack runs out first.
volatile auto overflow_limit = std::numeric_limits<int>::max();

// Deep enough to run past any stack; the volatile buffer keeps each frame.
auto overflow(int depth) -> int
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);

    if (depth == overflow_limit) { return frame[0]; }

    return overflow(depth + 1) + frame[0];
}

TEST_F(Crash, StackOverflowIsReported)
{
    EXPECT_EXIT(
        {
            init_terminate_handler();
            static_cast<void>(overflow(0));
        },
        ExitedWithCode(1), "application terminated due to SIGSEGV");
}

TEST(Signals, WhichSignalsStopTheLibrary)
{
    struct Case
    {
        int signal_;
        bool stops_;
    };

    for (const auto& c : {
             Case{SIGINT, true},
             Case{SIGTERM, true},
             Case{SIGHUP, true},
             Case{SIGQUIT, true},
             Case{SIGUSR1, false},
             Case{SIGUSR2, false},
             Case{SIGCHLD, false},
             Case{SIGCONT, false},
         }) {
        auto stopped = false;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(
            process_signal_for_testing(c.signal_, [&] { stopped = true; }),
            c.stops_)
            << c.signal_;
        const auto out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(stopped, c.stops_) << c.signal_;

        if (c.stops_) {
            EXPECT_EQ(
                out, "shutting down lumvex due to terminate signal\nlumvex "
                     "cleanup complete\n");
        } else {
            EXPECT_TRUE(out.empty());
        }
    }

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(process_signal_for_testing(SIGRTMIN + 2, [] {}));
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find(
            "Unhandled signal " + std::to_string(SIGRTMIN + 2) + " received."),
        std::string::npos)
        << log;
}

TEST(Signals, BlockLeavesFaultsDeliverable)
{
    std::thread{[] {
        Signals::Block();
        auto set = ::sigset_t{};
        ::pthread_sigmask(SIG_SETMASK, nullptr, &set);

        EXPECT_TRUE(::sigismember(&set, SIGTERM));
        EXPECT_TRUE(::sigismember(&set, SIGINT));
        EXPECT_FALSE(::sigismember(&set, SIGSEGV));
        EXPECT_FALSE(::sigismember(&set, SIGBUS));
        EXPECT_FALSE(::sigismember(&set, SIGILL));
        EXPECT_FALSE(::sigismember(&set, SIGFPE));
    }}.join();
}
}  // namespace
}  // namespace lumvex::util
