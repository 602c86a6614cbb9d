#include <gtest/gtest.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/StorageItems.pb.h"
#include "lumvex/protobuf/StorageRoot.pb.h"
#include "lumvex/protobuf/StorageSeeds.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "lumvex/v2/util/storage/plugin/PluginPrivate.hpp"
#include "lumvex/v2/util/storage/tree/Root.hpp"
#include "lumvex/v2/util/storage/tree/Notary.hpp"
#include "lumvex/v2/util/storage/tree/Nyms.hpp"
#include "lumvex/v2/util/storage/tree/Seeds.hpp"
#include "lumvex/v2/util/storage/tree/Trunk.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"
#include "tests/lumvex/v2/util/storage/plugin/Spy.hpp"
#include "tests/lumvex/v2/util/storage/tree/Keys.hpp"
#include "tests/lumvex/v2/util/storage/tree/Records.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
using namespace std::literals;
using test::storage::master_key;
using test::storage::sha256;
using Time = std::chrono::system_clock::time_point;

constexpr auto blank_ = "blankblankblankblankblank"sv;

auto at(std::int64_t seconds) -> Time
{
    return Time{std::chrono::seconds{seconds}};
}

// The key of a node's last saved record.
auto key_of(const Node& node) -> Hash
{
    return node.Root();
}

// A store on a memory driver seen through a spy, with a clock the test
// sets.
class StorageRoot : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    test::storage::Session files_{"mem"};
    std::shared_ptr<plugin::Spy> spy_{std::make_shared<plugin::Spy>(
        factory::StorageMemDB(files_.crypto_, files_.config_))};
    driver::Config config_{[&] {
        auto out = files_.config_;
        out.primary_plugin_ = "custom";
        out.custom_driver_ = spy_;

        return out;
    }()};
    std::atomic<std::int64_t> now_{1000};
    std::unique_ptr<test::FakeStorage> store_{make_store()};

    auto make_store() -> std::unique_ptr<test::FakeStorage>
    {
        return std::make_unique<test::FakeStorage>(
            session_, config_, [this] { return at(now_.load()); });
    }
    // The bytes stored under key.
    auto bytes(const Hash& key) -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(store_->Plugin().Load(
            key, ErrorReporting::verbose, util::writer(out)));

        return out;
    }
    auto root_record() -> protobuf::StorageRoot
    {
        auto out = protobuf::StorageRoot{};
        EXPECT_TRUE(out.ParseFromString(bytes(key_of(store_->Root()))));

        return out;
    }
    auto trunk_record() -> protobuf::StorageItems
    {
        auto out = protobuf::StorageItems{};
        EXPECT_TRUE(out.ParseFromString(bytes(read(root_record().items()))));

        return out;
    }
    auto seed(std::string_view preimage) -> base::identifier::HDSeed
    {
        return session_.ContextFactory().SeedIDFromPreimage(ReadView{preimage});
    }
    // The objects of every commit since the previous call.
    auto committed() -> std::vector<std::size_t>
    {
        auto out = std::vector<std::size_t>{};

        for (const auto& write : spy_->Writes()) {
            if (write.commit_) { out.emplace_back(write.size_); }
        }

        const auto count = out.size();
        out.erase(out.begin(), out.begin() + seen_);
        seen_ = count;

        return out;
    }

private:
    std::size_t seen_{0};
};

TEST_F(StorageRoot, BlankRootSavesTheGoldenRecordUnderItsHash)
{
    ASSERT_TRUE(store_->Edit([](Root& root) { root.FinishGC(false); }));

    const auto key = key_of(store_->Root());
    const auto record = bytes(key);
    const auto blank = test::Hex(blank_);
    // version 3, items blank, altLocation false, lastgc 1000 (zigzag),
    // gc false, gcroot blank, sequence 1
    const auto golden = "0803"
                        "1219" +
                        blank +
                        "1800"
                        "20d00f"
                        "2800"
                        "3219" +
                        blank + "3801";

    EXPECT_EQ(test::Hex(record), golden);
    EXPECT_EQ(std::string{unencoded_view(key)}, sha256(record));
    EXPECT_EQ(store_->Plugin().LoadRoot(), key);
    EXPECT_EQ(spy_->LoadRoot(), key);
}

TEST_F(StorageRoot, SavesAdvanceTheSequenceAcrossAReload)
{
    for (auto n = 1; n <= 3; ++n) {
        ASSERT_TRUE(store_->Edit([](Root& root) { root.FinishGC(false); }));
        EXPECT_EQ(store_->Root().Sequence(), n);
        EXPECT_EQ(root_record().sequence(), n);
    }

    const auto key = key_of(store_->Root());
    EXPECT_EQ(Root::CheckSequence(LogTrace(), key, *spy_), 3u);
    EXPECT_EQ(
        Root::CheckSequence(LogTrace(), test::storage::hash_of('x'), *spy_),
        0u);

    store_.reset();
    store_ = make_store();

    EXPECT_EQ(key_of(store_->Root()), key);
    EXPECT_EQ(store_->Root().Sequence(), 3);
    EXPECT_EQ(store_->Root().UpgradeLevel(), 3u);
    ASSERT_TRUE(store_->Edit([](Root& root) { root.FinishGC(false); }));
    EXPECT_EQ(root_record().sequence(), 4);
}

TEST_F(StorageRoot, AnEditThroughTheTrunkRewritesExactlyTheTrunkAndTheRoot)
{
    ASSERT_TRUE(store_->Edit([](Root& root) { root.FinishGC(false); }));
    const auto oldRoot = key_of(store_->Root());
    committed();

    ASSERT_TRUE(store_->Edit([](Root& root) {
        auto trunk = root.MutableTrunk();
        ASSERT_TRUE(trunk->Store(master_key("first")));
    }));

    // One commit: the new trunk record and the new root record.
    EXPECT_EQ(committed(), std::vector<std::size_t>{2u});
    const auto record = root_record();
    const auto trunkKey = read(record.items());
    EXPECT_NE(key_of(store_->Root()), oldRoot);
    EXPECT_EQ(trunkKey, key_of(store_->Root().Trunk()));

    auto trunk = protobuf::StorageItems{};
    ASSERT_TRUE(trunk.ParseFromString(bytes(trunkKey)));
    EXPECT_EQ(trunk.version(), 6u);
    EXPECT_EQ(trunk.master_secret().data(), "first");

    for (const auto* field :
         {&trunk.creds(), &trunk.nyms(), &trunk.servers(), &trunk.units(),
          &trunk.seeds(), &trunk.contacts(), &trunk.accounts(),
          &trunk.notary()}) {
        EXPECT_EQ(*field, blank_);
    }

    EXPECT_FALSE(trunk.has_blockchaintransactions());

    auto keys = std::vector<Hash>{};
    ASSERT_TRUE(store_->Root().Dump(keys));
    EXPECT_EQ(keys, (std::vector<Hash>{key_of(store_->Root()), trunkKey}));
}

TEST_F(StorageRoot, MasterKeyIsAbsentUntilStoredAndSurvivesAReload)
{
    auto key = std::shared_ptr<const protobuf::Ciphertext>{};
    EXPECT_FALSE(store_->Root().Trunk().Load(key, ErrorReporting::silent));

    ASSERT_TRUE(store_->Edit(
        [](Root& root) { root.MutableTrunk()->Store(master_key("one")); }));
    ASSERT_TRUE(store_->Edit(
        [](Root& root) { root.MutableTrunk()->Store(master_key("two")); }));
    store_.reset();
    store_ = make_store();

    ASSERT_TRUE(store_->Root().Trunk().Load(key, ErrorReporting::verbose));
    EXPECT_EQ(key->data(), "two");
}

TEST_F(StorageRoot, CollectionStartSwitchesTheBucketAndIsRecorded)
{
    ASSERT_TRUE(store_->Edit([](Root& root) { root.FinishGC(false); }));
    const auto collected = key_of(store_->Root());
    auto params = std::optional<GCParams>{};

    ASSERT_TRUE(store_->Edit([&](Root& root) { params = root.StartGC(); }));
    ASSERT_TRUE(params.has_value());
    EXPECT_TRUE(params->running_);
    EXPECT_EQ(params->root_, collected);
    EXPECT_EQ(params->from_, Bucket::Left);
    EXPECT_EQ(params->last_, at(1000));
    EXPECT_EQ(store_->Bucket(), Bucket::Right);

    // A second start while the first runs changes nothing.
    const auto before = key_of(store_->Root());
    EXPECT_FALSE(store_->Root().StartGC().has_value());
    EXPECT_EQ(key_of(store_->Root()), before);
    EXPECT_EQ(store_->Bucket(), Bucket::Right);

    const auto record = root_record();
    EXPECT_TRUE(record.gc());
    EXPECT_TRUE(record.altlocation());
    EXPECT_EQ(read(record.gcroot()), collected);

    // The record gives back the same state; the unfinished cycle is handed
    // out once, without a second switch.
    store_.reset();
    store_ = make_store();
    const auto status = store_->Root().GCStatus();
    EXPECT_TRUE(status.running_);
    EXPECT_EQ(status.root_, collected);
    EXPECT_EQ(status.from_, Bucket::Left);
    EXPECT_EQ(store_->Bucket(), Bucket::Right);
    const auto resumed = store_->Root().StartGC();
    ASSERT_TRUE(resumed.has_value());
    EXPECT_EQ(resumed->root_, collected);
    EXPECT_EQ(resumed->from_, Bucket::Left);
    EXPECT_EQ(store_->Bucket(), Bucket::Right);
    EXPECT_FALSE(store_->Root().StartGC().has_value());
}

TEST_F(StorageRoot, FinishKeepsOrMovesTheLastCollectionTime)
{
    struct Case
    {
        bool success;
        Time last;
    };

    for (const auto& [success, last] :
         {Case{false, at(1000)}, Case{true, at(5000)}}) {
        ASSERT_TRUE(store_->Edit([](Root& root) { root.StartGC(); }));
        now_ = 5000;
        ASSERT_TRUE(store_->Edit([&](Root& root) { root.FinishGC(success); }));
        const auto status = store_->Root().GCStatus();

        EXPECT_FALSE(status.running_);
        EXPECT_EQ(status.last_, last);
        EXPECT_FALSE(root_record().gc());
        now_ = 1000;
    }
}

TEST_F(
    StorageRoot,
    AnUnreadableOrCorruptRootRecordFailsItsLoadAndTheProcessLives)
{
    auto bucket = std::atomic<Bucket>{Bucket::Left};
    const auto make = [&](const Hash& key) {
        return std::make_unique<Root>(
            session_.Context(), session_.ContextFactory(), store_->Plugin(),
            key, bucket);
    };
    const auto store = [&](const protobuf::StorageRoot& record) {
        auto key = Hash{};
        EXPECT_TRUE(store_->Plugin().Store(record.SerializeAsString(), key));
        EXPECT_TRUE(store_->Plugin().StoreRoot(key));

        return key;
    };
    auto good = protobuf::StorageRoot{};
    good.set_version(3);
    good.set_items(std::string{blank_});
    good.set_altlocation(true);
    good.set_lastgc(77);
    good.set_gc(false);
    good.set_gcroot(std::string{blank_});
    good.set_sequence(9);
    auto negative = good;
    negative.set_lastgc(-1);
    auto newer = good;
    newer.set_version(21);
    auto noVersion = good;
    noVersion.clear_version();

    EXPECT_EQ(make(store(good))->Sequence(), 9);
    EXPECT_EQ(bucket.load(), Bucket::Right);

    for (const auto& key :
         {test::storage::hash_of('m'), store(negative), store(newer),
          store(noVersion)}) {
        try {
            make(key);
            ADD_FAILURE() << "loaded " << to_string(key);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(
                std::string{e.what()},
                "failed to load root object file in virtual void "
                "lumvex::storage::tree::Root::init(const Hash &)");
        }
    }
}

TEST_F(StorageRoot, AnOlderTrunkIsUpgradedAndSavedAtTheCurrentVersion)
{
    auto old = protobuf::StorageItems{};
    old.set_version(5);
    auto trunkKey = Hash{};
    ASSERT_TRUE(store_->Plugin().Store(old.SerializeAsString(), trunkKey));
    auto record = protobuf::StorageRoot{};
    record.set_version(2);
    write(trunkKey, *record.mutable_items());
    record.set_altlocation(false);
    record.set_lastgc(1);
    record.set_gc(false);
    record.set_gcroot(std::string{blank_});
    record.set_sequence(4);
    auto rootKey = Hash{};
    ASSERT_TRUE(store_->Plugin().Store(record.SerializeAsString(), rootKey));
    ASSERT_TRUE(store_->Plugin().StoreRoot(rootKey));
    store_.reset();
    store_ = make_store();

    EXPECT_EQ(store_->Root().UpgradeLevel(), 2u);
    EXPECT_EQ(store_->Root().Trunk().UpgradeLevel(), 5u);
    ASSERT_TRUE(store_->Edit([](Root& root) { root.Upgrade(); }));

    const auto saved = root_record();
    EXPECT_EQ(saved.version(), 3u);
    EXPECT_EQ(saved.sequence(), 5);
    auto trunk = protobuf::StorageItems{};
    ASSERT_TRUE(trunk.ParseFromString(bytes(read(saved.items()))));
    EXPECT_EQ(trunk.version(), 6u);
    EXPECT_NE(read(saved.items()), trunkKey);
}

TEST_F(StorageRoot, ABlankTrunkSavesTheGoldenRecordWithEveryChildBlank)
{
    ASSERT_TRUE(store_->Edit([](Root& root) {
        auto trunk = root.MutableTrunk();
        // An edit that changes nothing still saves the path.
        auto nyms = trunk->MutableNyms();
    }));
    const auto key = read(root_record().items());
    const auto record = bytes(key);
    const auto blank = test::Hex(blank_);
    // version 6, then creds, nyms, servers, units, seeds, contacts (2 to 7),
    // accounts (9) and notary (10) blank; no blockchaintransactions (8) and
    // no master_secret (11)
    const auto golden = "0806"
                        "1219" +
                        blank + "1a19" + blank + "2219" + blank + "2a19" +
                        blank + "3219" + blank + "3a19" + blank + "4a19" +
                        blank + "5219" + blank;

    EXPECT_EQ(test::Hex(record), golden);
    EXPECT_EQ(std::string{unencoded_view(key)}, sha256(record));
}

TEST_F(StorageRoot, AnEditOfAChildRewritesExactlyThePathToTheRoot)
{
    ASSERT_TRUE(store_->Edit(
        [](Root& root) { root.MutableTrunk()->Store(master_key("kept")); }));
    const auto before = trunk_record();
    committed();

    ASSERT_TRUE(store_->Edit([&](Root& root) {
        auto trunk = root.MutableTrunk();
        auto seeds = trunk->MutableSeeds();
        ASSERT_TRUE(seeds->Store(
            seed("a"), test::storage::records::seed(1u), "first seed"));
    }));

    // The seed record, the seeds index, the trunk and the root.
    EXPECT_EQ(committed(), std::vector<std::size_t>{4u});
    const auto& trunk = store_->Root().Trunk();
    const auto after = trunk_record();
    const auto seedsKey = key_of(trunk.Seeds());
    EXPECT_EQ(read(after.seeds()), seedsKey);
    EXPECT_EQ(trunk.ChildKey(Trunk::Slot::seeds), seedsKey);
    EXPECT_NE(after.seeds(), before.seeds());
    EXPECT_EQ(after.master_secret().data(), "kept");

    for (const auto& [now, was] : {
             std::pair{&after.creds(), &before.creds()},
             std::pair{&after.nyms(), &before.nyms()},
             std::pair{&after.servers(), &before.servers()},
             std::pair{&after.units(), &before.units()},
             std::pair{&after.contacts(), &before.contacts()},
             std::pair{&after.accounts(), &before.accounts()},
             std::pair{&after.notary(), &before.notary()},
         }) {
        EXPECT_EQ(*now, *was);
        EXPECT_EQ(*now, blank_);
    }

    auto keys = std::vector<Hash>{};
    ASSERT_TRUE(store_->Root().Dump(keys));
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0], key_of(store_->Root()));
    EXPECT_EQ(keys[1], key_of(trunk));
    EXPECT_EQ(keys[2], seedsKey);
    EXPECT_EQ(trunk.Seeds().Default(), seed("a"));
}

TEST_F(StorageRoot, TheNotaryIndexBelongsToTheFirstIdAskedFor)
{
    const auto mine =
        session_.ContextFactory().NotaryIDFromPreimage(ReadView{"mine"});
    const auto other =
        session_.ContextFactory().NotaryIDFromPreimage(ReadView{"other"});
    auto& trunk = const_cast<Trunk&>(store_->Root().Trunk());
    const auto* node = trunk.Notary(mine);

    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->ID(), mine);
    EXPECT_EQ(trunk.Notary(base::identifier::Notary{}), node);
    EXPECT_EQ(trunk.Notary(mine), node);
    EXPECT_EQ(trunk.Notary(other), nullptr);
    ASSERT_TRUE(store_->Edit([&](Root& root) {
        auto editor = root.MutableTrunk();
        EXPECT_FALSE(editor->MutableNotary(other).has_value());
        EXPECT_TRUE(editor->MutableNotary(mine).has_value());
    }));
}

TEST(StorageRootOnLMDB, TheTreeComesBackAfterARestart)
{
    auto session = test::FakeSession{};
    const auto files = test::storage::Session{"lmdb"};
    const auto id = session.ContextFactory().SeedIDFromPreimage(ReadView{"a"});
    auto keys = std::vector<Hash>{};
    {
        auto store = test::FakeStorage{session, files.config_};
        ASSERT_TRUE(store.Edit([&](Root& root) {
            auto trunk = root.MutableTrunk();
            trunk->Store(master_key("stored"));
            trunk->MutableSeeds()->Store(
                id, test::storage::records::seed(7u), "alias");
        }));
        ASSERT_TRUE(store.Root().Dump(keys));
    }

    auto store = test::FakeStorage{session, files.config_};
    auto again = std::vector<Hash>{};
    ASSERT_TRUE(store.Root().Dump(again));
    EXPECT_EQ(again, keys);
    EXPECT_EQ(store.Root().Sequence(), 1);
    auto secret = std::shared_ptr<const protobuf::Ciphertext>{};
    ASSERT_TRUE(store.Root().Trunk().Load(secret, ErrorReporting::verbose));
    EXPECT_EQ(secret->data(), "stored");
    auto seed = std::shared_ptr<protobuf::Seed>{};
    auto alias = std::string{};
    ASSERT_TRUE(store.Root().Trunk().Seeds().Load(
        id, seed, alias, ErrorReporting::verbose));
    EXPECT_EQ(seed->index(), 7u);
    EXPECT_EQ(alias, "alias");
}
TEST_F(StorageRoot, AnIndexThatCannotBeLoadedReadsAsEmptyAndKeepsItsRecords)
{
    const auto store = [&](const google::protobuf::Message& record) {
        auto key = Hash{};
        EXPECT_TRUE(store_->Plugin().Store(record.SerializeAsString(), key));

        return key;
    };
    const auto root_on = [&](const Hash& trunk) {
        auto record = protobuf::StorageRoot{};
        record.set_version(3);
        write(trunk, *record.mutable_items());
        record.set_altlocation(false);
        record.set_lastgc(1000);
        record.set_gc(false);
        record.set_gcroot(std::string{blank_});
        record.set_sequence(5);

        return store(record);
    };
    auto newerSeeds = protobuf::StorageSeeds{};
    newerSeeds.set_version(21);
    auto trunkOnNewerSeeds = protobuf::StorageItems{};
    trunkOnNewerSeeds.set_version(6);

    for (auto* field :
         {trunkOnNewerSeeds.mutable_creds(), trunkOnNewerSeeds.mutable_nyms(),
          trunkOnNewerSeeds.mutable_servers(),
          trunkOnNewerSeeds.mutable_units(),
          trunkOnNewerSeeds.mutable_contacts(),
          trunkOnNewerSeeds.mutable_accounts(),
          trunkOnNewerSeeds.mutable_notary()}) {
        *field = blank_;
    }

    write(store(newerSeeds), *trunkOnNewerSeeds.mutable_seeds());
    auto newerTrunk = trunkOnNewerSeeds;
    newerTrunk.set_version(21);

    struct Case
    {
        const char* name;
        Hash root;
    };

    for (const auto& [name, root] :
         {Case{
              "a seeds index of a newer version",
              root_on(store(trunkOnNewerSeeds))},
          Case{"a trunk of a newer version", root_on(store(newerTrunk))}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(store_->Plugin().StoreRoot(root));
        store_.reset();
        store_ = make_store();
        const auto before = bytes(root);
        const auto trunkKey = root_record().items();

        EXPECT_EQ(key_of(store_->Root()), root);
        EXPECT_TRUE(store_->Root().Trunk().Seeds().List().empty());

        // A change is refused with an error line; nothing it reaches moves.
        ASSERT_TRUE(store_->Edit([&](Root& node) {
            auto trunk = node.MutableTrunk();
            trunk->MutableSeeds()->Store(
                seed("a"), test::storage::records::seed(1u), "");
        }));
        EXPECT_EQ(root_record().items(), trunkKey);

        // What the unreadable index reaches is unknown, so no collection
        // runs over it.
        auto keys = std::vector<Hash>{};
        EXPECT_FALSE(store_->Root().Dump(keys));
        auto params = std::optional<GCParams>{};
        ASSERT_TRUE(store_->Edit([&](Root& node) { params = node.StartGC(); }));
        ASSERT_TRUE(params.has_value());
        EXPECT_FALSE(store_->DoGC(*params));
        store_->FinishGC(false);
        EXPECT_EQ(bytes(root), before);

        store_.reset();
        store_ = make_store();
        EXPECT_EQ(root_record().items(), trunkKey);
        EXPECT_TRUE(store_->Root().Trunk().Seeds().List().empty());
    }
}
}  // namespace
}  // namespace lumvex::util::storage::tree
