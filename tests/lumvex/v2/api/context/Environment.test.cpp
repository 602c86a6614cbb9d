// What the context changes in its process: the data-folder lock, the
// open-file limit, core dumps and the Qt root object.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/api/context/Environment.hpp"
#include "test/Home.hpp"

namespace lumvex::api::context
{
namespace
{
using namespace std::literals;

// Runs check in a child process; true when it exited with 0.
template <typename F>
auto in_child(F check) -> bool
{
    const auto pid = ::fork();

    if (0 == pid) { std::_Exit(check() ? 0 : 1); }

    auto status = 0;
    ::waitpid(pid, &status, 0);

    return WIFEXITED(status) && (0 == WEXITSTATUS(status));
}

TEST(DataFolderLock, OneProcessAtATime)
{
    const test::Home home{};
    const auto file = home.path / "lumvex.lock-0";
    const auto lock = LockDataFolder(file);
    ASSERT_LE(0, lock.fd_) << lock.error_;
    EXPECT_TRUE(lock.error_.empty());
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    EXPECT_TRUE(in_child([&] {
        const auto other = LockDataFolder(file);

        return (-1 == other.fd_) &&
               (other.error_ ==
                "Another process has locked the data directory");
    }));

    // Closing the descriptor releases it.
    ::close(lock.fd_);
    EXPECT_TRUE(in_child([&] { return 0 <= LockDataFolder(file).fd_; }));
}

// Closing any descriptor of the lock file would drop the process's lock, so
// a second lock in this process is refused before the file is touched, under
// every spelling of the path.
TEST(DataFolderLock, OnePerProcess)
{
    constexpr auto* in_use =
        "The data directory is already in use in this process";
    const test::Home home{};
    std::filesystem::create_directories(home.path / "sub");
    const auto file = home.path / "lumvex.lock-0";
    const auto first = LockDataFolder(file);
    ASSERT_LE(0, first.fd_) << first.error_;

    for (const auto& again : {
             file,
             home.path / "." / "lumvex.lock-0",
             home.path / "sub" / ".." / "lumvex.lock-0",
         }) {
        const auto second = LockDataFolder(again);

        EXPECT_EQ(second.fd_, -1) << again;
        EXPECT_EQ(second.error_, in_use) << again;
    }

    // The refusals left the first lock in place.
    EXPECT_TRUE(in_child([&] {
        return LockDataFolder(file).error_ ==
               "Another process has locked the data directory";
    }));

    // Another folder is free.
    const auto other = LockDataFolder(home.path / "sub" / "lumvex.lock-0");
    EXPECT_LE(0, other.fd_) << other.error_;
    UnlockDataFolder(home.path / "sub" / "lumvex.lock-0", other.fd_);

    // Unlocked, the folder is free for this process and for others.
    UnlockDataFolder(file, first.fd_);
    EXPECT_TRUE(in_child([&] { return 0 <= LockDataFolder(file).fd_; }));
    const auto later = LockDataFolder(file);
    EXPECT_LE(0, later.fd_) << later.error_;
    EXPECT_TRUE(in_child([&] { return -1 == LockDataFolder(file).fd_; }));
    UnlockDataFolder(file, later.fd_);
}

TEST(DataFolderLock, MissingFolderGivesTheSystemError)
{
    const test::Home home{};
    const auto lock = LockDataFolder(home.path / "missing" / "lumvex.lock-0");

    EXPECT_EQ(lock.fd_, -1);
    EXPECT_EQ(lock.error_, "No such file or directory");
}

// Open-file limits as the fake system holds them.
struct FakeLimits
{
    ::rlimit now_{};
    bool get_fails_{false};
    // Values the fake system refuses as a soft limit.
    std::vector<::rlim_t> refused_{};
    std::vector<::rlim_t> tried_{};

    auto Limits() -> FileLimits
    {
        return {
            [this](::rlimit& out) {
                if (get_fails_) {
                    errno = EPERM;
                    return -1;
                }
                out = now_;
                return 0;
            },
            [this](const ::rlimit& in) {
                tried_.push_back(in.rlim_cur);
                for (const auto value : refused_) {
                    if (value == in.rlim_cur) {
                        errno = EINVAL;
                        return -1;
                    }
                }
                now_ = in;
                return 0;
            }};
    }
};

TEST(FileDescriptorLimit, RaisedWithinTheHardLimit)
{
    struct Case
    {
        const char* name_;
        FakeLimits fake_;
        bool result_;
        ::rlim_t soft_after_;
        std::vector<::rlim_t> tried_;
        std::vector<std::string> lines_;
    };
    auto refusing = FakeLimits{{256, 4000000}};
    refusing.refused_ = {1048576, 524288};
    auto unreadable = FakeLimits{{256, 1024}};
    unreadable.get_fails_ = true;

    for (auto& c : std::vector<Case>{
             {"soft up to the hard limit",
              FakeLimits{{256, 10240}},
              true,
              10240,
              {10240},
              {" * original file descriptor limit: 256 / 10240",
               " * file descriptor limit set to: 10240 / 10240"}},
             {"hard limit below 3: nothing tried",
              FakeLimits{{2, 2}},
              false,
              2,
              {},
              {" * failed to configure file descriptor limit"}},
             {"soft already above every candidate: kept",
              FakeLimits{{2000000, 4000000}},
              true,
              2000000,
              {2000000},
              {" * file descriptor limit set to: 2000000 / 4000000"}},
             {"refused values: halves until one is taken",
              refusing,
              true,
              262144,
              {1048576, 524288, 262144},
              {" * unable to set file descriptor limit to 1048576: Invalid "
               "argument",
               " * unable to set file descriptor limit to 524288: Invalid "
               "argument",
               " * file descriptor limit set to: 262144 / 4000000"}},
             {"limits unreadable",
              unreadable,
              false,
              256,
              {},
              {" * failed to query file descriptor limit: Operation not "
               "permitted"}},
         }) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const auto result =
            ConfigureFileDescriptorLimit(util::LogConsole(), c.fake_.Limits());
        const auto log = ::testing::internal::GetCapturedStdout() +
                         ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(result, c.result_) << c.name_;
        EXPECT_EQ(c.fake_.now_.rlim_cur, c.soft_after_) << c.name_;
        EXPECT_EQ(c.fake_.tried_, c.tried_) << c.name_;
        for (const auto& line : c.lines_) {
            EXPECT_NE(log.find(line), std::string::npos)
                << c.name_ << ": " << line << "\n"
                << log;
        }
    }
}

TEST(FileDescriptorLimit, TheProcessLimitIsRaised)
{
    EXPECT_TRUE(in_child([] {
        auto limit = ::rlimit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_max = std::min<::rlim_t>(limit.rlim_max, 10240);
        limit.rlim_cur = std::min<::rlim_t>(limit.rlim_max, 256);
        if (0 != ::setrlimit(RLIMIT_NOFILE, &limit)) { return false; }
        if (false == ConfigureFileDescriptorLimit(util::LogConsole())) {
            return false;
        }
        auto after = ::rlimit{};
        ::getrlimit(RLIMIT_NOFILE, &after);
        return (after.rlim_cur == limit.rlim_max) &&
               (after.rlim_max == limit.rlim_max);
    }));
}

TEST(CoreDumps, Disabled)
{
    EXPECT_TRUE(in_child([] {
        DisableCoreDumps();
        auto limit = ::rlimit{};
        ::getrlimit(RLIMIT_CORE, &limit);
        return (0u == limit.rlim_cur) && (0u == limit.rlim_max);
    }));
}

// Process-wide: once shut down, the root object is gone for good. The test
// runs in a child process, so this one keeps its root and the test can run
// again.
TEST(QtRoot, LivesUntilShutdown)
{
    EXPECT_TRUE(in_child([] {
        auto ok = true;
        const auto check = [&](bool result, const char* what) {
            if (!result) {
                std::cerr << "QtRoot: " << what << std::endl;
                ok = false;
            }
        };
        auto* root = QtRootObject(nullptr, nullptr);

        if (nullptr == root) {
            std::cerr << "QtRoot: no root object" << std::endl;

            return false;
        }

        check(
            QtRootObject(nullptr, nullptr) == root,
            "another root object on the second call");
        check(root->parent() == nullptr, "the root object has a parent");

        const auto parent = QObject{};
        check(
            QtRootObject(nullptr, const_cast<QObject*>(&parent)) == root,
            "another root object for a fallback parent");
        check(
            root->thread() == parent.thread(),
            "the root object is not on the parent's thread");

        ShutdownQt();
        check(
            QtRootObject(nullptr, nullptr) == nullptr,
            "a root object after shutdown");
        check(
            QtRootObject(const_cast<QObject*>(&parent), nullptr) == nullptr,
            "a root object for a parent after shutdown");

        return ok;
    }));
}

// Qt refuses to pull an object from a thread other than the caller's. The
// root object made on a worker thread still reaches the main thread, and
// from there another worker's thread (the main thread hands it over through
// its event loop), without a warning from Qt.
TEST(QtRoot, MovesBetweenThreads)
{
    EXPECT_TRUE(in_child([] {
        static auto warnings = std::vector<std::string>{};
        qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) {
                warnings.emplace_back(text.toStdString());
            });
        auto argc = 1;
        char name[] = "qtroot";
        char* argv[] = {name, nullptr};
        const auto app = QCoreApplication{argc, argv};
        auto ok = true;
        const auto check = [&](bool result, const char* what) {
            if (!result) {
                std::cerr << "QtRoot: " << what << std::endl;
                ok = false;
            }
        };

        QObject* root{nullptr};
        std::thread{[&] { root = QtRootObject(nullptr, nullptr); }}.join();

        if (nullptr == root) {
            std::cerr << "QtRoot: no root object" << std::endl;

            return false;
        }

        const auto parent = QObject{};
        check(
            QtRootObject(const_cast<QObject*>(&parent), nullptr) == root,
            "another root object on the main thread");
        check(
            root->thread() == parent.thread(),
            "the root object did not come to the main thread");

        auto done = std::atomic<bool>{false};
        auto moved = std::atomic<bool>{false};
        auto worker = std::thread{[&] {
            const auto own = QObject{};
            auto* const got = QtRootObject(const_cast<QObject*>(&own), nullptr);
            moved = (got == root) && (root->thread() == own.thread());
            done = true;
        }};

        while (!done) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(1ms);
        }

        worker.join();
        check(moved, "the root object did not go to the worker's thread");

        for (const auto& line : warnings) {
            std::cerr << "QtRoot: Qt warned: " << line << std::endl;
            ok = false;
        }

        return ok;
    }));
}
}  // namespace
}  // namespace lumvex::api::context
