// The subchain store over a chain's environment.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/blockchain/database/wallet/Subchain.hpp"
#include "lumvex/v2/blockchain/database/wallet/SubchainID.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"
#include "test/Hex.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::blockchain::database::wallet
{
namespace
{
using block::Position;
using crypto::Subchain;

auto position(block::Height height) -> Position
{
    return {height, block::Hash{std::string(32, static_cast<char>(height))}};
}

class SubchainStore : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    lumvex::test::TemporaryFolder folder_{};
    std::unique_ptr<util::storage::lmdb::Database> lmdb_{};
    std::unique_ptr<SubchainData> store_{};

    SubchainStore() { Open(4); }

    auto api() const -> const api::Session& { return session_.Self(); }

    auto Subaccount(char which = '\x21') const -> base::identifier::Account
    {
        return api().Factory().AccountIDFromHash(
            std::string(32, which),
            base::identifier::AccountSubtype::blockchain_subaccount);
    }

    // Opens the environment (again) at the given database version, with a
    // new store that has run Init.
    auto Open(std::uint32_t version) -> void
    {
        store_.reset();
        lmdb_.reset();
        lmdb_ = std::make_unique<util::storage::lmdb::Database>(
            chain::Names(), folder_.path(), chain::Opening());
        const auto bytes =
            std::string{static_cast<char>(version), '\0', '\0', '\0'};
        ASSERT_TRUE(lmdb_->Store(chain::Config, std::size_t{0}, bytes).first);
        store_ = std::make_unique<SubchainData>(
            api(), *lmdb_, filter::gcs::Type::ES);
        store_->Init();
    }

    auto Count(chain::Table table) const -> std::size_t
    {
        auto out = std::size_t{0};
        lmdb_->Read(
            table,
            [&](ReadView, ReadView) {
                ++out;

                return true;
            },
            util::storage::lmdb::Dir::Forward);

        return out;
    }
};

TEST_F(SubchainStore, SubchainsAreRegisteredOnceUnderTheirId)
{
    const auto id = store_->GetSubchainID(Subaccount(), Subchain::External);
    EXPECT_EQ(
        id,
        subchain_index(
            api(), Subaccount(), Subchain::External, filter::gcs::Type::ES, 4));
    EXPECT_EQ(store_->GetSubchainID(Subaccount(), Subchain::External), id);
    EXPECT_EQ(Count(chain::SubchainIDTable), 1U);

    {
        auto tx = lmdb_->TransactionRW();
        const auto other =
            store_->GetSubchainID(Subaccount(), Subchain::Internal, tx);
        EXPECT_NE(other, id);
        EXPECT_TRUE(tx.Finalize(false));
    }

    // Abandoned: the record is not stored, and the next call stores it.
    EXPECT_EQ(Count(chain::SubchainIDTable), 1U);
    const auto internal =
        store_->GetSubchainID(Subaccount(), Subchain::Internal);
    EXPECT_EQ(Count(chain::SubchainIDTable), 2U);

    // A restart knows both; a new version gives new ids.
    Open(4);
    EXPECT_TRUE(store_->GetPatterns(internal, {}).empty());
    EXPECT_EQ(store_->GetSubchainID(Subaccount(), Subchain::External), id);
    Open(5);
    EXPECT_NE(store_->GetSubchainID(Subaccount(), Subchain::External), id);
    EXPECT_EQ(Count(chain::SubchainIDTable), 3U);
}

TEST_F(SubchainStore, LastScannedPositionsPersist)
{
    const auto id = store_->GetSubchainID(Subaccount(), Subchain::External);
    EXPECT_EQ(store_->SubchainLastScanned(id), Position::Null());
    EXPECT_TRUE(store_->SubchainSetLastScanned(id, position(7)));
    EXPECT_EQ(store_->SubchainLastScanned(id), position(7));
    EXPECT_TRUE(store_->SubchainSetLastScanned(id, position(9)));
    EXPECT_EQ(Count(chain::SubchainLastScanned), 1U);

    Open(4);
    EXPECT_EQ(store_->SubchainLastScanned(id), position(9));
}

TEST_F(SubchainStore, LastIndexedIsFourBytesOrNothing)
{
    struct Case
    {
        std::optional<std::string> stored_;
        std::optional<lumvex::crypto::hd::Index> read_;
    };
    const auto cases = std::vector<Case>{
        {std::nullopt, std::nullopt},
        {std::string{"\x05\x01\0\0", 4}, 261U},
        {std::string{"\x05\x01\0", 3}, std::nullopt},
        {std::string{"\x05\x01\0\0\0", 5}, std::nullopt},
    };
    auto which = '\x30';

    for (const auto& [stored, read] : cases) {
        const auto id =
            store_->GetSubchainID(Subaccount(++which), Subchain::External);

        if (stored.has_value()) {
            ASSERT_TRUE(
                lmdb_->Store(chain::SubchainLastIndexed, id.Bytes(), *stored)
                    .first);
        }

        testing::internal::CaptureStderr();
        EXPECT_EQ(store_->SubchainLastIndexed(id), read);
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(SubchainStore, PatternsComeInPatternIdOrder)
{
    const auto id = store_->GetSubchainID(Subaccount(), Subchain::External);
    const auto low = std::string(32, '\x01');
    const auto high = std::string(32, '\x02');
    const auto put = [&](chain::Table table, ReadView key, ReadView value) {
        ASSERT_TRUE(lmdb_->Store(table, key, value).first);
    };
    put(chain::SubchainPatterns, id.Bytes(), high);
    put(chain::SubchainPatterns, id.Bytes(), low);
    put(chain::WalletPatterns, high, lumvex::test::UnhexString("07000000cc"));
    put(chain::WalletPatterns, low, lumvex::test::UnhexString("05000000aa"));
    put(chain::WalletPatterns, low, lumvex::test::UnhexString("05000000aa"));

    const auto patterns = store_->GetPatterns(id, {});
    ASSERT_EQ(patterns.size(), 2U);
    EXPECT_EQ(patterns[0].index_.index_, 5U);
    EXPECT_EQ(lumvex::test::Hex(patterns[0].data_), "aa");
    EXPECT_EQ(patterns[1].index_.index_, 7U);
    EXPECT_EQ(lumvex::test::Hex(patterns[1].data_), "cc");
    EXPECT_EQ(patterns[0].index_.subchain_.subchain_, Subchain::External);
    EXPECT_EQ(patterns[0].index_.subchain_.account_, Subaccount());

    // A subchain without pattern ids has none; an unknown one is an error.
    const auto other = store_->GetSubchainID(Subaccount(), Subchain::Internal);
    EXPECT_TRUE(store_->GetPatterns(other, {}).empty());
    const auto unknown = subchain_index(
        api(), Subaccount('\x7f'), Subchain::External, filter::gcs::Type::ES,
        4);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store_->GetPatterns(unknown, {}).empty());
    const auto written = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        written.find("index " + unknown.AsHex() + " not found in database"),
        std::string::npos)
        << written;
}

TEST_F(SubchainStore, ReorganisationsRewindScanProgress)
{
    struct Case
    {
        std::optional<block::Height> last_;  // none: never scanned
        block::Height parent_;
        bool unchanged_;
        Position after_;
    };
    const auto cases = std::vector<Case>{
        {100, 150, true, position(100)},
        {100, 99, false, position(99)},
        {100, 100, false, position(99)},
        {0, 0, false, position(0)},
        {std::nullopt, 0, true, Position::Null()},
    };
    const auto best = [](block::Height height) { return position(height); };
    auto which = '\x40';

    for (const auto& [last, parent, unchanged, after] : cases) {
        SCOPED_TRACE(
            std::to_string(last.value_or(-1)) + " / " + std::to_string(parent));
        const auto id =
            store_->GetSubchainID(Subaccount(++which), Subchain::External);

        if (last.has_value()) {
            ASSERT_TRUE(store_->SubchainSetLastScanned(id, position(*last)));
        }

        auto tx = lmdb_->TransactionRW();
        EXPECT_EQ(store_->Reorg(best, tx, id, parent), unchanged);
        ASSERT_TRUE(tx.Finalize(true));
        EXPECT_EQ(store_->SubchainLastScanned(id), after);
    }

    // Abandoned with its transaction: the cache reads the table again.
    const auto id =
        store_->GetSubchainID(Subaccount('\x50'), Subchain::External);
    ASSERT_TRUE(store_->SubchainSetLastScanned(id, position(20)));

    {
        auto tx = lmdb_->TransactionRW();
        EXPECT_FALSE(store_->Reorg(best, tx, id, 10));
        EXPECT_TRUE(tx.Finalize(false));
    }

    EXPECT_EQ(store_->SubchainLastScanned(id), position(20));
}

TEST_F(SubchainStore, CallsBeforeInitWait)
{
    auto fresh = SubchainData{api(), *lmdb_, filter::gcs::Type::ES};
    auto done = std::atomic<bool>{false};
    auto id = std::optional<SubchainData::SubchainID>{};
    auto thread = std::thread{[&] {
        id.emplace(fresh.GetSubchainID(Subaccount(), Subchain::External));
        done.store(true);
    }};
    std::this_thread::yield();
    EXPECT_FALSE(done.load());
    fresh.Init();
    thread.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(*id, store_->GetSubchainID(Subaccount(), Subchain::External));
}
}  // namespace
}  // namespace lumvex::blockchain::database::wallet
