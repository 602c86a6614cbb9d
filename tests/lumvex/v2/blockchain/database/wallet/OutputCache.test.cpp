// Loading the output cache from the output tables, and its lookups.

#include <string>
#include <vector>

#include "OutputCache.fixture.hpp"

namespace lumvex::blockchain::database::wallet::test
{
namespace
{
using enum node::TxoState;

TEST_F(OutputCacheTest, AFreshChainLoadsEmpty)
{
    ASSERT_TRUE(cache_->Populate());
    EXPECT_TRUE(cache_->IsLoaded());
    EXPECT_FALSE(cache_->OutOfService());
    EXPECT_EQ(cache_->GetHeight(), -1);
    EXPECT_EQ(
        lumvex::test::Hex(cache_->GetPosition().Encoded()),
        std::string(16, 'f') + std::string(64, '0'));
    EXPECT_TRUE(cache_->GetNyms().empty());
    EXPECT_FALSE(cache_->Exists(outpoint('\x01', 0)));
    EXPECT_TRUE(cache_->GetProposals(outpoint('\x01', 0)).empty());
    EXPECT_TRUE(cache_->GetGeneration(0).empty());
    EXPECT_TRUE(cache_->GetPositionCreated(Position::Null()).empty());
    EXPECT_TRUE(cache_->GetConsumed(Proposal('\x01')).empty());
    EXPECT_TRUE(cache_->GetReserved({}).empty());

    for (const auto state : all_states()) {
        EXPECT_TRUE(cache_->GetState(state).empty());
    }

    try {
        [[maybe_unused]] const auto& txo =
            cache_->GetOutput(outpoint('\x01', 7), {});
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(
            std::string{e.what()},
            "output " + outpoint('\x01', 7).Str() + " not found");
    }

    // Looking absent keys up added nothing.
    const auto before = Dump(*cache_, {}, {'\x21'}, {position(5)}, {'\x01'});
    EXPECT_EQ(Dump(*cache_, {}, {'\x21'}, {position(5)}, {'\x01'}), before);
    EXPECT_TRUE(cache_->GetReserved({}).empty());
}

TEST_F(OutputCacheTest, WritesReloadIntoTheSameModel)
{
    ASSERT_TRUE(cache_->Populate());
    const auto a = outpoint('\x01', 0);
    const auto b = outpoint('\x01', 1);
    const auto c = outpoint('\x02', 256);
    const auto d = outpoint('\x03', 0);
    const auto e = outpoint('\x04', 0);
    ASSERT_TRUE(Add(a, UnconfirmedNew, Position::Unconfirmed()));
    ASSERT_TRUE(Add(b, ConfirmedNew, position(10), std::nullopt, '\x21', 1));
    ASSERT_TRUE(Add(c, Immature, position(11), std::nullopt, '\x22', 0));
    ASSERT_TRUE(Add(d, ConfirmedSpend, position(10), position(12), '\x22', 1));
    ASSERT_TRUE(
        Add(e, UnconfirmedSpend, position(12), Position::Unconfirmed()));

    {
        auto tx = lmdb_->TransactionRW();
        cache_->AddToNym(Nym('\x21'), a, tx);
        cache_->AddToNym(Nym('\x21'), b, tx);
        cache_->AddToNym(Nym('\x22'), c, tx);
        cache_->AddGenerationOutput(11, c, tx);
        ASSERT_TRUE(cache_->ChangePositionComsumed(
            Position::Null(), position(12), d, tx));
        ASSERT_TRUE(cache_->UpdatePosition(position(12), tx));
        cache_->ConsumeOutput(log_, Proposal('\x31'), b, tx);
        cache_->CreateOutput(log_, Proposal('\x31'), a, tx);
        ASSERT_TRUE(tx.Finalize(true));
    }

    const auto outputs = std::vector<Outpoint>{a, b, c, d, e};
    const auto accounts = std::vector<char>{'\x21', '\x22'};
    const auto positions =
        std::vector<Position>{position(10), position(11), position(12)};
    const auto proposals = std::vector<char>{'\x31', '\x32'};
    const auto written = Dump(*cache_, outputs, accounts, positions, proposals);
    EXPECT_EQ(cache_->GetHeight(), 12);

    Open();
    ASSERT_TRUE(cache_->Populate());
    EXPECT_EQ(Dump(*cache_, outputs, accounts, positions, proposals), written);
    EXPECT_EQ(cache_->GetHeight(), 12);
    EXPECT_EQ(cache_->GetPosition().Decode(), position(12));

    // Spot checks of the model itself.
    EXPECT_EQ(Text(cache_->GetState(ConfirmedNew)), b.Str() + " ");
    EXPECT_EQ(Text(cache_->GetGeneration(11)), c.Str() + " ");
    EXPECT_EQ(Text(cache_->GetPositionConsumed(position(12))), d.Str() + " ");
    EXPECT_EQ(Text(cache_->GetNym(Nym('\x21'))), a.Str() + " " + b.Str() + " ");
    EXPECT_EQ(cache_->GetNyms().size(), 2U);
    EXPECT_EQ(
        cache_->GetAssociation(Proposal('\x31'), b),
        ProposalAssociation::consumed);
    EXPECT_EQ(
        cache_->GetAssociation(Proposal('\x31'), a),
        ProposalAssociation::created);
    EXPECT_EQ(
        cache_->GetAssociation(Proposal('\x32'), a), ProposalAssociation::none);
    const auto& record = cache_->GetOutput(d, {});
    EXPECT_EQ(record.Mined(), position(10));
    EXPECT_EQ(record.Spent(), position(12));
    EXPECT_EQ(record.Value().Internal().State(), ConfirmedSpend);
    EXPECT_EQ(*record.Value().Keys({}).begin(), WalletKey('\x22', 1));
}

// The rows the writers leave, byte for byte.
TEST_F(OutputCacheTest, TablesHoldTheFixedLayouts)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 258);
    ASSERT_TRUE(Add(id, Immature, position(258)));

    {
        auto tx = lmdb_->TransactionRW();
        cache_->AddToNym(Nym('\x41'), id, tx);
        cache_->AddGenerationOutput(258, id, tx);
        ASSERT_TRUE(cache_->UpdatePosition(position(258), tx));
        cache_->ConsumeOutput(log_, Proposal('\x31'), id, tx);
        ASSERT_TRUE(tx.Finalize(true));
    }

    const auto hex32 = [](char c) {
        return lumvex::test::Hex(std::string(32, c));
    };
    const auto op = hex32('\x01') + "02010000";
    const auto pos = "0201000000000000" + hex32('\x0b');
    const auto key = WalletKey('\x21', 0).Serialize();
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Rows(chain::StateOutputs), Lines{"0700000000000000:" + op});
    EXPECT_EQ(Rows(chain::GenerationOutputs), Lines{"0201000000000000:" + op});
    EXPECT_EQ(Rows(chain::PositionCreated), Lines{pos + ":" + op});
    EXPECT_EQ(Rows(chain::AccountOutputs), Lines{hex32('\x21') + ":" + op});
    EXPECT_EQ(
        Rows(chain::SubchainOutputs),
        Lines{lumvex::test::Hex(Subchain('\x21').Bytes()) + ":" + op});
    EXPECT_EQ(
        Rows(chain::KeyOutputs),
        Lines{hex32('\x21') + "02" + "00000000" + ":" + op});
    EXPECT_EQ(lumvex::test::Hex(key.Bytes()), hex32('\x21') + "0200000000");
    EXPECT_EQ(Rows(chain::NymOutputs), Lines{hex32('\x41') + ":" + op});
    EXPECT_EQ(
        Rows(chain::ProposalSpentOutputs), Lines{hex32('\x31') + ":" + op});
    EXPECT_EQ(Rows(chain::OutputProposals), Lines{op + ":" + hex32('\x31')});
    EXPECT_TRUE(Rows(chain::ProposalCreatedOutputs).empty());
    EXPECT_TRUE(Rows(chain::PositionConsumed).empty());
    EXPECT_EQ(Rows(chain::Config), Lines{"0600000000000000:" + pos});
    const auto outputs = Rows(chain::WalletOutputs);
    ASSERT_EQ(outputs.size(), 1U);
    EXPECT_EQ(outputs.front().substr(0, op.size() + 1U), op + ":");
}

TEST_F(OutputCacheTest, OutpointsSortByTheirStoredBytes)
{
    ASSERT_TRUE(cache_->Populate());
    const auto one = outpoint('\x01', 1);
    const auto big = outpoint('\x01', 256);
    ASSERT_TRUE(Add(one, ConfirmedNew, position(10)));
    ASSERT_TRUE(Add(big, ConfirmedNew, position(10)));
    const auto expected = big.Str() + " " + one.Str() + " ";
    EXPECT_EQ(Text(cache_->GetState(ConfirmedNew)), expected);

    Open();
    ASSERT_TRUE(cache_->Populate());
    EXPECT_EQ(Text(cache_->GetState(ConfirmedNew)), expected);
    EXPECT_EQ(Text(cache_->GetPositionCreated(position(10))), expected);
    const auto rows = Rows(chain::StateOutputs);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_NE(rows[0].find(lumvex::test::Hex(big.Bytes())), std::string::npos);
}

TEST_F(OutputCacheTest, ASecondPopulateReadsNothing)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 0);
    Put(chain::StateOutputs, ReadView{"\x03\0\0\0\0\0\0\0", 8}, id.Bytes());
    ASSERT_TRUE(cache_->Populate());
    EXPECT_TRUE(cache_->GetState(ConfirmedNew).empty());

    cache_->Clear();
    EXPECT_FALSE(cache_->IsLoaded());
    ASSERT_TRUE(cache_->Populate());
    EXPECT_EQ(Text(cache_->GetState(ConfirmedNew)), id.Str() + " ");
}

// Rows the loaders take as they are: nothing cross-checks an index against
// the records.
TEST_F(OutputCacheTest, LoadersReadKeysAsStored)
{
    const auto id = outpoint('\x01', 0);
    const auto op = std::string{id.Bytes()};
    // An index entry without a record.
    Put(chain::StateOutputs, ReadView{"\x05\0\0\0\0\0\0\0", 8}, op);
    // Integer keys shorter than 8 bytes are zero-extended, longer ones cut.
    Put(chain::StateOutputs, ReadView{"\x02", 1}, op);
    Put(chain::GenerationOutputs, ReadView{"\x09\0\0\0\0\0\0\0\xff", 9}, op);
    // A wallet key of 4 bytes or fewer is the blank key.
    Put(chain::KeyOutputs, ReadView{"\x01\x02\x03\x04", 4}, op);

    ASSERT_TRUE(cache_->Populate());
    EXPECT_FALSE(cache_->Exists(id));
    EXPECT_EQ(Text(cache_->GetState(OrphanedNew)), id.Str() + " ");
    EXPECT_EQ(Text(cache_->GetState(UnconfirmedSpend)), id.Str() + " ");
    EXPECT_EQ(Text(cache_->GetGeneration(9)), id.Str() + " ");
    EXPECT_EQ(Text(cache_->GetKey(crypto::Key::Blank())), id.Str() + " ");
}

TEST_F(OutputCacheTest, ALongerOutputKeyLoadsUnderItsFirst36Bytes)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 0);
    ASSERT_TRUE(Add(id, ConfirmedNew, position(10)));
    const auto rows = Rows(chain::WalletOutputs);
    const auto value = lumvex::test::UnhexString(
        rows.front().substr(rows.front().find(':') + 1U));
    auto tx = lmdb_->TransactionRW();
    ASSERT_TRUE(lmdb_->Delete(chain::WalletOutputs, id.Bytes(), tx));
    ASSERT_TRUE(lmdb_
                    ->Store(
                        chain::WalletOutputs, std::string{id.Bytes()} + "extra",
                        value, tx)
                    .first);
    ASSERT_TRUE(tx.Finalize(true));

    Open();
    ASSERT_TRUE(cache_->Populate());
    EXPECT_TRUE(cache_->Exists(id));
}

// Rows no writer makes: the chain's wallet goes out of service, empty, and
// the process lives.
TEST_F(OutputCacheTest, DamagedRowsPutTheWalletOutOfService)
{
    struct Case
    {
        std::string name_;
        chain::Table table_;
        std::string key_;
        std::string value_;
        std::string line_;
    };
    const auto op = std::string{outpoint('\x01', 0).Bytes()};
    const auto six = std::string{"\x06\0\0\0\0\0\0\0", 8};
    const auto cases = std::vector<Case>{
        {"record that is no record", chain::WalletOutputs, op, "\xff\xff\xff",
         "invalid protobuf::BlockchainTXO"},
        {"short outpoint key", chain::WalletOutputs, op.substr(0, 35), "x",
         "Invalid bytes"},
        {"short outpoint value", chain::AccountOutputs, std::string(32, '\x21'),
         op.substr(0, 35), "Invalid bytes"},
        {"position key of 39 bytes", chain::PositionCreated,
         std::string(39, '\x01'), op,
         "Input byte range incorrect for Position"},
        {"wallet position of 41 bytes", chain::Config, six,
         std::string(41, '\x01'), "Input byte range incorrect for Position"},
        {"wallet position of 39 bytes", chain::Config, six,
         std::string(39, '\x01'), "Input byte range incorrect for Position"},
    };

    for (const auto& [name, table, key, value, line] : cases) {
        SCOPED_TRACE(name);
        Put(table, key, value);
        Open();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cache_->Populate());
        const auto written = testing::internal::GetCapturedStderr();
        EXPECT_NE(written.find(line), std::string::npos) << written;
        EXPECT_NE(written.find("are out of service"), std::string::npos);
        EXPECT_TRUE(cache_->OutOfService());
        EXPECT_FALSE(cache_->IsLoaded());
        EXPECT_TRUE(cache_->GetAccount(Account('\x21')).empty());
        EXPECT_EQ(cache_->GetHeight(), -1);

        // It stays out of service, without reading again.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cache_->Populate());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

        auto tx = lmdb_->TransactionRW();
        ASSERT_TRUE(lmdb_->Delete(table, key, tx));
        ASSERT_TRUE(tx.Finalize(true));
    }

    Open();
    EXPECT_TRUE(cache_->Populate());
}

TEST_F(OutputCacheTest, TwoRecordsOfOneOutputPutTheWalletOutOfService)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 0);
    ASSERT_TRUE(Add(id, ConfirmedNew, position(10)));
    const auto rows = Rows(chain::WalletOutputs);
    const auto value = lumvex::test::UnhexString(
        rows.front().substr(rows.front().find(':') + 1U));
    Put(chain::WalletOutputs, std::string{id.Bytes()} + "x", value);

    Open();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cache_->Populate());
    const auto written = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        written.find("wallet_outputs holds 2 records for 1 outputs"),
        std::string::npos)
        << written;
    EXPECT_FALSE(cache_->Exists(id));
}

TEST_F(OutputCacheTest, ContradictoryRelationsPutTheWalletOutOfService)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 0);
    const auto proposal = std::string(32, '\x31');
    ASSERT_TRUE(Add(id, ConfirmedNew, position(10)));
    Put(chain::ProposalSpentOutputs, proposal, id.Bytes());
    Put(chain::ProposalCreatedOutputs, proposal, id.Bytes());

    Open();
    ASSERT_TRUE(cache_->Populate());
    testing::internal::CaptureStderr();

    try {
        [[maybe_unused]] const auto got =
            cache_->GetAssociation(Proposal('\x31'), id);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(
            std::string{e.what()}.find(
                "irrecoverable database corruption: proposal "),
            std::string::npos);
    }

    const auto written = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        written.find(" both creates and consumes output " + id.Str()),
        std::string::npos)
        << written;
    EXPECT_TRUE(cache_->OutOfService());
    cache_->Clear();
    EXPECT_FALSE(cache_->Populate());
}

TEST_F(OutputCacheTest, AReservationWithoutARecordPutsTheWalletOutOfService)
{
    const auto id = outpoint('\x01', 0);
    Put(chain::ProposalSpentOutputs, std::string(32, '\x31'), id.Bytes());
    ASSERT_TRUE(cache_->Populate());
    EXPECT_EQ(Text(cache_->GetReserved({})), id.Str() + " ");
    testing::internal::CaptureStderr();

    try {
        [[maybe_unused]] const auto got =
            cache_->GetReserved(Proposal('\x31'), {});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(
            std::string{e.what()}.find(
                "fatal database corruption: an output referenced by proposal "),
            std::string::npos);
    }

    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(cache_->OutOfService());
    EXPECT_TRUE(cache_->GetReserved(Proposal('\x32'), {}).empty());
}

TEST_F(OutputCacheTest, AnOutputPayingToNoKeyPutsTheWalletOutOfService)
{
    ASSERT_TRUE(cache_->Populate());
    const auto id = outpoint('\x01', 0);

    {
        auto tx = lmdb_->TransactionRW();
        ASSERT_TRUE(cache_->AddOutput(
            id, ConfirmedNew, position(10), std::nullopt, Account(), Subchain(),
            tx, Output(ConfirmedNew, {}), {}));
        ASSERT_TRUE(tx.Finalize(true));
    }

    testing::internal::CaptureStderr();
    EXPECT_THROW(
        [[maybe_unused]] const auto& txo = cache_->GetOutput(id, {}),
        std::runtime_error);
    const auto written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("pays to no wallet key"), std::string::npos);
    EXPECT_TRUE(cache_->OutOfService());
}
}  // namespace
}  // namespace lumvex::blockchain::database::wallet::test
