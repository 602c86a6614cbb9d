#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <fstream>
#include <future>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Signals.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/context/Types.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"
#include "test/Entries.hpp"
#include "test/TemporaryFolder.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::network::zeromq
{
namespace
{
using namespace std::literals;
using Pool = test::ContextFixture;
using Loc = std::source_location;

// How long a test waits for what a working pool does before it calls the
// pool broken; never reached otherwise, however loaded the machine.
constexpr auto deadline_ = 120s;

// Waits for a condition that other threads bring about.
template <typename F>
auto eventually(F&& condition) -> bool
{
    const auto end = std::chrono::steady_clock::now() + deadline_;

    while (std::chrono::steady_clock::now() < end) {
        if (condition()) { return true; }

        std::this_thread::sleep_for(5ms);
    }

    return condition();
}

TEST(ThreadAllocation, FollowsHardwareAndJobLimit)
{
    struct Case
    {
        unsigned int hardware_;
        unsigned int limit_;
        unsigned int actor_;
        unsigned int libzmq_;
    };

    for (const auto& c : {
             Case{8, 0, 1, 1},
             Case{16, 0, 2, 1},
             Case{32, 8, 1, 1},
             Case{32, 20, 2, 1},
             Case{1, 0, 1, 1},
             Case{0, 0, 1, 1},
             Case{64, 0, 8, 4},
         }) {
        EXPECT_EQ(actor_thread_allocation(c.hardware_, c.limit_), c.actor_)
            << c.hardware_ << "/" << c.limit_;
        EXPECT_EQ(libzmq_thread_allocation(c.hardware_, c.limit_), c.libzmq_)
            << c.hardware_ << "/" << c.limit_;
    }
}

TEST(BlankContext, NeutralAnswers)
{
    const auto& blank = Context::Null().Internal();

    EXPECT_EQ(blank.PreallocateBatch(), std::numeric_limits<BatchID>::max());
    EXPECT_FALSE(blank.PushToEndpoint("inproc://x", Message{}));
    EXPECT_TRUE(blank.ActiveBatches({}).empty());
    EXPECT_EQ(static_cast<void*>(blank), nullptr);
}

TEST_F(Pool, ActiveBatches)
{
    EXPECT_EQ(ctx().ActiveBatches({}), "no batches");
    {
        auto a = ctx().MakeBatch({socket::Type::Pull}, "a");
        auto b = ctx().MakeBatch({}, "b");
        const auto text = std::string{ctx().ActiveBatches({})};
        const auto lineA =
            "ID: " + std::to_string(a.batch_.id_) + ", Name: a\n";
        const auto lineB =
            "ID: " + std::to_string(b.batch_.id_) + ", Name: b\n";

        EXPECT_TRUE(text.starts_with("batches:\n")) << text;
        EXPECT_NE(text.find(lineA), std::string::npos) << text;
        EXPECT_NE(text.find(lineB), std::string::npos) << text;
        EXPECT_EQ(text.size(), 9u + lineA.size() + lineB.size());
        EXPECT_TRUE(b.batch_.sockets_.empty());
    }

    // Retiring happens on the pool thread.
    EXPECT_TRUE(
        eventually([&] { return ctx().ActiveBatches({}) == "no batches"; }));
}

TEST_F(Pool, BatchSocketsFollowTheRequest)
{
    auto handle = ctx().MakeBatch(
        {socket::Type::Pull, socket::Type::Dealer, socket::Type::Pull}, "x");
    const auto& sockets = handle.batch_.sockets_;

    ASSERT_EQ(sockets.size(), 3u);
    EXPECT_EQ(sockets[0].Type(), socket::Type::Pull);
    EXPECT_EQ(sockets[1].Type(), socket::Type::Dealer);
    EXPECT_EQ(sockets[2].Type(), socket::Type::Pull);
    EXPECT_NE(sockets[0].ID(), sockets[1].ID());
    EXPECT_NE(sockets[1].ID(), sockets[2].ID());
    EXPECT_TRUE(ctx().BelongsToThreadPool(ctx().ThreadID(handle.batch_.id_)));
    EXPECT_FALSE(ctx().BelongsToThreadPool(std::this_thread::get_id()));
}

TEST_F(Pool, ModifyRunsInOrderOnTheBatchThread)
{
    auto handle = ctx().MakeBatch({socket::Type::Pull}, "modify");
    auto& socket = handle.batch_.sockets_[0];
    auto lock = std::mutex{};
    auto cv = std::condition_variable{};
    auto order = std::vector<int>{};
    auto threads = std::vector<std::thread::id>{};
    const auto record = [&](int n) {
        return [&, n](Socket&) {
            auto l = std::lock_guard{lock};
            order.emplace_back(n);
            threads.emplace_back(std::this_thread::get_id());
            cv.notify_all();
        };
    };

    ctx().Modify(
        socket.ID(), [](Socket&) { throw std::runtime_error{"first fails"}; });
    ctx().Modify(socket.ID(), record(1));
    ctx().Modify(socket.ID(), record(2));

    {
        auto l = std::unique_lock{lock};
        ASSERT_TRUE(
            cv.wait_for(l, deadline_, [&] { return order.size() == 2u; }));
    }

    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(threads[0], ctx().ThreadID(handle.batch_.id_));
    EXPECT_EQ(threads[1], threads[0]);
}

TEST_F(Pool, ModifyOfAnUnknownSocket)
{
    ::testing::internal::CaptureStderr();
    ctx().Modify(std::numeric_limits<socket::ID>::max(), [](Socket&) {});
    const auto log = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(
        log.find(
            "void lumvex::network::zeromq::PoolPrivate::Modify(socket::ID, "
            "ModifyCallback): socket id 18446744073709551615 is not "
            "associated with any batches"),
        std::string::npos)
        << log;
}

TEST_F(Pool, StartedBatchDeliversAndSurvivesThrowingCallbacks)
{
    auto handle = ctx().MakeBatch({socket::Type::Pull}, "deliver");
    auto& pull = handle.batch_.sockets_[0];
    const auto endpoint = MakeArbitraryInproc();
    ASSERT_TRUE(pull.Bind(endpoint));
    auto lock = std::mutex{};
    auto cv = std::condition_variable{};
    auto received = std::vector<std::string>{};
    auto args = StartArgs{};
    args.emplace_back(pull.ID(), &pull, [&](Message&& m) {
        const auto text = std::string{m.get()[0].Bytes()};

        if ("throw" == text) { throw std::runtime_error{"callback failed"}; }

        auto l = std::lock_guard{lock};
        received.emplace_back(text);
        cv.notify_all();
    });
    ASSERT_NE(ctx().Start(handle.batch_.id_, std::move(args)), nullptr);

    for (const auto* text : {"one", "throw", "two"}) {
        auto m = Message{};
        m.AddFrame(text);
        ASSERT_TRUE(ctx().PushToEndpoint(endpoint, std::move(m)));
    }

    auto l = std::unique_lock{lock};
    ASSERT_TRUE(
        cv.wait_for(l, deadline_, [&] { return received.size() == 2u; }));
    EXPECT_EQ(received, (std::vector<std::string>{"one", "two"}));
}

TEST_F(Pool, BacklogsArriveInOrderAndDoNotHoldUpOtherSockets)
{
    // Both sockets have messages waiting before their thread first polls
    // them: a long backlog on one and a few on the other.
    auto handle =
        ctx().MakeBatch({socket::Type::Pull, socket::Type::Pull}, "backlog");
    auto& busy = handle.batch_.sockets_[0];
    auto& quiet = handle.batch_.sockets_[1];
    const auto busyEndpoint = MakeArbitraryInproc();
    const auto quietEndpoint = MakeArbitraryInproc();
    ASSERT_TRUE(busy.Bind(busyEndpoint));
    ASSERT_TRUE(quiet.Bind(quietEndpoint));
    // Within the high-water marks of an in-process pair, so nothing waits.
    constexpr auto backlog = std::uint32_t{1500};
    constexpr auto few = std::uint32_t{5};

    for (auto [endpoint, count] :
         {std::pair{&busyEndpoint, backlog}, std::pair{&quietEndpoint, few}}) {
        for (auto i = std::uint32_t{0}; i < count; ++i) {
            auto m = Message{};
            m.AddFrame(i);
            ASSERT_TRUE(ctx().PushToEndpoint(*endpoint, std::move(m)));
        }
    }

    auto lock = std::mutex{};
    auto cv = std::condition_variable{};
    // (socket, number) in the order of delivery
    auto delivered = std::vector<std::pair<int, std::uint32_t>>{};
    // The quiet socket's callback keeps its messages.
    auto kept = std::vector<Message>{};
    const auto record = [&](int socket) {
        return [&, socket](Message&& m) {
            auto l = std::lock_guard{lock};
            ASSERT_EQ(m.get().size(), 1u);
            delivered.emplace_back(socket, m.get()[0].As<std::uint32_t>());

            if (1 == socket) { kept.emplace_back(std::move(m)); }

            cv.notify_all();
        };
    };
    auto args = StartArgs{};
    args.emplace_back(busy.ID(), &busy, record(0));
    args.emplace_back(quiet.ID(), &quiet, record(1));
    ASSERT_NE(ctx().Start(handle.batch_.id_, std::move(args)), nullptr);

    auto l = std::unique_lock{lock};
    ASSERT_TRUE(
        cv.wait_for(l, 30s, [&] { return delivered.size() == backlog + few; }));
    auto next = std::array<std::uint32_t, 2>{};
    auto lastOfQuiet = std::size_t{0};

    for (auto i = std::size_t{0}; i < delivered.size(); ++i) {
        const auto [socket, number] = delivered[i];
        EXPECT_EQ(number, next[socket]++) << "socket " << socket;

        if (1 == socket) { lastOfQuiet = i; }
    }

    EXPECT_EQ(next[0], backlog);
    EXPECT_EQ(next[1], few);
    ASSERT_EQ(kept.size(), few);

    for (auto i = std::uint32_t{0}; i < few; ++i) {
        ASSERT_EQ(kept[i].get().size(), 1u);
        EXPECT_EQ(kept[i].get()[0].As<std::uint32_t>(), i);
    }

    // The few were served while the long backlog was still being worked off.
    EXPECT_LT(lastOfQuiet, static_cast<std::size_t>(backlog / 2u));
}

TEST_F(Pool, PushToEndpoint)
{
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ctx().PushToEndpoint("not an endpoint", Message{}));
    EXPECT_FALSE(ctx().PushToEndpoint("not an endpoint", Message{}));
    const auto log = ::testing::internal::GetCapturedStderr();
    const auto first = log.find("invalid endpoint");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find("invalid endpoint", first + 1u), std::string::npos)
        << log;
    // Nobody listens: the push is still accepted.
    EXPECT_TRUE(ctx().PushToEndpoint(MakeArbitraryInproc(), Message{}));
}

TEST(PoolLifecycle, StartAfterShutdownAndResourcesReturn)
{
    // Contexts of earlier tests may still be terminating in the background;
    // their threads only ever leave, so the baseline is an upper bound.
    const auto threads = lumvex::test::CountEntries("/proc/self/task");
    const auto fds = lumvex::test::CountEntries("/proc/self/fd");
    {
        auto context = factory::ZMQContext(api::Options{}, nullptr, {});
        auto handle = context->MakeBatch(
            {socket::Type::Pull, socket::Type::Push}, "life");
        auto& pull = handle.batch_.sockets_[0];
        auto args = StartArgs{};
        args.emplace_back(pull.ID(), &pull, [](Message&&) {});
        ASSERT_NE(context->Start(handle.batch_.id_, std::move(args)), nullptr);

        context->Stop();
        EXPECT_EQ(context->Start(handle.batch_.id_, StartArgs{}), nullptr);
        // A second Stop does nothing more.
        context->Stop();
    }

    EXPECT_TRUE(eventually([&] {
        return lumvex::test::CountEntries("/proc/self/task") <= threads;
    })) << lumvex::test::CountEntries("/proc/self/task")
        << " threads, expected " << threads;
    EXPECT_TRUE(eventually([&] {
        return lumvex::test::CountEntries("/proc/self/fd") <= fds;
    })) << lumvex::test::CountEntries("/proc/self/fd")
        << " descriptors, expected " << fds;
}

TEST(PoolLifecycle, ThreadLookupsAfterThePoolHasStopped)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay(0ms);
    auto context = factory::ZMQContext(api::Options{}, nullptr, {});
    const auto id = context->PreallocateBatch();
    const auto thread = context->ThreadID(id);
    ASSERT_TRUE(context->BelongsToThreadPool(thread));
    context->Stop();

    // Once the last pool thread has cleared the table the pool has no
    // threads, which is an answer, not an error.
    ASSERT_TRUE(eventually(
        [&] { return false == context->BelongsToThreadPool(thread); }));

    // A new batch identifier or a batch's thread can no longer be had.
    const auto cases = std::vector<std::function<void()>>{
        [&] { context->PreallocateBatch(); },
        [&] { context->MakeBatch({socket::Type::Pull}, "late"); },
        [&] { context->Thread(id); },
        [&] { context->ThreadID(id); },
    };

    for (const auto& ask : cases) { EXPECT_DEATH(ask(), "assertion failure"); }
}

TEST(PoolLifecycle, AHandleNeedsItsBatchAndContext)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay(0ms);
    auto context = factory::ZMQContext(api::Options{}, nullptr, {});
    auto batch = std::make_shared<Batch>(
        context->PreallocateBatch(), *context, std::vector<socket::Type>{},
        "handle", util::alloc::System());

    EXPECT_DEATH((Handle{context, nullptr}), "assertion failure");
    EXPECT_DEATH((Handle{nullptr, batch}), "assertion failure");
    context->Stop();
}

TEST(PoolLifecycle, ThreadStackIsEightMebibytes)
{
    // A small process default must not shrink the pool threads' stacks.
    auto original = ::pthread_attr_t{};
    ASSERT_EQ(::pthread_getattr_default_np(&original), 0);
    auto small = ::pthread_attr_t{};
    ::pthread_attr_init(&small);
    ::pthread_attr_setstacksize(&small, 2u * 1024u * 1024u);
    ASSERT_EQ(::pthread_setattr_default_np(&small), 0);
    auto context = factory::ZMQContext(api::Options{}, nullptr, {});
    ::pthread_setattr_default_np(&original);
    ::pthread_attr_destroy(&small);
    ::pthread_attr_destroy(&original);

    auto handle = context->MakeBatch({socket::Type::Pull}, "stack");
    auto promise = std::promise<std::size_t>{};
    context->Modify(handle.batch_.sockets_[0].ID(), [&](Socket&) {
        auto attr = ::pthread_attr_t{};
        auto size = std::size_t{0};
        ::pthread_getattr_np(::pthread_self(), &attr);
        ::pthread_attr_getstacksize(&attr, &size);
        ::pthread_attr_destroy(&attr);
        promise.set_value(size);
    });
    auto future = promise.get_future();

    ASSERT_EQ(future.wait_for(deadline_), std::future_status::ready);
    EXPECT_GE(future.get(), std::size_t{8u * 1024u * 1024u});
    context->Stop();
}

// Never reached: the stack runs out first.
volatile auto overflow_limit = std::numeric_limits<int>::max();

auto overflow(int depth) -> int
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);

    if (depth == overflow_limit) { return frame[0]; }

    return overflow(depth + 1) + frame[0];
}

TEST(PoolLifecycle, StackOverflowOnAPoolThreadIsReported)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            init_terminate_handler();
            auto context = factory::ZMQContext(api::Options{}, nullptr, {});
            auto handle = context->MakeBatch({socket::Type::Pull}, "deep");
            context->Modify(handle.batch_.sockets_[0].ID(), [](Socket&) {
                static_cast<void>(overflow(0));
            });
            // The overflow ends the process long before, however loaded
            // the machine; only a pool that misses it is still here.
            std::this_thread::sleep_for(deadline_);
            std::_Exit(2);
        },
        ::testing::ExitedWithCode(1), "application terminated due to SIGSEGV");
}

TEST(PoolLifecycle, AllocationLogFolder)
{
    // Only the debug flag empties the folder and fills it, and only once the
    // data folder is held (PrepareAllocationLogs); until then the folder of
    // a process that may own it is left alone.
    for (const auto debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug" : "no debug");
        const auto scratch = lumvex::test::TemporaryFolder{};
        const auto& home = scratch.path();
        const auto folder = home / "alloc" / "batch";
        const auto csv = [&](BatchID id) {
            return std::filesystem::exists(
                folder / (std::to_string(id) + ".csv"));
        };
        std::filesystem::create_directories(folder);
        {
            auto stale = std::ofstream{folder / "stale.csv"};
        }
        {
            auto options = api::Options{};
            options.SetHome(home).ImportOption(
                "lumvex_debug_allocations", debug ? "true" : "false");
            ::testing::internal::CaptureStdout();
            auto context = factory::ZMQContext(options, nullptr, {});
            const auto out = ::testing::internal::GetCapturedStdout();
            EXPECT_EQ(
                out.find("writing log files for allocator debugging") !=
                    std::string::npos,
                debug)
                << out;
            EXPECT_TRUE(std::filesystem::is_directory(folder));
            const auto early = context->PreallocateBatch();
            EXPECT_TRUE(std::filesystem::exists(folder / "stale.csv"));
            EXPECT_FALSE(csv(early));

            context->PrepareAllocationLogs();
            EXPECT_TRUE(std::filesystem::is_directory(folder));
            EXPECT_EQ(
                std::filesystem::exists(folder / "stale.csv"), false == debug);
            const auto id = context->PreallocateBatch();
            EXPECT_EQ(csv(id), debug);
            EXPECT_FALSE(csv(early));
            EXPECT_EQ(lumvex::test::CountEntries(folder.c_str()), 1u);
            context->Stop();
        }
    }
}

// The data folder holds keys and seeds: the allocation-log folders are
// their owner's alone, as every other folder of it, whatever the umask.
TEST(PoolLifecycle, AllocationLogFoldersAreOwnerOnly)
{
    const auto mode = [](const std::filesystem::path& path) {
        struct stat st
        {
        };
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;

        return st.st_mode & 07777;
    };

    for (const auto debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug" : "no debug");
        const auto scratch = lumvex::test::TemporaryFolder{};
        const auto home = scratch.path() / "home";
        auto options = api::Options{};
        options.SetHome(home).ImportOption(
            "lumvex_debug_allocations", debug ? "true" : "false");
        const auto mask = ::umask(022);
        ::testing::internal::CaptureStdout();
        auto context = factory::ZMQContext(options, nullptr, {});
        static_cast<void>(::testing::internal::GetCapturedStdout());
        context->PrepareAllocationLogs();
        ::umask(mask);

        for (const auto& folder :
             {home, home / "alloc", home / "alloc" / "batch"}) {
            EXPECT_EQ(mode(folder), 0700U) << folder;
        }

        context->Stop();
    }
}

TEST(PoolLifecycle, AllocationLogFolderLinkIsNotFollowed)
{
    // A folder replaced by a symbolic link: emptying removes the link and
    // nothing of what it points at.
    const auto scratch = lumvex::test::TemporaryFolder{};
    const auto& home = scratch.path();
    const auto elsewhere = home / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(home / "alloc");
    {
        auto kept = std::ofstream{elsewhere / "kept.txt"};
    }
    std::filesystem::create_directory_symlink(
        elsewhere, home / "alloc" / "batch");
    {
        auto options = api::Options{};
        options.SetHome(home).ImportOption("lumvex_debug_allocations", "true");
        ::testing::internal::CaptureStdout();
        auto context = factory::ZMQContext(options, nullptr, {});
        static_cast<void>(::testing::internal::GetCapturedStdout());
        context->PrepareAllocationLogs();
        EXPECT_FALSE(std::filesystem::is_symlink(home / "alloc" / "batch"));
        EXPECT_TRUE(std::filesystem::is_directory(home / "alloc" / "batch"));
        EXPECT_TRUE(std::filesystem::exists(elsewhere / "kept.txt"));
        context->Stop();
    }
}
}  // namespace
}  // namespace lumvex::network::zeromq
