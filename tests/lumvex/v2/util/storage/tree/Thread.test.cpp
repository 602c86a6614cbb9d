#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/protobuf/StorageThread.pb.h"
#include "lumvex/protobuf/StorageThreadItem.pb.h"
#include "lumvex/v2/util/storage/tree/Mailbox.hpp"
#include "lumvex/v2/util/storage/tree/Thread.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
using Box = lvx::client::StorageBox;

class StorageThread : public test::storage::TreeFixture
{
protected:
    const std::unique_ptr<Mailbox> inbox_{make<Mailbox>()};
    const std::unique_ptr<Mailbox> outbox_{make<Mailbox>()};
    const base::Identifier thread_id_{id("thread")};
    const base::Identifier other_{id("other")};

    static auto at(std::int64_t seconds) -> Time
    {
        return Time{std::chrono::seconds{seconds}};
    }
    auto b58(const base::Identifier& in) const -> std::string
    {
        return in.AsBase58(session_.Context());
    }
    auto blank(std::set<base::Identifier> participants = {})
        -> std::unique_ptr<Thread>
    {
        if (participants.empty()) { participants.emplace(thread_id_); }

        return std::make_unique<Thread>(
            session_.Context(), factory(), store_, thread_id_, participants,
            *inbox_, *outbox_);
    }
    auto load(const Hash& key, std::string_view alias = {})
        -> std::unique_ptr<Thread>
    {
        return std::make_unique<Thread>(
            session_.Context(), factory(), store_, thread_id_, key, alias,
            *inbox_, *outbox_);
    }
    // Item ids in the thread's order.
    auto order(const Thread& thread) const -> std::vector<std::string>
    {
        auto out = std::vector<std::string>{};
        const auto record = thread.Items();

        for (const auto& item : record.item()) {
            out.emplace_back(item.id());
        }

        return out;
    }
    auto item(const Thread& thread, const base::Identifier& itemID) const
        -> protobuf::StorageThreadItem
    {
        const auto record = thread.Items();

        for (const auto& item : record.item()) {
            if (item.id() == b58(itemID)) { return item; }
        }

        ADD_FAILURE() << "no item " << b58(itemID);

        return {};
    }
};

TEST_F(StorageThread, ItemsWithoutAnIndexTakeTheNextOneAlsoAfterARestart)
{
    auto thread = blank();
    const auto a = id("a"), b = id("b"), c = id("c"), d = id("d");
    struct Row
    {
        const base::Identifier& item;
        std::uint64_t given;
        std::uint64_t expected;
    };
    const Row rows[] = {{a, 0u, 0u}, {b, 0u, 1u}, {c, 5u, 5u}, {d, 0u, 2u}};

    for (const auto& row : rows) {
        ASSERT_TRUE(thread->Add(
            row.item, at(100), Box::INCOMINGCHEQUE, "", "", row.given));
        EXPECT_EQ(item(*thread, row.item).index(), row.expected);
    }

    EXPECT_EQ(
        order(*thread),
        (std::vector<std::string>{b58(a), b58(b), b58(d), b58(c)}));

    store_.Restart(thread->Root());
    auto loaded = load(store_.LoadRoot());
    const auto e = id("e");
    ASSERT_TRUE(loaded->Add(e, at(100), Box::INCOMINGCHEQUE, "", ""));
    EXPECT_EQ(item(*loaded, e).index(), 6u);
    EXPECT_EQ(loaded->Items().participant(0), b58(thread_id_));

    // An item added again without an index moves to the end.
    ASSERT_TRUE(loaded->Add(a, at(100), Box::INCOMINGCHEQUE, "", ""));
    EXPECT_EQ(item(*loaded, a).index(), 7u);
    EXPECT_EQ(order(*loaded).back(), b58(a));
}

TEST_F(StorageThread, EqualIndexesAreOrderedByTimeThenById)
{
    auto thread = blank();
    auto ids = std::vector{id("x"), id("y"), id("z")};
    std::sort(ids.begin(), ids.end());
    ASSERT_TRUE(thread->Add(ids[2], at(5), Box::OUTGOINGCHEQUE, "", "", 3u));
    ASSERT_TRUE(thread->Add(ids[1], at(9), Box::OUTGOINGCHEQUE, "", "", 3u));
    ASSERT_TRUE(thread->Add(ids[0], at(9), Box::OUTGOINGCHEQUE, "", "", 3u));

    EXPECT_EQ(
        order(*thread),
        (std::vector<std::string>{b58(ids[2]), b58(ids[0]), b58(ids[1])}));
}

TEST_F(StorageThread, TheBoxDecidesTheUnreadMarkAndWhereMailIsKept)
{
    auto thread = blank();
    struct Row
    {
        Box box;
        bool added;
        bool unread;
        const Mailbox* mail;
    };
    const Row rows[] = {
        {Box::MAILINBOX, true, true, inbox_.get()},
        {Box::MAILOUTBOX, true, false, outbox_.get()},
        {Box::BLOCKCHAIN, true, true, nullptr},
        {Box::INCOMINGCHEQUE, true, true, nullptr},
        {Box::INCOMINGTRANSFER, true, true, nullptr},
        {Box::OUTGOINGCHEQUE, true, false, nullptr},
        {Box::OUTGOINGTRANSFER, true, false, nullptr},
        {Box::INTERNALTRANSFER, true, false, nullptr},
        {Box::INCOMINGPEERREPLY, true, true, nullptr},
        {Box::SENTPEERREQUEST, false, false, nullptr},
    };
    auto n = 0;

    for (const auto& row : rows) {
        const auto itemID = id("item " + std::to_string(n++));
        const auto box = static_cast<int>(row.box);

        EXPECT_EQ(
            thread->Add(itemID, at(1), row.box, "alias", "contents"), row.added)
            << box;
        EXPECT_EQ(thread->Check(itemID), row.added) << box;

        if (row.added) {
            const auto stored = item(*thread, itemID);
            EXPECT_EQ(stored.unread(), row.unread) << box;
            EXPECT_EQ(stored.box(), static_cast<std::uint32_t>(row.box));
            EXPECT_EQ(stored.has_txid(), Box::BLOCKCHAIN == row.box) << box;
        }

        for (const auto* mail : {inbox_.get(), outbox_.get()}) {
            auto bytes = std::string{};
            auto alias = std::string{};
            EXPECT_EQ(
                mail->Load(itemID, bytes, alias, ErrorReporting::silent),
                mail == row.mail)
                << box;

            if (mail == row.mail) {
                EXPECT_EQ(bytes, "contents");
                EXPECT_EQ(alias, "alias");
            }
        }
    }

    EXPECT_EQ(thread->UnreadCount(), 5u);
}

TEST_F(StorageThread, ABlockchainItemCarriesItsChainAndTransaction)
{
    auto thread = blank();
    const auto itemID = id("transaction item");
    const auto account = id("account");
    ASSERT_TRUE(thread->Add(
        itemID, at(7), Box::BLOCKCHAIN, "", "txid bytes", 0u, account, 3u));
    auto stored = item(*thread, itemID);

    EXPECT_EQ(stored.chain(), 3u);
    EXPECT_EQ(stored.txid(), "txid bytes");
    EXPECT_EQ(stored.account(), b58(account));
    EXPECT_EQ(stored.time(), 7u);

    // Another box leaves what the block-chain item wrote.
    ASSERT_TRUE(thread->Add(itemID, at(8), Box::INCOMINGCHEQUE, "", "other"));
    stored = item(*thread, itemID);
    EXPECT_EQ(stored.txid(), "txid bytes");
    EXPECT_TRUE(stored.account().empty());
}

TEST_F(StorageThread, AFailedUpdateKeepsTheEarlierItem)
{
    auto thread = blank();
    const auto itemID = id("kept");
    ASSERT_TRUE(thread->Add(itemID, at(1), Box::INCOMINGCHEQUE, "", "", 4u));
    const auto root = thread->Root();
    const auto before = thread->Items().SerializeAsString();

    // Refused by the item's validator, by the store, and for a time before
    // the epoch.
    EXPECT_FALSE(thread->Add(itemID, at(2), Box::SENTPEERREQUEST, "", ""));
    store_.Refuse(true);
    EXPECT_FALSE(thread->Add(itemID, at(3), Box::OUTGOINGCHEQUE, "", ""));
    store_.Refuse(false);
    EXPECT_FALSE(thread->Add(itemID, at(-1), Box::OUTGOINGCHEQUE, "", ""));
    EXPECT_FALSE(thread->Add(id("new"), at(-1), Box::MAILINBOX, "", "mail"));

    EXPECT_EQ(thread->Items().SerializeAsString(), before);
    EXPECT_EQ(thread->Root(), root);
    EXPECT_EQ(load(root)->Items().SerializeAsString(), before);

    auto bytes = std::string{};
    auto alias = std::string{};
    EXPECT_FALSE(inbox_->Load(id("new"), bytes, alias, ErrorReporting::silent));

    // The next item still takes index 0: nothing took it.
    const auto next = id("next");
    ASSERT_TRUE(thread->Add(next, at(1), Box::INCOMINGCHEQUE, "", ""));
    EXPECT_EQ(item(*thread, next).index(), 0u);
}

TEST_F(StorageThread, ReadMarksAndRemovalsAreSaved)
{
    auto thread = blank();
    const auto mail = id("mail"), cheque = id("cheque"), sent = id("sent");
    const auto chain = id("chain");
    ASSERT_TRUE(thread->Add(mail, at(1), Box::MAILINBOX, "", "m"));
    ASSERT_TRUE(thread->Add(cheque, at(1), Box::INCOMINGCHEQUE, "", ""));
    ASSERT_TRUE(thread->Add(sent, at(1), Box::MAILOUTBOX, "", "s"));
    ASSERT_TRUE(thread->Add(chain, at(1), Box::BLOCKCHAIN, "", "t"));
    EXPECT_EQ(thread->UnreadCount(), 3u);

    ASSERT_TRUE(thread->Read(cheque, false));
    EXPECT_EQ(thread->UnreadCount(), 2u);
    EXPECT_FALSE(thread->Read(id("missing"), false));
    EXPECT_EQ(load(thread->Root())->UnreadCount(), 2u);

    ASSERT_TRUE(thread->Remove(mail));
    ASSERT_TRUE(thread->Remove(chain));
    EXPECT_FALSE(thread->Remove(mail));
    EXPECT_FALSE(thread->Check(mail));

    auto bytes = std::string{};
    auto alias = std::string{};
    EXPECT_FALSE(inbox_->Load(mail, bytes, alias, ErrorReporting::silent));
    EXPECT_TRUE(outbox_->Load(sent, bytes, alias, ErrorReporting::silent));
    EXPECT_EQ(load(thread->Root())->Items().item_size(), 2);
}

TEST_F(StorageThread, RenameReplacesTheOldIdAmongTheParticipants)
{
    const auto renamed = id("renamed");
    struct Row
    {
        std::set<base::Identifier> before;
        std::set<base::Identifier> after;
    };
    const Row rows[] = {
        {{thread_id_, other_}, {renamed, other_}},
        {{other_}, {other_}},
    };

    for (const auto& row : rows) {
        auto thread = blank(row.before);
        ASSERT_TRUE(thread->Rename(renamed));
        const auto record = thread->Items();
        auto participants = std::set<std::string>{};

        for (const auto& p : record.participant()) { participants.emplace(p); }

        auto expected = std::set<std::string>{};

        for (const auto& p : row.after) { expected.emplace(b58(p)); }

        EXPECT_EQ(record.id(), b58(renamed));
        EXPECT_EQ(participants, expected);
    }
}

TEST_F(StorageThread, AnUpgradeMarksSentMailReadAndTheAliasIsNotStored)
{
    auto thread = blank();
    const auto sent = id("sent");
    ASSERT_TRUE(thread->Add(sent, at(1), Box::MAILOUTBOX, "", "s"));
    ASSERT_TRUE(thread->Read(sent, true));
    const auto unread = thread->Root();

    auto current = load(thread->Root());
    EXPECT_TRUE(current->SetAlias("friend"));
    EXPECT_EQ(current->Alias(), "friend");
    EXPECT_EQ(current->Root(), unread);

    EXPECT_TRUE(current->Upgrade());
    EXPECT_NE(current->Root(), unread);
    EXPECT_EQ(current->UnreadCount(), 0u);
    EXPECT_EQ(load(current->Root())->UnreadCount(), 0u);

    const auto upgraded = current->Root();
    EXPECT_TRUE(current->Upgrade());
    EXPECT_EQ(current->Root(), upgraded);
}

TEST_F(StorageThread, AThreadThatCannotBeLoadedFailsItsConstruction)
{
    auto corrupt = Hash{};
    ASSERT_TRUE(store_.Store(std::string{"\x0a\xff\xff", 3}, corrupt));
    auto newer = blank()->Items();
    newer.set_version(2u);
    auto future = Hash{};
    ASSERT_TRUE(store_.Store(newer.SerializeAsString(), future));

    for (const auto& key :
         {corrupt, future, test::storage::TestStore::sha256("absent")}) {
        EXPECT_THROW(load(key), std::runtime_error);
    }
}
}  // namespace
}  // namespace lumvex::util::storage::tree
