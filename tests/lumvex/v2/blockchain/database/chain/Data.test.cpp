// A chain's own environment: its folder, catalogue and format as an
// independent reader (lmdb-utils) sees them, the upgrades of older formats
// and a newer format left alone.

#include <gtest/gtest.h>
#include <lmdb.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/v2/blockchain/database/chain/Data.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "tests/lumvex/v2/blockchain/database/chain/Helpers.hpp"

namespace lumvex::blockchain::database
{
namespace
{
namespace fs = std::filesystem;
using namespace std::literals;
using lmdb = util::storage::lmdb::Database;
using util::storage::lmdb::Table;
using util::storage::lmdb::TableParams;

auto mode_of(const fs::path& path) -> unsigned
{
    struct stat st
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;

    return static_cast<unsigned>(st.st_mode & 0777u);
}

// The output of a command of lmdb-utils.
auto run(const std::string& command) -> std::string
{
    auto out = std::string{};
    auto* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;

    if (nullptr == pipe) { return out; }

    auto buffer = std::array<char, 512>{};

    while (auto n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), n);
    }

    EXPECT_EQ(::pclose(pipe), 0) << command;

    return out;
}

auto file_bytes(const fs::path& path) -> std::string
{
    auto file = std::ifstream{path, std::ios::binary};

    return {std::istreambuf_iterator<char>{file}, {}};
}

// Every table an older version may have had, position_outputs included.
auto all_tables() -> std::vector<TableParams>
{
    auto out = std::vector<TableParams>{
        chain::Opening().begin(), chain::Opening().end()};
    out.emplace_back(chain::PositionOutputs, MDB_DUPSORT);

    return out;
}

auto flags_of(Table table) -> unsigned
{
    for (const auto& [id, flags] : all_tables()) {
        if (id == table) { return flags; }
    }

    ADD_FAILURE() << table;

    return 0;
}

// One row in each table, and the config records of an older version.
auto fill(const fs::path& folder, std::uint32_t version) -> void
{
    const auto tables = all_tables();
    const auto db = lmdb{chain::Names(), folder, tables};

    for (const auto& [table, flags] : tables) {
        if (chain::Config == table) { continue; }

        if (0u != (flags & MDB_INTEGERKEY)) {
            ASSERT_TRUE(db.Store(table, std::size_t{7}, "row"sv).first);
        } else {
            ASSERT_TRUE(db.Store(table, "key"sv, "row"sv).first);
        }
    }

    auto bytes = std::string(sizeof(version), '\0');
    std::memcpy(bytes.data(), &version, sizeof(version));
    ASSERT_TRUE(db.Store(chain::Config, std::size_t{0}, bytes).first);
    ASSERT_TRUE(db.Store(chain::Config, std::size_t{5}, "old"sv).first);
    ASSERT_TRUE(db.Store(chain::Config, std::size_t{6}, "wallet"sv).first);
}

struct Stored
{
    std::map<Table, std::size_t> rows_{};
    std::set<std::size_t> config_{};
    std::uint32_t version_{};
};

auto read(const fs::path& folder) -> Stored
{
    auto out = Stored{};
    const auto tables = all_tables();
    const auto db = lmdb{chain::Names(), folder, tables};

    for (const auto& [table, flags] : tables) {
        auto& count = out.rows_[table];
        db.Read(
            table,
            [&](ReadView key, ReadView value) {
                ++count;

                if ((chain::Config == table) &&
                    (sizeof(std::size_t) == key.size())) {
                    auto id = std::size_t{};
                    std::memcpy(&id, key.data(), sizeof(id));
                    out.config_.emplace(id);

                    if (0u == id) {
                        std::memcpy(
                            &out.version_, value.data(),
                            std::min(value.size(), sizeof(out.version_)));
                    }
                }

                return true;
            },
            util::storage::lmdb::Dir::Forward);
    }

    return out;
}

class ChainEnvironment : public ::testing::Test
{
protected:
    static auto genesis(Type chain) -> block::Position
    {
        return {0, params::get(chain).Genesis().position_.hash_};
    }

    test::FakeSession session_{};
    test::ChainStorage storage_{session_};

    auto folder(Type chain) const -> fs::path
    {
        return storage_.Folder() /
               std::to_string(static_cast<std::uint32_t>(chain));
    }

    auto open(Type chain) -> std::unique_ptr<Data>
    {
        return std::make_unique<Data>(
            session_.Self(), node::Endpoints::Blank(), storage_.Common(), chain,
            filter::gcs::Type::Basic_BIP158, util::alloc::Default{});
    }
};

TEST_F(ChainEnvironment, ANewChainGetsTheCurrentFormatItsTablesAndAGenesisTip)
{
    const auto chain = Type::Bitcoin_testnet3;
    open(chain).reset();
    const auto path = folder(chain);

    EXPECT_EQ(mode_of(path), 0700u);
    EXPECT_EQ(mode_of(path / "data.mdb"), 0600u);
    EXPECT_EQ(mode_of(path / "lock.mdb"), 0600u);

    // Names as an independent reader lists them: the 28 tables opened, no
    // position_outputs.
    const auto stat = run("mdb_stat -a " + path.string());
    auto names = std::set<std::string>{};
    auto in = std::istringstream{stat};

    for (auto line = std::string{}; std::getline(in, line);) {
        constexpr auto prefix = "Status of "sv;

        if (line.starts_with(prefix) && ("Status of Main DB"sv != line)) {
            names.emplace(line.substr(prefix.size()));
        }
    }

    auto expected = std::set<std::string>{};

    for (const auto& [table, flags] : chain::Opening()) {
        expected.emplace(chain::Names().at(table));
    }

    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), 28u);
    EXPECT_FALSE(names.contains("position_outputs"));

    // Flags as mdb_dump prints them in each table's header.
    for (const auto& [table, flags] : chain::Opening()) {
        const auto& name = chain::Names().at(table);
        SCOPED_TRACE(name);
        const auto dump = run("mdb_dump -s " + name + " " + path.string());
        const auto header = dump.substr(0, dump.find("HEADER=END"));
        EXPECT_EQ(
            header.find("dupsort=1") != std::string::npos,
            0u != (flags & MDB_DUPSORT));
        EXPECT_EQ(
            header.find("integerkey=1") != std::string::npos,
            0u != (flags & MDB_INTEGERKEY));
        EXPECT_EQ(
            header.find("dupfixed=1") != std::string::npos,
            0u != (flags & MDB_DUPFIXED));
    }

    auto db = open(chain);
    EXPECT_TRUE(db->InService());
    EXPECT_EQ(db->OriginalVersion(), chain::format_version_);
    EXPECT_EQ(db->BlockTip().Tip(), genesis(chain));
    db.reset();
    EXPECT_EQ(read(path).version_, chain::format_version_);
}

TEST_F(ChainEnvironment, ChainsNeverShareAFolder)
{
    auto one = open(Type::Bitcoin);
    auto two = open(Type::Bitcoin_testnet3);
    const auto tip = block::Position{5, genesis(Type::Bitcoin).hash_};
    ASSERT_TRUE(one->BlockTip().SetTip(tip));

    EXPECT_EQ(one->BlockTip().Tip(), tip);
    EXPECT_EQ(two->BlockTip().Tip(), genesis(Type::Bitcoin_testnet3));
    EXPECT_TRUE(fs::exists(folder(Type::Bitcoin) / "data.mdb"));
    EXPECT_TRUE(fs::exists(folder(Type::Bitcoin_testnet3) / "data.mdb"));
}

TEST_F(ChainEnvironment, EverySupportedChainStartsAtItsOwnGenesisBlock)
{
    for (const auto chain : supported_chains()) {
        SCOPED_TRACE(static_cast<std::uint32_t>(chain));
        auto db = open(chain);

        EXPECT_TRUE(db->InService());
        EXPECT_EQ(db->Chain(), chain);
        EXPECT_EQ(db->BlockTip().Tip(), genesis(chain));
        EXPECT_TRUE(fs::exists(folder(chain) / "data.mdb"));
    }
}

TEST_F(ChainEnvironment, TheBlockTipIsKeptAndAMissingOneReadsBlank)
{
    const auto chain = Type::Bitcoin;
    const auto tip = block::Position{12, genesis(Type::Litecoin).hash_};
    {
        auto db = open(chain);
        ASSERT_TRUE(db->BlockTip().SetTip(tip));
    }
    {
        auto db = open(chain);
        EXPECT_EQ(db->BlockTip().Tip(), tip);
    }
    {
        const auto raw = lmdb{chain::Names(), folder(chain), chain::Opening()};
        ASSERT_TRUE(
            raw.Delete(chain::Config, ReadView{"\x04\0\0\0\0\0\0\0", 8}));
    }

    // Read without the store that would put the genesis tip back.
    const auto raw = lmdb{chain::Names(), folder(chain), chain::Opening()};
    auto blank = BlockPrivate{session_.Self(), raw, chain, false};
    EXPECT_EQ(blank.Tip(), block::Position::Null());
}

struct UpgradeCase
{
    std::uint32_t version_;
    Type chain_;
    bool wallet_purged_;
    bool headers_purged_;
    bool wallet_position_deleted_;
};

TEST_F(ChainEnvironment, OlderFormatsLoseOnlyTheTablesWhoseRecordsChanged)
{
    const auto cases = std::vector<UpgradeCase>{
        {1, Type::Bitcoin, true, false, true},
        {2, Type::Bitcoin, true, false, false},
        {3, Type::Bitcoin, false, false, false},
        {4, Type::Bitcoin, false, false, false},
        {1, Type::Namecoin, true, true, true},
        {2, Type::Namecoin, true, true, false},
        {3, Type::Namecoin, false, true, false},
        {3, Type::Namecoin_testnet3, false, true, false},
        {4, Type::Namecoin, false, false, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.version_) + " " +
            std::to_string(static_cast<std::uint32_t>(c.chain_)));
        const auto path = folder(c.chain_);
        fs::remove_all(path);
        fs::create_directories(path);
        fill(path, c.version_);
        {
            auto db = open(c.chain_);
            EXPECT_TRUE(db->InService());
            EXPECT_EQ(db->OriginalVersion(), c.version_);
        }
        const auto stored = read(path);
        EXPECT_EQ(stored.version_, chain::format_version_);

        for (const auto& [table, rows] : stored.rows_) {
            SCOPED_TRACE(chain::Names().at(table));

            if (chain::Config == table) { continue; }

            const auto wallet = (chain::Proposals <= table) &&
                                (chain::GenerationOutputs >= table) &&
                                (chain::PositionOutputs != table);
            const auto header = (chain::BlockHeaderMetadata <= table) &&
                                (chain::FilterHeaderTips >= table);
            const auto purged =
                (wallet && c.wallet_purged_) || (header && c.headers_purged_);
            EXPECT_EQ(rows, purged ? 0u : 1u);
        }

        EXPECT_EQ(stored.config_.contains(5u), false == c.headers_purged_);
        EXPECT_EQ(
            stored.config_.contains(6u), false == c.wallet_position_deleted_);
        // A chain that had a tip keeps it; one without gets the genesis tip.
        EXPECT_TRUE(stored.config_.contains(4u));
    }
}

TEST_F(ChainEnvironment, ANewerFormatIsLeftUntouchedAndOutOfService)
{
    const auto chain = Type::Bitcoin;
    const auto path = folder(chain);
    fs::create_directories(path);
    fill(path, 5);
    const auto before = file_bytes(path / "data.mdb");
    ASSERT_FALSE(before.empty());
    {
        auto db = open(chain);
        EXPECT_FALSE(db->InService());
        EXPECT_EQ(db->OriginalVersion(), 5u);
        EXPECT_EQ(db->BlockTip().Tip(), block::Position::Null());
    }

    EXPECT_EQ(file_bytes(path / "data.mdb"), before);
    const auto stored = read(path);
    EXPECT_EQ(stored.version_, 5u);
    EXPECT_FALSE(stored.config_.contains(4u));
}
}  // namespace
}  // namespace lumvex::blockchain::database
