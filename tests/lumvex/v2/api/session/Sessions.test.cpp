// The registry of sessions: numbering, announcements, look-ups, the move of
// a data folder from its older name, and the stop of every session.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Context.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Network.hpp"
#include "lumvex/api/network/Blockchain.hpp"
#include "lumvex/api/network/LVDHT.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Network.hpp"
#include "lumvex/api/session/Notary.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/util/Flag.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/context/Context.internal.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/api/session/client/EventLoop.hpp"
#include "lumvex/v2/api/session/Network.internal.hpp"
#include "lumvex/v2/api/session/Notary.internal.hpp"
#include "lumvex/v2/api/session/Sessions.hpp"
#include "lumvex/v2/api/session/SessionPrivate.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "test/Home.hpp"
#include "test/zeromq/Inbox.hpp"
#include "util/asio/Context.hpp"

namespace lumvex
{
namespace
{
using namespace std::literals;
using api::context::Sessions;
using SessionIndex = api::context::SessionIndex;

// A record store that holds nothing: the registry never reads records.
class NoRecords final : public api::session::internal::Storage
{
};

// A notary session with nothing but its number: the registry's side of it.
class Notary final : public api::session::internal::Notary
{
public:
    const int instance_;
    bool started_{false};

    auto AsNotaryPublic() const noexcept -> const api::session::Notary& final
    {
        return self_;
    }
    auto FirstTimeInit() const noexcept -> bool final { return false; }
    auto InprocEndpoint() const noexcept -> std::string_view final
    {
        return {};
    }
    auto Instance() const noexcept -> int final { return instance_; }
    auto Init() noexcept -> void final {}
    auto Self() const noexcept -> const api::Session& final { return self_; }
    auto Start(std::shared_ptr<api::session::internal::Notary> self) noexcept
        -> void final
    {
        started_ = (self.get() == this);
    }

    explicit Notary(int instance)
        : instance_(instance)
        , self_(this)
    {
    }

private:
    api::session::Notary self_;
};

// A running library on a data folder of its own, and a registry over its
// ZeroMQ context whose sessions may take 200 ms to stop before it
// complains.
class SessionRegistry : public ::testing::Test
{
protected:
    static constexpr auto allowance_ = 200ms;

    const test::Home home_{};
    const api::Context& context_{[&]() -> const api::Context& {
        ::testing::internal::CaptureStdout();
        const auto& out = lumvex::start(home_.Options());
        static_cast<void>(::testing::internal::GetCapturedStdout());

        return out;
    }()};
    const api::internal::Context& internal_{
        dynamic_cast<const api::internal::Context&>(context_)};
    const api::internal::Paths& paths_{internal_.Paths()};
    std::unique_ptr<Flag> running_{Flag::Factory(true)};
    std::shared_ptr<api::network::asio::Context> asio_{
        std::make_shared<api::network::asio::Context>("registry test")};
    // The process network's services are not used here: the null ones.
    const api::internal::Network& network_{api::Network::Null().Internal()};
    std::optional<Sessions> sessions_{
        std::in_place, context_.ZMQ(), allowance_};
    std::atomic<int> built_{0};

    // Builds real client sessions and counts them.
    auto clients() -> Sessions::ClientBuilder
    {
        return [this](const Sessions::NewSession& next) {
            ++built_;
            // The context hands its own crypto service to its sessions.
            auto& crypto = const_cast<api::Crypto&>(context_.Crypto());
            const auto parent = api::session::Parent{
                context_,
                paths_,
                internal_.GetPasswordCaller(),
                *running_,
                context_.ZMQ(),
                asio_};

            return factory::ClientSession(
                parent, network_, api::Options{},
                internal_.Config(paths_.ClientConfigFilePath(next.index_)),
                crypto, next.folder_, next.instance_, next.first_time_,
                [](const auto&) { return std::make_shared<NoRecords>(); },
                next.alloc_);
        };
    }
    auto notaries() -> Sessions::NotaryBuilder
    {
        return [this](const Sessions::NewSession& next) {
            ++built_;

            return std::make_shared<Notary>(next.instance_);
        };
    }
    auto client(SessionIndex index) -> const api::session::Client&
    {
        return sessions_->StartClient(index, paths_, clients());
    }

    ~SessionRegistry() override
    {
        if (sessions_.has_value()) { sessions_->Clear(); }

        sessions_.reset();
        lumvex::shutdown();
    }
};

TEST_F(SessionRegistry, ClientsAreNumberedByPositionAndEven)
{
    struct Case
    {
        SessionIndex requested_;
        SessionIndex position_;
        bool built_;
    };
    // A request past the end makes the next session; a negative one is 0.
    const auto cases = std::vector<Case>{
        {0, 0, true},   {0, 0, false}, {7, 1, true},
        {-3, 0, false}, {5, 2, true},  {1, 1, false},
    };
    auto seen = std::vector<const api::session::Client*>{};

    for (const auto& c : cases) {
        const auto before = built_.load();
        const auto& session = client(c.requested_);
        EXPECT_EQ(built_.load() - before, c.built_ ? 1 : 0) << c.requested_;
        EXPECT_EQ(session.Instance(), 2 * c.position_) << c.requested_;
        EXPECT_EQ(&sessions_->Client(c.position_), &session) << c.requested_;
        const auto& imp = session.InternalClient();
        EXPECT_EQ(
            imp.DataFolder(), paths_.ClientDataFolder(c.position_, false));
        // Nothing created the folders yet, so every session is a new one.
        EXPECT_TRUE(imp.FirstTimeInit());
        EXPECT_EQ(&imp.AsClientPublic(), &session);
        EXPECT_EQ(imp.SharedClient().get(), &imp);
        // Its own network, over the process network's services.
        EXPECT_EQ(&session.Network().ZeroMQ(), &network_.ZeroMQ());
        EXPECT_EQ(&session.Network().Asio(), &network_.Asio());
        EXPECT_NE(&session.Network(), &api::session::Network::Null());
        EXPECT_EQ(&session.Wallet(), &imp.Wallet());
        EXPECT_EQ(
            static_cast<const api::internal::Network*>(
                &session.Network().Internal().Session()),
            &session.Network().Internal());

        if (c.built_) { seen.emplace_back(&session); }
    }

    EXPECT_EQ(sessions_->ClientCount(), 3u);
    EXPECT_EQ(sessions_->NotaryCount(), 0u);
    EXPECT_EQ(
        paths_.ClientDataFolder(1, false).parent_path().filename().string(),
        "client_data-1");
}

TEST_F(SessionRegistry, NotariesAreNumberedByPositionAndOdd)
{
    for (const auto requested : {0, 9, -1, 1}) {
        sessions_->StartNotary(requested, paths_, notaries());
    }

    ASSERT_EQ(sessions_->NotaryCount(), 2u);
    EXPECT_EQ(built_.load(), 2);

    for (const auto position : {0, 1}) {
        const auto& notary = sessions_->Notary(position);
        EXPECT_EQ(notary.Instance(), 2 * position + 1);
        EXPECT_TRUE(
            dynamic_cast<const Notary&>(notary.InternalNotary()).started_);
    }

    // The two kinds never share an instance number.
    EXPECT_EQ(client(0).Instance(), 0);
    EXPECT_EQ(sessions_->ClientCount(), 1u);
}

TEST_F(SessionRegistry, LookUpsOutsideTheListsThrow)
{
    client(0);
    sessions_->StartNotary(0, paths_, notaries());

    for (const auto index : {-1, 1, 2, 2147483647}) {
        EXPECT_THROW(
            static_cast<void>(sessions_->Client(index)), std::out_of_range)
            << index;
        EXPECT_THROW(
            static_cast<void>(sessions_->Notary(index)), std::out_of_range)
            << index;
    }

    EXPECT_EQ(sessions_->ClientCount(), 1u);
    EXPECT_EQ(sessions_->NotaryCount(), 1u);
}

TEST_F(SessionRegistry, EveryNewSessionIsAnnouncedOnce)
{
    EXPECT_EQ(
        Sessions::SessionStarted(), "inproc://lumvex/-1/session_started/1");
    auto inbox = network::zeromq::test::Inbox{};
    auto subscriber =
        context_.ZMQ().Internal().SubscribeSocket(*inbox.callback_, "");
    ASSERT_TRUE(subscriber->Start(Sessions::SessionStarted()));
    // Let the subscription reach the publisher.
    std::this_thread::sleep_for(200ms);

    client(0);
    client(0);
    sessions_->StartNotary(0, paths_, notaries());
    client(4);
    ASSERT_TRUE(inbox.wait(3u));
    std::this_thread::sleep_for(100ms);
    const auto messages = inbox.take();
    ASSERT_EQ(messages.size(), 3u);

    struct Expected
    {
        std::uint16_t type_;
        std::int32_t index_;
        std::optional<std::string> endpoint_;
    };
    const auto expected = std::vector<Expected>{
        {LV_ZMQ_CLIENT_SESSION_STARTED, 0, "inproc://lumvex/0/taskcomplete/1"},
        {LV_ZMQ_NOTARY_SESSION_STARTED, 0, std::nullopt},
        {LV_ZMQ_CLIENT_SESSION_STARTED, 1, "inproc://lumvex/2/taskcomplete/1"},
    };

    for (auto i = 0u; i < expected.size(); ++i) {
        const auto frames = messages[i].get();
        const auto& want = expected[i];
        ASSERT_EQ(frames.size(), want.endpoint_.has_value() ? 4u : 3u) << i;
        EXPECT_EQ(frames[0].size(), 0u) << i;
        EXPECT_EQ(frames[1].As<std::uint16_t>(), want.type_) << i;
        EXPECT_EQ(frames[2].As<std::int32_t>(), want.index_) << i;

        if (want.endpoint_.has_value()) {
            EXPECT_EQ(frames[3].Bytes(), *want.endpoint_) << i;
        }
    }
}

TEST_F(SessionRegistry, AnOlderFolderNameIsMovedForward)
{
    namespace fs = std::filesystem;
    const auto folder = paths_.ClientDataFolder(0, false);
    const auto legacy = paths_.ClientDataFolder(0, true);
    ASSERT_NE(folder, legacy);
    const auto mark = [](const fs::path& dir, const std::string& text) {
        fs::create_directories(dir);
        std::ofstream{dir / "mark"} << text;
    };
    const auto read = [](const fs::path& dir) {
        auto out = std::string{};
        std::ifstream{dir / "mark"} >> out;

        return out;
    };

    // Only the older name: moved, and the session is not a new one.
    mark(legacy, "older");
    EXPECT_FALSE(client(0).InternalClient().FirstTimeInit());
    EXPECT_FALSE(fs::exists(legacy));
    EXPECT_EQ(read(folder), "older");

    // Both names (index 0 of the notaries): neither is touched.
    const auto server = paths_.ServerDataFolder(0, false);
    const auto server_legacy = paths_.ServerDataFolder(0, true);
    mark(server, "current");
    mark(server_legacy, "older");
    sessions_->StartNotary(0, paths_, notaries());
    EXPECT_EQ(read(server), "current");
    EXPECT_EQ(read(server_legacy), "older");

    // Index 1 has no older name: a new session in a new folder.
    EXPECT_EQ(
        paths_.ClientDataFolder(1, true), paths_.ClientDataFolder(1, false));
    EXPECT_TRUE(client(1).InternalClient().FirstTimeInit());
}

TEST_F(SessionRegistry, ClearWaitsForSessionsHeldElsewhereAndSaysSoOnce)
{
    client(0);
    client(1);
    sessions_->StartNotary(0, paths_, notaries());
    auto held = sessions_->Client(1).InternalClient().SharedClient();
    auto released = std::atomic<bool>{false};
    auto holder = std::thread{[&] {
        std::this_thread::sleep_for(3 * allowance_);
        released = true;
        held.reset();
    }};

    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    sessions_->Clear();
    EXPECT_TRUE(released.load());
    EXPECT_EQ(sessions_->ClientCount(), 0u);
    EXPECT_EQ(sessions_->NotaryCount(), 0u);
    holder.join();
    sessions_.reset();
    // The lines go through the log sink, which the stop empties.
    lumvex::shutdown();
    const auto log = ::testing::internal::GetCapturedStderr() +
                     ::testing::internal::GetCapturedStdout();
    const auto line = "shutdown delayed, possibly due to active zmq batches."s;
    const auto first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

TEST_F(SessionRegistry, ClearOfSessionsThatStopInTimeSaysNothing)
{
    client(0);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    sessions_->Clear();
    sessions_.reset();
    lumvex::shutdown();
    const auto log = ::testing::internal::GetCapturedStderr() +
                     ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("shutdown delayed"), std::string::npos) << log;
}

// What a cycle starts session 0 with: the session's context links, and the
// context's own interface. The result is the session's instance number and
// the size of its list.
using StartOne = std::function<std::pair<int, std::size_t>(
    Sessions&,
    const api::session::Parent&,
    const api::internal::Context&)>;

// Each cycle starts the library, starts session 0 with start, stops every
// session and stops the library, on the same data folder. A session that
// took longer than its allowance to stop would say "shutdown delayed".
auto fifty_cycles(const StartOne& start, int instance) -> void
{
    const test::Home home{};
    auto running = Flag::Factory(true);

    for (auto cycle = 0; cycle < 50; ++cycle) {
        ::testing::internal::CaptureStdout();
        const auto& context = lumvex::start(home.Options());
        static_cast<void>(::testing::internal::GetCapturedStdout());
        const auto& internal =
            dynamic_cast<const api::internal::Context&>(context);
        auto asio = std::make_shared<api::network::asio::Context>("cycles");
        {
            auto sessions = Sessions{context.ZMQ()};
            const auto parent = api::session::Parent{
                context,
                internal.Paths(),
                internal.GetPasswordCaller(),
                *running,
                context.ZMQ(),
                asio};
            const auto [number, count] = start(sessions, parent, internal);
            EXPECT_EQ(number, instance) << cycle;
            EXPECT_EQ(count, 1u) << cycle;
            ::testing::internal::CaptureStderr();
            ::testing::internal::CaptureStdout();
            sessions.Clear();
            EXPECT_EQ(sessions.ClientCount() + sessions.NotaryCount(), 0u)
                << cycle;
        }
        // The lines go through the log sink, which the stop empties.
        lumvex::shutdown();
        const auto said = ::testing::internal::GetCapturedStdout() +
                          ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("shutdown delayed"), std::string::npos) << cycle;
    }
}

// The context hands its own crypto service to its sessions.
auto crypto_of(const api::internal::Context& context) -> api::Crypto&
{
    return const_cast<api::Crypto&>(context.Crypto());
}

TEST(SessionRegistryCycles, FiftyStartAndStopCycles)
{
    fifty_cycles(
        [](auto& sessions, const auto& parent, const auto& context) {
            const auto& paths = context.Paths();
            const auto& session = sessions.StartClient(
                0, paths, [&](const Sessions::NewSession& next) {
                    return factory::ClientSession(
                        parent, api::Network::Null().Internal(),
                        api::Options{},
                        context.Config(paths.ClientConfigFilePath(0)),
                        crypto_of(context), next.folder_, next.instance_,
                        next.first_time_,
                        [](const auto&) {
                            return std::make_shared<NoRecords>();
                        },
                        next.alloc_);
                });

            return std::pair{session.Instance(), sessions.ClientCount()};
        },
        0);
}

// A notary session starts, is announced and stops within the allowance.
TEST(SessionRegistryCycles, FiftyNotaryStartAndStopCycles)
{
    fifty_cycles(
        [](auto& sessions, const auto& parent, const auto& context) {
            const auto& paths = context.Paths();
            const auto& session = sessions.StartNotary(
                0, paths, [&](const Sessions::NewSession& next) {
                    return factory::NotarySession(
                        parent, api::Network::Null().Internal(),
                        api::Options{},
                        context.Config(paths.ServerConfigFilePath(0)),
                        crypto_of(context), next.folder_, nullptr,
                        next.instance_, next.first_time_,
                        [](const auto&) {
                            return std::make_shared<NoRecords>();
                        },
                        next.alloc_);
                });

            return std::pair{session.Instance(), sessions.NotaryCount()};
        },
        1);
}

// Records the phases a client event loop is run through and the client
// handles it is given.
class ClientLoop final : public api::session::client::EventLoop
{
public:
    auto Description() const noexcept -> std::string_view final
    {
        return "client test loop";
    }
    auto Run(
        const api::session::Client& client,
        util::eventloop::state::PreInit&,
        util::eventloop::Socket&,
        Proxies,
        Proxies,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        note("PreInit", client);

        return true;
    }
    auto Run(
        const api::session::Client& client,
        util::eventloop::state::Init&,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        note("Init", client);

        return true;
    }
    auto Run(
        const api::session::Client& client,
        util::eventloop::state::ProcessMessage&,
        std::size_t,
        std::optional<util::WorkType>,
        network::zeromq::Message&&,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        note("ProcessMessage", client);

        return true;
    }
    auto Run(
        const api::session::Client& client,
        util::eventloop::state::Shutdown&,
        util::alloc::Strategy&) noexcept(false) -> void final
    {
        note("Shutdown", client);
    }

    // Waits up to ten seconds for phase.
    auto WaitFor(std::string_view phase) -> bool
    {
        auto lock = std::unique_lock{lock_};

        return cv_.wait_for(lock, 10s, [&] {
            return std::find(phases_.begin(), phases_.end(), phase) !=
                   phases_.end();
        });
    }
    auto Clients() -> std::set<const api::session::Client*>
    {
        auto lock = std::lock_guard{lock_};

        return clients_;
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    ClientLoop()
        : api::session::client::EventLoop(util::alloc::System())
    {
    }

private:
    std::mutex lock_;  // guards phases_ and clients_
    std::condition_variable cv_;
    std::vector<std::string> phases_;
    std::set<const api::session::Client*> clients_;

    auto note(std::string_view phase, const api::session::Client& client)
        -> void
    {
        auto lock = std::lock_guard{lock_};
        phases_.emplace_back(phase);
        clients_.emplace(&client);
        cv_.notify_all();
    }
};

TEST_F(SessionRegistry, ClientEventLoopsRunWithTheClientsHandleUntilItStops)
{
    const auto& session = client(0);
    // Both forms: with the system allocator, and with the caller's.
    auto loops = std::vector{
        std::make_shared<ClientLoop>(), std::make_shared<ClientLoop>()};
    auto given = std::vector<const api::session::Client*>{};
    const auto builder = [&](std::size_t i) {
        return [&, i](const api::session::Client& handle, auto&) {
            given.emplace_back(&handle);

            return loops[i];
        };
    };
    auto alloc =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};

    ASSERT_TRUE(session.StartClientEventLoop(builder(0)));
    ASSERT_TRUE(session.StartClientEventLoop(builder(1), alloc));
    EXPECT_EQ(given, (std::vector{&session, &session}));

    for (const auto& loop : loops) { ASSERT_TRUE(loop->WaitFor("Init")); }

    // The session's shutdown announcement stops every loop, which then let
    // the session go.
    sessions_->Clear();

    for (const auto& loop : loops) {
        ASSERT_TRUE(loop->WaitFor("Shutdown"));
        EXPECT_EQ(
            loop->Clients(),
            (std::set<const api::session::Client*>{&session}));
    }
}

TEST_F(SessionRegistry, ClientEventLoopsThatCannotStartAreRefusedWithAReason)
{
    const auto& session = client(0);
    using Builder = api::session::client::EventLoopBuilder;
    struct Case
    {
        std::string_view what_;
        Builder builder_;
        std::string_view logged_;
    };
    const auto cases = std::vector<Case>{
        {"no builder", Builder{}, "invalid builder"},
        {"no loop",
         [](const auto&, auto&) -> std::shared_ptr<ClientLoop> {
             return nullptr;
         },
         "invalid builder"},
        {"a builder that throws",
         [](const auto&, auto&) -> std::shared_ptr<ClientLoop> {
             throw std::runtime_error{"the loop could not be built"};
         },
         "the loop could not be built"},
    };
    // The lines go through the log sink, which the library's stop empties.
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();

    for (const auto& c : cases) {
        EXPECT_FALSE(session.StartClientEventLoop(c.builder_)) << c.what_;
    }

    sessions_->Clear();
    sessions_.reset();
    lumvex::shutdown();
    const auto log = ::testing::internal::GetCapturedStderr() +
                     ::testing::internal::GetCapturedStdout();

    for (const auto& c : cases) {
        EXPECT_NE(log.find(c.logged_), std::string::npos) << c.what_ << log;
    }

    EXPECT_EQ(log.find("shutdown delayed"), std::string::npos) << log;
}

TEST_F(SessionRegistry, ContextLocksAreOnePerNymAndNotary)
{
    const auto& factory = context_.Factory();
    const auto nyms =
        std::vector{factory.NymIDFromRandom(), factory.NymIDFromRandom()};
    const auto notaries =
        std::vector{factory.NotaryIDFromRandom(), factory.NotaryIDFromRandom()};
    const auto& first = client(0).InternalClient();
    const auto& second = client(1).InternalClient();
    auto seen = std::vector<const std::recursive_mutex*>{};

    for (const auto& nym : nyms) {
        for (const auto& notary : notaries) {
            auto* lock = &first.Lock(nym, notary);
            // The same pair gives the same mutex, also from other threads.
            auto other = std::vector<const std::recursive_mutex*>(4u);
            auto threads = std::vector<std::thread>{};

            for (auto i = 0u; i < other.size(); ++i) {
                threads.emplace_back(
                    [&, i] { other[i] = &first.Lock(nym, notary); });
            }

            for (auto& thread : threads) { thread.join(); }

            for (const auto* found : other) { EXPECT_EQ(found, lock); }

            EXPECT_EQ(std::count(seen.begin(), seen.end(), lock), 0);
            seen.emplace_back(lock);
            // Each session has its own.
            EXPECT_NE(&second.Lock(nym, notary), lock);
        }
    }

    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(SessionRegistry, LookUpsRunBesideStarts)
{
    constexpr auto count = 8;
    auto done = std::atomic<bool>{false};
    auto readers = std::vector<std::thread>{};

    for (auto i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (false == done.load()) {
                const auto n = sessions_->ClientCount();

                if (0u < n) {
                    const auto last = static_cast<SessionIndex>(n - 1u);
                    EXPECT_EQ(sessions_->Client(last).Instance(), 2 * last);
                }
            }
        });
    }

    for (auto i = 0; i < count; ++i) { client(i); }

    done = true;

    for (auto& reader : readers) { reader.join(); }

    EXPECT_EQ(sessions_->ClientCount(), static_cast<std::size_t>(count));
}

using SessionRegistryDeathTest = SessionRegistry;

TEST_F(SessionRegistryDeathTest, StartsAfterClearEndTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    sessions_->Clear();
    EXPECT_DEATH(client(0), "assertion failure");
    EXPECT_DEATH(
        sessions_->StartNotary(0, paths_, notaries()), "assertion failure");
    // A builder that fails.
    sessions_.reset();
    sessions_.emplace(context_.ZMQ(), allowance_);
    EXPECT_DEATH(
        sessions_->StartClient(0, paths_, [](const auto&) { return nullptr; }),
        "assertion failure");
}
}  // namespace
}  // namespace lumvex
