#include <gtest/gtest.h>
#include <lmdb.h>
#include <sodium.h>

#include <atomic>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "lumvex/v2/util/storage/tree/Actor.hpp"
#include "lumvex/v2/util/storage/tree/Root.hpp"
#include "lumvex/v2/util/storage/tree/Trunk.hpp"
#include "test/zeromq/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"
#include "tests/lumvex/v2/util/storage/plugin/Spy.hpp"
#include "tests/lumvex/v2/util/storage/tree/Keys.hpp"
#include "util/Timer.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
using namespace std::literals;
using test::storage::master_key;
using test::storage::sha256;
using Time = std::chrono::system_clock::time_point;
using Delays = std::vector<std::chrono::seconds>;

// The moment the stores of these tests are created, in whole seconds.
constexpr auto created_ = std::int64_t{1'000'000};

// What a timer was asked: every delay set, in order. A zero delay expires
// at once; a longer one when the test fires it.
class Timers
{
public:
    auto Delays() -> tree::Delays
    {
        auto lock = std::lock_guard{lock_};
        auto out = tree::Delays{};

        for (const auto& delay : delays_) {
            out.emplace_back(
                std::chrono::duration_cast<std::chrono::seconds>(delay));
        }

        return out;
    }
    // Waits until count delays were set; false after five seconds.
    auto WaitFor(std::size_t count) -> bool
    {
        auto lock = std::unique_lock{lock_};

        return cv_.wait_for(lock, 5s, [&] { return delays_.size() >= count; });
    }
    auto Reset() -> void
    {
        auto lock = std::lock_guard{lock_};
        delays_.clear();
        pending_ = {};
    }
    // Expires the pending wait.
    auto Fire() -> void
    {
        auto handler = Timer::Handler{};
        {
            auto lock = std::lock_guard{lock_};
            handler = std::exchange(pending_, {});
        }

        if (handler) { handler({}); }
    }

    auto make() -> Timer
    {
        auto alloc = alloc::Default{alloc::System()};

        return Timer{pmr::unique_ptr<Timer::Imp>{
            pmr::construct<Fake>(alloc, alloc, *this)}};
    }

private:
    class Fake final : public Timer::Imp
    {
    public:
        auto Cancel() noexcept -> std::size_t final
        {
            auto lock = std::lock_guard{parent_.lock_};

            return parent_.pending_ ? (parent_.pending_ = {}, 1u) : 0u;
        }
        auto SetRelative(const std::chrono::microseconds& delay) noexcept
            -> std::size_t final
        {
            auto lock = std::lock_guard{parent_.lock_};
            parent_.next_ = delay;
            parent_.pending_ = {};

            return 0u;
        }
        // A wait counts as one delay set.
        auto Wait(Timer::Handler&& handler) noexcept -> void final
        {
            auto lock = std::unique_lock{parent_.lock_};
            parent_.delays_.emplace_back(parent_.next_);

            if (0 == parent_.next_.count()) {
                parent_.cv_.notify_all();
                lock.unlock();
                handler({});
            } else {
                parent_.pending_ = std::move(handler);
                parent_.cv_.notify_all();
            }
        }
        auto get_deleter() noexcept -> alloc::Delete final
        {
            return pmr::Deleter::Factory(this);
        }

        Fake(allocator_type alloc, Timers& parent) noexcept
            : Timer::Imp(alloc)
            , parent_(parent)
        {
        }

    private:
        Timers& parent_;
    };

    std::mutex lock_{};  // guards everything below
    std::condition_variable cv_{};
    std::vector<std::chrono::microseconds> delays_{};
    std::chrono::microseconds next_{};
    Timer::Handler pending_{};
};

// The objects of one LMDB table, by key.
auto walk(const driver::Config& config, const std::string& table)
    -> std::map<std::string, std::string>
{
    auto out = std::map<std::string, std::string>{};
    MDB_env* env{nullptr};
    EXPECT_EQ(mdb_env_create(&env), 0);
    EXPECT_EQ(mdb_env_set_maxdbs(env, 8), 0);
    EXPECT_EQ(mdb_env_open(env, config.path_.c_str(), MDB_RDONLY, 0600), 0);
    MDB_txn* txn{nullptr};
    EXPECT_EQ(mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn), 0);
    MDB_dbi dbi{};

    if (0 == mdb_dbi_open(txn, table.c_str(), 0, &dbi)) {
        MDB_cursor* cursor{nullptr};
        EXPECT_EQ(mdb_cursor_open(txn, dbi, &cursor), 0);
        MDB_val key{};
        MDB_val value{};

        while (0 == mdb_cursor_get(cursor, &key, &value, MDB_NEXT)) {
            out.emplace(
                std::string{static_cast<const char*>(key.mv_data), key.mv_size},
                std::string{
                    static_cast<const char*>(value.mv_data), value.mv_size});
        }

        mdb_cursor_close(cursor);
    }

    mdb_txn_abort(txn);
    mdb_env_close(env);

    return out;
}

class StorageGarbageCollector : public network::zeromq::test::ContextFixture
{
protected:
    test::FakeSession session_{};
    test::storage::Session files_;
    std::shared_ptr<plugin::Spy> spy_;
    driver::Config config_;
    // Microseconds since the epoch.
    std::atomic<std::int64_t> now_{created_ * 1'000'000};
    Timers timers_{};
    std::shared_ptr<test::FakeStorage> store_{};
    std::shared_ptr<Actor> actor_{};

    auto clock() -> Actor::Clock
    {
        return [this] { return Time{std::chrono::microseconds{now_.load()}}; };
    }
    auto open() -> void
    {
        store_ =
            std::make_shared<test::FakeStorage>(session_, config_, clock());
    }
    auto start(std::int64_t interval) -> void
    {
        actor_ = std::make_shared<Actor>(
            store_, ctx(), timers_.make(), interval, 0, clock());
        Actor::Start(actor_);
    }
    // Stops the actor and waits until nothing holds it or the store.
    auto stop() -> void
    {
        if (false == actor_.operator bool()) { return; }

        actor_->Stop();
        auto weak = std::weak_ptr<Actor>{actor_};
        actor_.reset();

        for (auto i = 0; i < 500; ++i) {
            if (weak.expired() && (1 == store_.use_count())) { break; }

            std::this_thread::sleep_for(10ms);
        }

        EXPECT_TRUE(weak.expired());
    }
    auto close() -> void
    {
        stop();
        store_.reset();
    }
    // An empty memory driver in place of the one before.
    auto fresh() -> void
    {
        spy_ = std::make_shared<plugin::Spy>(
            factory::StorageMemDB(files_.crypto_, files_.config_));
        config_.custom_driver_ = spy_;
    }
    auto wait_finished(int count) -> bool
    {
        for (auto i = 0; i < 500; ++i) {
            if (store_->Finished() >= count) { return true; }

            std::this_thread::sleep_for(10ms);
        }

        return false;
    }
    auto set_master_key(std::string_view data) -> bool
    {
        return store_->Edit(
            [&](Root& root) { root.MutableTrunk()->Store(master_key(data)); });
    }
    auto master_key_data() -> std::string
    {
        auto key = std::shared_ptr<const protobuf::Ciphertext>{};

        if (false ==
            store_->Root().Trunk().Load(key, ErrorReporting::verbose)) {
            return {};
        }

        return key->data();
    }

    explicit StorageGarbageCollector(std::string_view plugin = "mem")
        : files_(plugin)
        , spy_(std::make_shared<plugin::Spy>(
              ("lmdb" == plugin)
                  ? factory::StorageLMDB(files_.crypto_, files_.config_)
                  : factory::StorageMemDB(files_.crypto_, files_.config_)))
        , config_([&] {
            auto out = files_.config_;
            out.primary_plugin_ = "custom";
            out.custom_driver_ = spy_;

            return out;
        }())
    {
        open();
    }
    ~StorageGarbageCollector() override { close(); }
};

class StorageGarbageCollectorOnLMDB : public StorageGarbageCollector
{
protected:
    StorageGarbageCollectorOnLMDB()
        : StorageGarbageCollector("lmdb")
    {
    }

    // Closes the store and the driver, then checks both buckets: every value
    // is stored under its SHA-256 and the collected bucket is empty. The
    // keys of the other bucket.
    auto check_files(Bucket collected) -> std::set<std::string>
    {
        close();
        spy_.reset();
        config_.custom_driver_.reset();
        const auto names = std::map<Bucket, std::string>{
            {Bucket::Left, files_.config_.lmdb_primary_bucket_},
            {Bucket::Right, files_.config_.lmdb_secondary_bucket_}};
        auto out = std::set<std::string>{};

        for (const auto& [bucket, name] : names) {
            const auto objects = walk(files_.config_, name);

            if (bucket == collected) {
                EXPECT_TRUE(objects.empty()) << name;
            } else {
                EXPECT_FALSE(objects.empty()) << name;
            }

            for (const auto& [key, value] : objects) {
                EXPECT_EQ(key, sha256(value));
                out.emplace(key);
            }
        }

        return out;
    }
    auto reopen() -> void
    {
        spy_ = std::make_shared<plugin::Spy>(
            factory::StorageLMDB(files_.crypto_, files_.config_));
        config_.custom_driver_ = spy_;
        open();
    }
};

TEST_F(StorageGarbageCollector, TheIntervalDecidesBetweenACollectionAndATimer)
{
    struct Case
    {
        const char* name;
        std::int64_t interval;
        std::chrono::microseconds since;  // negative: the clock went back
        std::optional<std::chrono::seconds> timer;  // nothing: a pass starts
    };

    for (const auto& [name, interval, since, timer] : {
             Case{"30 s is kept as 60 s", 30, 59s, 1s},
             Case{"60 s stays", 60, 30s, 30s},
             Case{"3600 s stays", 3600, 600s, 3000s},
             Case{"an elapsed interval starts a pass", 60, 60s, std::nullopt},
             Case{"whole seconds only", 3600, 3'599'900'000us, 1s},
             Case{"a clock set back", 3600, -100s, 3500s},
         }) {
        SCOPED_TRACE(name);
        timers_.Reset();
        close();
        fresh();
        now_ = created_ * 1'000'000;
        open();
        now_ = created_ * 1'000'000 + since.count();
        start(interval);

        if (timer.has_value()) {
            ASSERT_TRUE(timers_.WaitFor(2));
            EXPECT_EQ(timers_.Delays(), (Delays{0s, *timer}));
            EXPECT_EQ(store_->Finished(), 0);
        } else {
            // After the pass the next one is a whole interval away.
            ASSERT_TRUE(wait_finished(1));
            ASSERT_TRUE(timers_.WaitFor(2));
            EXPECT_EQ(timers_.Delays(), (Delays{0s, 60s}));
            EXPECT_FALSE(store_->GCStatus().running_);
        }
    }
}

TEST_F(StorageGarbageCollector, ARefusedStartIsRetriedEveryTenSeconds)
{
    store_->RefuseStart(3);
    now_ = (created_ + 3600) * 1'000'000;
    start(3600);

    for (auto n = 2u; n <= 4u; ++n) {
        ASSERT_TRUE(timers_.WaitFor(n));
        EXPECT_EQ(store_->Finished(), 0);
        timers_.Fire();
    }

    ASSERT_TRUE(wait_finished(1));
    ASSERT_TRUE(timers_.WaitFor(5));
    EXPECT_EQ(timers_.Delays(), (Delays{0s, 10s, 10s, 10s, 3600s}));
}

TEST_F(
    StorageGarbageCollector,
    AFailedPassIsRepeatedEveryTenSecondsUntilOneSucceeds)
{
    ASSERT_TRUE(set_master_key("kept"));
    auto attempts = std::atomic<int>{0};
    store_->BeforeCopy([&] {
        // The first two copies find a driver that refuses every write.
        spy_->fail_ = (++attempts < 3);
    });
    now_ = (created_ + 60) * 1'000'000;
    start(60);

    for (auto n = 1; n <= 2; ++n) {
        ASSERT_TRUE(wait_finished(n));
        ASSERT_TRUE(timers_.WaitFor(n + 1u));
        EXPECT_EQ(attempts.load(), n);
        // A failed pass leaves the last collection time as it was.
        EXPECT_EQ(
            store_->Root().GCStatus().last_,
            Time{std::chrono::seconds{created_}});
        timers_.Fire();
    }

    ASSERT_TRUE(wait_finished(3));
    ASSERT_TRUE(timers_.WaitFor(4));
    EXPECT_EQ(attempts.load(), 3);
    EXPECT_EQ(timers_.Delays(), (Delays{0s, 10s, 10s, 60s}));
    EXPECT_EQ(master_key_data(), "kept");
    EXPECT_EQ(
        store_->Root().GCStatus().last_,
        Time{std::chrono::seconds{created_ + 60}});
}

TEST_F(StorageGarbageCollectorOnLMDB, ReachableRecordsSurviveAndGarbageIsGone)
{
    // Each change leaves the trunk and root records before it behind.
    auto garbage = std::vector<Hash>{};

    for (const auto* data : {"first", "second", "third"}) {
        ASSERT_TRUE(set_master_key(data));
        ASSERT_TRUE(store_->Root().Dump(garbage));
    }

    auto live = std::vector<Hash>{};
    ASSERT_TRUE(store_->Root().Dump(live));
    garbage.resize(garbage.size() - live.size());
    now_ = (created_ + 3600) * 1'000'000;
    start(3600);
    ASSERT_TRUE(wait_finished(1));
    ASSERT_TRUE(timers_.WaitFor(2));

    const auto kept = check_files(Bucket::Left);

    for (const auto& key : live) {
        EXPECT_TRUE(kept.contains(std::string{unencoded_view(key)}));
    }

    for (const auto& key : garbage) {
        EXPECT_FALSE(kept.contains(std::string{unencoded_view(key)}));
    }

    reopen();
    EXPECT_EQ(master_key_data(), "third");
    EXPECT_FALSE(store_->GCStatus().running_);
    EXPECT_EQ(store_->Bucket(), Bucket::Right);
}

TEST_F(StorageGarbageCollectorOnLMDB, ACollectionCutShortResumesAtTheNextStart)
{
    for (const auto copied : {false, true}) {
        SCOPED_TRACE(
            copied ? "stopped after the copy and the purge"
                   : "stopped before the copy");
        ASSERT_TRUE(set_master_key("before"));
        ASSERT_TRUE(set_master_key("collected"));
        const auto from = store_->Bucket();
        auto started = std::optional<GCParams>{};
        ASSERT_TRUE(
            store_->Edit([&](Root& root) { started = root.StartGC(); }));
        ASSERT_TRUE(started.has_value());

        if (copied) { ASSERT_TRUE(store_->DoGC(*started)); }

        // The process stops before the end of the pass is recorded.
        close();
        reopen();
        ASSERT_TRUE(store_->GCStatus().running_);
        // A write made while the collection runs survives it.
        store_->BeforeCopy([&] { ASSERT_TRUE(set_master_key("during")); });
        // Well within the interval: only the unfinished pass runs.
        const auto last = store_->GCStatus().last_;
        now_ = std::chrono::duration_cast<std::chrono::microseconds>(
                   last.time_since_epoch())
                   .count() +
               10'000'000;
        timers_.Reset();
        start(3600);

        ASSERT_TRUE(wait_finished(1));
        ASSERT_TRUE(timers_.WaitFor(2));
        EXPECT_EQ(timers_.Delays(), (Delays{0s, 3600s}));
        EXPECT_FALSE(store_->GCStatus().running_);
        EXPECT_EQ(store_->GCStatus().last_, last + 10s);

        check_files(from);
        reopen();
        EXPECT_EQ(master_key_data(), "during");
        EXPECT_FALSE(store_->GCStatus().running_);
    }
}
}  // namespace
}  // namespace lumvex::util::storage::tree
