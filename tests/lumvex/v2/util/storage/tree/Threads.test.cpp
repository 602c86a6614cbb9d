#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/protobuf/StorageBlockchainTransactions.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/protobuf/StorageThread.pb.h"
#include "lumvex/v2/util/storage/tree/Mailbox.hpp"
#include "lumvex/v2/util/storage/tree/Threads.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
using Box = lvx::client::StorageBox;
using TXID = blockchain::transaction::Hash;

class StorageThreads : public test::storage::TreeFixture
{
protected:
    const std::unique_ptr<Mailbox> inbox_{make<Mailbox>()};
    const std::unique_ptr<Mailbox> outbox_{make<Mailbox>()};
    const base::Identifier a_{id("thread a")};
    const base::Identifier b_{id("thread b")};
    const base::Identifier empty_{};

    static auto txid(char c) -> TXID { return TXID{std::string(32, c)}; }
    static auto now() -> Time { return Time{std::chrono::seconds{1000}}; }

    auto b58(const base::Identifier& in) const -> std::string
    {
        return in.AsBase58(session_.Context());
    }
    auto open(const Hash& key = {}) -> std::unique_ptr<Threads>
    {
        return std::make_unique<Threads>(
            session_.Context(), factory(), store_, key, *inbox_, *outbox_);
    }
    // Adds an item to the thread through an editor, as the front end does.
    auto add(
        Threads& threads,
        const base::Identifier& thread,
        const base::Identifier& item,
        Box box = Box::INCOMINGCHEQUE) -> bool
    {
        auto editor = threads.MutableThread(thread);

        return editor->Add(item, now(), box, "", "contents");
    }
    // Thread id texts of a list, in order.
    static auto ids(const ObjectList& list) -> std::vector<std::string>
    {
        auto out = std::vector<std::string>{};

        for (const auto& [id, alias] : list) { out.emplace_back(id); }

        return out;
    }
    auto sorted(std::vector<base::Identifier> in) const
        -> std::vector<std::string>
    {
        std::sort(in.begin(), in.end());
        auto out = std::vector<std::string>{};

        for (const auto& id : in) { out.emplace_back(b58(id)); }

        return out;
    }
};

TEST_F(StorageThreads, ABlankIndexSavesNoEntriesAtTheCurrentVersion)
{
    auto threads = open();
    EXPECT_FALSE(is_valid(threads->Root()));

    // An editor on a thread that holds nothing writes no entry for it.
    {
        auto editor = threads->MutableThread(a_);
    }

    const auto record = read<protobuf::StorageNymList>(threads->Root());
    EXPECT_EQ(record.version(), 3u);
    EXPECT_EQ(record.nym_size(), 0);
    EXPECT_EQ(record.localnymid_size(), 0);
    EXPECT_EQ(open(threads->Root())->List().size(), 0u);
}

TEST_F(StorageThreads, CreateStoresAThreadOnceAndEditsSurviveARestart)
{
    auto threads = open();
    EXPECT_EQ(threads->Create(a_, {a_}), a_);
    EXPECT_TRUE(threads->Create(a_, {a_}).empty());
    EXPECT_TRUE(threads->Exists(a_));
    EXPECT_EQ(ids(threads->List()), std::vector<std::string>{b58(a_)});

    {
        auto editor = threads->MutableThread(a_);
        ASSERT_TRUE(editor->Add(id("item"), now(), Box::MAILINBOX, "", "m"));
        editor->SetAlias("friend");
    }

    store_.Restart(threads->Root());
    const auto reloaded = open(store_.LoadRoot());
    EXPECT_TRUE(reloaded->Exists(a_));
    EXPECT_FALSE(reloaded->Exists(b_));
    // The stored thread is refused before its node was ever built.
    EXPECT_TRUE(reloaded->Create(a_, {b_}).empty());

    const auto& thread = reloaded->Thread(a_);
    EXPECT_EQ(thread.Alias(), "friend");
    const auto record = thread.Items();
    ASSERT_EQ(record.item_size(), 1);
    ASSERT_EQ(record.participant_size(), 1);
    EXPECT_EQ(record.participant(0), b58(a_));
    EXPECT_EQ(reloaded->List()[0].second, "friend");
}

TEST_F(StorageThreads, RenameMovesAThreadToAFreeId)
{
    auto threads = open();
    const auto c = id("thread c");
    ASSERT_EQ(threads->Create(a_, {a_}), a_);
    ASSERT_EQ(threads->Create(b_, {b_}), b_);
    ASSERT_TRUE(add(*threads, a_, id("item")));
    {
        threads->MutableThread(a_)->SetAlias("alias a");
    }

    EXPECT_FALSE(threads->Rename(a_, b_));
    EXPECT_FALSE(threads->Rename(c, id("thread d")));
    ASSERT_TRUE(threads->Rename(a_, c));

    const auto reloaded = open(threads->Root());

    for (const auto* current : {threads.get(), reloaded.get()}) {
        EXPECT_FALSE(current->Exists(a_));
        EXPECT_TRUE(current->Exists(c));
        EXPECT_EQ(current->Thread(c).Alias(), "alias a");
        EXPECT_EQ(current->Thread(c).Items().item_size(), 1);
        EXPECT_EQ(current->Thread(c).Items().participant(0), b58(c));
        EXPECT_EQ(current->Thread(b_).Items().id(), b58(b_));
    }
}

TEST_F(StorageThreads, FindAndDeleteItemRemovesMailFromEveryThreadAndItsBox)
{
    auto threads = open();
    const auto mail = id("mail");
    ASSERT_EQ(threads->Create(a_, {a_}), a_);
    ASSERT_EQ(threads->Create(b_, {b_}), b_);
    ASSERT_TRUE(add(*threads, a_, mail, Box::MAILINBOX));
    ASSERT_TRUE(add(*threads, b_, id("cheque")));
    const auto stores = store_.Stored().size();
    const auto root = threads->Root();

    EXPECT_FALSE(threads->FindAndDeleteItem(id("nowhere")));
    EXPECT_EQ(store_.Stored().size(), stores);
    EXPECT_EQ(threads->Root(), root);

    ASSERT_TRUE(threads->FindAndDeleteItem(mail));
    const auto reloaded = open(threads->Root());
    EXPECT_FALSE(reloaded->Thread(a_).Check(mail));
    EXPECT_EQ(reloaded->Thread(b_).Items().item_size(), 1);
    auto bytes = std::string{};
    auto alias = std::string{};
    EXPECT_FALSE(inbox_->Load(mail, bytes, alias, ErrorReporting::silent));
}

TEST_F(StorageThreads, TheUnreadListHoldsOnlyThreadsWithUnreadItems)
{
    auto threads = open();
    const auto c = id("thread c");

    for (const auto& thread : {a_, b_, c}) {
        ASSERT_EQ(threads->Create(thread, {thread}), thread);
    }

    ASSERT_TRUE(add(*threads, a_, id("unread"), Box::INCOMINGCHEQUE));
    ASSERT_TRUE(add(*threads, b_, id("read"), Box::OUTGOINGCHEQUE));
    ASSERT_TRUE(add(*threads, c, id("mail"), Box::MAILINBOX));

    EXPECT_EQ(ids(threads->List(true)), sorted({a_, c}));
    EXPECT_EQ(ids(open(threads->Root())->List(true)), sorted({a_, c}));
    EXPECT_EQ(ids(threads->List(false)), sorted({a_, b_, c}));
}

TEST_F(StorageThreads, TheTransactionIndexKeepsThreadsPerTransaction)
{
    auto threads = open();
    ASSERT_EQ(threads->Create(a_, {a_}), a_);
    ASSERT_EQ(threads->Create(b_, {b_}), b_);
    const auto one = txid('1'), two = txid('2'), three = txid('3');
    const auto four = txid('4');

    EXPECT_TRUE(threads->AddIndex(one, b_));
    EXPECT_TRUE(threads->AddIndex(one, a_));
    EXPECT_TRUE(threads->AddIndex(two, a_));
    threads->RemoveIndex(two, a_);
    threads->RemoveIndex(three, a_);
    EXPECT_TRUE(threads->AddIndex(four, a_));
    EXPECT_TRUE(threads->AddIndex(four, empty_));

    struct Row
    {
        const TXID& txid;
        std::vector<base::Identifier> before;
        std::vector<base::Identifier> after;
    };
    const Row rows[] = {
        {one, {a_, b_}, {a_, b_}},
        {two, {}, {}},
        {three, {}, {}},
        {four, {}, {}},
    };
    const auto list = [](const Threads& node) {
        auto out = std::vector<std::string>{};

        for (const auto& txid : node.BlockchainTransactionList()) {
            out.emplace_back(txid.Bytes());
        }

        return out;
    };
    EXPECT_EQ(
        list(*threads),
        (std::vector<std::string>{
            std::string{one.Bytes()}, std::string{four.Bytes()}}));

    // The index is written with the next save of the node.
    {
        auto editor = threads->MutableThread(a_);
    }
    const auto reloaded = open(threads->Root());
    EXPECT_EQ(
        list(*reloaded), std::vector<std::string>{std::string{one.Bytes()}});

    for (const auto& row : rows) {
        auto expected = [&](auto in) {
            std::sort(in.begin(), in.end());

            return in;
        };
        EXPECT_EQ(threads->BlockchainThreadMap(row.txid), expected(row.before));
        EXPECT_EQ(reloaded->BlockchainThreadMap(row.txid), expected(row.after));
    }

    const auto record = read<protobuf::StorageNymList>(threads->Root());
    ASSERT_EQ(record.localnymid_size(), 1);
    const auto index = read<protobuf::StorageBlockchainTransactions>(
        storage::read(record.localnymid(0)));
    EXPECT_EQ(index.txid(), one.Bytes());
    auto first = std::min(a_, b_);
    auto second = std::max(a_, b_);
    ASSERT_EQ(index.thread_size(), 2);
    EXPECT_EQ(index.thread(0), first.Bytes());
    EXPECT_EQ(index.thread(1), second.Bytes());
}

TEST_F(StorageThreads, ASaveStoresOnlyTheTransactionRecordsThatChanged)
{
    auto threads = open();
    ASSERT_EQ(threads->Create(a_, {a_}), a_);

    for (const auto c : {'1', '2', '3', '4', '5'}) {
        ASSERT_TRUE(threads->AddIndex(txid(c), a_));
    }

    {
        auto editor = threads->MutableThread(a_);
    }
    auto reloaded = open(threads->Root());
    ASSERT_TRUE(reloaded->AddIndex(txid('6'), a_));
    const auto before = store_.Stored().size();
    {
        auto editor = reloaded->MutableThread(a_);
    }

    // The new transaction's record and the index itself.
    EXPECT_EQ(store_.Stored().size(), before + 2u);
    EXPECT_EQ(
        read<protobuf::StorageNymList>(reloaded->Root()).localnymid_size(), 6);
}

TEST_F(StorageThreads, DumpListsTheIndexItsThreadsAndItsTransactions)
{
    auto threads = open();
    ASSERT_EQ(threads->Create(a_, {a_}), a_);
    ASSERT_TRUE(threads->AddIndex(txid('1'), a_));
    // A thread handed out but never stored names nothing.
    {
        auto editor = threads->MutableThread(b_);
    }
    auto keys = std::vector<Hash>{};
    ASSERT_TRUE(threads->Dump(keys));

    const auto record = read<protobuf::StorageNymList>(threads->Root());
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], threads->Root());
    EXPECT_EQ(keys[1], threads->Thread(a_).Root());
    EXPECT_EQ(keys[2], storage::read(record.localnymid(0)));

    for (const auto& key : keys) { EXPECT_TRUE(is_valid(key)); }
}

TEST_F(StorageThreads, AnOlderIndexUpgradesItsThreadsAndTakesTransactions)
{
    auto threads = open();
    const auto sent = id("sent");
    ASSERT_EQ(threads->Create(a_, {a_}), a_);
    {
        auto editor = threads->MutableThread(a_);
        ASSERT_TRUE(editor->Add(sent, now(), Box::MAILOUTBOX, "", "s"));
        ASSERT_TRUE(editor->Read(sent, true));
    }
    auto older = read<protobuf::StorageNymList>(threads->Root());
    older.set_version(2u);
    auto key = Hash{};
    ASSERT_TRUE(store_.Store(older.SerializeAsString(), key));

    auto node = open(key);
    EXPECT_EQ(node->UpgradeLevel(), 2u);
    ASSERT_TRUE(node->AddIndex(txid('1'), a_));
    // Saved before any upgrade: the transaction records need the current
    // version's rules.
    {
        auto editor = node->MutableThread(b_);
    }
    const auto saved = read<protobuf::StorageNymList>(node->Root());
    EXPECT_EQ(saved.version(), 3u);
    EXPECT_EQ(saved.localnymid_size(), 1);
    EXPECT_TRUE(node->Upgrade());

    const auto reloaded = open(node->Root());
    EXPECT_EQ(reloaded->UpgradeLevel(), 3u);
    EXPECT_EQ(reloaded->Thread(a_).UnreadCount(), 0u);
    EXPECT_EQ(reloaded->BlockchainThreadMap(txid('1')).size(), 1u);
}

TEST_F(StorageThreads, UnloadableRecordsFailConstructionOrLeaveTheThreadBlank)
{
    auto threads = open();
    ASSERT_EQ(threads->Create(a_, {a_}), a_);
    ASSERT_TRUE(threads->AddIndex(txid('1'), a_));
    {
        auto editor = threads->MutableThread(a_);
    }
    const auto good = read<protobuf::StorageNymList>(threads->Root());

    auto missing = good;
    missing.set_localnymid(0, std::string(32, 'm'));
    auto emptyTxid = protobuf::StorageBlockchainTransactions{};
    emptyTxid.set_version(1u);
    auto emptyKey = Hash{};
    ASSERT_TRUE(store_.Store(emptyTxid.SerializeAsString(), emptyKey));
    auto empty = good;
    write(emptyKey, *empty.mutable_localnymid(0));

    for (const auto& record : {missing, empty}) {
        auto key = Hash{};
        ASSERT_TRUE(store_.Store(record.SerializeAsString(), key));
        EXPECT_THROW(open(key), std::runtime_error);
    }

    // A thread whose record cannot be read is handed out blank, and the
    // index keeps naming the stored record.
    auto corrupt = Hash{};
    ASSERT_TRUE(store_.Store(std::string{"\x0a\xff\xff", 3}, corrupt));
    auto broken = good;
    write(corrupt, *broken.mutable_nym(0)->mutable_hash());
    auto key = Hash{};
    ASSERT_TRUE(store_.Store(broken.SerializeAsString(), key));
    auto node = open(key);
    EXPECT_EQ(node->Thread(a_).Items().item_size(), 0);
    EXPECT_FALSE(add(*node, a_, id("item")));
    EXPECT_EQ(
        read<protobuf::StorageNymList>(node->Root()).nym(0).hash(),
        broken.nym(0).hash());
}
TEST_F(StorageThreads, WritersOfDifferentThreadsAndReadersShareTheIndex)
{
    auto threads = open();
    constexpr auto writers = 4;
    constexpr auto items = 10;
    auto ids = std::vector<base::Identifier>{};

    for (auto w = 0; w < writers; ++w) {
        ids.emplace_back(id("writer " + std::to_string(w)));
    }

    auto workers = std::vector<std::thread>{};

    for (auto w = 0; w < writers; ++w) {
        workers.emplace_back([&, w] {
            const auto& mine = ids[w];
            EXPECT_EQ(threads->Create(mine, {mine}), mine);

            for (auto i = 0; i < items; ++i) {
                const auto item =
                    id(std::to_string(w) + "/" + std::to_string(i));
                EXPECT_TRUE(
                    threads->AddIndex(txid(static_cast<char>('a' + i)), mine));
                EXPECT_TRUE(add(*threads, mine, item));
            }
        });
    }

    workers.emplace_back([&] {
        for (auto i = 0; i < items * 4; ++i) {
            static_cast<void>(threads->List(true));
            static_cast<void>(threads->BlockchainTransactionList());
            static_cast<void>(threads->BlockchainThreadMap(txid('a')));
            static_cast<void>(threads->Exists(ids[0]));
        }
    });

    for (auto& worker : workers) { worker.join(); }

    // The index is written with the next save.
    {
        auto editor = threads->MutableThread(ids[0]);
    }
    const auto reloaded = open(threads->Root());
    EXPECT_EQ(reloaded->List(true).size(), static_cast<std::size_t>(writers));

    for (const auto& mine : ids) {
        EXPECT_EQ(reloaded->Thread(mine).Items().item_size(), items);
    }

    for (auto i = 0; i < items; ++i) {
        EXPECT_EQ(
            reloaded->BlockchainThreadMap(txid(static_cast<char>('a' + i)))
                .size(),
            static_cast<std::size_t>(writers));
    }
}
}  // namespace
}  // namespace lumvex::util::storage::tree
