#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "lumvex/protobuf/StorageContacts.pb.h"
#include "lumvex/v2/util/storage/tree/Contacts.hpp"
#include "tests/lumvex/v2/protobuf/syntax/Output.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/tree/Records.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
namespace records = test::storage::records;

class StorageContacts : public test::storage::TreeFixture
{
protected:
    const std::string a_{text("a")};
    const std::string b_{text("b")};
    const std::string c_{text("c")};

    auto text(std::string_view preimage) const -> std::string
    {
        return id(preimage).AsBase58(session_.Context());
    }
    auto contact(const std::string& text) const -> base::Identifier
    {
        return factory().IdentifierFromBase58(text);
    }
    auto nym_text(std::string_view preimage) const -> std::string
    {
        return nym(preimage).AsBase58(session_.Context());
    }
    // The revision and label of what Load gives for id.
    auto loaded(const Contacts& node, const std::string& id)
        -> std::pair<std::uint64_t, std::string>
    {
        auto out = std::shared_ptr<protobuf::Contact>{};
        auto alias = std::string{};

        if (false ==
            node.Load(contact(id), out, alias, ErrorReporting::verbose)) {
            return {0u, "not found"};
        }

        return {out->revision(), out->id()};
    }
};

TEST_F(StorageContacts, AnOlderRevisionNeverReplacesANewerOne)
{
    auto node = make<Contacts>();
    struct Row
    {
        std::uint64_t incoming_;
        std::uint64_t kept_;
        bool unchanged_;
    };
    const Row rows[] = {
        {3u, 3u, false},
        {5u, 5u, false},
        {4u, 5u, true},
        {5u, 5u, true},
        {7u, 7u, false}};

    for (const auto& row : rows) {
        SCOPED_TRACE(row.incoming_);
        const auto root = node->Root();

        EXPECT_TRUE(
            node->Store(records::contact(a_, row.incoming_, "label"), ""));
        EXPECT_EQ(loaded(*node, a_).first, row.kept_);
        EXPECT_EQ(node->Root() == root, row.unchanged_);

        // A node loaded again reads the stored revision before it compares.
        auto reloaded = restart(*node);
        EXPECT_TRUE(reloaded->Store(records::contact(a_, 4u), ""));
        EXPECT_EQ(
            loaded(*reloaded, a_).first,
            std::max<std::uint64_t>(row.kept_, 4u));
    }
}

TEST_F(StorageContacts, TheAliasIsTheOneGivenOrElseTheLabel)
{
    struct Row
    {
        const char* given_;
        const char* label_;
        const char* alias_;
    };
    const Row rows[] = {
        {"given", "label", "given"},
        {"", "label", "label"},
        {"", "", "before"},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.alias_);
        auto node = make<Contacts>();
        ASSERT_TRUE(node->Store(records::contact(a_, 1u), "before"));
        ASSERT_TRUE(
            node->Store(records::contact(a_, 2u, row.label_), row.given_));

        EXPECT_EQ(node->Alias(contact(a_)), row.alias_);
        EXPECT_EQ(restart(*node)->Alias(contact(a_)), row.alias_);
    }
}

TEST_F(StorageContacts, AMergedContactIsReachedThroughTheOneItJoined)
{
    auto node = make<Contacts>();
    ASSERT_TRUE(node->Store(records::contact(a_, 1u), "Alice"));
    auto b = records::contact(b_, 1u);
    ASSERT_TRUE(node->Store(b, "Bob"));
    b.set_revision(2u);
    b.set_mergedto(a_);
    ASSERT_TRUE(node->Store(b, ""));
    auto a = records::contact(a_, 2u);
    a.add_merged(b_);
    ASSERT_TRUE(node->Store(a, ""));

    const auto reloaded = restart(*node);

    for (const auto* current : {node.get(), reloaded.get()}) {
        const auto list = current->List();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].first, a_);
        EXPECT_EQ(loaded(*current, b_), std::make_pair(2ul, a_));
        EXPECT_EQ(current->Alias(contact(b_)), "Bob");
    }

    ASSERT_TRUE(node->SetAlias(contact(b_), "Alice and Bob"));
    EXPECT_EQ(node->Alias(contact(a_)), "Alice and Bob");
    EXPECT_EQ(node->Alias(contact(b_)), "Bob");

    // Moved on to another contact: A keeps its entry, now empty.
    ASSERT_TRUE(node->Store(records::contact(c_, 1u), "Carol"));
    b.set_revision(3u);
    b.set_mergedto(c_);
    ASSERT_TRUE(node->Store(b, ""));
    const auto saved = read<protobuf::StorageContacts>(node->Root());
    auto merges = std::map<std::string, std::vector<std::string>>{};

    for (const auto& entry : saved.merge()) {
        merges[entry.id()].assign(entry.list().begin(), entry.list().end());
    }

    EXPECT_EQ(merges[a_], std::vector<std::string>{});
    EXPECT_EQ(merges[c_], std::vector<std::string>{b_});
    EXPECT_EQ(loaded(*restart(*node), b_).second, c_);
}

TEST_F(StorageContacts, ANymBelongsToTheLastContactThatNamedIt)
{
    auto node = make<Contacts>();
    const auto shared = nym_text("shared");
    const auto own = nym_text("own");
    const auto hidden = nym_text("hidden");
    ASSERT_TRUE(node->Store(records::contact(a_, 1u, "", {shared, own}), ""));
    ASSERT_TRUE(node->Store(records::contact(b_, 1u, "", {shared}), ""));
    // A relationship section after another section is not read.
    ASSERT_TRUE(node->Store(records::contact(c_, 1u, "", {hidden}, true), ""));

    const auto reloaded = restart(*node);

    for (const auto* current : {node.get(), reloaded.get()}) {
        EXPECT_EQ(current->NymOwner(nym("shared")), contact(b_));
        EXPECT_EQ(current->NymOwner(nym("own")), contact(a_));
        EXPECT_TRUE(current->NymOwner(nym("hidden")).empty());
        EXPECT_TRUE(current->NymOwner(nym("nobody")).empty());
    }

    // A deleted contact still owns its nyms.
    ASSERT_TRUE(node->Delete(contact(a_)));
    EXPECT_FALSE(node->Delete(contact(a_)));
    EXPECT_EQ(restart(*node)->NymOwner(nym("own")), contact(a_));
}

TEST_F(StorageContacts, AFailedWriteChangesNeitherItemsNorOwners)
{
    auto node = make<Contacts>();
    ASSERT_TRUE(node->Store(
        records::contact(a_, 1u, "", {nym_text("first")}), "Alice"));
    const auto root = node->Root();
    store_.Refuse(true);
    auto merged = records::contact(b_, 1u, "", {nym_text("first")});
    merged.set_mergedto(a_);

    EXPECT_FALSE(node->Store(merged, "Bob"));
    EXPECT_FALSE(node->Store(
        records::contact(a_, 2u, "", {nym_text("second")}), "renamed"));
    EXPECT_FALSE(node->Save());
    store_.Refuse(false);

    EXPECT_EQ(node->Root(), root);
    EXPECT_EQ(node->List().size(), 1u);
    EXPECT_EQ(node->Alias(contact(a_)), "Alice");
    EXPECT_EQ(node->NymOwner(nym("first")), contact(a_));
    EXPECT_TRUE(node->NymOwner(nym("second")).empty());
    EXPECT_EQ(loaded(*node, b_).second, "not found");
    // What the next save writes of the owners is what was there before.
    ASSERT_TRUE(node->Save());
    const auto saved = read<protobuf::StorageContacts>(node->Root());
    ASSERT_EQ(saved.nym_size(), 1);
    EXPECT_EQ(saved.nym(0).contact(), a_);
    EXPECT_EQ(
        std::vector<std::string>(
            saved.nym(0).nym().begin(), saved.nym(0).nym().end()),
        std::vector{nym_text("first")});
    // The stored revision is still 1, so revision 2 is newer.
    EXPECT_TRUE(node->Store(records::contact(a_, 2u), ""));
    EXPECT_EQ(loaded(*node, a_).first, 2u);
}

TEST_F(StorageContacts, AnOlderIndexIsWrittenAtTheCurrentVersionWhenUpgraded)
{
    auto current = make<Contacts>();
    ASSERT_TRUE(current->Store(records::contact(a_, 1u), "Alice"));
    auto older = read<protobuf::StorageContacts>(current->Root());
    older.set_version(1u);
    auto key = Hash{};
    ASSERT_TRUE(store_.Store(older.SerializeAsString(), key));
    auto node = make<Contacts>(key);

    EXPECT_EQ(node->UpgradeLevel(), 1u);
    EXPECT_TRUE(node->Upgrade());
    auto reloaded = restart(*node);
    EXPECT_EQ(reloaded->UpgradeLevel(), 2u);
    EXPECT_EQ(read<protobuf::StorageContacts>(reloaded->Root()).version(), 2u);
    EXPECT_EQ(reloaded->List(), current->List());
}
}  // namespace
}  // namespace lumvex::util::storage::tree
