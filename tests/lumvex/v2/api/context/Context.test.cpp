// The context's start-up steps and operations: the log level, the profile
// identifier, scheduling, the shutdown callback, context event loops, the
// password caller, and one context per data folder, within a process and
// across processes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Context.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Network.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Notary.hpp"
#include "lumvex/rpc/Processor.hpp"
#include "lumvex/util/PasswordCallback.hpp"
#include "lumvex/util/PasswordCaller.hpp"
#include "lumvex/util/ShutdownSender.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/v2/api/context/Context.internal.hpp"
#include "lumvex/v2/api/context/Environment.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"
#include "lumvex/v2/api/session/Notary.internal.hpp"
#include "test/Home.hpp"
#include "test/zeromq/Inbox.hpp"
#include "lumvex/v2/api/context/Paths.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lvx/common/String.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "util/ShutdownSenderPrivate.hpp"
#include "util/Timer.hpp"

namespace lumvex
{
namespace
{
using namespace std::literals;

auto internal(const api::Context& context) -> const api::internal::Context&
{
    return dynamic_cast<const api::internal::Context&>(context);
}

// "logging"/"log_level" of the running context's main settings file.
auto stored_level(const api::Context& context) -> std::optional<std::int64_t>
{
    const auto& imp = internal(context);
    const auto& settings =
        imp.Config(imp.Paths().LumvexConfigFilePath()).Internal();
    auto value = std::int64_t{};
    auto exists = false;
    settings.CheckLong(
        lvx::String::Factory("logging"), lvx::String::Factory("log_level"),
        value, exists);

    return exists ? std::optional{value} : std::nullopt;
}

// Through the setter, or the option's key where the set has no setter.
template <typename Options>
auto set_log_level(Options& options, int level) -> void
{
    if constexpr (requires { options.SetLogLevel(level); }) {
        options.SetLogLevel(level);
    } else {
        options.ImportOption("log_level", std::to_string(level));
    }
}

// The verbosity in force: the highest level that prints, up to 10.
auto verbosity() -> int
{
    auto out = 0;
    while ((out < 10) && util::log::Buffer::IsActive(out + 1)) { ++out; }
    return out;
}

TEST(ContextStart, LogLevel)
{
    struct Case
    {
        const char* name_;
        std::optional<int> option_;
        std::optional<std::string> file_;
        std::int64_t stored_;
        int verbosity_;
    };
    for (const auto& c : {
             Case{"no option: 0 written", std::nullopt, std::nullopt, 0, 0},
             Case{
                 "option written over the file", 3,
                 "[logging]\nlog_level = 1\n", 3, 3},
             Case{"-2 without a key: created as 0", -2, std::nullopt, 0, 0},
             Case{"-2 reads the file", -2, "[logging]\nlog_level = 2\n", 2, 2},
             Case{
                 "below -2 reads the file", -7, "[logging]\nlog_level = 4\n", 4,
                 4},
         }) {
        const test::Home home{};
        if (c.file_.has_value()) {
            auto out = std::ofstream{home.path / "lumvex.cfg-0"};
            out << *c.file_;
        }
        auto options = home.Options();
        if (c.option_.has_value()) { set_log_level(options, *c.option_); }

        ::testing::internal::CaptureStdout();
        const auto& context = start(options);
        static_cast<void>(::testing::internal::GetCapturedStdout());
        EXPECT_EQ(stored_level(context), c.stored_) << c.name_;
        EXPECT_EQ(verbosity(), c.verbosity_) << c.name_;
        shutdown();
        util::log::Buffer::SetVerbosity(0);
    }
}

TEST(ContextStart, ProfileIdIsKeptInTheDataFolder)
{
    const test::Home home{};
    auto first = std::string{};

    for (auto round = 0; round < 2; ++round) {
        ::testing::internal::CaptureStdout();
        const auto& context = start(home.Options());
        static_cast<void>(::testing::internal::GetCapturedStdout());
        const auto id = std::string{context.ProfileId()};
        auto bytes = std::string{};
        EXPECT_TRUE(context.Crypto().Encode().Base58CheckDecode(
            id, util::writer(bytes)))
            << id;
        EXPECT_EQ(bytes.size(), 20u);

        if (0 == round) {
            first = id;
        } else {
            // The second start reads it back.
            EXPECT_EQ(id, first);
        }

        const auto& imp = internal(context);
        const auto& settings =
            imp.Config(imp.Paths().LumvexConfigFilePath()).Internal();
        auto stored = lvx::String::Factory();
        auto exists = false;
        settings.CheckStr(
            lvx::String::Factory("profile"), lvx::String::Factory("profile_id"),
            stored, exists);
        EXPECT_TRUE(exists);
        EXPECT_EQ(std::string{stored->Get()}, id);
        // The same settings object for the same file.
        EXPECT_EQ(
            &imp.Config(imp.Paths().LumvexConfigFilePath()),
            &imp.Config(imp.Paths().LumvexConfigFilePath()));
        EXPECT_EQ(context.Instance(), -1);
        shutdown();
    }
}

// The data folder holds keys and seeds: whatever the library and a client
// session make in an empty one is their owner's alone, whatever the umask:
// every folder 0700, no file open to group or others.
TEST(ContextStart, EverythingMadeInTheDataFolderIsOwnerOnly)
{
    namespace fs = std::filesystem;
    const test::Home home{};
    const auto mask = ::umask(022);
    ::testing::internal::CaptureStdout();
    const auto& context = start(home.Options());
    static_cast<void>(context.StartClientSession({}, 0));
    shutdown();
    static_cast<void>(::testing::internal::GetCapturedStdout());
    ::umask(mask);
    auto folders = std::vector<fs::path>{};

    for (const auto& entry : fs::recursive_directory_iterator{home.path}) {
        struct stat st
        {
        };
        ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0) << entry.path();

        if (S_ISDIR(st.st_mode)) {
            folders.emplace_back(entry.path());
            EXPECT_EQ(st.st_mode & 07777, 0700U) << entry.path();
        } else {
            EXPECT_EQ(st.st_mode & 077, 0U) << entry.path();
        }
    }

    // The walk saw the folders of the library and of the session.
    EXPECT_LT(1u, folders.size());
    EXPECT_TRUE(fs::is_directory(home.path / "alloc" / "batch"));
}

TEST(ContextStart, ScheduledTasksAndTheShutdownCallback)
{
    const test::Home home{};
    ::testing::internal::CaptureStdout();
    const auto& context = start(home.Options());
    static_cast<void>(::testing::internal::GetCapturedStdout());

    auto lock = std::mutex{};
    auto cv = std::condition_variable{};
    auto runs = 0;  // guarded by lock
    // The whole interval already passed: the first run is at once.
    const auto id = context.Schedule(
        1s,
        [&] {
            auto guard = std::lock_guard{lock};
            ++runs;
            cv.notify_all();
        },
        1s);
    {
        auto guard = std::unique_lock{lock};
        EXPECT_TRUE(cv.wait_for(guard, 30s, [&] { return runs > 0; }));
    }
    EXPECT_TRUE(context.Reschedule(id, 3600s));
    EXPECT_TRUE(context.Cancel(id));
    EXPECT_FALSE(context.Cancel(id));
    EXPECT_FALSE(context.Reschedule(id, 1s));

    // A plain job runs on a worker thread.
    auto ran = std::promise<void>{};
    context.RunJob([&] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(30s), std::future_status::ready);

    auto calls = std::make_shared<std::atomic<int>>(0);
    context.HandleSignals([calls] { ++*calls; });
    // Starting the watcher again keeps the callback.
    context.HandleSignals();
    shutdown();
    EXPECT_EQ(calls->load(), 1);
}

TEST(ContextStart, EventLoopNeedsABuilder)
{
    const test::Home home{};
    ::testing::internal::CaptureStdout();
    const auto& context = start(home.Options());
    static_cast<void>(::testing::internal::GetCapturedStdout());
    auto alloc =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};

    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(context.StartContextEventLoop({}, alloc));
    // The line goes through the log sink, which the stop empties.
    shutdown();
    const auto log = ::testing::internal::GetCapturedStderr() +
                     ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("invalid builder"), std::string::npos) << log;
}

// The context reaches the library's network and its RPC processor, which
// listens nowhere yet; the context is initialised before the library is
// ready.
TEST(ContextStart, NetworkAndRPC)
{
    const test::Home home{};
    ::testing::internal::CaptureStdout();
    const auto& context = start(home.Options());

    EXPECT_NE(&context.Network(), &api::Network::Null());
    EXPECT_EQ(&context.Network().ZeroMQ().Context(), &context.ZMQ());
    EXPECT_FALSE(context.RPC().Listen("ipc://lumvex-rpc-test"));
    EXPECT_FALSE(context.RPC().Listen(""));
    // Lines after the network's start go through the log sink, which the
    // stop empties.
    shutdown();
    const auto log = ::testing::internal::GetCapturedStdout();

    const auto initialized = log.find("liblumvex context initialized");
    const auto ready = log.find("liblumvex ready");
    ASSERT_NE(initialized, std::string::npos) << log;
    ASSERT_NE(ready, std::string::npos) << log;
    EXPECT_LT(initialized, ready) << log;
}

// Client sessions through the context: numbered by position (instance
// twice the index), looked up by index, announced once each on the
// process-wide session-started endpoint, and stopped with the library.
TEST(ContextStart, ClientSessions)
{
    const test::Home home{};
    ::testing::internal::CaptureStdout();
    const auto& context = start(home.Options());
    auto inbox = network::zeromq::test::Inbox{};
    auto subscriber = std::optional{
        context.ZMQ().Internal().SubscribeSocket(*inbox.callback_, "")};
    ASSERT_TRUE((*subscriber)->Start("inproc://lumvex/-1/session_started/1"));
    // Let the subscription reach the publisher.
    std::this_thread::sleep_for(200ms);

    struct Case
    {
        api::Context::SessionIndex requested_;
        api::Context::SessionIndex position_;
    };
    // Past the end makes the next session; below 0 means 0.
    for (const auto& c : {
             Case{0, 0},
             Case{0, 0},
             Case{7, 1},
             Case{-3, 0},
         }) {
        const auto& session = context.StartClientSession({}, c.requested_);
        EXPECT_EQ(session.Instance(), 2 * c.position_) << c.requested_;
        EXPECT_EQ(&context.ClientSession(c.position_), &session)
            << c.requested_;
    }

    EXPECT_EQ(context.ClientSessionCount(), 2u);
    EXPECT_EQ(context.NotarySessionCount(), 0u);

    for (const auto index : {-1, 2}) {
        EXPECT_THROW(
            static_cast<void>(context.ClientSession(index)), std::out_of_range)
            << index;
        EXPECT_THROW(
            static_cast<void>(context.NotarySession(index)), std::out_of_range)
            << index;
    }

    ASSERT_TRUE(inbox.wait(2u));
    std::this_thread::sleep_for(100ms);
    const auto messages = inbox.take();
    ASSERT_EQ(messages.size(), 2u);

    for (auto i = 0u; i < messages.size(); ++i) {
        const auto frames = messages[i].get();
        ASSERT_EQ(frames.size(), 4u) << i;
        EXPECT_EQ(frames[0].size(), 0u) << i;
        EXPECT_EQ(frames[1].As<std::uint16_t>(), 65471u) << i;
        EXPECT_EQ(frames[2].As<std::int32_t>(), static_cast<std::int32_t>(i))
            << i;
        EXPECT_EQ(
            frames[3].Bytes(),
            "inproc://lumvex/" + std::to_string(2 * i) + "/taskcomplete/1")
            << i;
    }

    subscriber.reset();
    shutdown();
    static_cast<void>(::testing::internal::GetCapturedStdout());
}

TEST(ContextStart, NotarySessions)
{
    const test::Home home{};
    ::testing::internal::CaptureStdout();
    const auto& context = start(home.Options());
    auto inbox = network::zeromq::test::Inbox{};
    auto subscriber = std::optional{
        context.ZMQ().Internal().SubscribeSocket(*inbox.callback_, "")};
    ASSERT_TRUE((*subscriber)->Start("inproc://lumvex/-1/session_started/1"));
    // Let the subscription reach the publisher.
    std::this_thread::sleep_for(200ms);

    struct Case
    {
        api::Context::SessionIndex requested_;
        api::Context::SessionIndex position_;
    };
    // Past the end makes the next session; below 0 means 0.
    for (const auto& c : {
             Case{0, 0},
             Case{0, 0},
             Case{5, 1},
             Case{-2, 0},
             Case{1, 1},
         }) {
        const auto& session = context.StartNotarySession({}, c.requested_);
        const auto instance = 2 * c.position_ + 1;
        EXPECT_EQ(session.Instance(), instance) << c.requested_;
        EXPECT_EQ(&context.NotarySession(c.position_), &session)
            << c.requested_;
        EXPECT_EQ(
            session.InternalNotary().InprocEndpoint(),
            "inproc://lumvex/" + std::to_string(instance) + "/notary/1")
            << c.requested_;
        EXPECT_TRUE(session.InternalNotary().FirstTimeInit()) << c.requested_;
    }

    // The lists are apart: the first client is still instance 0.
    EXPECT_EQ(context.StartClientSession({}, 0).Instance(), 0);
    EXPECT_EQ(context.NotarySessionCount(), 2u);
    EXPECT_EQ(context.ClientSessionCount(), 1u);
    EXPECT_THROW(
        static_cast<void>(context.NotarySession(2)), std::out_of_range);
    EXPECT_THROW(
        static_cast<void>(context.NotarySession(-1)), std::out_of_range);

    for (const auto index : {0, 1}) {
        EXPECT_TRUE(std::filesystem::is_directory(
            internal(context).Paths().ServerDataFolder(index, false)))
            << index;
    }

    // Two notary announcements (index only), then the client's.
    ASSERT_TRUE(inbox.wait(3u));
    std::this_thread::sleep_for(100ms);
    const auto messages = inbox.take();
    ASSERT_EQ(messages.size(), 3u);

    for (auto i = 0u; i < 2u; ++i) {
        const auto frames = messages[i].get();
        ASSERT_EQ(frames.size(), 3u) << i;
        EXPECT_EQ(frames[0].size(), 0u) << i;
        EXPECT_EQ(frames[1].As<std::uint16_t>(), 65470u) << i;
        EXPECT_EQ(frames[2].As<std::int32_t>(), static_cast<std::int32_t>(i))
            << i;
    }

    EXPECT_EQ(messages[2].get()[1].As<std::uint16_t>(), 65471u);
    subscriber.reset();
    shutdown();

    // The folder is there at the next start.
    const auto& again = start(home.Options());
    const auto& internal_again = internal(again);
    EXPECT_FALSE(
        internal_again.StartNotarySession(0).InternalNotary().FirstTimeInit());
    EXPECT_FALSE(internal_again.StartNotarySession(nullptr, 1)
                     .InternalNotary()
                     .FirstTimeInit());
    EXPECT_EQ(again.NotarySessionCount(), 2u);
    shutdown();
    static_cast<void>(::testing::internal::GetCapturedStdout());
}

// A context that was built but not initialised, over network services of
// its own.
class Unstarted : public ::testing::Test
{
protected:
    const test::Home home_{};
    const api::Options options_{home_.Options()};
    util::AsyncMonitor zmq_{};
    util::AsyncMonitor asio_{};
    util::AsyncMonitor monitor_{};
    std::optional<api::Network> network_{
        std::in_place,
        factory::NetworkAPI(
            options_,
            zmq_,
            asio_,
            {util::alloc::System(), util::alloc::System()}),
        util::alloc::System()};
    std::optional<util::ShutdownSender> sender_{};

    Unstarted()
    {
        const auto& endpoint =
            api::session::internal::Endpoints::ContextShutdown();
        sender_.emplace(
            endpoint,
            util::ShutdownSenderPrivate::Factory(
                static_cast<void*>(network_->ZeroMQ().Context().Internal()),
                network_->Asio().Internal().GetTimer(), endpoint,
                "global shutdown"));
    }

    auto make(util::PasswordCaller* caller)
        -> std::shared_ptr<api::internal::Context>
    {
        return factory::Context(
            monitor_, *network_, *sender_, options_, caller);
    }

    ~Unstarted() override
    {
        monitor_.Wait();
        sender_.reset();
        network_->Internal().Stop();
        network_.reset();
        zmq_.Wait();
    }
};

TEST_F(Unstarted, EventLoopNeedsAnInitialisedContext)
{
    auto context = make(nullptr);
    auto alloc =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const auto started = context->StartContextEventLoop(
        [](const api::Context&, util::alloc::Strategy&) { return nullptr; },
        alloc);
    const auto log = ::testing::internal::GetCapturedStderr() +
                     ::testing::internal::GetCapturedStdout();

    EXPECT_FALSE(started);
    EXPECT_NE(log.find("context not initialized"), std::string::npos) << log;
    EXPECT_EQ(context->Instance(), -1);
    EXPECT_FALSE(context->ShuttingDown());
}

TEST_F(Unstarted, PasswordCaller)
{
    {
        // None given: the default one, answering with the default password.
        const auto context = make(nullptr);
        ASSERT_NE(context->GetPasswordCaller(), nullptr);
        EXPECT_TRUE(context->GetPasswordCaller()->HaveCallback());
    }
    monitor_.Wait();
    const auto callback = std::unique_ptr<util::PasswordCallback>{
        lumvex::Factory::NullCallback()};
    auto caller = util::PasswordCaller{};
    caller.SetCallback(callback.get());
    const auto context = make(&caller);
    EXPECT_EQ(context->GetPasswordCaller(), &caller);
}

// The RPC processor exists, and sessions may start, only from the context's
// initialisation on.
TEST_F(Unstarted, RPCAndSessionsBeforeInitAreFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto context = make(nullptr);

    EXPECT_DEATH(static_cast<void>(context->RPC()), "assertion failure");
    EXPECT_DEATH(
        static_cast<void>(context->StartClientSession(0)), "assertion failure");
    EXPECT_DEATH(
        static_cast<void>(context->StartNotarySession(0)), "assertion failure");
    // Nothing was started: the lists are empty.
    EXPECT_EQ(context->ClientSessionCount(), 0u);
    EXPECT_EQ(context->NotarySessionCount(), 0u);
    EXPECT_THROW(
        static_cast<void>(context->ClientSession(0)), std::out_of_range);
    EXPECT_THROW(
        static_cast<void>(context->NotarySession(0)), std::out_of_range);
}

// A second context on a data folder this process already uses is refused
// before it touches the lock file, so the first keeps its lock. The death
// test child runs this test again from the top, in a folder of its own.
TEST_F(Unstarted, SecondContextOnTheSameFolderStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::internal::CaptureStdout();
    auto first = make(nullptr);
    first->Init(first);
    static_cast<void>(::testing::internal::GetCapturedStdout());

    EXPECT_DEATH(
        {
            auto second = make(nullptr);
            second->Init(second);
        },
        "The data directory is already in use in this process");

    // In this process the refusal comes before the file is opened; another
    // process still finds the folder locked.
    const auto file = first->Paths().PIDFilePath();
    EXPECT_EQ(
        api::context::LockDataFolder(file).error_,
        "The data directory is already in use in this process");
    const auto pid = ::fork();

    if (0 == pid) {
        std::_Exit(
            (api::context::LockDataFolder(file).error_ ==
             "Another process has locked the data directory")
                ? 0
                : 1);
    }

    auto status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && (0 == WEXITSTATUS(status)));
    EXPECT_FALSE(first->ProfileId().empty());
    first->Shutdown();
}

// A second process on a data folder in use stops at start. The death test
// child runs this test again from the top: it finds the parent's folder in
// the environment and only tries to start there.
TEST(ContextStart, SecondProcessOnTheSameDataFolderStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr auto* variable = "LUMVEX_CONTEXT_TEST_LOCKED_HOME";
    const auto* inherited = std::getenv(variable);
    auto home = std::optional<test::Home>{};
    auto folder = std::filesystem::path{};
    const api::Context* running{nullptr};

    if (nullptr == inherited) {
        folder = home.emplace().path;
        ::setenv(variable, folder.c_str(), 1);
        ::testing::internal::CaptureStdout();
        auto options = home->Options();
        options.ImportOption("lumvex_debug_allocations", "true");
        running = &start(options);
        static_cast<void>(::testing::internal::GetCapturedStdout());
    } else {
        folder = inherited;
    }

    // The allocation logs of the process that holds the folder.
    auto logs = std::vector<std::filesystem::path>{};

    if (home.has_value()) {
        for (const auto& entry :
             std::filesystem::directory_iterator{folder / "alloc" / "batch"}) {
            logs.emplace_back(entry.path());
        }
    }

    // The fatal line travels through the log sink's thread: the delay before
    // the end gives it the time to be printed.
    EXPECT_DEATH(
        {
            util::log::internal::set_fatal_delay(2s);
            auto options = api::Options{}.SetHome(folder);
            options.ImportOption("lumvex_debug_allocations", "true");
            set_log_level(options, 5);
            static_cast<void>(start(options));
        },
        "Another process has locked the data directory");

    if (home.has_value()) {
        ::unsetenv(variable);
        // The refused process wrote nothing into the folder.
        auto in = std::ifstream{folder / "lumvex.cfg-0"};
        const auto content =
            std::string{std::istreambuf_iterator<char>{in}, {}};
        const auto at = content.find("log_level");
        ASSERT_NE(at, std::string::npos) << content;
        const auto line = content.substr(at, content.find('\n', at) - at);
        EXPECT_EQ(line.find('5'), std::string::npos) << line;
        EXPECT_NE(line.find('0'), std::string::npos) << line;
        // Nor did it empty the allocation logs of the running one.
        EXPECT_FALSE(logs.empty());

        for (const auto& file : logs) {
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
        }

        // The first one keeps running.
        EXPECT_TRUE(std::filesystem::exists(folder / "lumvex.lock-0"));
        EXPECT_FALSE(running->ProfileId().empty());
        shutdown();
    }
}
}  // namespace
}  // namespace lumvex
