// Changes of outputs and their indexes: tables and memory together.

#include <string>
#include <vector>

#include "OutputCache.fixture.hpp"

namespace lumvex::blockchain::database::wallet::test
{
namespace
{
using enum node::TxoState;

TEST_F(OutputCacheTest, AnAbandonedTransactionLeavesNothingAfterClear)
{
    ASSERT_TRUE(cache_->Populate());
    const auto kept = outpoint('\x01', 0);
    const auto dropped = outpoint('\x02', 0);
    ASSERT_TRUE(Add(kept, ConfirmedNew, position(10)));

    {
        auto tx = lmdb_->TransactionRW();
        ASSERT_TRUE(cache_->AddOutput(
            dropped, ConfirmedNew, position(11), std::nullopt, Account(),
            Subchain(), tx, Output(ConfirmedNew, {WalletKey('\x21', 1)}), {}));
        ASSERT_TRUE(cache_->UpdatePosition(position(11), tx));
        EXPECT_TRUE(cache_->Exists(dropped));
        EXPECT_TRUE(tx.Finalize(false));
    }

    cache_->Clear();
    ASSERT_TRUE(cache_->Populate());
    EXPECT_TRUE(cache_->Exists(kept));
    EXPECT_FALSE(cache_->Exists(dropped));
    EXPECT_EQ(Text(cache_->GetState(ConfirmedNew)), kept.Str() + " ");
    EXPECT_EQ(cache_->GetHeight(), -1);
}

TEST_F(OutputCacheTest, AddingACachedOutputRewritesOnlyItsRecord)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 0);
    ASSERT_TRUE(Add(id, ConfirmedNew, position(10)));
    // The same outpoint again, as spent at 12.
    ASSERT_TRUE(Add(id, ConfirmedSpend, position(10), position(12)));
    EXPECT_EQ(cache_->GetOutput(id, {}).Spent(), Position::Null());
    EXPECT_EQ(Rows(chain::WalletOutputs).size(), 1U);

    Open();
    ASSERT_TRUE(cache_->Populate());
    EXPECT_EQ(cache_->GetOutput(id, {}).Spent(), position(12));
}

TEST_F(OutputCacheTest, AnOutputWithoutSpentPositionStoresTheNullOne)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 0);
    ASSERT_TRUE(Add(id, Immature, position(10)));
    EXPECT_EQ(cache_->GetOutput(id, {}).Spent(), Position::Null());

    Open();
    ASSERT_TRUE(cache_->Populate());
    EXPECT_EQ(cache_->GetOutput(id, {}).Spent(), Position::Null());
    EXPECT_EQ(cache_->GetOutput(id, {}).Mined(), position(10));
}

TEST_F(OutputCacheTest, RecordsWhosePositionsDoNotFitTheirStateAreRefused)
{
    struct Case
    {
        TxoState state_;
        Position mined_;
        std::optional<Position> spent_;
        std::string line_;
    };
    const auto cases = std::vector<Case>{
        {ConfirmedSpend, position(10), std::nullopt, "invalid spent position"},
        {UnconfirmedNew, position(10), std::nullopt, "invalid mined position"},
        {ConfirmedNew, position(10), position(11), "invalid spent position"},
    };
    ASSERT_TRUE(cache_->Populate());

    for (const auto& [state, mined, spent, line] : cases) {
        SCOPED_TRACE(node::print(state));
        const auto id = outpoint('\x01', 0);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Add(id, state, mined, spent));
        const auto written = testing::internal::GetCapturedStderr();
        EXPECT_NE(written.find(line), std::string::npos) << written;
        EXPECT_NE(written.find("invalid txo positions"), std::string::npos);
        EXPECT_NE(written.find("failed to write output"), std::string::npos);
        EXPECT_FALSE(cache_->Exists(id));
        EXPECT_TRUE(cache_->GetState(state).empty());
    }

    EXPECT_TRUE(Rows(chain::WalletOutputs).empty());
}

TEST_F(OutputCacheTest, UpdateOutputWritesTheChangedCachedRecord)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 0);
    ASSERT_TRUE(Add(id, ConfirmedNew, position(10)));

    {
        auto& record = cache_->GetOutput(id, {});
        record.Spent() = position(12);
        record.Value().Internal().SetState(ConfirmedSpend);
        auto tx = lmdb_->TransactionRW();
        ASSERT_TRUE(cache_->UpdateOutput(id, record, tx, {}));
        ASSERT_TRUE(cache_->ChangeState(ConfirmedNew, ConfirmedSpend, id, tx));
        ASSERT_TRUE(tx.Finalize(true));
    }

    {
        // Unspent with a spent position: refused, nothing written.
        auto& record = cache_->GetOutput(id, {});
        record.Value().Internal().SetState(ConfirmedNew);
        auto tx = lmdb_->TransactionRW();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cache_->UpdateOutput(id, record, tx, {}));
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(tx.Finalize(false));
        cache_->Clear();
    }

    Open();
    ASSERT_TRUE(cache_->Populate());
    const auto& record = cache_->GetOutput(id, {});
    EXPECT_EQ(record.Spent(), position(12));
    EXPECT_EQ(record.Value().Internal().State(), ConfirmedSpend);
    EXPECT_EQ(Text(cache_->GetState(ConfirmedSpend)), id.Str() + " ");
    EXPECT_TRUE(cache_->GetState(ConfirmedNew).empty());
}

TEST_F(OutputCacheTest, ChangeStateLeavesTheOutputInTheNewStateOnly)
{
    struct Case
    {
        std::string name_;
        std::vector<TxoState> stored_;  // state_outputs rows before
        TxoState old_;
        TxoState new_;
        bool mismatch_;  // "did not match expected value"
        bool multiple_;  // "found in multiple state indices"
    };
    const auto cases = std::vector<Case>{
        {"from its state",
         {ConfirmedNew},
         ConfirmedNew,
         ConfirmedSpend,
         false,
         false},
        {"in no state", {}, ConfirmedNew, ConfirmedSpend, true, false},
        {"in another state",
         {Immature},
         ConfirmedNew,
         ConfirmedSpend,
         true,
         false},
        {"in two states, the lower old",
         {UnconfirmedNew, ConfirmedNew},
         UnconfirmedNew,
         ConfirmedNew,
         false,
         true},
        {"in two states, the higher old",
         {UnconfirmedNew, ConfirmedNew},
         ConfirmedNew,
         ConfirmedSpend,
         true,
         true},
        {"to the same state",
         {ConfirmedNew},
         ConfirmedNew,
         ConfirmedNew,
         false,
         false},
    };
    char txid = '\x10';

    for (const auto& [name, stored, from, to, mismatch, multiple] : cases) {
        SCOPED_TRACE(name);
        const auto id = outpoint(++txid, 0);
        Open();
        ASSERT_TRUE(cache_->Populate());
        ASSERT_TRUE(Add(id, ConfirmedNew, position(10)));

        {
            // Replace the state rows with the case's own.
            auto tx = lmdb_->TransactionRW();
            lmdb_->Delete(chain::StateOutputs, std::size_t{3}, id.Bytes(), tx);

            for (const auto state : stored) {
                ASSERT_TRUE(lmdb_
                                ->Store(
                                    chain::StateOutputs,
                                    static_cast<std::size_t>(state), id.Bytes(),
                                    tx)
                                .first);
            }

            ASSERT_TRUE(tx.Finalize(true));
        }

        Open();
        ASSERT_TRUE(cache_->Populate());
        auto tx = lmdb_->TransactionRW();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(cache_->ChangeState(from, to, id, tx));
        const auto written = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(tx.Finalize(true));
        EXPECT_EQ(
            written.find(
                "Warning: state index for " + id.Str() +
                " did not match expected value") != std::string::npos,
            mismatch)
            << written;
        EXPECT_EQ(
            written.find(
                "Warning: output " + id.Str() +
                " found in multiple state indices") != std::string::npos,
            multiple)
            << written;

        for (const auto state : all_states()) {
            EXPECT_EQ(cache_->GetState(state).contains(id), state == to)
                << node::print(state);
        }

        Open();
        ASSERT_TRUE(cache_->Populate());

        for (const auto state : all_states()) {
            EXPECT_EQ(cache_->GetState(state).contains(id), state == to)
                << node::print(state);
        }
    }
}

TEST_F(OutputCacheTest, PositionsMoveBetweenIndexEntries)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 0);
    const auto other = outpoint('\x02', 0);
    ASSERT_TRUE(Add(id, ConfirmedNew, position(10)));
    ASSERT_TRUE(Add(other, ConfirmedNew, position(10)));
    auto tx = lmdb_->TransactionRW();
    // Never consumed before: entered under the new position, and no empty
    // entry is left under the old one.
    ASSERT_TRUE(
        cache_->ChangePositionComsumed(Position::Null(), position(12), id, tx));
    EXPECT_TRUE(cache_->GetPositionConsumed(Position::Null()).empty());
    ASSERT_TRUE(
        cache_->ChangePositionCreated(position(10), position(11, 'c'), id, tx));
    ASSERT_TRUE(tx.Finalize(true));

    const auto check = [&] {
        EXPECT_EQ(
            Text(cache_->GetPositionConsumed(position(12))), id.Str() + " ");
        EXPECT_EQ(
            Text(cache_->GetPositionCreated(position(11, 'c'))),
            id.Str() + " ");
        EXPECT_EQ(
            Text(cache_->GetPositionCreated(position(10))), other.Str() + " ");
    };
    check();
    EXPECT_EQ(Rows(chain::PositionConsumed).size(), 1U);
    EXPECT_EQ(Rows(chain::PositionCreated).size(), 2U);

    Open();
    ASSERT_TRUE(cache_->Populate());
    check();
}

TEST_F(OutputCacheTest, GenerationOutputsShareAHeight)
{
    ASSERT_TRUE(cache_->Populate());
    const auto first = outpoint('\x01', 0);
    const auto second = outpoint('\x02', 0);
    const auto never = outpoint('\x03', 0);
    auto tx = lmdb_->TransactionRW();
    cache_->AddGenerationOutput(100, first, tx);
    cache_->AddGenerationOutput(100, second, tx);
    EXPECT_EQ(cache_->GetGeneration(100).size(), 2U);

    struct Case
    {
        Outpoint id_;
        Position at_;
        std::string error_;  // empty: succeeds
        std::size_t left_;
    };
    const auto cases = std::vector<Case>{
        {never, position(100),
         "failed to delete generation output index for height 100", 2},
        {first, position(101),
         "failed to delete generation output index for height 101", 2},
        {first, position(100), "", 1},
        {second, position(100), "", 0},
        {second, position(100),
         "failed to delete generation output index for height 100", 0},
    };

    for (const auto& [id, at, error, left] : cases) {
        SCOPED_TRACE(id.Str() + " at " + std::to_string(at.height_));

        try {
            cache_->DeleteGeneration(id, at, tx);
            EXPECT_EQ(error, "");
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string{e.what()}, error);
        }

        EXPECT_EQ(cache_->GetGeneration(100).size(), left);
        EXPECT_EQ(Rows(chain::GenerationOutputs).size(), 0U);  // not committed
    }

    ASSERT_TRUE(tx.Finalize(true));
    EXPECT_TRUE(Rows(chain::GenerationOutputs).empty());
}

TEST_F(OutputCacheTest, AGenerationEntryNotInMemoryFails)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 0);
    const auto other = outpoint('\x02', 0);
    // Rows the cache did not load: stored after Populate.
    Put(chain::GenerationOutputs, ReadView{"\x07\0\0\0\0\0\0\0", 8},
        id.Bytes());
    Put(chain::GenerationOutputs, ReadView{"\x08\0\0\0\0\0\0\0", 8},
        id.Bytes());
    auto tx = lmdb_->TransactionRW();
    cache_->AddGenerationOutput(8, other, tx);

    try {
        cache_->DeleteGeneration(id, position(7), tx);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no generation outputs exist at height 7");
    }

    try {
        cache_->DeleteGeneration(id, position(8), tx);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            std::string{e.what()},
            "generation output " + id.Str() + " not present at height 8");
    }
}

TEST_F(OutputCacheTest, NymsAreListedOnceInOrder)
{
    ASSERT_TRUE(cache_->Populate());
    const auto a = outpoint('\x01', 0);
    const auto b = outpoint('\x02', 0);
    ASSERT_TRUE(Add(a, ConfirmedNew, position(10)));
    ASSERT_TRUE(Add(b, ConfirmedNew, position(10)));
    auto tx = lmdb_->TransactionRW();
    cache_->AddToNym(Nym('\x52'), a, tx);
    cache_->AddToNym(Nym('\x52'), a, tx);
    cache_->AddToNym(Nym('\x51'), b, tx);
    cache_->AddToNym(Nym('\x52'), b, tx);

    struct Case
    {
        base::identifier::Nym nym_;
        Outpoint id_;
        std::string error_;
    };
    const auto cases = std::vector<Case>{
        {base::identifier::Nym{}, a, "invalid nym"},
        {Nym('\x53'), outpoint('\x09', 0),
         "output " + outpoint('\x09', 0).Str() + " does not exists"},
    };

    for (const auto& [nym, id, error] : cases) {
        try {
            cache_->AddToNym(nym, id, tx);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string{e.what()}, error);
        }
    }

    ASSERT_TRUE(tx.Finalize(true));
    const auto check = [&] {
        const auto& nyms = cache_->GetNyms();
        ASSERT_EQ(nyms.size(), 2U);
        EXPECT_EQ(nyms[0], Nym('\x51'));
        EXPECT_EQ(nyms[1], Nym('\x52'));
        EXPECT_EQ(
            Text(cache_->GetNym(Nym('\x52'))), a.Str() + " " + b.Str() + " ");
    };
    check();

    Open();
    ASSERT_TRUE(cache_->Populate());
    check();
}

TEST_F(OutputCacheTest, TheWalletPositionIsOneValue)
{
    ASSERT_TRUE(cache_->Populate());
    auto tx = lmdb_->TransactionRW();
    ASSERT_TRUE(cache_->UpdatePosition(position(10), tx));
    EXPECT_EQ(cache_->GetHeight(), 10);
    ASSERT_TRUE(cache_->UpdatePosition(position(258, 'a'), tx));
    EXPECT_EQ(cache_->GetHeight(), 258);
    EXPECT_EQ(cache_->GetPosition().Decode(), position(258, 'a'));
    ASSERT_TRUE(tx.Finalize(true));
    EXPECT_EQ(Rows(chain::Config).size(), 1U);

    Open();
    ASSERT_TRUE(cache_->Populate());
    EXPECT_EQ(cache_->GetPosition().Decode(), position(258, 'a'));

    // Clear forgets it until the next load.
    cache_->Clear();
    EXPECT_EQ(cache_->GetHeight(), -1);
}

class Rescan : public OutputCacheTest
{
protected:
    const Outpoint a_{outpoint('\x01', 0)};
    const Outpoint b_{outpoint('\x01', 1)};
    const Outpoint c_{outpoint('\x02', 0)};  // the other subchain's

    Rescan()
    {
        EXPECT_TRUE(cache_->Populate());
        EXPECT_TRUE(Add(a_, ConfirmedNew, position(10)));
        EXPECT_TRUE(Add(b_, ConfirmedSpend, position(10), position(11)));
        EXPECT_TRUE(Add(c_, ConfirmedNew, position(10), std::nullopt, '\x22'));
        auto tx = lmdb_->TransactionRW();
        cache_->AddToNym(Nym('\x21'), a_, tx);
        cache_->AddToNym(Nym('\x21'), c_, tx);
        cache_->AddGenerationOutput(10, a_, tx);
        EXPECT_TRUE(cache_->ChangePositionComsumed(
            Position::Null(), position(11), b_, tx));
        EXPECT_TRUE(cache_->UpdatePosition(position(11), tx));
        cache_->ConsumeOutput(log_, Proposal('\x31'), a_, tx);
        cache_->ConsumeOutput(log_, Proposal('\x31'), c_, tx);
        cache_->CreateOutput(log_, Proposal('\x32'), b_, tx);
        EXPECT_TRUE(tx.Finalize(true));
    }

    auto Model() -> std::string
    {
        return Dump(
            *cache_, {a_, b_, c_}, {'\x21', '\x22'},
            {position(10), position(11)}, {'\x31', '\x32'});
    }
};

TEST_F(Rescan, RemovesTheSubchainsOutputsAndTheirRelationsTogether)
{
    auto tx = lmdb_->TransactionRW();
    EXPECT_TRUE(cache_->Rescan(log_, Subchain('\x21'), tx, {}));
    EXPECT_FALSE(cache_->IsLoaded());
    ASSERT_TRUE(tx.Finalize(true));

    ASSERT_TRUE(cache_->Populate());
    const auto check = [&] {
        EXPECT_FALSE(cache_->Exists(a_));
        EXPECT_FALSE(cache_->Exists(b_));
        EXPECT_TRUE(cache_->Exists(c_));
        EXPECT_TRUE(cache_->GetSubchain(Subchain('\x21')).empty());
        EXPECT_TRUE(cache_->GetAccount(Account('\x21')).empty());
        EXPECT_TRUE(cache_->GetKey(WalletKey('\x21', 0)).empty());
        EXPECT_TRUE(cache_->GetGeneration(10).empty());
        EXPECT_TRUE(cache_->GetPositionConsumed(position(11)).empty());
        EXPECT_EQ(
            Text(cache_->GetPositionCreated(position(10))), c_.Str() + " ");
        EXPECT_EQ(Text(cache_->GetNym(Nym('\x21'))), c_.Str() + " ");
        EXPECT_EQ(Text(cache_->GetState(ConfirmedNew)), c_.Str() + " ");
        EXPECT_TRUE(cache_->GetState(ConfirmedSpend).empty());
        // Proposal relations of the removed outputs went with them.
        EXPECT_EQ(Text(cache_->GetReserved({})), c_.Str() + " ");
        EXPECT_EQ(cache_->GetReserved(Proposal('\x31'), {}).size(), 1U);
        EXPECT_TRUE(cache_->GetProposals(a_).empty());
        EXPECT_TRUE(cache_->GetProposals(b_).empty());
        EXPECT_EQ(
            cache_->GetAssociation(Proposal('\x32'), b_),
            ProposalAssociation::none);
        // The wallet position stays.
        EXPECT_EQ(cache_->GetHeight(), 11);
    };
    check();
    EXPECT_TRUE(Rows(chain::ProposalCreatedOutputs).empty());
    EXPECT_EQ(Rows(chain::OutputProposals).size(), 1U);

    Open();
    ASSERT_TRUE(cache_->Populate());
    check();
}

TEST_F(Rescan, AnAbandonedRescanChangesNothing)
{
    const auto before = Model();
    auto tx = lmdb_->TransactionRW();
    EXPECT_TRUE(cache_->Rescan(log_, Subchain('\x21'), tx, {}));
    ASSERT_TRUE(tx.Finalize(false));

    ASSERT_TRUE(cache_->Populate());
    EXPECT_EQ(Model(), before);
}

TEST_F(Rescan, ASubchainWithoutOutputsOnlyEmptiesTheCache)
{
    const auto before = Model();
    auto tx = lmdb_->TransactionRW();
    EXPECT_TRUE(cache_->Rescan(log_, Subchain('\x23'), tx, {}));
    EXPECT_FALSE(cache_->IsLoaded());
    EXPECT_FALSE(cache_->Exists(c_));
    ASSERT_TRUE(tx.Finalize(true));

    ASSERT_TRUE(cache_->Populate());
    EXPECT_EQ(Model(), before);
}

TEST_F(Rescan, AFailedDeleteLeavesTheCacheAsItWas)
{
    // A row the cache holds but the table lost: its delete fails.
    {
        auto tx = lmdb_->TransactionRW();
        ASSERT_TRUE(lmdb_->Delete(
            chain::AccountOutputs, std::string(32, '\x21'), a_.Bytes(), tx));
        ASSERT_TRUE(tx.Finalize(true));
    }

    const auto before = Model();
    auto tx = lmdb_->TransactionRW();

    try {
        cache_->Rescan(log_, Subchain('\x21'), tx, {});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "failed to delete from database");
    }

    EXPECT_TRUE(cache_->IsLoaded());
    EXPECT_EQ(Model(), before);
}
}  // namespace
}  // namespace lumvex::blockchain::database::wallet::test
