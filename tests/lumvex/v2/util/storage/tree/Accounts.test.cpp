#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/StorageAccountIndex.pb.h"
#include "lumvex/protobuf/StorageAccounts.pb.h"
#include "lumvex/protobuf/StorageIDList.pb.h"
#include "lumvex/v2/util/storage/tree/Accounts.hpp"
#include "tests/lumvex/v2/protobuf/syntax/Output.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
using protobuf::test::Output;
using UnitType = contract::unittype::UnitType;

class StorageAccounts : public test::storage::TreeFixture
{
protected:
    // What an account is recorded with.
    struct Owners
    {
        base::identifier::Nym owner_{};
        base::identifier::Nym signer_{};
        base::identifier::Nym issuer_{};
        base::identifier::Notary server_{};
        base::identifier::UnitDefinition contract_{};
        UnitType unit_{};
    };

    const Owners alice_{nym("alice"),     nym("alice signs"), nym("issuer"),
                        notary("notary"), unit("dollars"),    UnitType::Usd};
    const Owners bob_{nym("bob"),       nym("bob signs"), nym("issuer"),
                      notary("notary"), unit("dollars"),  UnitType::Usd};

    auto account(std::string_view preimage) const -> base::identifier::Account
    {
        return factory().AccountIDFromPreimage(
            ReadView{preimage},
            base::identifier::AccountSubtype::custodial_account);
    }
    auto store(
        Accounts& node,
        const base::identifier::Account& id,
        std::string_view data,
        const Owners& o) -> bool
    {
        return node.Store(
            id, data, "", o.owner_, o.signer_, o.issuer_, o.server_,
            o.contract_, o.unit_);
    }
    auto bytes(const Accounts& node, const base::identifier::Account& id)
        -> std::string
    {
        auto out = std::string{};
        auto alias = std::string{};
        node.Load(id, out, alias, ErrorReporting::silent);

        return out;
    }
    // Everything the node knows of id.
    static auto recorded(
        const Accounts& node,
        const base::identifier::Account& id) -> Owners
    {
        return {node.AccountOwner(id),    node.AccountSigner(id),
                node.AccountIssuer(id),   node.AccountServer(id),
                node.AccountContract(id), node.AccountUnit(id)};
    }
    static auto expect_same(const Owners& lhs, const Owners& rhs) -> void
    {
        EXPECT_EQ(lhs.owner_, rhs.owner_);
        EXPECT_EQ(lhs.signer_, rhs.signer_);
        EXPECT_EQ(lhs.issuer_, rhs.issuer_);
        EXPECT_EQ(lhs.server_, rhs.server_);
        EXPECT_EQ(lhs.contract_, rhs.contract_);
        EXPECT_EQ(lhs.unit_, rhs.unit_);
    }
};

TEST_F(StorageAccounts, AccountsAreFoundByWhatTheyWereRecordedWith)
{
    const auto a = account("a");
    const auto b = account("b");
    auto node = make<Accounts>();
    ASSERT_TRUE(store(*node, a, "account a", alice_));
    ASSERT_TRUE(store(*node, b, "account b", bob_));
    ASSERT_TRUE(node->SetAlias(a, "savings"));
    const auto reloaded = restart(*node);

    for (const auto* current : {node.get(), reloaded.get()}) {
        using Set = Accounts::AccountSet;
        expect_same(recorded(*current, a), alice_);
        expect_same(recorded(*current, b), bob_);
        EXPECT_EQ(current->AccountsByOwner(alice_.owner_), Set{a});
        EXPECT_EQ(current->AccountsByOwner(bob_.owner_), Set{b});
        EXPECT_EQ(current->AccountsByIssuer(alice_.issuer_), (Set{a, b}));
        EXPECT_EQ(current->AccountsByServer(alice_.server_), (Set{a, b}));
        EXPECT_EQ(current->AccountsByContract(alice_.contract_), (Set{a, b}));
        EXPECT_EQ(current->AccountsByUnit(UnitType::Usd), (Set{a, b}));
        EXPECT_TRUE(current->AccountsByOwner(nym("nobody")).empty());
        EXPECT_TRUE(current->AccountsByUnit(UnitType::Btc).empty());
        EXPECT_EQ(bytes(*current, a), "account a");
        EXPECT_EQ(current->Alias(a), "savings");
    }

    // The unit type is written as the claim type of the same unit.
    const auto saved = read<protobuf::StorageAccounts>(node->Root());
    ASSERT_EQ(saved.index_size(), 1);
    EXPECT_EQ(
        static_cast<std::uint32_t>(saved.index(0).type()),
        static_cast<std::uint32_t>(contract::UnitToClaim(UnitType::Usd)));
    EXPECT_EQ(saved.account(0).type(), protobuf::STORAGEHASH_RAW);
}

TEST_F(StorageAccounts, WhatAnAccountWasRecordedWithNeverChanges)
{
    const auto a = account("a");
    auto node = make<Accounts>();
    ASSERT_TRUE(store(*node, a, "first", alice_));
    ASSERT_TRUE(store(*node, a, "second", alice_));
    EXPECT_EQ(bytes(*node, a), "second");
    const auto root = node->Root();
    struct Row
    {
        const char* label_;
        Owners owners_;
    };
    auto other = [&](auto change) {
        auto out = alice_;
        change(out);
        return out;
    };
    const Row rows[] = {
        {"owner", other([&](auto& o) { o.owner_ = nym("mallory"); })},
        {"signer", other([&](auto& o) { o.signer_ = nym("mallory"); })},
        {"issuer", other([&](auto& o) { o.issuer_ = nym("mallory"); })},
        {"notary", other([&](auto& o) { o.server_ = notary("elsewhere"); })},
        {"unit definition",
         other([&](auto& o) { o.contract_ = unit("euros"); })},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.label_);
        auto output = Output{};

        EXPECT_FALSE(store(*node, a, "third", row.owners_));
        EXPECT_EQ(
            protobuf::test::count(
                output.Text(), "does not match existing index id"),
            1u);
        EXPECT_EQ(bytes(*node, a), "second");
        EXPECT_EQ(node->Root(), root);
        expect_same(recorded(*node, a), alice_);
        // Nothing of the refused call stays in the indexes.
        EXPECT_TRUE(node->AccountsByOwner(nym("mallory")).empty());
        EXPECT_TRUE(node->AccountsByServer(notary("elsewhere")).empty());
        EXPECT_TRUE(node->AccountsByContract(unit("euros")).empty());
    }
}

TEST_F(StorageAccounts, EmptyIdentifiersAreRefusedWithTheirReason)
{
    auto node = make<Accounts>();
    const auto a = account("a");
    const auto blank = Owners{};
    struct Row
    {
        base::identifier::Account account_;
        Owners owners_;
        const char* reason_;
    };
    auto with = [&](auto change) {
        auto out = alice_;
        change(out);
        return out;
    };
    const Row rows[] = {
        {base::identifier::Account{}, alice_, "Invalid account ID."},
        {a, with([&](auto& o) { o.owner_ = blank.owner_; }),
         "Invalid owner nym ID."},
        {a, with([&](auto& o) { o.signer_ = blank.signer_; }),
         "Invalid signer nym ID."},
        {a, with([&](auto& o) { o.issuer_ = blank.issuer_; }),
         "Invalid issuer nym ID."},
        {a, with([&](auto& o) { o.server_ = blank.server_; }),
         "Invalid server ID."},
        {a, with([&](auto& o) { o.contract_ = blank.contract_; }),
         "Invalid unit ID."},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason_);
        auto output = Output{};

        EXPECT_FALSE(store(*node, row.account_, "bytes", row.owners_));
        EXPECT_EQ(protobuf::test::count(output.Text(), row.reason_), 1u);
    }

    EXPECT_TRUE(node->List().empty());
    EXPECT_FALSE(is_valid(node->Root()));
}

TEST_F(StorageAccounts, AnAccountWithoutUnitTypeIsListedUnderNone)
{
    const auto a = account("a");
    auto node = make<Accounts>();
    auto owners = alice_;
    owners.unit_ = Accounts::no_unit_;
    ASSERT_TRUE(store(*node, a, "bytes", owners));

    EXPECT_EQ(restart(*node)->AccountUnit(a), Accounts::no_unit_);
    EXPECT_EQ(node->AccountUnit(account("unknown")), Accounts::no_unit_);
    EXPECT_EQ(read<protobuf::StorageAccounts>(node->Root()).index_size(), 0);
}

TEST_F(StorageAccounts, DeletingAnOwnersLastAccountDropsTheOwner)
{
    const auto a = account("a");
    const auto b = account("b");
    auto node = make<Accounts>();
    ASSERT_TRUE(store(*node, a, "a", alice_));
    ASSERT_TRUE(store(*node, b, "b", bob_));

    EXPECT_TRUE(node->Delete(a));
    EXPECT_FALSE(node->Delete(a));
    EXPECT_FALSE(node->Delete(account("unknown")));
    const auto reloaded = restart(*node);
    const auto saved = read<protobuf::StorageAccounts>(node->Root());
    auto owners = std::vector<std::string>{};

    for (const auto& entry : saved.owner()) { owners.push_back(entry.id()); }

    EXPECT_EQ(owners, std::vector{bob_.owner_.AsBase58(session_.Context())});
    EXPECT_TRUE(reloaded->AccountsByOwner(alice_.owner_).empty());
    EXPECT_EQ(
        reloaded->AccountsByIssuer(alice_.issuer_), Accounts::AccountSet{b});
    EXPECT_TRUE(reloaded->AccountOwner(a).empty());
    EXPECT_EQ(reloaded->List().size(), 1u);
}

TEST_F(StorageAccounts, AFailedWriteLeavesTheIndexesAsTheyWere)
{
    const auto a = account("a");
    auto node = make<Accounts>();
    store_.Refuse(true);

    EXPECT_FALSE(store(*node, a, "bytes", alice_));
    store_.Refuse(false);

    EXPECT_TRUE(node->AccountsByOwner(alice_.owner_).empty());
    EXPECT_TRUE(node->AccountsByUnit(alice_.unit_).empty());
    EXPECT_TRUE(node->AccountOwner(a).empty());
    EXPECT_TRUE(node->List().empty());
    // The account can then be recorded with other owners.
    EXPECT_TRUE(store(*node, a, "bytes", bob_));
    EXPECT_EQ(node->AccountOwner(a), bob_.owner_);
}

TEST_F(StorageAccounts, AnOwnerListedWithoutAccountsIsNotWrittenAgain)
{
    auto record = protobuf::StorageAccounts{};
    record.set_version(1u);
    auto& empty = *record.add_owner();
    empty.set_version(1u);
    empty.set_id(alice_.owner_.AsBase58(session_.Context()));
    auto key = Hash{};
    ASSERT_TRUE(store_.Store(record.SerializeAsString(), key));
    auto node = make<Accounts>(key);
    ASSERT_TRUE(store(*node, account("b"), "b", bob_));

    const auto saved = read<protobuf::StorageAccounts>(node->Root());
    ASSERT_EQ(saved.owner_size(), 1);
    EXPECT_EQ(saved.owner(0).id(), bob_.owner_.AsBase58(session_.Context()));
}
}  // namespace
}  // namespace lumvex::util::storage::tree
