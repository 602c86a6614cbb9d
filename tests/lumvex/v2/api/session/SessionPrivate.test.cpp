// The base every session shares: the master secret is made once under a new
// master password, stored, cached, unlocked after a restart and refused with
// a wrong password; storage is always started and upgraded; the session
// announces its shutdown and runs event loops with its own handle.

#include <gtest/gtest.h>
#include <zmq.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "lumvex/api/Context.hpp"
#include "lumvex/api/Network.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/util/Flag.hpp"
#include "lumvex/util/PasswordCallback.hpp"
#include "lumvex/util/PasswordCaller.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/EventLoop.hpp"
#include "lumvex/v2/api/session/FactoryPrivate.hpp"
#include "lumvex/v2/api/session/SessionPrivate.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "test/TemporaryFolder.hpp"
#include "test/zeromq/Fixture.hpp"
#include "tests/lumvex/crypto/symmetric/Helpers.hpp"
#include "util/asio/Context.hpp"

namespace
{
using namespace lumvex;
using namespace std::chrono_literals;
namespace zmq = lumvex::network::zeromq;

// Answers with the password it holds and remembers every question.
class Answer final : public util::PasswordCallback
{
public:
    struct Question
    {
        bool twice_;
        std::string prompt_;
        std::string key_;
    };

    auto RunOne(
        base::Secret& output,
        std::string_view prompt,
        std::string_view key) const noexcept -> void final
    {
        record(false, prompt, key, output);
    }
    auto RunTwo(
        base::Secret& output,
        std::string_view prompt,
        std::string_view key) const noexcept -> void final
    {
        record(true, prompt, key, output);
    }

    auto Asked() const -> std::vector<Question>
    {
        auto lock = std::lock_guard{lock_};

        return asked_;
    }
    auto Set(std::string_view password) -> void
    {
        auto lock = std::lock_guard{lock_};
        password_ = password;
    }

private:
    mutable std::mutex lock_;  // guards everything below
    std::string password_{"the master password"};
    mutable std::vector<Question> asked_;

    auto record(
        bool twice,
        std::string_view prompt,
        std::string_view key,
        base::Secret& output) const -> void
    {
        auto lock = std::lock_guard{lock_};
        asked_.push_back({twice, std::string{prompt}, std::string{key}});
        output.AssignText(password_);
    }
};

// What the record store keeps between runs, and what the session asked of
// it.
struct Disk
{
    std::mutex lock_{};  // guards everything below
    std::optional<protobuf::Ciphertext> master_{};
    std::vector<std::string> calls_{};
    bool refuse_{false};

    auto Calls() -> std::vector<std::string>
    {
        auto lock = std::lock_guard{lock_};

        return calls_;
    }
};

class RecordingStore final : public api::session::internal::Storage
{
public:
    auto InitBackup() noexcept -> void final { note("InitBackup"); }
    auto InitEncryptedBackup(const crypto::symmetric::Key&) noexcept
        -> void final
    {
        note("InitEncryptedBackup");
    }
    [[nodiscard]] auto Load(
        protobuf::Ciphertext& output,
        util::storage::ErrorReporting) const noexcept -> bool final
    {
        auto lock = std::lock_guard{disk_->lock_};

        if (false == disk_->master_.has_value()) { return false; }

        output = *disk_->master_;

        return true;
    }
    auto Start() noexcept -> void final { note("Start"); }
    auto Start(std::shared_ptr<const api::internal::Session> session) noexcept
        -> void final
    {
        note(session ? "Start(session)" : "Start(null)");
    }
    [[nodiscard]] auto Store(const protobuf::Ciphertext& data) const noexcept
        -> bool final
    {
        auto lock = std::lock_guard{disk_->lock_};

        if (disk_->refuse_) { return false; }

        disk_->master_ = data;

        return true;
    }
    auto Upgrade() noexcept -> void final { note("Upgrade"); }

    explicit RecordingStore(std::shared_ptr<Disk> disk)
        : disk_(std::move(disk))
    {
    }

private:
    std::shared_ptr<Disk> disk_;

    auto note(std::string call) const -> void
    {
        auto lock = std::lock_guard{disk_->lock_};
        disk_->calls_.emplace_back(std::move(call));
    }
};

// The context a session sees: the crypto service and factory of a test
// context, and a scheduler whose tasks the test runs itself.
class FakeContext final : public api::Context
{
public:
    auto Cancel(TaskID task) const noexcept -> bool final
    {
        auto lock = std::lock_guard{lock_};

        return 0u < tasks_.erase(task);
    }
    auto ClientSession(SessionIndex) const noexcept(false)
        -> const api::session::Client& final
    {
        std::abort();
    }
    auto ClientSessionCount() const noexcept -> std::size_t final { return 0; }
    auto NotarySession(SessionIndex) const noexcept(false)
        -> const api::session::Notary& final
    {
        std::abort();
    }
    auto NotarySessionCount() const noexcept -> std::size_t final { return 0; }
    auto StartClientSession(const api::Options&, SessionIndex) const noexcept
        -> const api::session::Client& final
    {
        std::abort();
    }
    auto StartNotarySession(const api::Options&, SessionIndex) const noexcept
        -> const api::session::Notary& final
    {
        std::abort();
    }
    auto Crypto() const noexcept -> const api::Crypto& final
    {
        return session_.Context();
    }
    auto Factory() const noexcept -> const api::Factory& final
    {
        return session_.ContextFactory().Self();
    }
    auto HandleSignals(std::optional<ShutdownCallback>) const noexcept
        -> void final
    {
    }
    auto Instance() const noexcept -> int final { return -1; }
    auto Network() const noexcept -> const api::Network& final
    {
        return api::Network::Null();
    }
    auto Options() const noexcept -> const api::Options& final
    {
        return options_;
    }
    auto ProfileId() const noexcept -> std::string_view final
    {
        return "the profile";
    }
    auto QtRootObject(QObject*) const noexcept -> QObject* final
    {
        return nullptr;
    }
    auto RPC() const noexcept -> const rpc::Processor& final { std::abort(); }
    auto Reschedule(TaskID task, std::chrono::seconds) const noexcept
        -> bool final
    {
        auto lock = std::lock_guard{lock_};

        return tasks_.contains(task);
    }
    auto RunJob(const SimpleCallback& job) const noexcept -> void final
    {
        job();
    }
    auto RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
        -> void final
    {
        std::thread{[job = std::move(job), alloc] {
            job({alloc, alloc});
        }}.detach();
    }
    auto Schedule(std::chrono::seconds interval, const SimpleCallback& task)
        const noexcept -> TaskID final
    {
        auto lock = std::lock_guard{lock_};
        tasks_.emplace(next_, std::make_pair(interval, task));

        return next_++;
    }
    auto Schedule(
        std::chrono::seconds interval,
        const SimpleCallback& task,
        std::chrono::seconds) const noexcept -> TaskID final
    {
        return Schedule(interval, task);
    }
    auto StartContextEventLoop(const EventLoopBuilder&, util::alloc::Strategy&)
        const noexcept -> bool final
    {
        return false;
    }
    auto ZMQ() const noexcept -> const zmq::Context& final { std::abort(); }

    // Runs every scheduled task once; how many there were.
    auto RunTasks() const -> std::size_t
    {
        auto copy = [this] {
            auto lock = std::lock_guard{lock_};

            return tasks_;
        }();

        for (auto& [id, task] : copy) { task.second(); }

        return copy.size();
    }
    auto Intervals() const -> std::vector<std::chrono::seconds>
    {
        auto lock = std::lock_guard{lock_};
        auto out = std::vector<std::chrono::seconds>{};

        for (const auto& [id, task] : tasks_) { out.push_back(task.first); }

        return out;
    }

    explicit FakeContext(const test::FakeSession& session)
        : session_(session)
    {
    }

private:
    const test::FakeSession& session_;
    const api::Options options_{};
    mutable std::mutex lock_;  // guards tasks_ and next_
    mutable std::map<TaskID, std::pair<std::chrono::seconds, SimpleCallback>>
        tasks_;
    mutable TaskID next_{1};
};

// Records the phases it is run through and the session handle it is given.
class RecordingLoop final : public api::session::EventLoop
{
public:
    auto Description() const noexcept -> std::string_view final
    {
        return "session test loop";
    }
    auto Run(
        const api::Session& session,
        util::eventloop::state::PreInit&,
        util::eventloop::Socket&,
        Proxies,
        Proxies,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        note("PreInit", session);

        return true;
    }
    auto Run(
        const api::Session& session,
        util::eventloop::state::Init&,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        note("Init", session);

        return true;
    }
    auto Run(
        const api::Session& session,
        util::eventloop::state::ProcessMessage&,
        std::size_t,
        std::optional<util::WorkType>,
        zmq::Message&&,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        note("ProcessMessage", session);

        return true;
    }
    auto Run(
        const api::Session& session,
        util::eventloop::state::Shutdown&,
        util::alloc::Strategy&) noexcept(false) -> void final
    {
        note("Shutdown", session);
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
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    auto Sessions() -> std::set<const api::Session*>
    {
        auto lock = std::lock_guard{lock_};

        return sessions_;
    }

    RecordingLoop()
        : api::session::EventLoop(util::alloc::System())
    {
    }

private:
    std::mutex lock_;  // guards phases_ and sessions_
    std::condition_variable cv_;
    std::vector<std::string> phases_;
    std::set<const api::Session*> sessions_;

    auto note(std::string_view phase, const api::Session& session) -> void
    {
        auto lock = std::lock_guard{lock_};
        phases_.emplace_back(phase);
        sessions_.emplace(&session);
        cv_.notify_all();
    }
};

class TestSession final : public api::SessionPrivate
{
public:
    using SessionPrivate::cleanup;
    using SessionPrivate::init;
    using SessionPrivate::start;

    [[nodiscard]] auto Self() const noexcept -> const api::Session& final
    {
        return self_;
    }

    // The master secret as the library's keys obtain it.
    auto Secret(
        std::string_view prompt = "Unlock the wallet",
        bool twice = false,
        std::string_view key = {}) const -> std::optional<std::string>
    {
        auto lock = MasterKeyLock{Lock()};
        auto secret = lumvex::factory::Secret(0);
        const auto reason = SessionFactory().PasswordPrompt(prompt);

        if (false == GetSecret(lock, secret, reason, twice, key)) {
            return std::nullopt;
        }

        return std::string{
            static_cast<const char*>(secret.data()), secret.size()};
    }

    TestSession(
        const api::session::Parent& parent,
        api::Crypto& crypto,
        const api::internal::Factory& factory,
        const api::Settings& settings,
        std::filesystem::path folder,
        int instance,
        std::shared_ptr<Disk> disk)
        : SessionPrivate(
              parent,
              api::Options{},
              crypto,
              settings,
              std::move(folder),
              instance,
              true,
              lumvex::factory::SessionFactoryAPI(*this, factory),
              [disk](const auto&) {
                  return std::make_shared<RecordingStore>(disk);
              })
        , self_(this)
    {
    }

    ~TestSession() final
    {
        cleanup();
        shutdown_complete();
    }

private:
    api::Session self_;
};

class SessionBase : public zmq::test::ContextFixture
{
protected:
    test::FakeSession borrowed_{};
    test::TemporaryFolder home_{};
    api::internal::Paths paths_{lumvex::factory::Paths(home_.path())};
    api::Settings settings_{
        lumvex::factory::Settings(paths_, home_.path() / "session.ini")};
    std::shared_ptr<api::network::asio::Context> asio_{
        std::make_shared<api::network::asio::Context>("session test")};
    Answer answer_{};
    util::PasswordCaller caller_{};
    std::unique_ptr<Flag> running_{Flag::Factory(true)};
    const zmq::Context zmq_{
        zmq::test::ContextFixture::context_, util::alloc::System()};
    FakeContext context_{borrowed_};
    std::shared_ptr<Disk> disk_{std::make_shared<Disk>()};

    auto parent() -> api::session::Parent
    {
        return {context_, paths_, &caller_, *running_, zmq_, asio_};
    }
    auto make(int instance = 0) -> std::shared_ptr<TestSession>
    {
        return std::make_shared<TestSession>(
            parent(), borrowed_.Context(), borrowed_.ContextFactory(),
            settings_, home_.path() / ("client" + std::to_string(instance)),
            instance, disk_);
    }
    auto asked() const { return answer_.Asked(); }

    void SetUp() override
    {
        ASSERT_TRUE(asio_->Init(1));
        caller_.SetCallback(&answer_);
    }
    void TearDown() override
    {
        asio_->Stop();
        api::session::SetPasswordCaller(nullptr);
    }
};

TEST_F(SessionBase, FirstSecretAsksForANewMasterPasswordOnceAndStoresIt)
{
    const auto session = make();
    const auto secret = session->Secret();

    ASSERT_TRUE(secret.has_value());
    EXPECT_EQ(secret->size(), 32u);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_TRUE(asked()[0].twice_);
    EXPECT_EQ(asked()[0].prompt_, "Choose a master password");
    EXPECT_EQ(asked()[0].key_, "the profile");
    ASSERT_TRUE(disk_->master_.has_value());
    // Stored encrypted, with the key record to rebuild the key from.
    EXPECT_TRUE(disk_->master_->has_key());
    EXPECT_EQ(disk_->master_->data().find(*secret), std::string::npos);

    // Cached: asked for again, nothing is asked and nothing is stored anew.
    const auto stored = disk_->master_->SerializeAsString();
    EXPECT_EQ(session->Secret(), secret);
    EXPECT_EQ(session->Secret("another prompt", true), secret);
    EXPECT_EQ(asked().size(), 1u);
    EXPECT_EQ(disk_->master_->SerializeAsString(), stored);
}

TEST_F(SessionBase, AfterARestartThePasswordUnlocksTheSameSecret)
{
    const auto first = make()->Secret();
    ASSERT_TRUE(first.has_value());

    struct Case
    {
        bool twice_;
        std::string_view key_;
        std::string_view shown_;
    };

    for (const auto& [twice, key, shown] : {
             Case{false, "", "the profile"},
             Case{true, "", "the profile"},
             Case{false, "a key", "a key"},
         }) {
        const auto before = asked().size();
        const auto session = make();

        EXPECT_EQ(session->Secret("Unlock the wallet", twice, key), first);
        ASSERT_EQ(asked().size(), before + 1u);
        const auto question = asked().back();
        EXPECT_EQ(question.twice_, twice);
        EXPECT_EQ(question.prompt_, "Unlock the wallet");
        EXPECT_EQ(question.key_, shown);
    }
}

TEST_F(SessionBase, AWrongPasswordIsRefusedAndTheRightOneStillWorks)
{
    const auto first = make()->Secret();
    ASSERT_TRUE(first.has_value());
    const auto session = make();
    answer_.Set("not the master password");
    auto refused = std::optional<std::string>{"untouched"};
    const auto log = test::logged([&] { refused = session->Secret(); });

    EXPECT_FALSE(refused.has_value());
    EXPECT_NE(log.find("Failed to unlock master key"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("not the master password"), std::string::npos) << log;

    answer_.Set("the master password");
    EXPECT_EQ(session->Secret(), first);
}

TEST_F(SessionBase, ASecretMadeWithTheDefaultPasswordUnlocksWithoutAQuestion)
{
    answer_.Set(lumvex::DefaultPassword());
    const auto first = make()->Secret();
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(asked().size(), 1u);

    EXPECT_EQ(make()->Secret(), first);
    EXPECT_EQ(asked().size(), 1u);
}

TEST_F(SessionBase, WithoutACallbackTheDefaultPasswordIsUsedAndSaidSo)
{
    caller_.SetCallback(nullptr);
    auto first = std::optional<std::string>{};
    const auto log = test::logged([&] { first = make()->Secret(); });

    ASSERT_TRUE(first.has_value());
    EXPECT_NE(log.find("using the default password"), std::string::npos) << log;
    EXPECT_EQ(log.find(lumvex::DefaultPassword()), std::string::npos) << log;

    // The secret is under the default password: a session with a callback
    // unlocks it without asking.
    caller_.SetCallback(&answer_);
    EXPECT_EQ(make()->Secret(), first);
    EXPECT_TRUE(asked().empty());
}

TEST_F(SessionBase, AFailedStoreOfANewMasterSecretEndsTheProcess)
{
    // The fixture's threads run: a forked child could wait for ever on a
    // lock one of them held.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay(std::chrono::microseconds{0});
    disk_->refuse_ = true;

    EXPECT_DEATH((void)make()->Secret(), "assertion failure");
}

TEST_F(SessionBase, TheCachedSecretHonoursTheTimeOutAndIsWipedOnStop)
{
    const auto first = make()->Secret();
    ASSERT_TRUE(first.has_value());

    // Without a time-out the secret stays cached; with one it is asked for
    // again once the time-out passed, on use or by the scheduled wipe.
    struct Case
    {
        std::chrono::seconds timeout_;
        bool run_wipe_;
        std::size_t questions_;
    };

    for (const auto& [timeout, wipe, questions] : {
             Case{-1s, false, 1u},
             Case{-1s, true, 1u},
             Case{0s, false, 3u},
             Case{0s, true, 3u},
         }) {
        const auto before = asked().size();
        const auto session = make();
        session->Self().SetMasterKeyTimeout(timeout);

        for (auto i = 0; i < 3; ++i) {
            if (wipe) { context_.RunTasks(); }

            EXPECT_EQ(session->Secret(), first);
        }

        EXPECT_EQ(asked().size() - before, questions)
            << timeout.count() << (wipe ? " with wipe" : "");
    }

    EXPECT_EQ(context_.Intervals(), std::vector<std::chrono::seconds>{})
        << "every wipe is cancelled with its session";

    const auto session = make();
    EXPECT_EQ(session->Secret(), first);
    const auto before = asked().size();
    (void)session->Stop({});
    EXPECT_EQ(session->Secret(), first);
    EXPECT_EQ(asked().size(), before + 1u);
}

TEST_F(SessionBase, StorageIsStartedAndUpgradedAlsoWithoutASeedForTheBackup)
{
    for (const auto backup : {false, true}) {
        if (backup) {
            ASSERT_TRUE(settings_.WriteString(
                "storage", "fs_encrypted_backup",
                (home_.path() / "backup").string()));
            ASSERT_TRUE(settings_.Save());
        }

        disk_->calls_.clear();
        const auto session = make();
        const auto log = test::logged([&] { session->init(); });

        EXPECT_EQ(
            disk_->Calls(),
            (std::vector<std::string>{"InitBackup", "Start", "Upgrade"}))
            << (backup ? "with" : "without") << " an encrypted backup";
        EXPECT_EQ(backup, log.find("No default seed.") != std::string::npos)
            << log;

        session->start(session);
        EXPECT_EQ(disk_->Calls().back(), "Start(session)");
    }
}

TEST_F(SessionBase, StopAnnouncesTheShutdownAndCompletesWhenTheSessionGoes)
{
    auto session = make(2);
    EXPECT_EQ(session->Instance(), 2);
    EXPECT_EQ(session->Endpoints().Shutdown(), "inproc://lumvex/2/shutdown/1");
    auto* listener = ::zmq_socket(static_cast<void*>(ctx()), ZMQ_SUB);
    ASSERT_NE(listener, nullptr);
    const auto linger = 0;
    ::zmq_setsockopt(listener, ZMQ_LINGER, &linger, sizeof(linger));
    ASSERT_EQ(0, ::zmq_setsockopt(listener, ZMQ_SUBSCRIBE, "", 0));
    ASSERT_EQ(
        0, ::zmq_connect(
               listener, std::string{session->Endpoints().Shutdown()}.c_str()));

    EXPECT_FALSE(session->ShuttingDown());
    auto done = session->Stop({});
    EXPECT_TRUE(session->ShuttingDown());
    EXPECT_EQ(done.wait_for(0s), std::future_status::timeout);
    // The announcement repeats every second, so a late listener hears it.
    auto item = ::zmq_pollitem_t{listener, 0, ZMQ_POLLIN, 0};
    ASSERT_EQ(1, ::zmq_poll(&item, 1, 10000));
    ::zmq_close(listener);

    session.reset();
    EXPECT_EQ(done.wait_for(0s), std::future_status::ready);
}
TEST_F(SessionBase, EventLoopsWaitForTheStartAndRunWithTheSessionsHandle)
{
    auto session = make();
    auto loop = std::make_shared<RecordingLoop>();
    auto alloc = util::alloc::Strategy{};
    const auto builder = [&](const api::Session& handle, auto&) {
        EXPECT_EQ(&handle, &session->Self());

        return loop;
    };
    auto started = std::async(std::launch::async, [&] {
        return session->StartSessionEventLoop(builder, alloc);
    });

    // Nothing runs before the session has started.
    EXPECT_EQ(started.wait_for(200ms), std::future_status::timeout);
    session->start(session);
    ASSERT_TRUE(started.get());
    ASSERT_TRUE(loop->WaitFor("Init"));

    auto refused = true;
    const auto log = test::logged(
        [&] { refused = session->StartSessionEventLoop({}, alloc); });
    EXPECT_FALSE(refused);
    EXPECT_NE(log.find("invalid builder"), std::string::npos) << log;

    // The session's shutdown announcement stops the loop, which then lets
    // the session go.
    (void)session->Stop({});
    ASSERT_TRUE(loop->WaitFor("Shutdown"));
    EXPECT_EQ(
        loop->Sessions(), std::set<const api::Session*>{&session->Self()});

    for (auto i = 0; (i < 1000) && (1 < session.use_count()); ++i) {
        std::this_thread::sleep_for(10ms);
    }

    EXPECT_EQ(session.use_count(), 1);
}

TEST_F(SessionBase, ThePasswordCallbackGivesKeysTheMasterSecret)
{
    const auto first = make()->Secret();
    ASSERT_TRUE(first.has_value());

    // Flag 1 asks with confirmation, 0 without; a short buffer receives the
    // first bytes only.
    for (const auto flag : {0, 1}) {
        const auto session = make();
        const auto before = asked().size();
        const auto prompt = session->SessionFactory().PasswordPrompt(
            std::string_view{"Unlock a key"});
        auto buffer = std::string(8u, '\0');
        const auto count = api::session::internal_password_cb(
            buffer.data(), static_cast<std::int32_t>(buffer.size()), flag,
            const_cast<void*>(static_cast<const void*>(&prompt)));

        EXPECT_EQ(count, 8);
        EXPECT_EQ(buffer, first->substr(0u, 8u));
        ASSERT_EQ(asked().size(), before + 1u);
        EXPECT_EQ(asked().back().twice_, 1 == flag);
        EXPECT_EQ(asked().back().prompt_, "Unlock a key");
    }
}
}  // namespace
