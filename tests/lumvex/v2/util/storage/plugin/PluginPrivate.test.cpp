#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/StorageRoot.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "lumvex/v2/util/storage/plugin/PluginPrivate.hpp"
#include "lumvex/v2/util/storage/tree/Root.hpp"
#include "lumvex/v2/util/storage/tree/Seeds.hpp"
#include "lumvex/v2/util/storage/tree/Trunk.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"
#include "tests/lumvex/v2/util/storage/plugin/Spy.hpp"
#include "tests/lumvex/v2/util/storage/tree/Keys.hpp"
#include "tests/lumvex/v2/util/storage/tree/Records.hpp"

namespace lumvex::util::storage
{
namespace
{
using namespace lumvex::test::storage;
using plugin::Spy;

auto Kinds() -> std::vector<Kind>
{
    return {
        {"Memory", "mem", false, factory::StorageMemDB},
        {"LMDB", "lmdb", true, factory::StorageLMDB},
    };
}

auto root_record(std::int64_t sequence, std::int64_t lastgc) -> std::string
{
    auto out = protobuf::StorageRoot{};
    out.set_version(3);
    out.set_items(std::string{blank_hash_text_});
    out.set_altlocation(false);
    out.set_lastgc(lastgc);
    out.set_gc(false);
    out.set_gcroot(std::string{blank_hash_text_});
    out.set_sequence(sequence);

    return out.SerializeAsString();
}

auto hex(const Hash& key) -> std::string
{
    return test::Hex(unencoded_view(key));
}

// The plugin on a driver of the kind under test, seen through a spy and
// given to the plugin as its custom driver.
class StoragePlugin : public ::testing::TestWithParam<Kind>
{
protected:
    test::FakeSession session_{};
    Session files_{GetParam().plugin};
    std::shared_ptr<const Driver> real_{
        GetParam().make(files_.crypto_, files_.config_)};
    std::shared_ptr<Spy> spy_{std::make_shared<Spy>(real_)};
    driver::Config config_{custom(files_.config_, spy_)};
    std::atomic<Bucket> bucket_{Bucket::Left};

    static auto custom(
        const driver::Config& base,
        std::shared_ptr<const Driver> driver) -> driver::Config
    {
        auto out = base;
        out.primary_plugin_ = "custom";
        out.custom_driver_ = std::move(driver);

        return out;
    }
    auto make(std::vector<std::shared_ptr<const Driver>> backups = {})
        -> std::unique_ptr<PluginPrivate>
    {
        return std::make_unique<PluginPrivate>(
            session_.Context(), session_.ContextFactory(), bucket_, config_,
            std::move(backups));
    }
    static auto Load(
        const Driver& driver,
        const Hash& key,
        Bucket bucket = Bucket::Left) -> std::optional<std::string>
    {
        return plugin::load(driver, key, bucket);
    }
};

TEST_P(StoragePlugin, ObjectsAreKeyedBySha256AndWaitForTheRootCommit)
{
    auto plugin = make();
    plugin->FindBestRoot();
    auto key = Hash{};

    ASSERT_TRUE(plugin->Store("abc", key));
    EXPECT_EQ(
        hex(key),
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Load(*real_, key), std::nullopt);
    EXPECT_TRUE(spy_->Writes().empty());

    auto root = Hash{};
    ASSERT_TRUE(plugin->Store(root_record(1, 0), root));
    bucket_ = Bucket::Right;
    ASSERT_TRUE(plugin->StoreRoot(root));

    EXPECT_EQ(plugin->LoadRoot(), root);
    EXPECT_EQ(real_->LoadRoot(), root);
    EXPECT_EQ(Load(*real_, key, Bucket::Right), "abc");
    auto out = std::string{};
    EXPECT_TRUE(plugin->Load(key, ErrorReporting::verbose, util::writer(out)));
    EXPECT_EQ(out, "abc");

    // A commit with nothing queued still moves the root.
    ASSERT_TRUE(plugin->StoreRoot(key));
    EXPECT_EQ(real_->LoadRoot(), key);
    EXPECT_EQ(
        spy_->Writes(), (std::vector<Spy::Write>{
                            {true, 2, Bucket::Right},
                            {true, 0, Bucket::Right}}));
}

TEST_P(StoragePlugin, AFailedCommitKeepsTheRootAndARetrySucceeds)
{
    auto plugin = make();
    plugin->FindBestRoot();
    auto first = Hash{};
    ASSERT_TRUE(plugin->Store(root_record(1, 0), first));
    ASSERT_TRUE(plugin->StoreRoot(first));
    auto second = Hash{};
    ASSERT_TRUE(plugin->Store(root_record(2, 0), second));
    spy_->fail_ = true;

    EXPECT_FALSE(plugin->StoreRoot(second));
    EXPECT_EQ(plugin->LoadRoot(), first);
    EXPECT_EQ(real_->LoadRoot(), first);
    EXPECT_EQ(Load(*real_, second), std::nullopt);

    spy_->fail_ = false;

    EXPECT_TRUE(plugin->StoreRoot(second));
    EXPECT_EQ(plugin->LoadRoot(), second);
    EXPECT_EQ(real_->LoadRoot(), second);
    EXPECT_EQ(Load(*real_, second), root_record(2, 0));

    // A plugin built later starts from the committed root.
    plugin.reset();
    plugin = make();
    EXPECT_EQ(plugin->FindBestRoot(), second);
}

TEST_P(StoragePlugin, RootSelectionReadsSequencesAndTheTiesGoToThePrimary)
{
    struct Case
    {
        const char* name;
        std::int64_t primary;
        std::int64_t backup;
        std::optional<char> chosen;  // nothing: an empty store
    };

    for (const auto& [name, primary, backup, chosen] : {
             Case{"tie goes to the primary", 5, 5, 'p'},
             Case{"higher backup wins", 3, 7, 'b'},
             Case{"higher primary wins", 7, 3, 'p'},
             Case{
                 "sequence 0 everywhere is an empty store", 0, 0, std::nullopt},
         }) {
        SCOPED_TRACE(name);
        const auto backupFiles = Session{"mem"};
        const auto other =
            factory::StorageMemDB(backupFiles.crypto_, backupFiles.config_);
        const auto commit = [&](const Driver& driver, std::string bytes) {
            auto key = Hash{};
            auto scratch = make();
            EXPECT_TRUE(scratch->Store(bytes, key));
            const auto keys = std::vector<Hash>{key};
            const auto values = std::vector<std::string_view>{bytes};
            EXPECT_TRUE(driver.Commit(key, keys, values, Bucket::Left));

            return key;
        };
        const auto p = commit(*spy_, root_record(primary, 1));
        const auto b = commit(*other, root_record(backup, 2));
        auto plugin = make({other});

        const auto best = plugin->FindBestRoot();

        if (chosen.has_value()) {
            const auto& expected = ('p' == *chosen) ? p : b;
            EXPECT_EQ(best, expected);
            EXPECT_EQ(plugin->LoadRoot(), expected);
            // Every driver now holds the chosen root and its record.
            EXPECT_EQ(spy_->LoadRoot(), expected);
            EXPECT_EQ(other->LoadRoot(), expected);
            EXPECT_TRUE(Load(*spy_, expected).has_value());
            EXPECT_TRUE(Load(*other, expected).has_value());
        } else {
            EXPECT_FALSE(is_valid(best));
            EXPECT_FALSE(is_valid(plugin->LoadRoot()));
        }
    }
}

TEST_P(StoragePlugin, LoadWithADriverGivenAsksOnlyThatDriver)
{
    const auto backupFiles = Session{"mem"};
    const auto other =
        factory::StorageMemDB(backupFiles.crypto_, backupFiles.config_);
    auto plugin = make({other});
    plugin->FindBestRoot();
    auto key = Hash{};
    ASSERT_TRUE(plugin->Store("only in the backup", key));
    spy_->fail_ = true;
    ASSERT_TRUE(plugin->StoreRoot(key));
    spy_->loads_ = 0;
    auto out = std::string{};

    EXPECT_FALSE(plugin->Load(
        key, ErrorReporting::silent, util::writer(out), spy_.get()));
    EXPECT_EQ(spy_->loads_.load(), 1);
    EXPECT_TRUE(plugin->Load(
        key, ErrorReporting::silent, util::writer(out), other.get()));
    EXPECT_EQ(spy_->loads_.load(), 1);
    EXPECT_EQ(out, "only in the backup");
    EXPECT_TRUE(plugin->Load(key, ErrorReporting::silent, util::writer(out)));
    EXPECT_EQ(spy_->loads_.load(), 2);
}

TEST_P(StoragePlugin, CollectionCopiesTheReachableObjectsInWritesOfOneHundred)
{
    struct Case
    {
        std::size_t seeds;  // three more objects: index, trunk, root
        std::vector<std::size_t> writes;
    };

    for (const auto& [seeds, writes] :
         {Case{247u, {100u, 100u, 50u}}, Case{97u, {100u}}}) {
        SCOPED_TRACE(seeds);
        const auto files = Session{GetParam().plugin};
        const auto real = GetParam().make(files.crypto_, files.config_);
        const auto spy = std::make_shared<Spy>(real);
        auto store = test::FakeStorage{session_, custom(files.config_, spy)};
        const auto id = [&](std::size_t i) {
            return session_.ContextFactory().SeedIDFromPreimage(
                ReadView{std::to_string(i)});
        };

        for (auto i = std::size_t{0}; i < seeds; ++i) {
            ASSERT_TRUE(store.Edit([&](tree::Root& root) {
                root.MutableTrunk()->MutableSeeds()->Store(
                    id(i), test::storage::records::seed(i + 1u), "");
            }));
        }

        auto live = std::vector<Hash>{};
        ASSERT_TRUE(store.Root().Dump(live));
        ASSERT_EQ(live.size(), seeds + 3u);
        const auto from = store.Bucket();
        auto params = std::optional<tree::GCParams>{};
        ASSERT_TRUE(
            store.Edit([&](tree::Root& root) { params = root.StartGC(); }));
        ASSERT_TRUE(params.has_value());
        const auto before = spy->Writes().size();

        ASSERT_TRUE(store.DoGC(*params));

        const auto all = spy->Writes();
        auto copied = std::vector<std::size_t>{};

        for (auto i = before; i < all.size(); ++i) {
            EXPECT_FALSE(all[i].commit_);
            EXPECT_EQ(all[i].bucket_, next(from));
            copied.emplace_back(all[i].size_);
        }

        EXPECT_EQ(copied, writes);

        for (const auto& key : live) {
            EXPECT_TRUE(Load(*real, key, next(from)).has_value());
        }

        store.FinishGC(true);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drivers,
    StoragePlugin,
    ::testing::ValuesIn(Kinds()),
    [](const auto& info) { return std::string{info.param.name}; });

TEST(StoragePluginMigration, ANewPrimaryReceivesEverythingTheOldRootReaches)
{
    auto session = test::FakeSession{};
    const auto files = Session{"lmdb"};
    auto bucket = std::atomic<Bucket>{Bucket::Left};
    auto oldRoot = Hash{};
    auto keys = std::vector<Hash>{};
    {
        auto store = test::FakeStorage{session, files.config_};
        ASSERT_TRUE(store.Edit([&](tree::Root& root) {
            root.MutableTrunk()->Store(test::storage::master_key("the key"));
        }));
        ASSERT_TRUE(store.Root().Dump(keys));
        oldRoot = keys.front();
    }
    const auto newFiles = Session{"mem"};
    const auto target =
        factory::StorageMemDB(newFiles.crypto_, newFiles.config_);
    auto config = files.config_;
    config.previous_primary_plugin_ = "lmdb";
    config.primary_plugin_ = "custom";
    config.custom_driver_ = target;
    config.migrate_plugin_ = true;

    auto plugin = PluginPrivate{
        session.Context(), session.ContextFactory(), bucket, config};

    EXPECT_EQ(&plugin.Primary(), target.get());
    EXPECT_EQ(target->LoadRoot(), oldRoot);
    ASSERT_EQ(keys.size(), 2u);

    for (const auto& key : keys) {
        auto out = std::string{};
        EXPECT_TRUE(target->Load(
            LogTrace(), key, Search::LeftFirst, util::writer(out)));
    }

    EXPECT_EQ(plugin.FindBestRoot(), oldRoot);
}
}  // namespace
}  // namespace lumvex::util::storage
