// The catalogue of the common environment as an independent reader sees
// it: mdb_stat and mdb_dump of lmdb-utils on an environment the database
// left behind.

#include <gtest/gtest.h>
#include <lmdb.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "test/TemporaryFolder.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::blockchain::database
{
namespace
{
namespace fs = std::filesystem;
using namespace std::literals;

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

auto quoted(const fs::path& path) -> std::string
{
    return "'" + path.string() + "'";
}

class BlockchainCommonCatalogue : public network::zeromq::test::ContextFixture
{
protected:
    test::FakeSession session_{};
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    const test::TemporaryFolder data_{};
    const fs::path env_{data_.path() / "blockchain" / "common"};

    auto build() -> void
    {
        const auto db =
            Common{session_.Self(),  api::session::crypto::Blockchain::Null(),
                   session_.Paths(), data_.path(),
                   api::Options{},   zmq_};
    }
};

TEST_F(BlockchainCommonCatalogue, TablesNamesAndFlagsAsLmdbUtilsReadThem)
{
    build();

    // The tables opened, by name, with (duplicates, integer keys).
    auto expected = std::map<std::string, std::pair<bool, bool>>{
        {"block_headers", {false, false}},
        {"peers", {false, false}},
        {"peer_chain_index", {true, true}},
        {"peer_protocol_index", {true, true}},
        {"peer_service_index", {true, true}},
        {"peer_network_index", {true, true}},
        {"peer_connected_index", {true, true}},
        {"block_filter_headers_basic", {false, false}},
        {"block_filter_headers_bch", {false, false}},
        {"block_filter_headers_lumvex", {false, false}},
        {"config", {false, true}},
        {"blocks", {false, false}},
        {"enabled_chains_2", {false, true}},
        {"sync_tips", {false, true}},
        {"config_multiple_values", {true, true}},
        {"block_filters_basic_2", {false, false}},
        {"block_filters_bch_2", {false, false}},
        {"block_filters_lumvex_2", {false, false}},
        {"transactions", {false, false}},
        {"network_block_headers", {false, false}},
        {"network_cfilter_basic", {false, false}},
        {"network_cfilter_bch", {false, false}},
        {"network_cfilter_lumvex", {false, false}},
    };
    ASSERT_EQ(expected.size(), 23u);

    for (const auto& [table, name] : common::SyncTables()) {
        EXPECT_TRUE(expected.try_emplace(name, false, true).second) << name;
    }

    // Every table the environment may hold has a slot: the four of the
    // older layout that are not opened included.
    EXPECT_EQ(common::TableLimit(), 27u + common::SyncTables().size());
    EXPECT_EQ(common::OpenedTables().size(), expected.size());

    const auto stat = run("mdb_stat -a " + quoted(env_));
    auto names = std::set<std::string>{};
    auto in = std::istringstream{stat};

    for (auto line = std::string{}; std::getline(in, line);) {
        constexpr auto prefix = "Status of "sv;

        if (line.starts_with(prefix) && ("Status of Main DB"sv != line)) {
            names.emplace(line.substr(prefix.size()));
        }
    }

    auto want = std::set<std::string>{};

    for (const auto& [name, flags] : expected) { want.emplace(name); }

    EXPECT_EQ(names, want);

    for (const auto& name :
         {"block_filters_basic"s, "block_filters_bch"s, "block_filters_lumvex"s,
          "block_headers_2"s}) {
        EXPECT_FALSE(names.contains(name)) << name;
    }

    for (const auto& [name, flags] : expected) {
        SCOPED_TRACE(name);
        const auto [dups, integer] = flags;
        const auto dump =
            run("mdb_dump -s " + quoted(fs::path{name}) + " " + quoted(env_));
        const auto header = dump.substr(0, dump.find("HEADER=END"));
        EXPECT_EQ(header.find("dupsort=1") != std::string::npos, dups)
            << header;
        EXPECT_EQ(header.find("integerkey=1") != std::string::npos, integer)
            << header;
    }

    // The SipHash key: 16 bytes under the 8-byte integer key 2 of
    // block_headers.
    const auto headers = run("mdb_dump -s block_headers " + quoted(env_));
    EXPECT_NE(headers.find("\n 0200000000000000\n "), std::string::npos)
        << headers;
}
}  // namespace
}  // namespace lumvex::blockchain::database
