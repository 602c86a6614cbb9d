#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <string>
#include <vector>

#include "lumvex/api/Options.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/options/Options.internal.hpp"

namespace lumvex::api
{
namespace
{
using Chain = blockchain::Type;
using Mode = lumvex::network::ConnectionMode;

// Parses a command line (the program name is added) and returns the set and
// what was logged on standard error.
struct Parsed
{
    Options options_{};
    std::string errors_{};
};

auto parse(const std::vector<std::string>& args) -> Parsed
{
    auto words = std::vector<std::string>{"tarnhold"};
    words.insert(words.end(), args.begin(), args.end());
    auto argv = std::vector<char*>{};

    for (auto& word : words) { argv.emplace_back(word.data()); }

    argv.emplace_back(nullptr);
    auto out = Parsed{};
    testing::internal::CaptureStderr();
    out.options_.ParseCommandLine(static_cast<int>(words.size()), argv.data());
    out.errors_ = testing::internal::GetCapturedStderr();

    return out;
}

TEST(ParseCommandLine, TableOfCommandLines)
{
    struct Case
    {
        std::vector<std::string> args_;
        std::function<void(const Options&)> check_;
    };
    const auto cases = std::vector<Case>{
        {{"--log_level", "3", "--advanced"},
         [](const auto& o) { EXPECT_EQ(o.LogLevel(), 3); }},
        {{"--advanced=1", "--log_level=4"},
         [](const auto& o) { EXPECT_EQ(o.LogLevel(), 4); }},
        {{"--disable_blockchain", "BTC", "nocoin", "ltc"},
         [](const auto& o) {
             EXPECT_EQ(
                 o.DisabledBlockchains(),
                 (Options::Chains{Chain::Bitcoin, Chain::Litecoin}));
         }},
        {{"--reset_checkpoint", "tn4btc", "--reset_checkpoint", "DASH"},
         [](const auto& o) {
             EXPECT_TRUE(o.ResetCheckpoint(Chain::Bitcoin_testnet4));
             EXPECT_TRUE(o.ResetCheckpoint(Chain::Dash));
             EXPECT_FALSE(o.ResetCheckpoint(Chain::Bitcoin));
         }},
        // Shared tickers name the first chain that has them.
        {{"--recalculate_cfilter", "eth", "bnb", "trx", "--reset_cfilter",
          "ethsepolia"},
         [](const auto& o) {
             EXPECT_TRUE(o.RecalculateCfilter(Chain::Ethereum));
             EXPECT_FALSE(o.RecalculateCfilter(Chain::Base));
             EXPECT_TRUE(o.RecalculateCfilter(Chain::BinanceChain));
             EXPECT_FALSE(o.RecalculateCfilter(Chain::BNBSmartChain));
             EXPECT_TRUE(o.RecalculateCfilter(Chain::Tron));
             EXPECT_TRUE(o.ResetCfilter(Chain::Ethereum_sepolia));
         }},
        {{"--blockchain_wallet=1", "--provide_sync_server=0"},
         [](const auto& o) {
             EXPECT_FALSE(o.BlockchainWalletEnabled());
             EXPECT_FALSE(o.ProvideBlockchainSyncServer());
         }},
        {{"--provide_sync_server"},
         [](const auto& o) {
             EXPECT_TRUE(o.ProvideBlockchainSyncServer());
             EXPECT_FALSE(o.BlockchainWalletEnabled());
         }},
        {{"--thread_pool_cap=-4"},
         [](const auto& o) { EXPECT_EQ(o.MaxJobs(), 0u); }},
        {{"--thread_pool_cap", "6"},
         [](const auto& o) { EXPECT_EQ(o.MaxJobs(), 6u); }},
        {{"--ipv4_connection_mode", "-1", "--ipv6_connection_mode=1"},
         [](const auto& o) {
             EXPECT_EQ(o.Ipv4ConnectionMode(), Mode::disabled);
             EXPECT_EQ(o.Ipv6ConnectionMode(), Mode::enabled);
         }},
        {{"--ipv4_connection_mode=+1", "--ipv6_connection_mode", "-0"},
         [](const auto& o) {
             EXPECT_EQ(o.Ipv4ConnectionMode(), Mode::enabled);
             EXPECT_EQ(o.Ipv6ConnectionMode(), Mode::automatic);
         }},
        {{"--blockchain_profile", "7"},
         [](const auto& o) {
             EXPECT_EQ(o.BlockchainProfile(), blockchain::Profile::desktop);
         }},
        {{"--blockchain_profile", "0"},
         [](const auto& o) {
             EXPECT_EQ(o.BlockchainProfile(), blockchain::Profile::mobile);
         }},
        // The flag has no getter; given without a value it takes none of
        // the following words.
        {{"--lv_experimental", "--log_level", "2"},
         [](const auto& o) { EXPECT_EQ(o.LogLevel(), 2); }},
        {{"--lv_experimental=1", "--lv_storage_plugin=mem"},
         [](const auto& o) { EXPECT_EQ(o.StoragePrimaryPlugin(), "mem"); }},
        {{"--lumvex_debug_actors", "--lumvex_debug_allocations=false",
          "--loopback_dht", "--log_stdout=0"},
         [](const auto& o) {
             EXPECT_TRUE(o.DebugActors());
             EXPECT_FALSE(o.DebugAllocations());
             EXPECT_TRUE(o.LoopbackDHT());
             EXPECT_FALSE(o.LogStdOut());
         }},
        {{"--lv_home", "/data/wallet", "--lv_config_directory=/etc/wallet"},
         [](const auto& o) {
             EXPECT_EQ(o.Home(), "/data/wallet");
             EXPECT_EQ(o.ConfigDirectory(), "/etc/wallet");
         }},
        {{"--blockchain_bind_ipv4", "0.0.0.0", "not-an-address",
          "--blockchain_bind_ipv6", "::", "--blockchain_sync_server",
          "tcp://a:1", "tcp://a:1"},
         [](const auto& o) {
             EXPECT_EQ(o.BlockchainBindIpv4().size(), 2u);
             EXPECT_EQ(o.BlockchainBindIpv6().size(), 1u);
             EXPECT_EQ(o.RemoteBlockchainSyncServers().size(), 1u);
         }},
        {{"--blockchain_wallet_block_target", "1",
          "--blockchain_wallet_cfilter_target", "2",
          "--blockchain_wallet_hash_target", "3",
          "--blockchain_wallet_utxo_target", "18446744073709551615",
          "--mint_key_default_bytes", "2048"},
         [](const auto& o) {
             EXPECT_EQ(o.BlockchainWalletBlockTarget(), 1u);
             EXPECT_EQ(o.BlockchainWalletCfilterTarget(), 2u);
             EXPECT_EQ(o.BlockchainWalletHashTarget(), 3u);
             EXPECT_EQ(o.BlockchainWalletUTXOTarget(), 18446744073709551615u);
             EXPECT_EQ(o.DefaultMintKeyBytes(), 2048u);
         }},
        {{"--notary_bind_ip",
          "127.0.0.1",
          "--notary_bind_port",
          "65535",
          "--notary_name",
          "Lumvex notary",
          "--notary_terms",
          "none",
          "--notary_command_port=7085",
          "--notary_version",
          "4",
          "--notary_public_eep",
          "e",
          "--notary_public_ipv4",
          "1.2.3.4",
          "--notary_public_ipv6",
          "::1",
          "--notary_public_onion2",
          "o2",
          "--notary_public_onion3",
          "o3",
          "--notary_public_unix",
          "/tmp/s",
          "--lv_storage_plugin",
          "mem",
          "--log_endpoint",
          "inproc://log"},
         [](const auto& o) {
             EXPECT_EQ(o.NotaryBindIP(), "127.0.0.1");
             EXPECT_EQ(o.NotaryBindPort(), 65535u);
             EXPECT_EQ(o.NotaryName(), "Lumvex notary");
             EXPECT_EQ(o.NotaryTerms(), "none");
             EXPECT_EQ(o.NotaryPublicPort(), 7085u);
             EXPECT_EQ(o.NotaryVersion(), 4u);
             for (const auto* set :
                  {&o.NotaryPublicEEP(), &o.NotaryPublicIPv4(),
                   &o.NotaryPublicIPv6(), &o.NotaryPublicOnion2(),
                   &o.NotaryPublicOnion3(), &o.NotaryPublicUnix()}) {
                 EXPECT_EQ(set->size(), 1u);
             }
             EXPECT_EQ(o.StoragePrimaryPlugin(), "mem");
         }},
        // Import only: the command line does not know it.
        {{"--notary_inproc", "true"},
         [](const auto& o) { EXPECT_FALSE(o.NotaryInproc()); }},
        {{"--blockchain_log_level", "81"},
         [](const auto& o) {
             const auto level = o.Internal().BlockchainLogger(
                 Chain::Litecoin, blockchain::log::Component{6},
                 util::LogTrace());
             EXPECT_EQ(&level[0].get(), &util::LogConsole());
             EXPECT_EQ(&level[2].get(), &util::LogTrace());
         }},
    };

    for (const auto& c : cases) {
        auto joined = std::string{};

        for (const auto& a : c.args_) { joined += a + ' '; }

        SCOPED_TRACE(joined);
        const auto parsed = parse(c.args_);
        EXPECT_EQ(parsed.errors_, "");
        c.check_(parsed.options_);
    }
}

TEST(ParseCommandLine, BadValueStoresNothingAndLogsOneLine)
{
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--lv_home", "/x", "--log_level", "three"},
             {"--lv_home", "/x", "--notary_bind_port", "65536"},
             {"--lv_home", "/x", "--thread_pool_cap", "99999999999"},
             {"--lv_home", "/x", "--log_level"},
             {"--lv_home", "/x", "--blockchain_wallet=maybe"},
             {"--lv_home", "/x", "--lv_home", "/y"},
             // Unsigned options: a negative or too large number does not wrap.
             {"--lv_home", "/x", "--notary_bind_port", "-1"},
             {"--lv_home", "/x", "--notary_bind_port=65537"},
             {"--lv_home", "/x", "--notary_command_port=-1"},
             {"--lv_home", "/x", "--notary_version", "-1"},
             {"--lv_home", "/x", "--notary_version=4294967296"},
             {"--lv_home", "/x", "--mint_key_default_bytes=-1"},
             {"--lv_home", "/x",
              "--blockchain_wallet_block_target=18446744073709551616"},
             {"--lv_home", "/x", "--blockchain_wallet_utxo_target", " 1"},
             {"--lv_home", "/x", "--notary_bind_port="},
             // Connection modes are -1, 0 and 1: nothing else is cut down
             // to one of them.
             {"--lv_home", "/x", "--ipv4_connection_mode", "255"},
             {"--lv_home", "/x", "--ipv4_connection_mode=2"},
             {"--lv_home", "/x", "--ipv6_connection_mode=-2"},
             {"--lv_home", "/x", "--ipv6_connection_mode", "257"},
             {"--lv_home", "/x", "--ipv4_connection_mode=1x"},
             {"--lv_home", "/x", "--ipv4_connection_mode= 1"},
             {"--lv_home", "/x", "--ipv4_connection_mode=-+1"},
             {"--lv_home", "/x", "--ipv4_connection_mode=4294967295"},
         }) {
        const auto parsed = parse(args);

        EXPECT_TRUE(parsed.options_.Home().empty()) << args[2];
        EXPECT_EQ(parsed.options_.LogLevel(), 0);
        EXPECT_NE(parsed.errors_, "") << args[2];
        // One log entry: its source line and the parser's message.
        auto entries = 0;

        for (auto pos = parsed.errors_.find("ParseCommandLine");
             std::string::npos != pos;
             pos = parsed.errors_.find("ParseCommandLine", pos + 1)) {
            ++entries;
        }

        EXPECT_EQ(entries, 1) << parsed.errors_;
    }
}

// The option library's messages are templates with placeholders such as
// "%value%"; values that hold them are refused like other bad values, at
// once, in one line that shows the value as given.
TEST(ParseCommandLine, PlaceholdersInValuesAreRefusedInOneLine)
{
    struct Case
    {
        std::vector<std::string> args_;
        std::string message_;
    };
    for (const auto& c : std::vector<Case>{
             {{"--blockchain_profile=%value%"},
              "the argument ('%value%') for option '--blockchain_profile' is "
              "invalid"},
             {{"--log_level=x%value%"},
              "the argument ('x%value%') for option '--log_level' is invalid"},
             {{"--log_level", "%value%%value%"},
              "the argument ('%value%%value%') for option '--log_level' is "
              "invalid"},
             {{"--blockchain_wallet=%value%"},
              "the argument ('%value%') for option '--blockchain_wallet' is "
              "invalid"},
             {{"--notary_bind_port=%value%"},
              "the argument ('%value%') for option '--notary_bind_port' is "
              "invalid"},
             {{"--notary_version=%canonical_option%%prefix%%option%"},
              "the argument ('%canonical_option%%prefix%%option%') for option "
              "'--notary_version' is invalid"},
             {{"--thread_pool_cap=1%\n%value%"},
              "the argument ('1%?%value%') for option '--thread_pool_cap' is "
              "invalid"},
             {{"--thread_pool_cap=1\n2"},
              "the argument ('1?2') for option '--thread_pool_cap' is invalid"},
             {{"--notary_bind_port", "-1"},
              "the argument ('-1') for option '--notary_bind_port' is invalid"},
             {{"--log=%value%"},
              "option '--log=%value%' is ambiguous and matches "
              "'--log_endpoint', '--log_level', '--log_stdout'"},
             {{"--log_level"},
              "the required argument for option '--log_level' is missing"},
             {{"--log_level=1", "--log_level=%value%"},
              "option '--log_level' cannot be specified more than once"},
         }) {
        const auto parsed = parse(c.args_);
        EXPECT_NE(parsed.errors_.find(c.message_), std::string::npos)
            << c.args_[0] << "\n"
            << parsed.errors_;
        EXPECT_EQ(parsed.options_.LogLevel(), 0) << c.args_[0];
    }

    // Text options take such values as they are.
    const auto parsed = parse({"--notary_name=%value%", "--lv_home=/%value%"});
    EXPECT_EQ(parsed.errors_, "");
    EXPECT_EQ(parsed.options_.NotaryName(), "%value%");
    EXPECT_EQ(parsed.options_.Home(), "/%value%");
}

TEST(ParseCommandLine, EmptyAndNullCommandLines)
{
    // No words at all, not even the program name: nothing to read.
    auto options = Options{};
    testing::internal::CaptureStderr();
    options.ParseCommandLine(0, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(options.LogLevel(), 0);

    const auto parsed = parse({});
    EXPECT_EQ(parsed.errors_, "");
    EXPECT_TRUE(parsed.options_.Home().empty());
}

TEST(ImportOption, ConversionsByKind)
{
    struct Case
    {
        const char* name_;
        const char* value_;
        std::function<void(const Options&)> check_;
    };
    const auto cases = std::vector<Case>{
        {"log_level", "3", [](const auto& o) { EXPECT_EQ(o.LogLevel(), 3); }},
        {"log_level", "  -2x",
         [](const auto& o) { EXPECT_EQ(o.LogLevel(), -2); }},
        {"log_level", "+7", [](const auto& o) { EXPECT_EQ(o.LogLevel(), 7); }},
        {"log_level", "-2147483648",
         [](const auto& o) { EXPECT_EQ(o.LogLevel(), -2147483647 - 1); }},
        {"thread_pool_cap", "12abc",
         [](const auto& o) { EXPECT_EQ(o.MaxJobs(), 12u); }},
        {"thread_pool_cap", "-4",
         [](const auto& o) { EXPECT_EQ(o.MaxJobs(), 0u); }},
        {"log_stdout", "0", [](const auto& o) { EXPECT_FALSE(o.LogStdOut()); }},
        {"log_stdout", "2", [](const auto& o) { EXPECT_TRUE(o.LogStdOut()); }},
        {"log_stdout", "nope",
         [](const auto& o) { EXPECT_FALSE(o.LogStdOut()); }},
        {"log_stdout", "", [](const auto& o) { EXPECT_FALSE(o.LogStdOut()); }},
        {"loopback_dht", "YES",
         [](const auto& o) { EXPECT_TRUE(o.LoopbackDHT()); }},
        {"lumvex_debug_actors", "On",
         [](const auto& o) { EXPECT_TRUE(o.DebugActors()); }},
        {"lumvex_debug_allocations", "true",
         [](const auto& o) { EXPECT_TRUE(o.DebugAllocations()); }},
        {"notary_inproc", "true",
         [](const auto& o) { EXPECT_TRUE(o.NotaryInproc()); }},
        {"blockchain_profile", "2",
         [](const auto& o) {
             EXPECT_EQ(o.BlockchainProfile(), blockchain::Profile::server);
         }},
        {"blockchain_profile", "-1",
         [](const auto& o) {
             EXPECT_EQ(o.BlockchainProfile(), blockchain::Profile::desktop);
         }},
        {"ipv4_connection_mode", "-1",
         [](const auto& o) {
             EXPECT_EQ(o.Ipv4ConnectionMode(), Mode::disabled);
         }},
        {"ipv6_connection_mode", " +1",
         [](const auto& o) {
             EXPECT_EQ(o.Ipv6ConnectionMode(), Mode::enabled);
         }},
        {"notary_bind_port", "65535",
         [](const auto& o) { EXPECT_EQ(o.NotaryBindPort(), 65535u); }},
        {"notary_bind_port", " +80 tcp",
         [](const auto& o) { EXPECT_EQ(o.NotaryBindPort(), 80u); }},
        {"notary_command_port", "-0",
         [](const auto& o) { EXPECT_EQ(o.NotaryPublicPort(), 0u); }},
        {"notary_version", "4294967295",
         [](const auto& o) { EXPECT_EQ(o.NotaryVersion(), 4294967295u); }},
        {"mint_key_default_bytes", "0",
         [](const auto& o) { EXPECT_EQ(o.DefaultMintKeyBytes(), 0u); }},
        {"blockchain_wallet_hash_target", "18446744073709551615",
         [](const auto& o) {
             EXPECT_EQ(o.BlockchainWalletHashTarget(), 18446744073709551615u);
         }},
        {"lv_home", "/a/b", [](const auto& o) { EXPECT_EQ(o.Home(), "/a/b"); }},
        {"lv_config_directory", "cfg",
         [](const auto& o) { EXPECT_EQ(o.ConfigDirectory(), "cfg"); }},
        {"notary_name", "N",
         [](const auto& o) { EXPECT_EQ(o.NotaryName(), "N"); }},
        {"notary_terms", "T",
         [](const auto& o) { EXPECT_EQ(o.NotaryTerms(), "T"); }},
        {"notary_bind_ip",
         "::", [](const auto& o) { EXPECT_EQ(o.NotaryBindIP(), "::"); }},
        {"lv_storage_plugin", "lmdb",
         [](const auto& o) { EXPECT_EQ(o.StoragePrimaryPlugin(), "lmdb"); }},
        {"disable_blockchain", "Tn4Btc",
         [](const auto& o) {
             EXPECT_EQ(
                 o.DisabledBlockchains(),
                 Options::Chains{Chain::Bitcoin_testnet4});
         }},
        {"recalculate_cfilter", "pkt",
         [](const auto& o) { EXPECT_TRUE(o.RecalculateCfilter(Chain::PKT)); }},
        {"reset_cfilter", "bch",
         [](const auto& o) {
             EXPECT_TRUE(o.ResetCfilter(Chain::BitcoinCash));
         }},
        {"reset_checkpoint", "unittest",
         [](const auto& o) {
             EXPECT_TRUE(o.ResetCheckpoint(Chain::UnitTest));
         }},
        {"blockchain_bind_ipv6", "anything",
         [](const auto& o) { EXPECT_EQ(o.BlockchainBindIpv6().size(), 1u); }},
        {"notary_public_unix", "/s",
         [](const auto& o) { EXPECT_EQ(o.NotaryPublicUnix().size(), 1u); }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.name_} + " = " + c.value_);
        auto options = Options{};
        options.ImportOption(c.name_, c.value_);
        c.check_(options);
    }
}

TEST(ImportOption, SyncServerSwitchTurnsTheWalletOff)
{
    auto options = Options{};
    options.ImportOption("provide_sync_server", "yes");
    EXPECT_TRUE(options.ProvideBlockchainSyncServer());
    EXPECT_FALSE(options.BlockchainWalletEnabled());

    options.ImportOption("blockchain_wallet", "on");
    EXPECT_TRUE(options.BlockchainWalletEnabled());

    options.ImportOption("provide_sync_server", "0");
    EXPECT_FALSE(options.ProvideBlockchainSyncServer());
    EXPECT_FALSE(options.BlockchainWalletEnabled());
}

TEST(ImportOption, BadInputChangesNothingAndLogsNothing)
{
    struct Case
    {
        const char* name_;
        const char* value_;
    };
    const auto cases = std::vector<Case>{
        {"log_level", "abc"},
        {"log_level", ""},
        {"log_level", "2147483648"},
        {"log_level", "-"},
        {"thread_pool_cap", "letters"},
        {"blockchain_profile", "server"},
        {"notary_bind_port", "port"},
        // Unsigned options refuse what would wrap.
        {"notary_bind_port", "65536"},
        {"notary_bind_port", "65537"},
        {"notary_bind_port", "-1"},
        {"notary_command_port", "-1"},
        {"notary_command_port", "99999999999"},
        {"notary_version", "4294967296"},
        {"notary_version", "4294967300"},
        {"notary_version", "-1"},
        {"mint_key_default_bytes", "-1"},
        {"mint_key_default_bytes", "18446744073709551616"},
        {"blockchain_wallet_block_target", "-18446744073709551615"},
        {"notary_version", "x"},
        // Connection modes are -1, 0 and 1 only.
        {"ipv4_connection_mode", "255"},
        {"ipv4_connection_mode", "2"},
        {"ipv4_connection_mode", "-129"},
        {"ipv6_connection_mode", "257"},
        {"ipv6_connection_mode", "-2"},
        {"ipv6_connection_mode", "off"},
        {"disable_blockchain", "nocoin"},
        {"disable_blockchain", ""},
        {"Log_Level", "3"},
        {"unknown_option", "3"},
        {"", ""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.name_} + " = " + c.value_);
        auto options = Options{};
        options.ImportOption("log_level", "1")
            .ImportOption("thread_pool_cap", "2")
            .ImportOption("ipv4_connection_mode", "1")
            .ImportOption("ipv6_connection_mode", "-1");
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        options.ImportOption(c.name_, c.value_);
        EXPECT_EQ(
            testing::internal::GetCapturedStdout() +
                testing::internal::GetCapturedStderr(),
            "");
        EXPECT_EQ(options.LogLevel(), 1);
        EXPECT_EQ(options.MaxJobs(), 2u);
        EXPECT_EQ(options.Ipv4ConnectionMode(), Mode::enabled);
        EXPECT_EQ(options.Ipv6ConnectionMode(), Mode::disabled);
        EXPECT_EQ(options.BlockchainProfile(), blockchain::Profile::desktop);
        EXPECT_EQ(options.NotaryBindPort(), 0u);
        EXPECT_EQ(options.NotaryPublicPort(), 0u);
        EXPECT_EQ(
            options.BlockchainWalletBlockTarget(),
            Options{}.BlockchainWalletBlockTarget());
        EXPECT_EQ(options.DefaultMintKeyBytes(), 1536u);
        EXPECT_EQ(options.NotaryVersion(), 3u);
        EXPECT_TRUE(options.DisabledBlockchains().empty());
    }
}
}  // namespace
}  // namespace lumvex::api
