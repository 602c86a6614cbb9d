#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/identity/AlternateNymIDs.hpp"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/v2/util/storage/tree/Nym.hpp"
#include "lumvex/v2/util/storage/tree/Nyms.hpp"
#include "lumvex/v2/util/storage/tree/Thread.hpp"
#include "lumvex/v2/util/storage/tree/Threads.hpp"
#include "tests/lumvex/v2/protobuf/syntax/NymRecords.hpp"
#include "tests/lumvex/v2/util/storage/tree/NymFixture.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
using test::storage::TestStore;
using NymID = base::identifier::Nym;

class StorageNyms : public test::storage::NymFixture
{
protected:
    auto nym_id(std::string_view name) const -> NymID
    {
        return factory().NymIDFromPreimage(ReadView{name});
    }
    auto make(const Hash& key = {}) -> std::unique_ptr<Nyms>
    {
        return make(store_, key);
    }
    auto make(const TestStore& from, const Hash& key) -> std::unique_ptr<Nyms>
    {
        return std::make_unique<Nyms>(crypto(), factory(), from, key);
    }
    // Stores the nym's credential record through the index, as the storage
    // front end does.
    static auto store(
        Nyms& nyms,
        const NymID& id,
        protobuf::NymMode mode,
        const identity::AlternateNymIDs* alternates = nullptr,
        std::string_view alias = "alias",
        std::uint64_t revision = 1u) -> bool
    {
        auto editor = nyms.MutableNym(id, alternates, {});

        if (false == editor.has_value()) { return false; }

        auto plaintext = std::string{};

        return editor->get().Store(
            credentials(mode, revision), alias, plaintext);
    }
    auto normalized(const Nyms& nyms, const NymID& id) const -> NymID
    {
        return nyms.Normalize(id, {});
    }
    // A nym list record of the given version naming the nyms' nodes.
    auto stored_list(
        std::uint32_t version,
        const std::vector<std::pair<NymID, Hash>>& nyms) -> Hash
    {
        auto record = protobuf::StorageNymList{};
        record.set_version(version);

        for (const auto& [id, key] : nyms) {
            // A list of version 1 holds items of version 1 only, which
            // carry no type.
            auto& item = *record.add_nym();
            item.set_version(std::min(version, 2u));
            item.set_item_id_base58(text(id));
            write(key, *item.mutable_hash());
            item.set_alias("stored alias");

            if (1u < version) { item.set_type(protobuf::STORAGEHASH_PROTO); }
        }

        auto out = Hash{};
        EXPECT_TRUE(store_.Store(protobuf::to_string(record), out));

        return out;
    }
    // The key of a nym node holding a credential record of that mode.
    auto stored_nym(const NymID& id, protobuf::NymMode mode) -> Hash
    {
        auto node = Nym{crypto(), factory(), store_, id, {}, {}};
        auto plaintext = std::string{};
        EXPECT_TRUE(node.Store(credentials(mode), "", plaintext));

        return node.Root();
    }
};

TEST_F(StorageNyms, ABlankIndexWritesAnEmptyCurrentList)
{
    auto nyms = make();
    auto keys = std::vector<Hash>{};

    EXPECT_EQ(nyms->UpgradeLevel(), 6u);
    EXPECT_TRUE(nyms->Default().empty());
    EXPECT_TRUE(nyms->Dump(keys));
    EXPECT_TRUE(keys.empty());
    ASSERT_TRUE(nyms->SetDefault(NymID{}));

    const auto record = stored<protobuf::StorageNymList>(nyms->Root());
    EXPECT_EQ(record.version(), 6u);
    EXPECT_EQ(record.nym_size(), 0);
    EXPECT_EQ(record.localnymid_size(), 0);
    EXPECT_TRUE(record.has_defaultlocalnym());
    EXPECT_TRUE(factory().NymID(record.defaultlocalnym()).empty());
    EXPECT_EQ(record.alternate_id_size(), 0);
    EXPECT_EQ(record.address_size(), 0);
    EXPECT_EQ(record.transaction_size(), 0);
}

TEST_F(StorageNyms, NymsLocalNymsAndTheDefaultSurviveARestart)
{
    auto nyms = make();
    const auto mine = nym_id("mine");
    const auto theirs = nym_id("theirs");
    const auto elsewhere = nym_id("elsewhere");

    ASSERT_TRUE(store(*nyms, mine, protobuf::NYM_PRIVATE, nullptr, "me"));
    ASSERT_TRUE(store(*nyms, theirs, protobuf::NYM_PUBLIC, nullptr, "them"));
    // A public record never replaces a private one, and a local nym stays
    // local.
    EXPECT_TRUE(store(*nyms, mine, protobuf::NYM_PUBLIC, nullptr, "me", 7u));
    ASSERT_TRUE(nyms->SetDefault(elsewhere));
    const auto root = nyms->Root();
    nyms.reset();
    store_.Restart(root);
    auto reloaded = make(root);

    EXPECT_EQ(reloaded->Default(), elsewhere);
    EXPECT_EQ(reloaded->LocalNyms({}), Nyms::NymSet{mine});
    EXPECT_FALSE(reloaded->Exists(mine));
    EXPECT_FALSE(reloaded->Exists(theirs));

    const auto list = reloaded->List();
    ASSERT_EQ(list.size(), 2u);

    for (const auto& [id, alias] : list) {
        EXPECT_EQ(alias, (text(mine) == id) ? "me" : "them");
    }

    const auto* node = reloaded->Nym(mine);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(reloaded->Exists(mine));
    auto record = std::shared_ptr<protobuf::Nym>{};
    auto alias = std::string{};
    ASSERT_TRUE(node->Load(record, alias, ErrorReporting::verbose));
    EXPECT_EQ(record->mode(), protobuf::NYM_PRIVATE);
    EXPECT_EQ(alias, "me");

    // Every reachable key is stored under the hash of its bytes.
    auto keys = std::vector<Hash>{};
    ASSERT_TRUE(reloaded->Dump(keys));
    EXPECT_EQ(keys.size(), 7u);
    EXPECT_TRUE(reloaded->Exists(theirs));

    for (const auto& key : keys) {
        auto bytes = std::string{};
        ASSERT_TRUE(store_.Load(
            key, ErrorReporting::verbose, util::writer(bytes), nullptr));
        EXPECT_EQ(TestStore::sha256(bytes), key);
    }
}

TEST_F(StorageNyms, AlternatesFollowTheLatestSetAndNormaliseToTheSmallestNym)
{
    const auto a = nym_id("alternate a");
    const auto b = nym_id("alternate b");
    const auto c = nym_id("alternate c");
    const auto first = std::min(nym_id("nym one"), nym_id("nym two"));
    const auto second = std::max(nym_id("nym one"), nym_id("nym two"));
    const auto ab = identity::AlternateNymIDs{a, b};
    const auto bc = identity::AlternateNymIDs{b, c};
    const auto justB = identity::AlternateNymIDs{b};
    auto nyms = make();

    ASSERT_TRUE(store(*nyms, second, protobuf::NYM_PUBLIC, &ab));
    EXPECT_EQ(normalized(*nyms, a), second);
    ASSERT_TRUE(store(*nyms, second, protobuf::NYM_PUBLIC, &bc));
    ASSERT_TRUE(store(*nyms, first, protobuf::NYM_PUBLIC, &justB));
    // Without alternates the index is left as it is.
    ASSERT_TRUE(store(*nyms, second, protobuf::NYM_PUBLIC, nullptr));

    const auto expected = std::vector<std::pair<NymID, NymID>>{
        {a, a}, {b, first}, {c, second}, {first, first}, {second, second},
    };

    const auto reloaded = make(nyms->Root());

    for (const auto* from : {nyms.get(), reloaded.get()}) {
        for (const auto& [in, out] : expected) {
            EXPECT_EQ(normalized(*from, in), out) << text(in);
        }
    }

    ASSERT_TRUE(store(*nyms, first, protobuf::NYM_PUBLIC, &ab));
    EXPECT_EQ(normalized(*nyms, a), first);
    EXPECT_EQ(normalized(*nyms, b), first);
}

TEST_F(StorageNyms, TheSameContentStoredInAnotherOrderHasTheSameKey)
{
    const auto x = nym_id("x");
    const auto y = nym_id("y");
    const auto z = nym_id("z");
    auto forward = identity::AlternateNymIDs{};
    auto backward = identity::AlternateNymIDs{};

    for (const auto& name : {"p", "q", "r", "s"}) {
        forward.emplace(nym_id(name));
    }

    for (const auto& name : {"s", "r", "q", "p"}) {
        backward.emplace(nym_id(name));
    }

    const auto other = identity::AlternateNymIDs{nym_id("t")};
    const auto none = identity::AlternateNymIDs{};
    auto one = make();
    auto two = make();

    ASSERT_TRUE(store(*one, x, protobuf::NYM_PRIVATE, &forward));
    ASSERT_TRUE(store(*one, y, protobuf::NYM_PUBLIC, &other));
    ASSERT_TRUE(store(*one, z, protobuf::NYM_PUBLIC, &none));
    ASSERT_TRUE(store(*two, z, protobuf::NYM_PUBLIC, &none));
    ASSERT_TRUE(store(*two, y, protobuf::NYM_PUBLIC, &other));
    ASSERT_TRUE(store(*two, x, protobuf::NYM_PRIVATE, &backward));

    EXPECT_EQ(one->Root(), two->Root());

    // An empty set is written and ignored when read back.
    const auto record = stored<protobuf::StorageNymList>(one->Root());
    EXPECT_EQ(record.alternate_id_size(), 3);
    auto reloaded = make(one->Root());
    EXPECT_EQ(normalized(*reloaded, z), z);
    ASSERT_TRUE(reloaded->Upgrade());
    EXPECT_EQ(reloaded->Root(), one->Root());
}

TEST_F(StorageNyms, ALookedUpNymExistsButIsNotWrittenUntilEdited)
{
    auto nyms = make();
    const auto edited = nym_id("edited");
    const auto looked = nym_id("looked up");
    ASSERT_TRUE(store(*nyms, edited, protobuf::NYM_PUBLIC));
    auto reloaded = make(nyms->Root());

    EXPECT_FALSE(reloaded->Exists(edited));
    EXPECT_FALSE(reloaded->Exists(looked));
    ASSERT_NE(reloaded->Nym(looked), nullptr);
    EXPECT_TRUE(reloaded->Exists(looked));
    ASSERT_TRUE(reloaded->Upgrade());
    EXPECT_TRUE(reloaded->Exists(edited));
    ASSERT_TRUE(reloaded->SetDefault(edited));

    const auto record = stored<protobuf::StorageNymList>(reloaded->Root());
    ASSERT_EQ(record.nym_size(), 1);
    EXPECT_EQ(
        factory().NymIDConvertSafe(factory().Identifier(record.nym(0).id())),
        edited);
}

TEST_F(StorageNyms, AnOldListUpgradesItsLocalNymsAndDefault)
{
    const auto local = nym_id("local");
    const auto remote = nym_id("remote");
    const auto nodes = std::vector<std::pair<NymID, Hash>>{
        {local, stored_nym(local, protobuf::NYM_PRIVATE)},
        {remote, stored_nym(remote, protobuf::NYM_PUBLIC)},
    };

    for (const auto version : {1u, 2u}) {
        SCOPED_TRACE(version);
        auto nyms = make(stored_list(version, nodes));
        EXPECT_EQ(nyms->UpgradeLevel(), version);
        EXPECT_TRUE(nyms->LocalNyms({}).empty());
        ASSERT_TRUE(nyms->Upgrade());
        EXPECT_EQ(nyms->LocalNyms({}), Nyms::NymSet{local});
        EXPECT_EQ(nyms->Default(), local);

        auto reloaded = make(nyms->Root());
        EXPECT_EQ(reloaded->UpgradeLevel(), 6u);
        EXPECT_EQ(reloaded->Default(), local);
        EXPECT_EQ(reloaded->List().size(), 2u);
    }

    // From version 5 on the local set and the default are stored as they
    // are.
    auto nyms = make(stored_list(5u, nodes));
    ASSERT_TRUE(nyms->Upgrade());
    EXPECT_TRUE(nyms->LocalNyms({}).empty());
    EXPECT_TRUE(nyms->Default().empty());
    EXPECT_EQ(make(nyms->Root())->UpgradeLevel(), 6u);
}

TEST_F(StorageNyms, ANymWhoseNodeCannotBeLoadedIsRefusedAndTheProcessLives)
{
    const auto broken = nym_id("broken");
    const auto fine = nym_id("fine");
    auto garbage = Hash{};
    ASSERT_TRUE(store_.Store("not a nym node", garbage));
    auto nyms = make(stored_list(
        6u,
        {{broken, garbage}, {fine, stored_nym(fine, protobuf::NYM_PUBLIC)}}));
    auto keys = std::vector<Hash>{};

    EXPECT_EQ(nyms->Nym(broken), nullptr);
    EXPECT_FALSE(nyms->MutableNym(broken, nullptr, {}).has_value());
    EXPECT_FALSE(nyms->Exists(broken));
    EXPECT_FALSE(nyms->Dump(keys));
    EXPECT_NE(nyms->Nym(fine), nullptr);
    EXPECT_TRUE(store(*nyms, fine, protobuf::NYM_PUBLIC, nullptr, "x", 2u));

    EXPECT_THROW(make(garbage), std::runtime_error);
}

TEST_F(StorageNyms, AThreadIsRelabelledInEveryNymThatHoldsIt)
{
    auto nyms = make();
    const auto thread = id("shared thread");
    const auto holders = std::vector<NymID>{nym_id("one"), nym_id("two")};
    const auto other = nym_id("other");
    ASSERT_TRUE(store(*nyms, other, protobuf::NYM_PUBLIC));

    for (const auto& holder : holders) {
        auto nymEditor = nyms->MutableNym(holder, nullptr, {});
        ASSERT_TRUE(nymEditor.has_value());
        auto threadsEditor = nymEditor->get().MutableThreads();
        ASSERT_TRUE(threadsEditor.has_value());
        threadsEditor->get().Create(thread, {thread});
    }

    const auto otherKey = nyms->Nym(other)->Root();

    EXPECT_TRUE(nyms->RelabelThread(thread, "label"));

    auto reloaded = make(nyms->Root());

    for (const auto& holder : holders) {
        const auto* node = reloaded->Nym(holder);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Threads()->Thread(thread).Alias(), "label");
    }

    EXPECT_EQ(reloaded->Nym(other)->Root(), otherKey);
}

TEST_F(StorageNyms, RelabellingAThreadNoNymHoldsWritesNothing)
{
    auto nyms = make();
    ASSERT_TRUE(store(*nyms, nym_id("someone"), protobuf::NYM_PUBLIC));
    const auto root = nyms->Root();

    EXPECT_FALSE(nyms->RelabelThread(id("no such thread"), "label"));
    EXPECT_EQ(nyms->Root(), root);
}
}  // namespace
}  // namespace lumvex::util::storage::tree
