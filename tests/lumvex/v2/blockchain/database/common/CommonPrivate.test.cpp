// The common block-chain database over a real storage folder: its layout,
// version marker and modes, the SipHash key, the enabled chains, raw blocks
// and the sync-server list with its announcements, each kept across a
// restart.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/Serialization.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/filter/Factory.hpp"
#include "lumvex/v2/blockchain/filter/Functions.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "test/TemporaryFolder.hpp"
#include "test/zeromq/Fixture.hpp"
#include "test/zeromq/Inbox.hpp"

namespace lumvex::blockchain::database
{
namespace
{
namespace fs = std::filesystem;
using namespace std::literals;
using Chain = blockchain::Type;
using util::writer;

auto mode_of(const fs::path& path) -> unsigned
{
    struct ::stat st
    {
    };

    if (0 != ::stat(path.c_str(), &st)) { return 0u; }

    return st.st_mode & 0777u;
}

auto hash_of(char fill) -> block::Hash
{
    return block::Hash{std::string(32u, fill)};
}

// A BIP-158 filter of a few elements, keyed by the block's hash.
auto filter_of(
    const api::Session& api,
    const block::Hash& block,
    std::string_view seed) -> filter::GCS
{
    auto elements = std::vector<base::ByteArray>{};

    for (auto i = 0; i < 3; ++i) {
        elements.emplace_back(std::string{seed} + std::to_string(i));
    }

    return factory::GCS(
        api, 19u, 784931u, block.Bytes().substr(0u, 16u), elements, {});
}

auto native(const filter::GCS& filter) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(filter.Serialize(Serialization::Native, writer(out)));

    return out;
}

class BlockchainCommonDatabase : public network::zeromq::test::ContextFixture
{
protected:
    test::FakeSession session_{};
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    const test::TemporaryFolder data_{};
    const fs::path storage_{data_.path() / "blockchain"};
    std::unique_ptr<Common> db_{};

    auto open(api::Options options = {}) -> Common&
    {
        db_.reset();
        db_ = std::make_unique<Common>(
            session_.Self(), api::session::crypto::Blockchain::Null(),
            session_.Paths(), data_.path(), options, zmq_);

        return *db_;
    }
    auto close() -> void { db_.reset(); }
    auto endpoint() const -> std::string
    {
        return std::string{session_.Endpoints().BlockchainSyncServerUpdated()};
    }
};

TEST_F(BlockchainCommonDatabase, FirstStartLaysOutTheFolderAndRestartKeepsIt)
{
    const auto key = std::string{open().HashKey()};
    EXPECT_EQ(key.size(), 16u);

    struct Entry
    {
        fs::path path;
        unsigned mode;
    };

    const auto entries = std::vector<Entry>{
        {storage_, 0700u},
        {storage_ / "version.3", 0600u},
        {storage_ / "common", 0700u},
        {storage_ / "common" / "data.mdb", 0600u},
        {storage_ / "common" / "lock.mdb", 0600u},
        {storage_ / "common" / "blocks", 0700u},
        {storage_ / "common" / "blocks" / "blk00000.dat", 0600u},
        {storage_ / "common" / "blocks" / "net00000.dat", 0600u},
    };

    for (const auto& [path, mode] : entries) {
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::exists(path));
        EXPECT_EQ(mode_of(path), mode);
    }

    EXPECT_EQ(fs::file_size(storage_ / "version.3"), 0u);

    // A second start keeps everything, the key included; a stray file in
    // the folder stays.
    {
        auto stray = std::ofstream{storage_ / "stray"};
        stray << "kept";
    }

    close();
    EXPECT_EQ(open().HashKey(), key);
    EXPECT_TRUE(fs::exists(storage_ / "stray"));
    EXPECT_FALSE(fs::exists(fs::path{storage_}.concat(".obsolete.0")));

    // Another installation draws another key.
    close();
    const auto other = test::TemporaryFolder{};
    const auto second =
        Common{session_.Self(),  api::session::crypto::Blockchain::Null(),
               session_.Paths(), other.path(),
               api::Options{},   zmq_};
    EXPECT_EQ(second.HashKey().size(), 16u);
    EXPECT_NE(second.HashKey(), key);
}

TEST_F(BlockchainCommonDatabase, AFolderWithoutMarkerIsSetAsideWhole)
{
    // Twice: the second folder set aside takes the next free name.
    for (const auto n : {0, 1}) {
        SCOPED_TRACE(n);
        close();
        fs::create_directories(storage_ / "common");
        fs::remove(storage_ / "version.3");
        {
            auto old = std::ofstream{storage_ / "common" / "old.mdb"};
            old << "older layout " << n;
        }

        open();
        const auto aside =
            fs::path{storage_}.concat(".obsolete." + std::to_string(n));
        ASSERT_TRUE(fs::exists(aside / "common" / "old.mdb"));
        auto text = std::string{};
        std::getline(std::ifstream{aside / "common" / "old.mdb"}, text);
        EXPECT_EQ(text, "older layout " + std::to_string(n));
        EXPECT_TRUE(fs::exists(storage_ / "version.3"));
        EXPECT_FALSE(fs::exists(storage_ / "common" / "old.mdb"));
        EXPECT_EQ(db_->HashKey().size(), 16u);
    }
}

TEST_F(BlockchainCommonDatabase, EnabledChainsComeBackInNumericOrder)
{
    struct Step
    {
        bool enable;
        Chain chain;
    };
    struct Case
    {
        std::string name;
        std::vector<Step> steps;
        std::vector<Chain> expected;
    };

    const auto cases = std::vector<Case>{
        {"none", {}, {}},
        {"enabled then disabled",
         {{true, Chain::Litecoin}, {false, Chain::Litecoin}},
         {}},
        {"disabled then enabled",
         {{false, Chain::Litecoin}, {true, Chain::Litecoin}},
         {Chain::Litecoin}},
        {"ascending whatever the order of the calls",
         {{true, Chain::UnitTest},
          {true, Chain::BitcoinCash},
          {true, Chain::Bitcoin},
          {false, Chain::Bitcoin_testnet3}},
         {Chain::Bitcoin, Chain::BitcoinCash, Chain::UnitTest}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        close();
        fs::remove_all(storage_);
        auto& db = open();

        for (const auto& [enable, chain] : test.steps) {
            EXPECT_TRUE(enable ? db.Enable(chain) : db.Disable(chain));
        }

        EXPECT_EQ(db.LoadEnabledChains(), test.expected);
        close();
        EXPECT_EQ(open().LoadEnabledChains(), test.expected);
    }
}

TEST_F(BlockchainCommonDatabase, AllocatesChainFoldersBelowTheStorageFolder)
{
    const auto& db = open();

    for (const auto& name : {"3"s, "2147483647"s}) {
        const auto path = db.AllocateStorageFolder(name);
        EXPECT_EQ(path.string(), (storage_ / name).string() + "/");
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_EQ(mode_of(path), 0700u);
        // Asked again: the same folder.
        EXPECT_EQ(db.AllocateStorageFolder(name), path);
    }
}

TEST_F(BlockchainCommonDatabase, BlocksAreStoredLoadedAndForgottenByHash)
{
    const auto hashes = std::vector<block::Hash>{hash_of('a'), hash_of('b')};
    const auto blocks =
        std::vector<std::string_view>{"first block", std::string_view{}};
    const auto absent = hash_of('c');

    {
        auto& db = open();
        const auto views = db.BlockStore(util::LogTrace(), hashes, blocks, {});
        ASSERT_EQ(views.size(), 2u);
        EXPECT_EQ(views[0], blocks[0]);
        EXPECT_EQ(views[1], blocks[1]);
        EXPECT_TRUE(db.BlockExists(hashes[0]));
        EXPECT_TRUE(db.BlockExists(hashes[1]));
        EXPECT_FALSE(db.BlockExists(absent));
    }

    close();
    auto& db = open();
    const auto asked = std::vector<block::Hash>{hashes[1], absent, hashes[0]};
    const auto loaded = db.BlockLoad(Chain::Bitcoin, asked, {});
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_TRUE(loaded[0].empty());
    EXPECT_TRUE(loaded[1].empty());
    EXPECT_EQ(loaded[2], blocks[0]);

    EXPECT_TRUE(db.BlockForget(hashes[0]));
    EXPECT_FALSE(db.BlockExists(hashes[0]));
    EXPECT_FALSE(db.BlockForget(hashes[0]));
    EXPECT_FALSE(db.BlockForget(absent));
    EXPECT_TRUE(db.BlockLoad(Chain::Bitcoin, hashes, {})[0].empty());
}

TEST_F(BlockchainCommonDatabase, GenesisBlocksAreStoredOnce)
{
    auto& db = open();
    auto checked = 0;

    for (const auto chain : supported_chains()) {
        const auto& genesis = params::get(chain).Genesis();

        if (genesis.block_.empty()) { continue; }

        SCOPED_TRACE(print(chain));
        const auto hash = genesis.position_.hash_;
        EXPECT_TRUE(db.BlockExists(hash));
        const auto loaded = db.BlockLoad(chain, {&hash, 1u}, {});
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0], genesis.block_.Bytes());
        ++checked;
    }

    EXPECT_GT(checked, 0);

    // A restart finds them all and writes nothing: the bulk files do not
    // grow.
    const auto blk = storage_ / "common" / "blocks" / "blk00001.dat";
    const auto before = fs::exists(blk);
    close();
    open();
    EXPECT_EQ(fs::exists(blk), before);
    const auto bitcoin = params::get(Chain::Bitcoin).Genesis().position_.hash_;
    EXPECT_EQ(
        db_->BlockLoad(Chain::Bitcoin, {&bitcoin, 1u}, {})[0],
        params::get(Chain::Bitcoin).Genesis().block_.Bytes());
}

TEST_F(BlockchainCommonDatabase, SyncServersAreKeptAndEveryChangeAnnounced)
{
    auto& db = open();
    auto inbox = network::zeromq::test::Inbox{};
    auto subscriber = ctx().SubscribeSocket(*inbox.callback_, "");
    ASSERT_TRUE(subscriber->Start(endpoint()));

    // Until the subscriber hears the database.
    for (auto i = 0; i < 100; ++i) {
        db.AddSyncServer("probe");
        db.DeleteSyncServer("probe");

        if (inbox.wait(1, 50ms)) { break; }
    }

    ASSERT_TRUE(inbox.wait(1, 0ms));
    std::this_thread::sleep_for(100ms);
    (void)inbox.take();

    // (endpoint, added) of each announcement, checking its form.
    const auto heard = [&](std::size_t count) {
        if (count > 0u) { EXPECT_TRUE(inbox.wait(count)); }

        std::this_thread::sleep_for(100ms);
        auto out = std::vector<std::pair<std::string, bool>>{};

        for (auto& message : inbox.take()) {
            const auto frames = message.get();
            EXPECT_EQ(frames.size(), 4u);

            if (4u != frames.size()) { continue; }

            EXPECT_EQ(frames[0].size(), 0u);
            auto type = std::uint16_t{};
            EXPECT_EQ(frames[1].size(), sizeof(type));
            std::memcpy(&type, frames[1].Bytes().data(), sizeof(type));
            EXPECT_EQ(type, util::value(util::WorkType::SyncServerUpdated));
            EXPECT_EQ(frames[3].size(), 1u);
            out.emplace_back(frames[2].Bytes(), frames[3].Bytes() == "\x01"sv);
        }

        return out;
    };
    using Heard = std::vector<std::pair<std::string, bool>>;

    EXPECT_TRUE(db.AddSyncServer("tcp://b.example:8814"));
    EXPECT_TRUE(db.AddSyncServer("tcp://a.example:8814"));
    // Known already: true, stored once, nothing announced.
    EXPECT_TRUE(db.AddSyncServer("tcp://b.example:8814"));
    EXPECT_EQ(
        heard(2u), (Heard{
                       {"tcp://b.example:8814", true},
                       {"tcp://a.example:8814", true}}));

    // Refused, unknown: nothing announced.
    EXPECT_FALSE(db.AddSyncServer(""));
    EXPECT_FALSE(db.DeleteSyncServer(""));
    EXPECT_TRUE(db.DeleteSyncServer("tcp://c.example:8814"));
    EXPECT_TRUE(heard(0u).empty());

    // Byte order of the texts, not the order they came in.
    const auto expected = std::vector<std::string>{
        "tcp://a.example:8814", "tcp://b.example:8814"};
    const auto servers = [](const Common& from) {
        auto out = std::vector<std::string>{};

        for (const auto& s : from.GetSyncServers({})) { out.emplace_back(s); }

        return out;
    };
    EXPECT_EQ(servers(db), expected);

    close();
    auto& reopened = open();
    EXPECT_EQ(servers(reopened), expected);
    EXPECT_TRUE(reopened.DeleteSyncServer("tcp://a.example:8814"));
    EXPECT_EQ(servers(reopened), std::vector<std::string>{expected[1]});
}

TEST_F(BlockchainCommonDatabase, FiltersAndTheirHeadersByTypeAndBlock)
{
    using filter::gcs::Type;
    const auto& api = session_.Self();
    const auto blocks =
        std::vector<block::Hash>{hash_of('1'), hash_of('2'), hash_of('3')};
    const auto unknown = hash_of('9');
    auto filters = std::vector<CFilterParams>{};
    auto headers = std::vector<CFHeaderParams>{};

    for (const auto& block : blocks) {
        auto& [hash, gcs] = filters.emplace_back(
            block, filter_of(api, block, block.Bytes().substr(0u, 1u)));
        ASSERT_TRUE(gcs.IsValid());
        headers.emplace_back(
            block, filter::gcs::Header{std::string(32u, 'h')}, gcs.Hash());
    }

    {
        auto& db = open();
        // More headers than filters: nothing stored.
        EXPECT_FALSE(db.StoreFilters(
            util::LogTrace(), Chain::Bitcoin, Type::Basic_BIP158, headers,
            std::span{filters}.first(2u), {}));
        EXPECT_EQ(
            db.HaveFilterHeaders(Type::Basic_BIP158, blocks, {}),
            (Common::Vector<bool>{false, false, false}));
        EXPECT_EQ(
            db.HaveFilters(Type::Basic_BIP158, blocks, {}),
            (Common::Vector<bool>{false, false, false}));

        // Filters without headers.
        EXPECT_TRUE(db.StoreFilters(
            util::LogTrace(), Chain::Bitcoin, Type::Basic_BIP158,
            std::span{filters}.first(2u), {}));
        EXPECT_EQ(
            db.HaveFilters(Type::Basic_BIP158, blocks, {}),
            (Common::Vector<bool>{true, true, false}));
        EXPECT_FALSE(
            db.HaveFilterHeader(Type::Basic_BIP158, blocks[0].Bytes()));
        // Kept by type: the same block has no filter of another type.
        EXPECT_FALSE(db.HaveFilter(Type::ES, blocks[0].Bytes()));

        // Headers and filters together.
        EXPECT_TRUE(db.StoreFilters(
            util::LogTrace(), Chain::Bitcoin, Type::ES, headers, filters, {}));
        EXPECT_TRUE(db.StoreFilterHeaders(
            util::LogTrace(), Type::Basic_BIP158, headers, {}));
    }

    close();
    const auto& db = open();

    for (const auto type : {Type::Basic_BIP158, Type::ES}) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto asked = std::vector<block::Hash>{blocks[1], unknown};
        const auto loaded = db.LoadFilters(type, asked, {});
        ASSERT_EQ(loaded.size(), 2u);
        ASSERT_TRUE(loaded[0].IsValid());
        EXPECT_EQ(native(loaded[0]), native(filters[1].second));
        EXPECT_EQ(loaded[0].Hash(), filters[1].second.Hash());
        EXPECT_FALSE(loaded[1].IsValid());
        EXPECT_EQ(
            native(db.LoadFilter(type, blocks[0].Bytes(), {})),
            native(filters[0].second));
        EXPECT_FALSE(db.LoadFilter(type, unknown.Bytes(), {}).IsValid());

        auto header = std::string{};
        EXPECT_TRUE(
            db.LoadFilterHeader(type, blocks[2].Bytes(), writer(header)));
        EXPECT_EQ(header, std::string(32u, 'h'));
        auto hash = std::string{};
        EXPECT_TRUE(db.LoadFilterHash(type, blocks[2].Bytes(), writer(hash)));
        EXPECT_EQ(hash, filters[2].second.Hash().Bytes());
        auto none = std::string{};
        EXPECT_FALSE(db.LoadFilterHeader(type, unknown.Bytes(), writer(none)));
        EXPECT_TRUE(none.empty());
    }

    // The third filter was stored only with the ES type.
    EXPECT_FALSE(db.HaveFilter(Type::Basic_BIP158, blocks[2].Bytes()));
    EXPECT_TRUE(db.HaveFilter(Type::ES, blocks[2].Bytes()));
    // An unsupported type is refused.
    EXPECT_FALSE(db.HaveFilter(Type::Unknown, blocks[0].Bytes()));
    EXPECT_FALSE(
        db.StoreFilterHeaders(util::LogTrace(), Type::Unknown, headers, {}));
}

TEST_F(
    BlockchainCommonDatabase,
    NetworkFormFiltersAreThePayloadsOfCfilterMessages)
{
    using filter::gcs::Type;
    const auto& api = session_.Self();
    auto blocks = std::vector<block::Hash>{};

    for (const auto c : {'a', 'b', 'c', 'd', 'e'}) {
        blocks.emplace_back(hash_of(c));
    }

    auto filters = std::vector<CFilterParams>{};

    for (const auto& block : blocks) {
        filters.emplace_back(
            block, filter_of(api, block, block.Bytes().substr(0u, 1u)));
    }

    const auto payload = [&](const CFilterParams& in, Type type) {
        auto out = std::string{};
        out.push_back(static_cast<char>(
            filter::internal::Serialize(Chain::Bitcoin, type)));
        out.append(in.first.Bytes());
        auto network = std::string{};
        EXPECT_TRUE(
            in.second.Serialize(Serialization::Network, writer(network)));

        return out + network;
    };

    {
        // A desktop node keeps no network form of what it stores.
        auto& db = open();
        EXPECT_TRUE(db.StoreFilters(
            util::LogTrace(), Chain::Bitcoin, Type::Basic_BIP158, filters, {}));
        EXPECT_EQ(
            db.CheckNetworkCfilters(Type::Basic_BIP158, blocks, {}).size(), 5u);

        // Asked for one, it keeps it whatever the profile.
        for (const auto i : {1u, 3u}) {
            EXPECT_TRUE(db.StoreNetwork(
                util::LogTrace(), Chain::Bitcoin, Type::Basic_BIP158,
                filters[i].first, filters[i].second, {}));
        }

        const auto missing =
            db.CheckNetworkCfilters(Type::Basic_BIP158, blocks, {});
        EXPECT_EQ(
            missing,
            (Common::Vector<block::Hash>{blocks[0], blocks[2], blocks[4]}));
        const auto views =
            db.LoadNetworkCfilters(Type::Basic_BIP158, blocks, {});
        ASSERT_EQ(views.size(), 5u);
        EXPECT_TRUE(views[0].empty());
        EXPECT_EQ(views[1], payload(filters[1], Type::Basic_BIP158));
        EXPECT_EQ(views[3], payload(filters[3], Type::Basic_BIP158));
        // The first byte is the type's code, then the block hash, then
        // the CompactSize of the rest.
        EXPECT_EQ(views[1].substr(1u, 32u), blocks[1].Bytes());
    }

    // A server node keeps the network form of its chain's default type
    // only.
    close();
    fs::remove_all(storage_);
    auto server = api::Options{};
    server.SetBlockchainProfile(blockchain::Profile::server);
    auto& db = open(server);
    const auto preferred = params::get(Chain::Bitcoin).DefaultCfilterType();
    const auto other = (Type::ES == preferred) ? Type::Basic_BIP158 : Type::ES;
    EXPECT_TRUE(
        db.StoreFilters(util::LogTrace(), Chain::Bitcoin, other, filters, {}));
    EXPECT_EQ(db.CheckNetworkCfilters(other, blocks, {}).size(), 5u);
    EXPECT_TRUE(db.StoreFilters(
        util::LogTrace(), Chain::Bitcoin, preferred, filters, {}));
    EXPECT_TRUE(db.CheckNetworkCfilters(preferred, blocks, {}).empty());
    EXPECT_EQ(
        db.LoadNetworkCfilters(preferred, blocks, {})[4],
        payload(filters[4], preferred));
}
}  // namespace
}  // namespace lumvex::blockchain::database
