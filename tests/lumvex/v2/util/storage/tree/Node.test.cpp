#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageServers.pb.h"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageServers.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
// Records in memory under a key made from their bytes; Store fails on
// request: always, or once a number of stores went through.
class MemoryPlugin final : public Plugin
{
public:
    mutable std::map<std::string, std::string> objects_;
    mutable bool refuse_{false};
    // Stores still accepted before every further one fails; -1: no limit.
    mutable int accept_{-1};

    static auto key_of(std::string_view bytes) -> Hash
    {
        auto text = std::to_string(std::hash<std::string_view>{}(bytes));
        text.resize(32, '#');
        auto out = base::Hash{};
        out.Assign(text);

        return out;
    }

    auto Load(const Hash& key, ErrorReporting, Writer&& value, const Driver*)
        const noexcept -> bool final
    {
        auto i = objects_.find(std::string{unencoded_view(key)});

        if (objects_.end() == i) { return false; }

        return copy(i->second, std::move(value));
    }
    auto LoadRoot() const noexcept -> Hash final { return {}; }
    auto Primary() const noexcept -> const Driver& final { std::abort(); }
    auto DoGC(const GCParams&) noexcept -> bool final { return false; }
    auto EmptyBucket(Bucket) const noexcept -> bool final { return false; }
    auto FindBestRoot() noexcept -> Hash final { return {}; }
    auto InitBackup() noexcept -> void final {}
    auto InitEncryptedBackup(crypto::symmetric::Key&) noexcept -> void final {}
    auto Primary() noexcept -> Driver& final { std::abort(); }
    auto Store(std::string_view bytes, Hash& key) const noexcept -> bool final
    {
        if (refuse_ || (0 == accept_)) { return false; }

        if (0 < accept_) { --accept_; }

        key = key_of(bytes);
        objects_[std::string{unencoded_view(key)}] = bytes;

        return true;
    }
    auto StoreRoot(const Hash&) const noexcept -> bool final { return true; }
};

// The smallest index node: a list of items stored as a server list.
class ListNode final : public Node
{
public:
    mutable int saves_{0};

    using Node::check_revision;
    using Node::delete_item;
    using Node::get_alias;
    using Node::load_raw;
    using Node::set_alias;
    using Node::store_raw;

    ListNode(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key)
        : Node(crypto, factory, plugin, key, "test list", 2u)
    {
        if (is_valid(key)) {
            init(key);
        } else {
            blank();
        }
    }

private:
    auto init(const Hash& key) noexcept(false) -> void final
    {
        auto record = std::shared_ptr<protobuf::StorageServers>{};

        if (false == load_proto(key, record, ErrorReporting::verbose)) {
            throw std::runtime_error{"failed to load"};
        }

        set_original_version(record->version());
        auto entries = std::vector<const protobuf::StorageItemHash*>{};

        for (const auto& entry : record->server()) {
            entries.emplace_back(&entry);
        }

        init_map(entries);
    }
    auto save(const Lock& lock) const noexcept -> bool final
    {
        if (false == verify_write_lock(lock)) { return false; }

        auto record = protobuf::StorageServers{};
        record.set_version(version_.load());

        for (const auto& [id, item] : item_map_) {
            serialize_index(
                id, item, *record.add_server(), protobuf::STORAGEHASH_PROTO);
        }

        auto bytes = std::string{};
        ++saves_;

        return store_proto(record, root_, bytes);
    }
};

class StorageNode : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    MemoryPlugin plugin_{};

    auto make(const Hash& key = {}) -> std::unique_ptr<ListNode>
    {
        return std::make_unique<ListNode>(
            session_.Context(), session_.ContextFactory(), plugin_, key);
    }
    auto id(std::string_view seed) -> base::Identifier
    {
        return session_.ContextFactory().IdentifierFromPreimage(ReadView{seed});
    }
};

TEST_F(StorageNode, BlankNodeIsEmptyAtItsCurrentVersion)
{
    auto node = make();
    auto keys = std::vector<Hash>{};

    EXPECT_EQ(node->UpgradeLevel(), 2u);
    EXPECT_TRUE(node->List().empty());
    EXPECT_FALSE(is_valid(node->Root()));
    EXPECT_TRUE(node->Dump(keys));
    EXPECT_TRUE(keys.empty());
}

TEST_F(StorageNode, ItemsSurviveAReloadInIdentifierOrderWithTheirAliases)
{
    auto node = make();
    const auto ids = std::vector{id("a"), id("b"), id("c")};

    for (const auto& i : ids) {
        ASSERT_TRUE(node->store_raw("bytes of " + i.AsHex(), i, "alias"));
    }

    ASSERT_TRUE(node->store_raw("new bytes", ids[1], ""));
    ASSERT_TRUE(node->set_alias(ids[2], "renamed"));
    auto reloaded = make(node->Root());
    auto sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    const auto list = reloaded->List();

    ASSERT_EQ(list.size(), 3u);

    for (auto n = 0u; n < 3u; ++n) {
        EXPECT_EQ(list[n].first, sorted[n].AsBase58(session_.Context()));
    }

    auto bytes = std::string{};
    auto alias = std::string{};
    EXPECT_TRUE(
        reloaded->load_raw(ids[1], bytes, alias, ErrorReporting::silent));
    EXPECT_EQ(bytes, "new bytes");
    EXPECT_EQ(alias, "alias");
    EXPECT_EQ(reloaded->get_alias(ids[2]), "renamed");
    EXPECT_EQ(reloaded->UpgradeLevel(), 2u);

    auto keys = std::vector<Hash>{};
    EXPECT_TRUE(reloaded->Dump(keys));
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys.front(), node->Root());
}

TEST_F(StorageNode, MissingItemsAndFailedStoresChangeNothing)
{
    auto node = make();
    const auto present = id("present");
    const auto absent = id("absent");
    ASSERT_TRUE(node->store_raw("x", present, "kept"));
    const auto root = node->Root();
    const auto saves = node->saves_;
    auto bytes = std::string{};
    auto alias = std::string{};

    EXPECT_FALSE(node->set_alias(absent, "other"));
    EXPECT_FALSE(node->delete_item(absent));
    EXPECT_FALSE(node->load_raw(absent, bytes, alias, ErrorReporting::silent));
    EXPECT_EQ(node->saves_, saves);

    plugin_.refuse_ = true;
    EXPECT_FALSE(node->set_alias(present, "lost"));
    EXPECT_EQ(node->get_alias(present), "kept");
    EXPECT_EQ(node->Root(), root);

    plugin_.refuse_ = false;
    EXPECT_TRUE(node->delete_item(present));
    EXPECT_TRUE(node->List().empty());
}

// A store whose bytes, or the node record after them, cannot be stored
// leaves the item as it was: a new id is not added, so no empty item is
// saved with the node later.
TEST_F(StorageNode, AFailedStoreLeavesTheItemAsItWas)
{
    auto node = make();
    const auto present = id("present");
    const auto fresh = id("fresh");
    ASSERT_TRUE(node->store_raw("x", present, "kept"));
    const auto root = node->Root();
    struct Row
    {
        const char* what_;
        int accepted_;
    };

    for (const auto& row : {Row{"bytes refused", 0}, Row{"node refused", 1}}) {
        SCOPED_TRACE(row.what_);

        for (const auto& target : {fresh, present}) {
            plugin_.accept_ = row.accepted_;
            EXPECT_FALSE(node->store_raw("y", target, "new"));
        }

        plugin_.accept_ = -1;
        auto bytes = std::string{};
        auto alias = std::string{};

        EXPECT_EQ(node->Root(), root);
        EXPECT_EQ(
            node->List(),
            (ObjectList{{present.AsBase58(session_.Context()), "kept"}}));
        EXPECT_FALSE(
            node->load_raw(fresh, bytes, alias, ErrorReporting::silent));
        EXPECT_TRUE(
            node->load_raw(present, bytes, alias, ErrorReporting::silent));
        EXPECT_EQ(bytes, "x");
        EXPECT_EQ(alias, "kept");
    }

    const auto other = id("other");
    ASSERT_TRUE(node->store_raw("z", other, ""));
    // In identifier order.
    auto expected = ObjectList{
        {present.AsBase58(session_.Context()), "kept"},
        {other.AsBase58(session_.Context()), ""}};

    if (other < present) { std::swap(expected[0], expected[1]); }

    EXPECT_EQ(make(node->Root())->List(), expected);
}

TEST_F(StorageNode, EntriesAreKeyedByTheirRecordIdAndBlankHashesStayBlank)
{
    const auto byRecord = id("record");
    const auto byText = id("text");
    auto record = protobuf::StorageServers{};
    record.set_version(2u);
    auto* first = record.add_server();
    first->set_version(2u);
    byRecord.Internal().Serialize(*first->mutable_id());
    first->set_item_id_base58(byText.AsBase58(session_.Context()));
    first->set_hash("blankblankblankblankblank");
    first->set_type(protobuf::STORAGEHASH_PROTO);
    auto key = Hash{};
    ASSERT_TRUE(plugin_.Store(protobuf::to_string(record), key));
    auto node = make(key);
    const auto list = node->List();

    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].first, byRecord.AsBase58(session_.Context()));
    auto keys = std::vector<Hash>{};
    node->Dump(keys);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FALSE(is_valid(keys[1]));
}

TEST_F(StorageNode, AnOlderRecordIsSavedAtTheCurrentVersionOnUpgrade)
{
    auto older = protobuf::StorageServers{};
    older.set_version(1u);
    auto key = Hash{};
    ASSERT_TRUE(plugin_.Store(protobuf::to_string(older), key));
    auto node = make(key);

    EXPECT_EQ(node->UpgradeLevel(), 1u);
    EXPECT_TRUE(node->Upgrade());
    EXPECT_EQ(node->saves_, 1);
    EXPECT_NE(node->Root(), key);
    EXPECT_EQ(make(node->Root())->UpgradeLevel(), 2u);

    auto current = make(node->Root());
    EXPECT_TRUE(current->Upgrade());
    EXPECT_EQ(current->saves_, 0);
}

TEST_F(StorageNode, OnlyANewerRevisionReplacesAKnownOne)
{
    auto node = make();
    struct Row
    {
        std::uint64_t incoming;
        bool replaces;
    };
    const Row rows[] = {{3u, false}, {5u, false}, {6u, true}};

    for (const auto& row : rows) {
        auto item = Node::Metadata{Hash{}, "", 5u, false};

        EXPECT_EQ(
            node->check_revision<protobuf::Seed>(row.incoming, item),
            row.replaces)
            << row.incoming;
        EXPECT_EQ(std::get<2>(item), 5u);
    }
}

// The stored object of a known item is gone: the check says "not older"
// with an error line, and the process goes on.
TEST_F(StorageNode, ARevisionCheckThatCannotLoadTheStoredObjectFails)
{
    auto node = make();
    auto item =
        Node::Metadata{MemoryPlugin::key_of("never stored"), "", 0u, false};
    testing::internal::CaptureStderr();
    const auto newer = node->check_revision<protobuf::Seed>(1u, item);
    const auto log = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(newer);
    EXPECT_NE(log.find("test list: Unable to load object."), std::string::npos)
        << log;
    EXPECT_EQ(std::get<2>(item), 0u);
}

TEST_F(StorageNode, CorruptOrNewerRecordsFailTheirLoad)
{
    auto newer = protobuf::StorageServers{};
    newer.set_version(21u);
    const auto rows = std::vector<std::string>{
        protobuf::to_string(newer), std::string{"\xff\xff\xff", 3}};

    for (const auto& bytes : rows) {
        auto key = Hash{};
        ASSERT_TRUE(plugin_.Store(bytes, key));

        EXPECT_THROW(make(key), std::runtime_error);
    }
}
}  // namespace
}  // namespace lumvex::util::storage::tree
