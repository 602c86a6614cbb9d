// The shared store of block headers: records by hash, replaced when stored
// again, and the network form kept only on a server node.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/common/Bulk.hpp"
#include "lumvex/v2/blockchain/database/common/Header.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::blockchain::database::common
{
namespace
{
using Hashes = std::vector<block::Hash>;

auto hash_of(std::size_t n) -> block::Hash
{
    auto bytes = std::string(32, '\0');
    std::memcpy(bytes.data(), &n, sizeof(n));
    bytes[31] = 'h';

    return block::Hash{bytes};
}

auto record_of(std::size_t n, std::uint32_t version = 1) -> std::string
{
    auto record = protobuf::BlockchainBlockHeader{};
    record.set_version(version);
    record.set_type(static_cast<std::uint32_t>(n));
    record.set_hash(std::string{hash_of(n).Bytes()});

    return protobuf::to_string(record);
}

// A common environment with its "net" bulk files.
class Environment
{
public:
    test::TemporaryFolder folder_{};
    util::storage::lmdb::Database db_{
        TableNames(), folder_.path(), OpenedTables(), 0,
        TableLimit() - OpenedTables().size()};
    Bulk net_{db_, blocks(), "net", NetworkStoragePosition};

private:
    auto blocks() const -> std::filesystem::path
    {
        const auto out = folder_.path() / "blocks";
        std::filesystem::create_directories(out);

        return out;
    }
};

TEST(CommonHeaders, RecordsAreStoredReplacedAndLoadedByHash)
{
    auto env = Environment{};
    const auto store = Header{env.db_, env.net_, false};
    const auto hashes = Hashes{hash_of(1), hash_of(2)};
    const auto first = std::vector<std::string>{record_of(1), record_of(2)};
    const auto views = std::vector<std::string_view>{first[0], first[1]};

    // Nothing to store, or only network forms on a desktop node: nothing
    // is written.
    store.Store(util::LogTrace(), {}, {}, {}, {});
    store.Store(util::LogTrace(), hashes, {}, views, {});
    EXPECT_FALSE(store.Exists(hashes[0]));

    store.Store(util::LogTrace(), hashes, views, {}, {});

    for (auto i = 0u; i < hashes.size(); ++i) {
        EXPECT_TRUE(store.Exists(hashes[i]));
        EXPECT_EQ(protobuf::to_string(store.Load(hashes[i])), first[i]);
    }

    // Stored again: replaced.
    const auto second = record_of(1, 2);
    store.Store(
        util::LogTrace(), Hashes{hashes[0]},
        std::vector<std::string_view>{second}, {}, {});
    EXPECT_EQ(protobuf::to_string(store.Load(hashes[0])), second);

    try {
        (void)store.Load(hash_of(3));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(
            std::string{e.what()},
            "failed to load serialized block header " + hash_of(3).AsHex());
    }
}

TEST(CommonHeaders, NetworkFormsAreKeptOnlyOnAServerNode)
{
    for (const auto server : {false, true}) {
        SCOPED_TRACE(server);
        auto env = Environment{};
        const auto store = Header{env.db_, env.net_, server};
        const auto all = Hashes{hash_of(1), hash_of(2), hash_of(3)};
        const auto network = std::string{"\x01\x02\x03\x00", 4};
        // Only the network form of the middle one.
        store.Store(
            util::LogTrace(), Hashes{all[1]}, {},
            std::vector<std::string_view>{network}, {});

        EXPECT_FALSE(store.Exists(all[1]));
        const auto missing = store.CheckNetwork(all, {});
        const auto loaded = store.LoadNetwork(all, {});
        ASSERT_EQ(loaded.size(), all.size());

        if (server) {
            EXPECT_EQ(
                Hashes(missing.begin(), missing.end()),
                (Hashes{all[0], all[2]}));
            EXPECT_EQ(loaded[1], network);
        } else {
            EXPECT_EQ(Hashes(missing.begin(), missing.end()), all);
            EXPECT_TRUE(loaded[1].empty());
        }

        EXPECT_TRUE(loaded[0].empty());
        EXPECT_TRUE(loaded[2].empty());
    }
}

TEST(CommonHeaders, ManyHeadersAreStoredInSeveralBatches)
{
    auto env = Environment{};
    // A desktop node: the records alone, as a long import writes them.
    const auto store = Header{env.db_, env.net_, false};
    const auto count = 2 * Header::batch_ + 10;
    auto hashes = Hashes{};
    auto records = std::vector<std::string>{};

    for (auto i = std::size_t{0}; i < count; ++i) {
        hashes.emplace_back(hash_of(i));
        records.emplace_back(record_of(i));
    }

    const auto r =
        std::vector<std::string_view>{records.begin(), records.end()};
    store.Store(util::LogInsane(), hashes, r, {}, {});

    for (const auto i : {std::size_t{0}, Header::batch_, count - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(protobuf::to_string(store.Load(hashes[i])), records[i]);
    }
}
}  // namespace
}  // namespace lumvex::blockchain::database::common
