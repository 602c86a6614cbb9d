// The bulk store of the common environment: values in the mapped files,
// one 16-byte index record per value under its hash in the caller's table.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/database/common/Bulk.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/util/storage/file/Index.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::blockchain::database::common
{
namespace
{
namespace fs = std::filesystem;
namespace lmdb = util::storage::lmdb;
using namespace std::literals;
using util::storage::file::Index;

const auto page_ = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));

template <typename Hash>
auto hash_of(char fill) -> Hash
{
    return Hash{std::string(32u, fill)};
}

// Copies values[i] into the writer.
auto copy_of(const std::vector<std::string>& values) -> Bulk::WriteFunction
{
    return [&values](std::size_t i, Writer&& out) {
        const auto& value = values.at(i);

        if (value.empty()) { return true; }

        auto buffer = out.Reserve(value.size());

        if (false == buffer.IsValid(value.size())) { return false; }

        std::memcpy(buffer.data(), value.data(), value.size());

        return true;
    };
}

auto sizes_of(const std::vector<std::string>& values)
    -> std::vector<std::size_t>
{
    auto out = std::vector<std::size_t>{};

    for (const auto& v : values) { out.emplace_back(v.size()); }

    return out;
}

class BlockchainBulkStore : public ::testing::Test
{
protected:
    const test::TemporaryFolder folder_{};
    const fs::path env_{folder_.path() / "common"};
    const fs::path blocks_{env_ / "blocks"};
    std::unique_ptr<Bulk> bulk_{};
    std::unique_ptr<lmdb::Database> db_{};

    BlockchainBulkStore()
    {
        fs::create_directories(blocks_);
        open();
    }

    auto open() -> Bulk&
    {
        bulk_.reset();
        db_.reset();
        db_ = std::make_unique<lmdb::Database>(
            TableNames(), env_, OpenedTables(), 0,
            TableLimit() - OpenedTables().size());
        bulk_ = std::make_unique<Bulk>(
            *db_, blocks_, "blk", Key::BlockStoragePosition);

        return *bulk_;
    }
    auto next_position() const -> std::uint64_t
    {
        auto out = std::uint64_t{};
        db_->Load(Config, std::size_t{Key::BlockStoragePosition}, [&](auto v) {
            EXPECT_EQ(v.size(), sizeof(out));
            std::memcpy(&out, v.data(), sizeof(out));
        });

        return out;
    }
    auto index_of(Table table, const block::Hash& key) const
        -> std::optional<Index>
    {
        auto out = std::optional<Index>{};
        db_->Load(
            table, key.Bytes(), [&](auto v) { out = Index::Deserialize(v); });

        return out;
    }
    template <typename Hash>
    auto load(Table table, const std::vector<Hash>& keys) const
        -> std::vector<std::string>
    {
        const auto tx = db_->TransactionRO();
        auto out = std::vector<std::string>{};

        for (const auto& view : bulk_->LoadBytes<Hash>(table, keys, tx, {})) {
            out.emplace_back(view);
        }

        return out;
    }
};

TEST_F(BlockchainBulkStore, ValuesLieBackToBackAndComeBackByHash)
{
    const auto keys = std::vector<block::Hash>{
        hash_of<block::Hash>('a'), hash_of<block::Hash>('b')};
    const auto pointers = std::vector<const block::Hash*>{&keys[0], &keys[1]};
    const auto values =
        std::vector<std::string>{std::string(10u, 'x'), std::string(20u, 'y')};
    const auto sizes = sizes_of(values);
    auto views = Bulk::Vector<ReadView>{};

    ASSERT_TRUE(bulk_->Store<block::Hash>(
        util::LogTrace(), Blocks, pointers, sizes, copy_of(values), views,
        nullptr, {}));
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0], values[0]);
    EXPECT_EQ(views[1], values[1]);
    EXPECT_EQ(index_of(Blocks, keys[0]), (Index{0u, 10u}));
    EXPECT_EQ(index_of(Blocks, keys[1]), (Index{10u, 20u}));
    // The next batch starts on the next page.
    EXPECT_EQ(next_position(), page_);
    EXPECT_TRUE(fs::exists(blocks_ / "blk00000.dat"));

    open();
    const auto unknown = hash_of<block::Hash>('c');
    EXPECT_EQ(
        load<block::Hash>(Blocks, {keys[1], unknown, keys[0]}),
        (std::vector<std::string>{values[1], ""s, values[0]}));
    // Another table knows none of them.
    EXPECT_EQ(
        load<block::Hash>(NetworkBlockHeaders, keys),
        (std::vector<std::string>{""s, ""s}));
    EXPECT_TRUE(load<block::Hash>(Blocks, {}).empty());

    // Values: default where nothing is stored or the reader throws.
    const auto tx = db_->TransactionRO();
    const auto lengths = bulk_->LoadValues<std::size_t, block::Hash>(
        Blocks, std::vector{keys[0], unknown, keys[1]},
        [](ReadView bytes) -> std::size_t {
            if (20u == bytes.size()) { throw std::runtime_error{"unreadable"}; }

            return bytes.size();
        },
        tx, {});
    EXPECT_EQ(lengths, (Bulk::Vector<std::size_t>{10u, 0u, 0u}));
}

TEST_F(BlockchainBulkStore, TransactionKeysWorkAlike)
{
    const auto key = hash_of<transaction::Hash>('t');
    const auto pointers = std::vector<const transaction::Hash*>{&key};
    const auto values = std::vector<std::string>{"a transaction"s};
    const auto sizes = sizes_of(values);

    ASSERT_TRUE(bulk_->Store<transaction::Hash>(
        util::LogTrace(), Transactions, pointers, sizes, copy_of(values),
        nullptr, {}));
    EXPECT_EQ(load<transaction::Hash>(Transactions, {key}), values);
}

TEST_F(BlockchainBulkStore, FailuresAndWhatTheyLeave)
{
    const auto keys = std::vector<block::Hash>{
        hash_of<block::Hash>('a'), hash_of<block::Hash>('b'),
        hash_of<block::Hash>('c')};
    const auto pointers =
        std::vector<const block::Hash*>{&keys[0], &keys[1], &keys[2]};
    const auto values = std::vector<std::string>{"first"s, "second"s, "third"s};
    const auto sizes = sizes_of(values);

    // Keys and sizes of different lengths: nothing allocated or recorded.
    {
        auto views = Bulk::Vector<ReadView>{};
        const auto two = std::vector<std::size_t>{sizes[0], sizes[1]};
        EXPECT_FALSE(bulk_->Store<block::Hash>(
            util::LogTrace(), Blocks, pointers, two, copy_of(values), views,
            nullptr, {}));
        EXPECT_EQ(next_position(), 0u);
        EXPECT_FALSE(index_of(Blocks, keys[0]).has_value());
    }

    // A value whose writer fails, and one larger than a file, fail alone:
    // an empty view, no index record.
    {
        auto views = Bulk::Vector<ReadView>{};
        const auto odd =
            std::vector<std::size_t>{sizes[0], std::size_t{1} << 31, sizes[2]};
        const auto write = [&](std::size_t i, Writer&& out) {
            if (2u == i) { return false; }

            return copy_of(values)(i, std::move(out));
        };
        EXPECT_TRUE(bulk_->Store<block::Hash>(
            util::LogTrace(), Blocks, pointers, odd, write, views, nullptr,
            {}));
        ASSERT_EQ(views.size(), 3u);
        EXPECT_EQ(views[0], values[0]);
        EXPECT_TRUE(views[1].empty());
        EXPECT_TRUE(views[2].empty());
        EXPECT_TRUE(index_of(Blocks, keys[0]).has_value());
        EXPECT_FALSE(index_of(Blocks, keys[1]).has_value());
        EXPECT_FALSE(index_of(Blocks, keys[2]).has_value());
    }

    // In the caller's transaction: the records go with it.
    {
        auto txn = db_->TransactionRW();
        const auto one = std::vector<const block::Hash*>{&keys[1]};
        const auto size = std::vector<std::size_t>{sizes[1]};
        const auto second = std::vector<std::string>{values[1]};
        EXPECT_TRUE(bulk_->Store<block::Hash>(
            util::LogTrace(), Blocks, one, size, copy_of(second), &txn, {}));
        EXPECT_TRUE(txn.Finalize(false));
        EXPECT_FALSE(index_of(Blocks, keys[1]).has_value());
    }
    {
        auto txn = db_->TransactionRW();
        const auto one = std::vector<const block::Hash*>{&keys[1]};
        const auto size = std::vector<std::size_t>{sizes[1]};
        const auto second = std::vector<std::string>{values[1]};
        EXPECT_TRUE(bulk_->Store<block::Hash>(
            util::LogTrace(), Blocks, one, size, copy_of(second), &txn, {}));
        EXPECT_TRUE(txn.Finalize(true));
    }

    open();
    EXPECT_EQ(
        load<block::Hash>(Blocks, keys),
        (std::vector<std::string>{values[0], values[1], ""s}));
}
}  // namespace
}  // namespace lumvex::blockchain::database::common
