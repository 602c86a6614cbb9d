#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/BlockchainEthereumAccountData.pb.h"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/Purse.pb.h"
#include "lumvex/protobuf/StorageNym.pb.h"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/util/storage/tree/Mailbox.hpp"
#include "lumvex/v2/util/storage/tree/Nym.hpp"
#include "lumvex/v2/util/storage/tree/Thread.hpp"
#include "lumvex/v2/util/storage/tree/Threads.hpp"
#include "tests/lumvex/v2/protobuf/syntax/BlockchainRecords.hpp"
#include "tests/lumvex/v2/protobuf/syntax/NymRecords.hpp"
#include "tests/lumvex/v2/util/storage/tree/NymFixture.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
using contract::unittype::UnitType;
using test::storage::TestStore;

auto claim(UnitType unit) -> protobuf::ContactItemType
{
    return static_cast<protobuf::ContactItemType>(contract::UnitToClaim(unit));
}

class StorageNym : public test::storage::NymFixture
{
protected:
    const base::identifier::Nym nym_id_{
        factory().NymIDFromPreimage(ReadView{"nym"})};
    const base::identifier::Account account_a_{account("account a")};
    const base::identifier::Account account_b_{account("account b")};
    const base::identifier::Notary notary_{
        factory().NotaryIDFromPreimage(ReadView{"notary"})};
    const base::identifier::UnitDefinition unit_{
        factory().UnitIDFromPreimage(ReadView{"unit"})};

    auto make(const Hash& key = {}, std::string_view alias = {})
        -> std::unique_ptr<Nym>
    {
        return make(store_, key, alias);
    }
    auto make(const TestStore& from, const Hash& key, std::string_view alias)
        -> std::unique_ptr<Nym>
    {
        return std::make_unique<Nym>(
            crypto(), factory(), from, nym_id_, key, alias);
    }
    // Version 11 nodes hold Ethereum accounts of version 2, version 10 nodes
    // those of version 1.
    auto ethereum(
        const base::identifier::Account& id,
        std::uint64_t revision,
        std::uint32_t version = 2u) const
        -> protobuf::BlockchainEthereumAccountData
    {
        auto out = protobuf::test::ethereum_account(version);
        auto& common = *out.mutable_imported()->mutable_common();
        common.set_id(text(id));
        common.set_revision(revision);

        return out;
    }
    auto purse() const -> protobuf::Purse
    {
        auto out = protobuf::Purse{};
        out.set_version(1u);
        out.set_type(protobuf::CASHTYPE_LUCRE);
        out.set_state(protobuf::PURSETYPE_NORMAL);
        out.set_notary(text(notary_));
        out.set_mint(text(unit_));
        out.set_totalvalue("0");
        out.set_latestvalidfrom(-9223372036854);
        out.set_earliestvalidto(9223372036854);
        *out.mutable_primarykey() = protobuf::test::symmetric_key(1u);

        return out;
    }
    // Stores a nym node record of the given version whose child references
    // are blank and whose credential list names a stored private record.
    auto stored_node(std::uint32_t version) -> Hash
    {
        auto bytes = std::string{};
        auto credentialKey = Hash{};
        EXPECT_TRUE(store_.Store(
            protobuf::to_string(credentials(protobuf::NYM_PRIVATE, 4u)),
            credentialKey));
        auto record = protobuf::StorageNym{};
        record.set_version(version);
        record.set_nymid(text(nym_id_));
        // A version-1 node holds items of version 1, which carry no type.
        const auto item = [&](protobuf::StorageItemHash* out, const Hash& key) {
            out->set_version(std::min(version, 2u));
            out->set_item_id_base58(text(nym_id_));
            write(key, *out->mutable_hash());

            if (1u < version) { out->set_type(protobuf::STORAGEHASH_PROTO); }
        };
        item(record.mutable_credlist(), credentialKey);

        for (auto* box :
             {record.mutable_sentpeerrequests(),
              record.mutable_incomingpeerrequests(),
              record.mutable_sentpeerreply(),
              record.mutable_incomingpeerreply(),
              record.mutable_finishedpeerrequest(),
              record.mutable_finishedpeerreply(),
              record.mutable_processedpeerrequest(),
              record.mutable_processedpeerreply()}) {
            item(box, {});
        }

        if (version >= 4u) {
            auto& list = *record.add_bitcoin_hd_index();
            list.set_version(1u);
            list.set_id(claim(UnitType::Btc));
            list.add_list(text(account_a_));
            *record.add_bitcoin_hd() = hd(account_a_, 2u);
        }

        if (version >= 8u) {
            auto purseKey = Hash{};
            EXPECT_TRUE(store_.Store(protobuf::to_string(purse()), purseKey));
            auto& entry = *record.add_purse();
            entry.set_version(1u);
            entry.set_notary(text(notary_));
            entry.set_unit(text(unit_));
            item(entry.mutable_purse(), purseKey);
        }

        if (version >= 10u) {
            auto& list = *record.add_ethereum_hd_index();
            list.set_version(1u);
            list.set_id(claim(UnitType::Eth));
            list.add_list(text(account_b_));
            *record.add_ethereum_hd() =
                ethereum(account_b_, 3u, (10u == version) ? 1u : 2u);
        }

        auto out = Hash{};
        EXPECT_TRUE(store_.Store(protobuf::to_string(record), out));

        return out;
    }
    auto stored_credentials(const Nym& node) const
        -> std::shared_ptr<protobuf::Nym>
    {
        auto out = std::shared_ptr<protobuf::Nym>{};
        auto alias = std::string{};

        if (false == node.Load(out, alias, ErrorReporting::silent)) {
            return {};
        }

        return out;
    }
};

TEST_F(StorageNym, ABlankNodeWritesItsCurrentVersionWithBlankChildKeys)
{
    auto node = make({}, "alias");
    auto keys = std::vector<Hash>{};

    EXPECT_EQ(node->UpgradeLevel(), 11u);
    EXPECT_TRUE(node->Dump(keys));
    EXPECT_TRUE(keys.empty());
    ASSERT_TRUE(node->Store(UnitType::Btc, hd(account_a_, 1u)));

    const auto record = stored<protobuf::StorageNym>(node->Root());
    EXPECT_EQ(record.version(), 11u);
    EXPECT_EQ(record.nymid(), text(nym_id_));

    for (const auto* item :
         {&record.credlist(), &record.sentpeerrequests(),
          &record.incomingpeerrequests(), &record.sentpeerreply(),
          &record.incomingpeerreply(), &record.finishedpeerrequest(),
          &record.finishedpeerreply(), &record.processedpeerrequest(),
          &record.processedpeerreply(), &record.mailinbox(),
          &record.mailoutbox(), &record.threads(), &record.contexts()}) {
        EXPECT_EQ(item->hash(), blank_hash_text_);
        EXPECT_FALSE(is_valid(storage::read(item->hash())));
    }

    for (const auto* raw :
         {&record.issuers(), &record.paymentworkflow(), &record.bip47()}) {
        EXPECT_FALSE(is_valid(storage::read(*raw)));
    }

    EXPECT_FALSE(record.has_accounts());
    EXPECT_EQ(node->Alias(), "alias");
}

// What is stored after a first record (none when its mode is NYM_ERROR) and
// then a second one.
struct CredentialCase
{
    const char* name_;
    protobuf::NymMode first_mode_;
    std::uint64_t first_revision_;
    protobuf::NymMode second_mode_;
    std::uint64_t second_revision_;
    bool rebuild_between_;
    bool second_written_;
};

TEST_F(StorageNym, ACredentialRecordIsWrittenOnlyWhenNewerOrPrivateOverPublic)
{
    using protobuf::NYM_ERROR;
    using protobuf::NYM_PRIVATE;
    using protobuf::NYM_PUBLIC;
    const auto cases = std::vector<CredentialCase>{
        {"public revision 0 on an empty node", NYM_ERROR, 0, NYM_PUBLIC, 0,
         false, false},
        {"public revision 1 on an empty node", NYM_ERROR, 0, NYM_PUBLIC, 1,
         false, true},
        {"same revision public", NYM_PUBLIC, 3, NYM_PUBLIC, 3, false, false},
        {"newer public", NYM_PUBLIC, 3, NYM_PUBLIC, 4, false, true},
        {"older public", NYM_PUBLIC, 3, NYM_PUBLIC, 2, false, false},
        {"private over public, same revision", NYM_PUBLIC, 3, NYM_PRIVATE, 3,
         false, true},
        {"public over private", NYM_PRIVATE, 3, NYM_PUBLIC, 9, false, false},
        {"public over private after a restart", NYM_PRIVATE, 3, NYM_PUBLIC, 9,
         true, false},
        {"newer private over private", NYM_PRIVATE, 3, NYM_PRIVATE, 4, true,
         true},
        {"same revision private over private", NYM_PRIVATE, 3, NYM_PRIVATE, 3,
         false, false},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        auto node = make();
        auto plaintext = std::string{};

        if (NYM_ERROR != test.first_mode_) {
            ASSERT_TRUE(node->Store(
                credentials(test.first_mode_, test.first_revision_), "first",
                plaintext));
            EXPECT_FALSE(plaintext.empty());
        }

        const auto before = stored_credentials(*node);

        if (test.rebuild_between_) { node = make(node->Root(), "first"); }

        plaintext.clear();
        EXPECT_TRUE(node->Store(
            credentials(test.second_mode_, test.second_revision_), "second",
            plaintext));
        const auto after = stored_credentials(*node);
        auto alias = std::string{};

        if (test.second_written_) {
            ASSERT_TRUE(after);
            EXPECT_EQ(after->mode(), test.second_mode_);
            EXPECT_EQ(after->revision(), test.second_revision_);
            EXPECT_EQ(plaintext, protobuf::to_string(*after));
            EXPECT_EQ(node->Alias(), "second");
        } else {
            EXPECT_TRUE(plaintext.empty());

            if (before) {
                ASSERT_TRUE(after);
                EXPECT_EQ(after->mode(), before->mode());
                EXPECT_EQ(after->revision(), before->revision());
                EXPECT_EQ(node->Alias(), "first");
            } else {
                EXPECT_FALSE(after);
            }
        }

        // The node's view of the stored record survives a restart.
        const auto reloaded = stored_credentials(*make(node->Root(), {}));
        EXPECT_EQ(static_cast<bool>(reloaded), static_cast<bool>(after));

        if (reloaded && after) {
            EXPECT_EQ(reloaded->revision(), after->revision());
        }
    }
}

TEST_F(StorageNym, AccountsKeepTheirNewestRevisionAndFirstUnitType)
{
    auto node = make();
    auto loadedHD = std::shared_ptr<protobuf::HDAccount>{};
    auto loadedEth = std::shared_ptr<protobuf::BlockchainEthereumAccountData>{};

    ASSERT_TRUE(node->Store(UnitType::Btc, hd(account_a_, 5u)));
    EXPECT_TRUE(node->Store(UnitType::Btc, hd(account_a_, 3u)));
    EXPECT_TRUE(node->Store(UnitType::Bch, hd(account_a_, 5u)));
    ASSERT_TRUE(node->Store(UnitType::Eth, ethereum(account_b_, 8u)));
    EXPECT_TRUE(node->Store(UnitType::Eth, ethereum(account_b_, 2u)));

    const auto reloaded = make(node->Root(), {});

    for (const auto* from : {node.get(), reloaded.get()}) {
        ASSERT_TRUE(from->Load(account_a_, loadedHD, ErrorReporting::silent));
        EXPECT_EQ(loadedHD->deterministic().common().revision(), 5u);
        ASSERT_TRUE(from->Load(account_b_, loadedEth, ErrorReporting::silent));
        EXPECT_EQ(loadedEth->imported().common().revision(), 8u);
        EXPECT_FALSE(from->Load(account_b_, loadedHD, ErrorReporting::silent));
        EXPECT_FALSE(from->Load(account_a_, loadedEth, ErrorReporting::silent));

        for (const auto type : {UnitType::Btc, UnitType::Bch}) {
            const auto list = from->BlockchainAccountList(type, {});
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list.front(), account_a_);
        }

        EXPECT_TRUE(from->BlockchainAccountList(UnitType::Eth, {}).empty());
        EXPECT_EQ(
            from->BlockchainEthereumAccountList(UnitType::Eth, {}).size(), 1u);
        EXPECT_EQ(from->BlockchainAccountType(account_a_), UnitType::Btc);
        EXPECT_EQ(
            from->BlockchainEthereumAccountType(account_b_), UnitType::Eth);
        EXPECT_EQ(from->BlockchainAccountType(account_b_), UnitType::Error);
        EXPECT_EQ(
            from->BlockchainEthereumAccountType(account_a_), UnitType::Error);
    }
}

TEST_F(StorageNym, InvalidAccountsAndPursesAreRefusedAndChangeNothing)
{
    auto node = make();
    ASSERT_TRUE(node->Store(UnitType::Btc, hd(account_a_, 1u)));
    const auto root = node->Root();
    auto noID = hd(account_b_, 1u);
    noID.mutable_deterministic()->mutable_common()->clear_id();
    auto badHD = hd(account_b_, 1u);
    badHD.mutable_deterministic()->clear_path();
    auto badEth = ethereum(account_b_, 1u);
    badEth.mutable_imported()->clear_key();
    auto badPurse = purse();
    badPurse.clear_primarykey();

    EXPECT_FALSE(node->Store(UnitType::Btc, noID));
    EXPECT_FALSE(node->Store(UnitType::Btc, badHD));
    EXPECT_FALSE(node->Store(UnitType::Eth, badEth));
    EXPECT_FALSE(node->Store(badPurse));
    EXPECT_EQ(node->Root(), root);
    EXPECT_EQ(node->BlockchainAccountList(UnitType::Btc, {}).size(), 1u);
    EXPECT_EQ(node->BlockchainAccountType(account_b_), UnitType::Error);

    auto loaded = std::shared_ptr<protobuf::Purse>{};
    EXPECT_FALSE(node->Load(notary_, unit_, loaded, ErrorReporting::silent));
}

TEST_F(StorageNym, EveryRecordSurvivesARestartAndIsReachable)
{
    auto node = make({}, "");
    auto plaintext = std::string{};

    ASSERT_TRUE(node->Store(
        credentials(protobuf::NYM_PRIVATE, 2u), "my nym", plaintext));
    ASSERT_TRUE(node->Store(UnitType::Btc, hd(account_a_, 1u)));
    ASSERT_TRUE(node->Store(UnitType::Eth, ethereum(account_b_, 1u)));
    ASSERT_TRUE(node->Store(purse()));
    const auto root = node->Root();
    node.reset();
    store_.Restart(root);
    auto reloaded = make(root, "my nym");
    auto nymRecord = std::shared_ptr<protobuf::Nym>{};
    auto alias = std::string{};
    auto hdRecord = std::shared_ptr<protobuf::HDAccount>{};
    auto ethRecord = std::shared_ptr<protobuf::BlockchainEthereumAccountData>{};
    auto purseRecord = std::shared_ptr<protobuf::Purse>{};

    ASSERT_TRUE(reloaded->Load(nymRecord, alias, ErrorReporting::verbose));
    EXPECT_EQ(nymRecord->mode(), protobuf::NYM_PRIVATE);
    EXPECT_EQ(alias, "my nym");
    EXPECT_TRUE(reloaded->Load(account_a_, hdRecord, ErrorReporting::verbose));
    EXPECT_TRUE(reloaded->Load(account_b_, ethRecord, ErrorReporting::verbose));
    ASSERT_TRUE(
        reloaded->Load(notary_, unit_, purseRecord, ErrorReporting::verbose));
    EXPECT_EQ(purseRecord->notary(), text(notary_));
    EXPECT_EQ(reloaded->UpgradeLevel(), 11u);

    // The node, its credential record and its purse; no child exists yet.
    auto keys = std::vector<Hash>{};
    ASSERT_TRUE(reloaded->Dump(keys));
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys.front(), root);

    for (const auto& key : keys) {
        auto bytes = std::string{};
        EXPECT_TRUE(store_.Load(
            key, ErrorReporting::verbose, util::writer(bytes), nullptr));
        EXPECT_EQ(TestStore::sha256(bytes), key);
    }
}

TEST_F(StorageNym, EveryRecordVersionLoadsAndUpgradesToTheCurrentOne)
{
    for (auto version = 1u; version <= 11u; ++version) {
        SCOPED_TRACE(version);
        const auto key = stored_node(version);
        auto node = make(key, "alias");
        auto credentials = std::shared_ptr<protobuf::Nym>{};
        auto alias = std::string{};
        auto hdRecord = std::shared_ptr<protobuf::HDAccount>{};
        auto ethRecord =
            std::shared_ptr<protobuf::BlockchainEthereumAccountData>{};
        auto purseRecord = std::shared_ptr<protobuf::Purse>{};

        EXPECT_EQ(node->UpgradeLevel(), version);
        ASSERT_TRUE(node->Load(credentials, alias, ErrorReporting::verbose));
        EXPECT_EQ(credentials->revision(), 4u);
        EXPECT_EQ(
            node->Load(account_a_, hdRecord, ErrorReporting::silent),
            version >= 4u);
        EXPECT_EQ(
            node->BlockchainAccountType(account_a_),
            version >= 4u ? UnitType::Btc : UnitType::Error);
        EXPECT_EQ(
            node->Load(notary_, unit_, purseRecord, ErrorReporting::silent),
            version >= 8u);
        EXPECT_EQ(
            node->Load(account_b_, ethRecord, ErrorReporting::silent),
            version >= 10u);

        // A node holding Ethereum accounts of version 1 stays at version 10,
        // the newest that can hold them.
        const auto target = (10u == version) ? 10u : 11u;
        ASSERT_TRUE(node->Upgrade());
        EXPECT_EQ(node->Root() == key, target == version);
        const auto upgraded = make(node->Root(), "alias");
        EXPECT_EQ(upgraded->UpgradeLevel(), target);
        EXPECT_EQ(
            stored<protobuf::StorageNym>(upgraded->Root()).version(), target);
        EXPECT_TRUE(
            upgraded->Load(credentials, alias, ErrorReporting::verbose));
        EXPECT_EQ(
            upgraded->Load(account_b_, ethRecord, ErrorReporting::silent),
            version >= 10u);
    }
}

TEST_F(StorageNym, AnAccountTheNodeCannotHoldIsRefusedAndChangesNothing)
{
    auto node = make(stored_node(10u), {});
    ASSERT_TRUE(node->Upgrade());
    const auto root = node->Root();
    const auto other = account("account c");
    auto loaded = std::shared_ptr<protobuf::BlockchainEthereumAccountData>{};

    EXPECT_FALSE(node->Store(UnitType::Eth, ethereum(other, 1u, 2u)));
    EXPECT_FALSE(node->Store(UnitType::Eth, ethereum(account_b_, 9u, 2u)));
    EXPECT_EQ(node->Root(), root);
    EXPECT_FALSE(node->Load(other, loaded, ErrorReporting::silent));
    EXPECT_EQ(node->BlockchainEthereumAccountType(other), UnitType::Error);
    ASSERT_TRUE(node->Load(account_b_, loaded, ErrorReporting::silent));
    EXPECT_EQ(loaded->imported().common().revision(), 3u);
    EXPECT_EQ(
        node->BlockchainEthereumAccountList(UnitType::Eth, {}).size(), 1u);
    EXPECT_TRUE(node->Store(UnitType::Eth, ethereum(account_b_, 9u, 1u)));
    EXPECT_TRUE(node->Store(UnitType::Btc, hd(other, 1u)));
}

TEST_F(StorageNym, AnEditedChildIsRecordedAndFoundAgainAfterARestart)
{
    auto node = make({}, "");
    const auto inboxMail = id("inbox mail");
    const auto outboxMail = id("outbox mail");

    {
        auto editor = node->MutableMailInbox();
        ASSERT_TRUE(editor.has_value());
        ASSERT_TRUE(editor->get().Store(inboxMail, "to me", "hello"));
    }
    {
        auto editor = node->MutableMailOutbox();
        ASSERT_TRUE(editor.has_value());
        ASSERT_TRUE(editor->get().Store(outboxMail, "from me", "bye"));
    }

    const auto record = stored<protobuf::StorageNym>(node->Root());
    EXPECT_EQ(
        storage::read(record.mailinbox().hash()), node->MailInbox()->Root());
    EXPECT_EQ(
        storage::read(record.mailoutbox().hash()), node->MailOutbox()->Root());
    const auto root = node->Root();
    node.reset();
    store_.Restart(root);
    auto reloaded = make(root, "");
    auto bytes = std::string{};
    auto alias = std::string{};

    ASSERT_NE(reloaded->MailInbox(), nullptr);
    EXPECT_TRUE(reloaded->MailInbox()->Load(
        inboxMail, bytes, alias, ErrorReporting::verbose));
    EXPECT_EQ(bytes, "to me");
    EXPECT_FALSE(reloaded->MailInbox()->Load(
        outboxMail, bytes, alias, ErrorReporting::silent));
    EXPECT_TRUE(reloaded->MailOutbox()->Load(
        outboxMail, bytes, alias, ErrorReporting::verbose));
    EXPECT_EQ(bytes, "from me");

    // The node, both boxes and their items.
    auto keys = std::vector<Hash>{};
    ASSERT_TRUE(reloaded->Dump(keys));
    EXPECT_EQ(keys.size(), 5u);
}

TEST_F(StorageNym, TheTransactionIndexOfTheThreadsIsEditedThroughTheNym)
{
    auto node = make({}, "");
    const auto thread = id("thread");
    const auto indexed =
        blockchain::transaction::Hash{ReadView{std::string(32u, 'a')}};
    const auto unknown =
        blockchain::transaction::Hash{ReadView{std::string(32u, 'b')}};

    {
        auto editor = node->MutableThreads();
        ASSERT_TRUE(editor.has_value());
        EXPECT_EQ(editor->get().Create(thread, {thread}), thread);
    }

    const auto created = node->Root();
    EXPECT_EQ(
        storage::read(stored<protobuf::StorageNym>(created).threads().hash()),
        node->Threads()->Root());
    {
        // The index is written with the threads node's next save, here
        // the end of an edit of the thread.
        auto editor = node->MutableThreads(indexed, thread, true);
        ASSERT_TRUE(editor.has_value());
        editor->get().MutableThread(thread).get().SetAlias("paid");
    }

    EXPECT_NE(node->Root(), created);
    // Removing what was never indexed still hands out an editor and saves.
    const auto added = node->Root();
    ASSERT_TRUE(node->MutableThreads(unknown, thread, false).has_value());
    EXPECT_EQ(node->Root(), added);

    auto reloaded = make(node->Root(), "");
    ASSERT_NE(reloaded->Threads(), nullptr);
    EXPECT_TRUE(reloaded->Threads()->Exists(thread));
    EXPECT_EQ(
        reloaded->Threads()->BlockchainThreadMap(indexed),
        std::vector<base::Identifier>{thread});
    EXPECT_TRUE(reloaded->Threads()->BlockchainThreadMap(unknown).empty());
    ASSERT_TRUE(reloaded->MutableThreads(indexed, thread, false).has_value());
    EXPECT_TRUE(reloaded->Threads()->BlockchainThreadMap(indexed).empty());

    // The node, both mail boxes, the threads index, its thread and the
    // thread's record, each reachable.
    auto keys = std::vector<Hash>{};
    ASSERT_TRUE(reloaded->Dump(keys));

    for (const auto& key : keys) {
        EXPECT_TRUE(is_valid(key));
        auto bytes = std::string{};
        EXPECT_TRUE(store_.Load(
            key, ErrorReporting::verbose, util::writer(bytes), nullptr));
    }
}

TEST_F(StorageNym, AChildThatCannotBeLoadedIsRefusedAndTheRestWorks)
{
    auto garbage = Hash{};
    ASSERT_TRUE(store_.Store("not an index", garbage));
    auto record = stored<protobuf::StorageNym>(stored_node(11u));
    auto& inbox = *record.mutable_mailinbox();
    inbox = record.credlist();
    write(garbage, *inbox.mutable_hash());
    write(garbage, *record.mutable_issuers());
    auto key = Hash{};
    ASSERT_TRUE(store_.Store(protobuf::to_string(record), key));
    auto node = make(key, {});
    auto keys = std::vector<Hash>{};

    EXPECT_EQ(node->MailInbox(), nullptr);
    EXPECT_EQ(node->Issuers(), nullptr);
    EXPECT_EQ(node->Threads(), nullptr);
    EXPECT_FALSE(node->MutableMailInbox().has_value());
    EXPECT_FALSE(node->MutableIssuers().has_value());
    EXPECT_FALSE(node->MutableThreads().has_value());
    EXPECT_FALSE(node->Dump(keys));
    EXPECT_NE(node->MailOutbox(), nullptr);
    EXPECT_TRUE(node->MutableContexts().has_value());
    EXPECT_TRUE(node->Store(UnitType::Btc, hd(account_b_, 1u)));
    // An upgrade keeps the references it cannot follow.
    ASSERT_TRUE(node->Upgrade());
    const auto saved = stored<protobuf::StorageNym>(node->Root());
    EXPECT_EQ(storage::read(saved.mailinbox().hash()), garbage);
    EXPECT_EQ(storage::read(saved.issuers()), garbage);
}

TEST_F(StorageNym, AnUnloadableOrForeignRecordFailsItsLoadAndTheProcessLives)
{
    auto newer = stored<protobuf::StorageNym>(stored_node(11u));
    newer.set_version(12u);
    auto newerKey = Hash{};
    ASSERT_TRUE(store_.Store(protobuf::to_string(newer), newerKey));
    auto foreign = stored<protobuf::StorageNym>(stored_node(11u));
    foreign.set_nymid(text(factory().NymIDFromPreimage(ReadView{"other"})));
    auto foreignKey = Hash{};
    ASSERT_TRUE(store_.Store(protobuf::to_string(foreign), foreignKey));
    auto garbageKey = Hash{};
    ASSERT_TRUE(store_.Store("not a record", garbageKey));

    for (const auto& key :
         {newerKey, foreignKey, garbageKey, TestStore::sha256("absent")}) {
        EXPECT_THROW(make(key), std::runtime_error);
    }
}

TEST_F(StorageNym, TheAliasChangesWithoutASave)
{
    auto node = make({}, "old");
    ASSERT_TRUE(node->Store(UnitType::Btc, hd(account_a_, 1u)));
    const auto root = node->Root();

    EXPECT_TRUE(node->SetAlias("new"));
    EXPECT_EQ(node->Alias(), "new");
    EXPECT_EQ(node->Root(), root);
}
}  // namespace
}  // namespace lumvex::util::storage::tree
