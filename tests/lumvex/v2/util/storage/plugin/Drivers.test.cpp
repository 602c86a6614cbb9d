#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "lumvex/base/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Driver.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "lumvex/v2/util/storage/plugin/Drivers.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"
#include "tests/lumvex/v2/util/storage/plugin/Spy.hpp"

namespace lumvex::util::storage::plugin
{
namespace
{
using namespace lumvex::test::storage;

auto Kinds() -> std::vector<Kind>
{
    return {
        {"Memory", "mem", false, factory::StorageMemDB},
        {"LMDB", "lmdb", true, factory::StorageLMDB},
    };
}

// A plugin's drivers on a real driver of the kind under test, seen through
// a spy, optionally followed by a memory backup.
class StoragePluginDrivers : public ::testing::TestWithParam<Kind>
{
protected:
    Session session_{GetParam().plugin};
    Session backupSession_{"mem"};
    std::shared_ptr<const Driver> real_{
        GetParam().make(session_.crypto_, session_.config_)};
    std::shared_ptr<Spy> spy_{std::make_shared<Spy>(real_)};

    auto Backup() const -> std::shared_ptr<const Driver>
    {
        return factory::StorageMemDB(
            backupSession_.crypto_, backupSession_.config_);
    }
    static auto Load(
        const Driver& driver,
        const Hash& key,
        Bucket bucket = Bucket::Left) -> std::optional<std::string>
    {
        return plugin::load(driver, key, bucket);
    }
    static auto Get(const Drivers& drivers, const Hash& key)
        -> std::optional<std::string>
    {
        auto out = std::string{};

        if (drivers.Load(
                key, ErrorReporting::silent, Search::LeftFirst,
                util::writer(out))) {
            return out;
        }

        return std::nullopt;
    }
};

TEST_P(StoragePluginDrivers, FailedCommitKeepsRootAndQueueAndRetrySucceeds)
{
    const auto drivers = Drivers{spy_};
    const auto first = Hash{hash_of('a')};
    const auto second = Hash{hash_of('b')};

    ASSERT_TRUE(drivers.Queue(hash_of('1'), "one"));
    ASSERT_TRUE(drivers.Commit(first, Bucket::Left));
    EXPECT_EQ(drivers.Root(), first);
    EXPECT_EQ(drivers.Queued(), 0u);

    ASSERT_TRUE(drivers.Queue(hash_of('2'), "two"));
    spy_->fail_ = true;

    EXPECT_FALSE(drivers.Commit(second, Bucket::Left));
    EXPECT_EQ(drivers.Root(), first);
    EXPECT_EQ(real_->LoadRoot(), first);
    EXPECT_EQ(drivers.Queued(), 1u);
    EXPECT_EQ(Load(*real_, hash_of('2')), std::nullopt);

    // An object queued after the failure joins the retry.
    ASSERT_TRUE(drivers.Queue(hash_of('3'), "three"));
    spy_->fail_ = false;

    EXPECT_TRUE(drivers.Commit(second, Bucket::Right));
    EXPECT_EQ(drivers.Root(), second);
    EXPECT_EQ(real_->LoadRoot(), second);
    EXPECT_EQ(drivers.Queued(), 0u);
    EXPECT_EQ(Load(*real_, hash_of('1')), "one");
    EXPECT_EQ(Load(*real_, hash_of('2'), Bucket::Right), "two");
    EXPECT_EQ(Load(*real_, hash_of('3'), Bucket::Right), "three");
    EXPECT_EQ(
        spy_->Writes(), (std::vector<Spy::Write>{
                            {true, 1, Bucket::Left},
                            {true, 1, Bucket::Left},
                            {true, 2, Bucket::Right}}));
}

TEST_P(StoragePluginDrivers, CommitSucceedsWhenAnyDriverStoresIt)
{
    const auto backup = Backup();
    const auto drivers = Drivers{spy_, {backup}};
    const auto root = Hash{hash_of('r')};
    spy_->fail_ = true;
    ASSERT_TRUE(drivers.Queue(hash_of('1'), "one"));

    EXPECT_TRUE(drivers.Commit(root, Bucket::Left));
    EXPECT_EQ(drivers.Root(), root);
    EXPECT_EQ(drivers.Queued(), 0u);
    EXPECT_EQ(backup->LoadRoot(), root);
    EXPECT_EQ(Get(drivers, hash_of('1')), "one");
    EXPECT_EQ(Load(*real_, hash_of('1')), std::nullopt);
}

TEST_P(StoragePluginDrivers, CommitWithNothingQueuedStillMovesTheRoot)
{
    const auto drivers = Drivers{spy_};
    const auto root = Hash{hash_of('r')};

    EXPECT_TRUE(drivers.Commit(root, Bucket::Left));
    EXPECT_EQ(drivers.Root(), root);
    EXPECT_EQ(real_->LoadRoot(), root);
}

TEST_P(StoragePluginDrivers, RootSelectionPrefersHighestRevisionThenPrimary)
{
    struct Case
    {
        const char* name;
        std::optional<std::uint64_t> primary;  // nothing: no root committed
        std::optional<std::uint64_t> backup;
        std::optional<std::size_t> chosen;  // nothing: an empty store
    };
    const auto cases = std::vector<Case>{
        {"tie goes to the primary", 5, 5, 0},
        {"higher backup wins", 3, 7, 1},
        {"higher primary wins", 7, 3, 0},
        {"sequence 0 everywhere is empty", 0, 0, std::nullopt},
        {"primary without root", std::nullopt, 2, 1},
        {"no roots at all", std::nullopt, std::nullopt, std::nullopt},
        {"largest unsigned revision", 1, UINT64_MAX, 1},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto primarySession = Session{GetParam().plugin};
        const auto backupSession = Session{"mem"};
        const auto primary =
            GetParam().make(primarySession.crypto_, primarySession.config_);
        const auto backup =
            factory::StorageMemDB(backupSession.crypto_, backupSession.config_);
        auto revisions = std::map<std::string, std::uint64_t>{};
        const auto commit = [&](const Driver& driver,
                                std::optional<std::uint64_t> revision,
                                char name) {
            if (false == revision.has_value()) { return; }

            const auto root = Hash{hash_of(name)};
            ASSERT_TRUE(driver.Commit(root, {}, {}, Bucket::Left));
            revisions[std::string{unencoded_view(root)}] = *revision;
        };
        commit(*primary, test.primary, 'p');
        commit(*backup, test.backup, 'b');
        const auto drivers = Drivers{primary, {backup}};

        const auto best = drivers.SelectRoot(
            [&](const Driver&, const Hash& root) -> std::uint64_t {
                return revisions.at(std::string{unencoded_view(root)});
            });

        ASSERT_EQ(best.has_value(), test.chosen.has_value());

        if (best.has_value()) {
            const auto expected = Hash{hash_of(0u == *test.chosen ? 'p' : 'b')};
            EXPECT_EQ(best->index_, *test.chosen);
            EXPECT_EQ(best->root_, expected);
            EXPECT_EQ(drivers.Root(), expected);
        } else {
            EXPECT_EQ(drivers.Root(), Hash{});
        }
    }
}

TEST_P(StoragePluginDrivers, CopyMovesObjectsInBatchesOfOneHundred)
{
    struct Case
    {
        std::size_t objects;
        bool withRoot;
        std::vector<Spy::Write> writes;
    };
    constexpr auto to = Bucket::Right;
    const auto cases = std::vector<Case>{
        {250, false, {{false, 100, to}, {false, 100, to}, {false, 50, to}}},
        {250, true, {{false, 100, to}, {false, 100, to}, {true, 50, to}}},
        {100, false, {{false, 100, to}}},
        {101, true, {{false, 100, to}, {true, 1, to}}},
        {1, false, {{false, 1, to}}},
        {0, true, {{true, 0, to}}},
        {0, false, {}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(
            std::to_string(test.objects) +
            (test.withRoot ? " with" : " without") + " root");
        const auto session = Session{GetParam().plugin};
        const auto source = GetParam().make(session.crypto_, session.config_);
        const auto targetSession = Session{GetParam().plugin};
        const auto spy = std::make_shared<Spy>(
            GetParam().make(targetSession.crypto_, targetSession.config_));
        auto items = Items{};
        auto keys = std::vector<Hash>{};

        for (auto i = std::size_t{0}; i < test.objects; ++i) {
            auto key = Hash{std::string{"object "} + std::to_string(i)};
            items.Add(key, "value " + std::to_string(i));
            keys.push_back(std::move(key));
        }

        ASSERT_TRUE(source->Store(items.Keys(), items.Values(), Bucket::Left));
        const auto drivers = Drivers{source};
        const auto root = Hash{hash_of('r')};

        EXPECT_TRUE(drivers.Copy(
            keys, Bucket::Left, to, test.withRoot ? &root : nullptr,
            spy.get()));
        EXPECT_EQ(spy->Writes(), test.writes);

        for (auto i = std::size_t{0}; i < test.objects; ++i) {
            EXPECT_EQ(Load(*spy, keys[i], to), "value " + std::to_string(i));
        }

        if (test.withRoot) {
            EXPECT_EQ(spy->LoadRoot(), root);
        } else {
            EXPECT_EQ(spy->LoadRoot(), Hash{});
        }
    }
}

TEST_P(StoragePluginDrivers, CopyFailsOnAMissingObjectOrAFailedWrite)
{
    auto items = Items{};
    items.Add(hash_of('1'), "one");
    ASSERT_TRUE(real_->Store(items.Keys(), items.Values(), Bucket::Left));
    const auto drivers = Drivers{spy_};
    const auto targetSession = Session{"mem"};
    const auto target = std::make_shared<Spy>(
        factory::StorageMemDB(targetSession.crypto_, targetSession.config_));

    const auto missing = std::vector<Hash>{hash_of('1'), hash_of('2')};
    EXPECT_FALSE(drivers.Copy(missing, Bucket::Left, Bucket::Right));
    EXPECT_TRUE(spy_->Writes().empty());

    const auto present = std::vector<Hash>{hash_of('1')};
    target->fail_ = true;
    EXPECT_FALSE(drivers.Copy(
        present, Bucket::Left, Bucket::Right, nullptr, target.get()));
    spy_->fail_ = true;
    EXPECT_FALSE(drivers.Copy(present, Bucket::Left, Bucket::Right));
}

TEST_P(StoragePluginDrivers, LoadAsksOnlyTheDriverGivenOrEachInOrder)
{
    const auto backup = Backup();
    const auto drivers = Drivers{spy_, {backup}};
    auto items = Items{};
    items.Add(hash_of('b'), "backup only");
    ASSERT_TRUE(backup->Store(items.Keys(), items.Values(), Bucket::Left));

    EXPECT_EQ(Get(drivers, hash_of('b')), "backup only");
    EXPECT_EQ(spy_->loads_, 1);

    auto out = std::string{};
    EXPECT_FALSE(drivers.Load(
        hash_of('b'), ErrorReporting::silent, Search::LeftFirst,
        util::writer(out), spy_.get()));
    EXPECT_TRUE(drivers.Load(
        hash_of('b'), ErrorReporting::silent, Search::LeftFirst,
        util::writer(out), backup.get()));
    EXPECT_EQ(out, "backup only");
    EXPECT_EQ(spy_->loads_, 2);
    EXPECT_EQ(Get(drivers, hash_of('x')), std::nullopt);
}

TEST_P(StoragePluginDrivers, EmptyBucketSucceedsWhenAnyDriverEmptiesIt)
{
    const auto backup = Backup();
    const auto drivers = Drivers{spy_, {backup}};
    ASSERT_TRUE(drivers.Queue(hash_of('1'), "one"));
    ASSERT_TRUE(drivers.Commit(hash_of('r'), Bucket::Left));
    spy_->fail_ = true;

    EXPECT_TRUE(drivers.EmptyBucket(Bucket::Left));
    EXPECT_EQ(Load(*backup, hash_of('1')), std::nullopt);
    EXPECT_EQ(Load(*real_, hash_of('1')), "one");

    const auto alone = Drivers{spy_};
    EXPECT_FALSE(alone.EmptyBucket(Bucket::Left));
}

TEST_P(StoragePluginDrivers, ObjectsQueuedDuringCommitsReachTheNextCommit)
{
    constexpr auto writers = 4;
    constexpr auto perWriter = 200;
    const auto drivers = Drivers{spy_};
    auto done = std::atomic<int>{0};
    auto threads = std::vector<std::thread>{};

    for (auto w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            for (auto i = 0; i < perWriter; ++i) {
                const auto name = std::to_string(w) + "/" + std::to_string(i);
                EXPECT_TRUE(drivers.Queue(Hash{"object " + name}, name));
            }

            ++done;
        });
    }

    while (done < writers) {
        EXPECT_TRUE(drivers.Commit(hash_of('r'), Bucket::Left));
    }

    for (auto& thread : threads) { thread.join(); }

    EXPECT_TRUE(drivers.Commit(hash_of('s'), Bucket::Left));
    EXPECT_EQ(drivers.Queued(), 0u);
    EXPECT_EQ(drivers.Root(), Hash{hash_of('s')});
    auto committed = std::size_t{0};

    for (const auto& write : spy_->Writes()) { committed += write.size_; }

    EXPECT_EQ(committed, std::size_t{writers * perWriter});

    for (auto w = 0; w < writers; ++w) {
        for (auto i = 0; i < perWriter; ++i) {
            const auto name = std::to_string(w) + "/" + std::to_string(i);
            EXPECT_EQ(Load(*real_, Hash{"object " + name}), name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drivers,
    StoragePluginDrivers,
    ::testing::ValuesIn(Kinds()),
    [](const auto& info) { return std::string{info.param.name}; });
}  // namespace
}  // namespace lumvex::util::storage::plugin
