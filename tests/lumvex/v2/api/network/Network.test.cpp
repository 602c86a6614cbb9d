#include <gtest/gtest.h>
#include <zmq.h>
#include <boost/json/value.hpp>
#include <boost/system/error_code.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <memory_resource>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "lumvex/api/Network.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/ZAP.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Job.hpp"
#include "lumvex/util/ShutdownSender.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"
#include "lumvex/v2/api/network/Network.internal.hpp"
#include "lumvex/v2/api/network/ShutdownBroadcast.hpp"
#include "lumvex/v2/api/network/ZeroMQ.internal.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "test/CountingResource.hpp"
#include "test/Home.hpp"

namespace lumvex
{
namespace
{
using namespace std::chrono_literals;

auto system_strategy() -> util::alloc::Strategy
{
    return {util::alloc::System(), util::alloc::System()};
}

// The services never look at the context they are given yet; they only
// require one.
auto some_context() -> std::shared_ptr<const api::Context>
{
    static const auto storage = std::byte{};

    return {
        std::shared_ptr<void>{},
        reinterpret_cast<const api::Context*>(&storage)};
}

TEST(NullNetwork, IsOneObjectWithTheNullServices)
{
    const auto& null = api::Network::Null();

    EXPECT_EQ(&null, &api::Network::Null());
    EXPECT_EQ(&null.Asio(), &api::network::Asio::Null());
    EXPECT_EQ(&null.ZeroMQ(), &api::network::ZeroMQ::Null());
    EXPECT_EQ(&null.Internal().Asio(), &api::network::Asio::Null());
    EXPECT_EQ(
        &api::network::ZeroMQ::Null().Context(),
        &network::zeromq::Context::Null());
    EXPECT_EQ(&api::network::ZeroMQ::Null().ZAP(), &api::network::ZAP::Null());
}

TEST(NullNetwork, StepsDoNothingAndCloneStaysBlank)
{
    auto resource = test::CountingResource{};
    auto blank = api::internal::Network::Blank(util::alloc::System());
    blank->Init(some_context());
    blank->Start(some_context());
    blank->Shutdown();
    blank->Stop();
    EXPECT_EQ(&blank->Asio(), &api::network::Asio::Null());
    EXPECT_EQ(&blank->ZeroMQ(), &api::network::ZeroMQ::Null());

    {
        auto copy = blank->clone(&resource);
        EXPECT_EQ(copy->get_allocator().resource(), &resource);
        EXPECT_EQ(&copy->ZeroMQ(), &api::network::ZeroMQ::Null());
        EXPECT_EQ(resource.live(), 1u);
    }

    EXPECT_EQ(resource.live(), 0u);
    EXPECT_EQ(resource.mismatched_, 0u);
}

TEST(NetworkFacade, TakesOverOrClonesByResource)
{
    auto other = test::CountingResource{};
    auto imp = api::internal::Network::Blank(util::alloc::System());
    const auto* const original = imp.get();
    {
        const auto same = api::Network{std::move(imp), util::alloc::System()};
        EXPECT_EQ(&same.Internal(), original);
    }
    {
        auto moved = api::internal::Network::Blank(util::alloc::System());
        const auto* const given = moved.get();
        const auto facade = api::Network{std::move(moved), &other};
        EXPECT_NE(&facade.Internal(), given);
        EXPECT_EQ(facade.Internal().get_allocator().resource(), &other);
    }

    EXPECT_EQ(other.live(), 0u);
    EXPECT_EQ(other.mismatched_, 0u);
}

TEST(NetworkFacade, NoImplementationIsFatal)
{
    util::log::internal::set_fatal_delay({});
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        (api::Network{{}, util::alloc::System()}), "assertion failure");
    EXPECT_DEATH(
        (api::network::Asio{{}, util::alloc::System()}), "assertion failure");
    EXPECT_DEATH(
        (api::network::ZeroMQ{{}, util::alloc::System()}), "assertion failure");
}

TEST(AsioThreads, PoolSizesFollowHardwareAndJobLimit)
{
    // hardware threads, job limit, asio_bg, task_scheduler
    const auto cases =
        std::vector<std::tuple<unsigned, unsigned, unsigned, unsigned>>{
            {0u, 0u, 1u, 1u},    {1u, 0u, 1u, 1u},   {2u, 0u, 1u, 1u},
            {16u, 0u, 1u, 12u},  {32u, 0u, 2u, 24u}, {16u, 4u, 1u, 3u},
            {16u, 32u, 1u, 12u},  // a limit above the hardware changes nothing
            {64u, 48u, 3u, 36u},
        };

    for (const auto& [hardware, max, background, jobs] : cases) {
        using api::network::internal::Asio;
        EXPECT_EQ(Asio::BackgroundThreads(hardware, max), background)
            << hardware << " / " << max;
        EXPECT_EQ(Asio::JobThreads(hardware, max), jobs)
            << hardware << " / " << max;
    }
}

TEST(NullAsio, AnswersWithoutEffect)
{
    const auto& null = api::network::Asio::Null();
    auto& asio = const_cast<api::network::Asio&>(null).Internal();
    auto ran = std::atomic<bool>{false};

    EXPECT_EQ(&null, &api::network::Asio::Null());
    asio.RunJob([&](util::alloc::Strategy) { ran = true; }, {});
    EXPECT_FALSE(asio.BackgroundPool());
    EXPECT_FALSE(asio.GetPublicAddress4().valid());
    EXPECT_FALSE(null.GetPublicAddress6().valid());
    EXPECT_FALSE(asio.FetchJson("host", "/", true, "").valid());
    EXPECT_TRUE(asio.NotificationEndpoint().empty());
    asio.Init(some_context());
    asio.Shutdown();

    // The null timer completes at once, on this thread, with success.
    auto timer = asio.GetTimer();
    auto fired = false;
    timer.SetRelative(1h);
    timer.Wait([&](const auto& ec) { fired = !ec; });
    EXPECT_TRUE(fired);

    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ran.load());
}

TEST(NullAsio, IOContextIsFatal)
{
    util::log::internal::set_fatal_delay({});
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        static_cast<void>(api::network::Asio::Null().Internal().IOContext()),
        "no io_context");
}

// The running network of one test, on its own data folder.
class RunningNetwork : public ::testing::Test
{
protected:
    const test::Home home_{};
    const api::Options options_{home_.Options()};
    util::AsyncMonitor zmq_monitor_{};
    util::AsyncMonitor asio_monitor_{};
    std::optional<api::Network> network_{};

    auto asio() -> api::network::internal::Asio&
    {
        return const_cast<api::network::Asio&>(network_->Asio()).Internal();
    }

    RunningNetwork()
    {
        network_.emplace(
            factory::NetworkAPI(
                options_, zmq_monitor_, asio_monitor_, system_strategy()),
            util::alloc::System());
    }
    ~RunningNetwork() override
    {
        network_->Internal().Shutdown();
        network_->Internal().Stop();
        network_.reset();
        zmq_monitor_.Wait();
        asio_monitor_.Wait();
        util::wait_for_detached_jobs();
    }
};

TEST_F(RunningNetwork, JobsRunOnThePoolNeverOnTheCaller)
{
    ::testing::internal::CaptureStdout();
    network_->Internal().Init(some_context());
    const auto log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(" * asio initialized with "), std::string::npos) << log;
    EXPECT_NE(
        log.find(" * Boost task scheduler initialized with "),
        std::string::npos)
        << log;

    const auto caller = std::this_thread::get_id();
    auto done = std::promise<std::thread::id>{};
    auto arena = std::promise<bool>{};
    // The caller holds a lock the job needs: a job run inline would
    // deadlock instead of returning.
    auto gate = std::promise<void>{};
    auto open = gate.get_future().share();
    asio().RunJob(
        [&, open](util::alloc::Strategy alloc) {
            open.wait();
            // Scratch memory comes from the arena, not from the result
            // allocator.
            arena.set_value(alloc.work != alloc.result);
            static_cast<void>(alloc.work.resource()->allocate(1u << 20, 8u));
            done.set_value(std::this_thread::get_id());
        },
        util::alloc::System());
    gate.set_value();

    auto ran = done.get_future();
    ASSERT_EQ(ran.wait_for(30s), std::future_status::ready);
    EXPECT_NE(ran.get(), caller);
    EXPECT_TRUE(arena.get_future().get());
}

TEST_F(RunningNetwork, TimersFireOnTheBackgroundPool)
{
    network_->Internal().Init(some_context());
    ASSERT_TRUE(asio().BackgroundPool());

    auto timer = asio().GetTimer();
    auto fired = std::promise<std::thread::id>{};
    timer.SetRelative(10ms);
    timer.Wait([&](const auto& ec) {
        if (!ec) { fired.set_value(std::this_thread::get_id()); }
    });

    auto when = fired.get_future();
    ASSERT_EQ(when.wait_for(30s), std::future_status::ready);
    EXPECT_NE(when.get(), std::this_thread::get_id());
}

TEST_F(RunningNetwork, AfterShutdownJobsGetThreadsOfTheirOwn)
{
    network_->Internal().Init(some_context());
    network_->Internal().Shutdown();

    EXPECT_FALSE(asio().BackgroundPool());
    auto timer = asio().GetTimer();
    auto fired = false;
    timer.Wait([&](const auto& ec) { fired = !ec; });
    EXPECT_TRUE(fired);  // the null timer

    auto done = std::promise<std::thread::id>{};
    asio().RunJob(
        [&](util::alloc::Strategy) {
            done.set_value(std::this_thread::get_id());
        },
        util::alloc::System());
    auto ran = done.get_future();
    ASSERT_EQ(ran.wait_for(30s), std::future_status::ready);
    EXPECT_NE(ran.get(), std::this_thread::get_id());
}

TEST_F(RunningNetwork, ShutdownStopsZeroMQBeforeAsio)
{
    network_->Internal().Init(some_context());
    const auto& zmq = network_->ZeroMQ().Context().Internal();
    const auto batch = zmq.PreallocateBatch();
    // A job holds the jobs pool, so the asynchronous-I/O half of Shutdown
    // waits for it.
    auto started = std::promise<void>{};
    auto release = std::promise<void>{};
    auto wait = release.get_future().share();
    asio().RunJob(
        [&, wait](util::alloc::Strategy) {
            started.set_value();
            wait.wait();
        },
        util::alloc::System());
    started.get_future().wait();

    auto shutdown = std::thread{[&] { network_->Internal().Shutdown(); }};
    // The pools are gone from the service once its half has begun. A look at
    // them holds them for a moment: when Shutdown lets go first, the look is
    // the last holder and stops the pools itself, waiting for the job. So
    // the looking happens on a thread of its own and the job is released
    // from this one, once the looker is done or after a while.
    auto waiting = false;
    const void* thread = nullptr;
    auto looked = std::promise<void>{};
    auto looker = std::thread{[&] {
        for (auto tries = 0; (tries < 30000) && (false == waiting); ++tries) {
            std::this_thread::sleep_for(1ms);
            waiting = (false == static_cast<bool>(asio().BackgroundPool()));
        }

        // By then the ZeroMQ context starts no batch any more.
        thread = waiting ? zmq.Start(batch, {}) : nullptr;
        looked.set_value();
    }};
    static_cast<void>(looked.get_future().wait_for(5s));
    release.set_value();
    looker.join();
    shutdown.join();

    EXPECT_TRUE(waiting);
    EXPECT_EQ(thread, nullptr);
}

TEST_F(RunningNetwork, StopReleasesTheZeroMQServiceOnly)
{
    network_->Internal().Init(some_context());
    network_->Internal().Stop();

    // The asynchronous-I/O service still runs.
    EXPECT_TRUE(asio().BackgroundPool());
    util::log::internal::set_fatal_delay({});
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        static_cast<void>(network_->ZeroMQ().Context()), "assertion failure");
}

TEST_F(RunningNetwork, ShutdownBroadcastUsesTheServices)
{
    network_->Internal().Init(some_context());
    const auto endpoint = std::string{"inproc://lumvex-test/network/shutdown"};
    auto* native = static_cast<void*>(network_->ZeroMQ().Context().Internal());
    auto* subscriber = ::zmq_socket(native, ZMQ_SUB);
    ASSERT_NE(subscriber, nullptr);
    const auto limit = 10000;
    ASSERT_EQ(0, ::zmq_setsockopt(subscriber, ZMQ_SUBSCRIBE, "", 0));
    ASSERT_EQ(
        0, ::zmq_setsockopt(subscriber, ZMQ_RCVTIMEO, &limit, sizeof(limit)));
    // Connected before the bind, so the subscription is in place at once.
    ASSERT_EQ(0, ::zmq_connect(subscriber, endpoint.c_str()));
    const auto receive = [&] {
        auto frames = std::vector<std::string>{};
        auto more = 1;

        while (0 != more) {
            auto msg = zmq_msg_t{};
            ::zmq_msg_init(&msg);

            if (0 > ::zmq_msg_recv(&msg, subscriber, 0)) {
                ::zmq_msg_close(&msg);

                break;
            }

            frames.emplace_back(
                static_cast<const char*>(::zmq_msg_data(&msg)),
                ::zmq_msg_size(&msg));
            more = ::zmq_msg_more(&msg);
            ::zmq_msg_close(&msg);
        }

        return frames;
    };

    {
        const auto sender = util::ShutdownSender{
            endpoint, factory::ShutdownBroadcast(
                          network_->Internal(), endpoint, "test shutdown")};
        sender.Activate();
        const auto first = receive();
        ASSERT_EQ(first.size(), 3u);
        EXPECT_EQ(first[2], "shutdown");
        // Repeated by the timer of the asynchronous-I/O service.
        EXPECT_EQ(receive(), first);
    }

    ::zmq_close(subscriber);
}

TEST(ZeroMQService, NullStepsAreHarmless)
{
    auto blank = api::network::internal::ZeroMQ::Blank(util::alloc::System());
    blank->Start(some_context());
    blank->Shutdown();
    blank->Stop();
    EXPECT_EQ(&blank->Context(), &network::zeromq::Context::Null());
    EXPECT_EQ(&blank->ZAP(), &api::network::ZAP::Null());

    const auto& zap = api::network::ZAP::Null().Internal();
    EXPECT_FALSE(zap.RegisterDomain("domain", "inproc://handler"));
    EXPECT_FALSE(zap.SetDefaultPolicy(api::network::ZAPPolicy::Reject));
    EXPECT_FALSE(zap.UnregisterDomain("domain"));
}
}  // namespace
}  // namespace lumvex
