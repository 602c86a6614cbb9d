#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "lumvex/api/Options.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/options/Options.internal.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "util/MaxJobs.hpp"

class QObject
{
};

namespace lumvex::api
{
namespace
{
using Chain = blockchain::Type;
using Mode = lumvex::network::ConnectionMode;

constexpr auto mib16_ = std::uint64_t{16u * 1024u * 1024u};

TEST(Options, EmptySetYieldsEveryDefault)
{
    const auto options = Options{};

    EXPECT_EQ(options.BlockchainProfile(), blockchain::Profile::desktop);
    EXPECT_TRUE(options.BlockchainWalletEnabled());
    EXPECT_TRUE(options.LogStdOut());
    EXPECT_EQ(options.LogLevel(), 0);
    EXPECT_EQ(options.MaxJobs(), 0u);
    EXPECT_EQ(options.NotaryBindPort(), 0u);
    EXPECT_EQ(options.NotaryPublicPort(), 0u);
    EXPECT_EQ(options.NotaryVersion(), 3u);
    EXPECT_EQ(options.DefaultMintKeyBytes(), 1536u);
    EXPECT_EQ(options.Ipv4ConnectionMode(), Mode::automatic);
    EXPECT_EQ(options.Ipv6ConnectionMode(), Mode::automatic);
    EXPECT_FALSE(options.ProvideBlockchainSyncServer());
    EXPECT_FALSE(options.DebugActors());
    EXPECT_FALSE(options.DebugAllocations());
    EXPECT_FALSE(options.LoopbackDHT());
    EXPECT_FALSE(options.NotaryInproc());
    EXPECT_FALSE(options.TestMode());
    EXPECT_TRUE(options.Home().empty());
    EXPECT_TRUE(options.ConfigDirectory().empty());

    for (const auto text :
         {options.NotaryBindIP(), options.NotaryName(), options.NotaryTerms(),
          options.StoragePrimaryPlugin()}) {
        EXPECT_TRUE(text.empty());
        EXPECT_NE(text.data(), nullptr);
    }

    for (const auto* set :
         {&options.BlockchainBindIpv4(), &options.BlockchainBindIpv6(),
          &options.RemoteBlockchainSyncServers(), &options.NotaryPublicEEP(),
          &options.NotaryPublicIPv4(), &options.NotaryPublicIPv6(),
          &options.NotaryPublicOnion2(), &options.NotaryPublicOnion3(),
          &options.NotaryPublicUnix(),
          &options.BlockchainNativePeers(Chain::Bitcoin)}) {
        EXPECT_TRUE(set->empty());
    }

    EXPECT_TRUE(options.DisabledBlockchains().empty());
    EXPECT_FALSE(options.RecalculateCfilter(Chain::Bitcoin));
    EXPECT_FALSE(options.ResetCfilter(Chain::Bitcoin));
    EXPECT_FALSE(options.ResetCheckpoint(Chain::Bitcoin));
    EXPECT_EQ(options.QtRootObject(), nullptr);
    EXPECT_EQ(options.StorageDriver(), nullptr);
    EXPECT_TRUE(options.Internal().LVDHTListeners().empty());
}

TEST(Options, CacheTargetsFollowTheProcessJobLimit)
{
    const auto options = Options{};
    const auto before = ConfiguredMaxJobs();
    const auto check = [&](std::uint64_t expected) {
        EXPECT_EQ(options.BlockchainWalletBlockTarget(), expected);
        EXPECT_EQ(options.BlockchainWalletCfilterTarget(), expected);
        EXPECT_EQ(options.BlockchainWalletHashTarget(), expected);
        EXPECT_EQ(options.BlockchainWalletUTXOTarget(), expected);
    };

    SetConfiguredMaxJobs(0u);
    check(
        std::uint64_t{std::max(std::thread::hardware_concurrency(), 1u)} *
        mib16_);
    // Computed at each call, not when the set was made.
    SetConfiguredMaxJobs(1u);
    check(mib16_);
    SetConfiguredMaxJobs(before);

    auto set = Options{};
    set.ImportOption("blockchain_wallet_block_target", "1000");
    EXPECT_EQ(set.BlockchainWalletBlockTarget(), 1000u);
}

TEST(Options, SettersStoreAndChain)
{
    auto root = QObject{};
    auto options = Options{};
    options.SetBlockchainProfile(blockchain::Profile::server)
        .SetIpv4ConnectionMode(Mode::disabled)
        .SetIpv6ConnectionMode(Mode::enabled)
        .SetHome("/data/home")
        .SetQtRootObject(&root)
        .AddBlockchainSyncServer("tcp://sync.example:8814")
        .AddBlockchainSyncServer("not checked at all");

    EXPECT_EQ(options.BlockchainProfile(), blockchain::Profile::server);
    EXPECT_EQ(options.Ipv4ConnectionMode(), Mode::disabled);
    EXPECT_EQ(options.Ipv6ConnectionMode(), Mode::enabled);
    EXPECT_EQ(options.Home(), "/data/home");
    EXPECT_EQ(options.QtRootObject(), &root);
    EXPECT_EQ(options.RemoteBlockchainSyncServers().size(), 2u);
    EXPECT_TRUE(
        options.RemoteBlockchainSyncServers().contains("not checked at all"));
}

TEST(Options, NativePeersMustBeIpAddresses)
{
    auto options = Options{};
    options.AddBlockchainNativePeer(Chain::Bitcoin, "10.0.0.1");
    options.AddBlockchainNativePeer(Chain::Bitcoin, "2001:DB8::0001");

    for (const auto* bad :
         {"seed.example.com", "", "10.0.0.1:8333", "300.1.1.1"}) {
        testing::internal::CaptureStderr();
        options.AddBlockchainNativePeer(Chain::Litecoin, bad);
        const auto err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(err.empty()) << bad;
    }

    const auto& peers = options.BlockchainNativePeers(Chain::Bitcoin);
    ASSERT_EQ(peers.size(), 2u);
    EXPECT_TRUE(peers.contains("10.0.0.1"));
    // Stored as given, not in a normalised form.
    EXPECT_TRUE(peers.contains("2001:DB8::0001"));
    EXPECT_TRUE(options.BlockchainNativePeers(Chain::Litecoin).empty());
}

TEST(Options, CopiesAreIndependent)
{
    auto original = Options{};
    original.ImportOption("log_level", "3")
        .ImportOption("disable_blockchain", "btc");
    original.AddBlockchainNativePeer(Chain::Bitcoin, "10.0.0.1");

    auto copy = Options{original};
    copy.ImportOption("log_level", "5")
        .ImportOption("disable_blockchain", "ltc");
    copy.AddBlockchainNativePeer(Chain::Bitcoin, "10.0.0.2");
    copy.Internal().SetBlockchainLog(
        Chain::Bitcoin, blockchain::log::Component{6}, 16);

    EXPECT_EQ(original.LogLevel(), 3);
    EXPECT_EQ(original.DisabledBlockchains(), Options::Chains{Chain::Bitcoin});
    EXPECT_EQ(original.BlockchainNativePeers(Chain::Bitcoin).size(), 1u);
    EXPECT_EQ(
        &original.Internal()
             .BlockchainLogger(
                 Chain::Bitcoin, blockchain::log::Component{6},
                 util::LogTrace())[0]
             .get(),
        &util::LogTrace());
    EXPECT_EQ(copy.LogLevel(), 5);
    EXPECT_EQ(copy.DisabledBlockchains().size(), 2u);
    EXPECT_EQ(copy.BlockchainNativePeers(Chain::Bitcoin).size(), 2u);
    EXPECT_EQ(
        &copy.Internal()
             .BlockchainLogger(
                 Chain::Bitcoin, blockchain::log::Component{6},
                 util::LogTrace())[0]
             .get(),
        &util::LogConsole());
}

// Every option with a value other than its default.
auto everything(QObject* root) -> Options
{
    auto out = Options{};

    for (const auto& [key, value] :
         std::vector<std::pair<const char*, const char*>>{
             {"disable_blockchain", "btc"},
             {"recalculate_cfilter", "ltc"},
             {"reset_cfilter", "bch"},
             {"reset_checkpoint", "dash"},
             {"blockchain_bind_ipv4", "1.1.1.1"},
             {"blockchain_bind_ipv6", "::1"},
             {"blockchain_profile", "2"},
             {"provide_sync_server", "1"},
             {"blockchain_sync_server", "tcp://s:1"},
             {"blockchain_wallet_block_target", "11"},
             {"blockchain_wallet_cfilter_target", "12"},
             {"blockchain_wallet_hash_target", "13"},
             {"blockchain_wallet_utxo_target", "14"},
             {"lv_config_directory", "/cfg"},
             {"lumvex_debug_actors", "1"},
             {"lumvex_debug_allocations", "1"},
             {"mint_key_default_bytes", "99"},
             {"lv_home", "/home"},
             {"ipv4_connection_mode", "1"},
             {"ipv6_connection_mode", "-1"},
             {"log_level", "5"},
             {"log_stdout", "0"},
             {"loopback_dht", "1"},
             {"thread_pool_cap", "7"},
             {"notary_inproc", "1"},
             {"notary_bind_ip", "0.0.0.0"},
             {"notary_bind_port", "9"},
             {"notary_name", "name"},
             {"notary_public_eep", "e"},
             {"notary_public_ipv4", "4"},
             {"notary_public_ipv6", "6"},
             {"notary_public_onion2", "o2"},
             {"notary_public_onion3", "o3"},
             {"notary_public_unix", "u"},
             {"notary_command_port", "10"},
             {"notary_terms", "terms"},
             {"notary_version", "5"},
             {"lv_storage_plugin", "mem"},
             {"blockchain_log_level", "81"},
         }) {
        out.ImportOption(key, value);
    }

    out.SetQtRootObject(root).AddBlockchainNativePeer(
        Chain::Bitcoin, "10.0.0.1");

    return out;
}

// One getter of a set, read as text so that getters of every type fit in
// one table.
struct Getter
{
    const char* name_;
    std::function<std::string(const Options&)> read_;
};

template <typename Get>
auto getter(const char* name, Get get) -> Getter
{
    return {name, [get](const Options& o) {
                return ::testing::PrintToString(get(o));
            }};
}

// Every getter that reads an option of the set.
auto getters() -> const std::vector<Getter>&
{
    static const auto out = std::vector<Getter>{
        getter(
            "DisabledBlockchains",
            [](const Options& o) { return o.DisabledBlockchains(); }),
        getter(
            "RecalculateCfilter",
            [](const Options& o) {
                return o.RecalculateCfilter(Chain::Litecoin);
            }),
        getter(
            "ResetCfilter",
            [](const Options& o) {
                return o.ResetCfilter(Chain::BitcoinCash);
            }),
        getter(
            "ResetCheckpoint",
            [](const Options& o) { return o.ResetCheckpoint(Chain::Dash); }),
        getter(
            "BlockchainBindIpv4",
            [](const Options& o) { return o.BlockchainBindIpv4(); }),
        getter(
            "BlockchainBindIpv6",
            [](const Options& o) { return o.BlockchainBindIpv6(); }),
        getter(
            "BlockchainProfile",
            [](const Options& o) { return o.BlockchainProfile(); }),
        getter(
            "ProvideBlockchainSyncServer",
            [](const Options& o) { return o.ProvideBlockchainSyncServer(); }),
        getter(
            "RemoteBlockchainSyncServers",
            [](const Options& o) { return o.RemoteBlockchainSyncServers(); }),
        getter(
            "BlockchainWalletBlockTarget",
            [](const Options& o) { return o.BlockchainWalletBlockTarget(); }),
        getter(
            "BlockchainWalletCfilterTarget",
            [](const Options& o) { return o.BlockchainWalletCfilterTarget(); }),
        getter(
            "BlockchainWalletEnabled",
            [](const Options& o) { return o.BlockchainWalletEnabled(); }),
        getter(
            "BlockchainWalletHashTarget",
            [](const Options& o) { return o.BlockchainWalletHashTarget(); }),
        getter(
            "BlockchainWalletUTXOTarget",
            [](const Options& o) { return o.BlockchainWalletUTXOTarget(); }),
        getter(
            "ConfigDirectory",
            [](const Options& o) { return o.ConfigDirectory().string(); }),
        getter("DebugActors", [](const Options& o) { return o.DebugActors(); }),
        getter(
            "DebugAllocations",
            [](const Options& o) { return o.DebugAllocations(); }),
        getter(
            "DefaultMintKeyBytes",
            [](const Options& o) { return o.DefaultMintKeyBytes(); }),
        getter("Home", [](const Options& o) { return o.Home().string(); }),
        getter(
            "Ipv4ConnectionMode",
            [](const Options& o) { return o.Ipv4ConnectionMode(); }),
        getter(
            "Ipv6ConnectionMode",
            [](const Options& o) { return o.Ipv6ConnectionMode(); }),
        getter("LogLevel", [](const Options& o) { return o.LogLevel(); }),
        getter("LogStdOut", [](const Options& o) { return o.LogStdOut(); }),
        getter("LoopbackDHT", [](const Options& o) { return o.LoopbackDHT(); }),
        getter("MaxJobs", [](const Options& o) { return o.MaxJobs(); }),
        getter(
            "NotaryInproc", [](const Options& o) { return o.NotaryInproc(); }),
        getter(
            "NotaryBindIP", [](const Options& o) { return o.NotaryBindIP(); }),
        getter(
            "NotaryBindPort",
            [](const Options& o) { return o.NotaryBindPort(); }),
        getter("NotaryName", [](const Options& o) { return o.NotaryName(); }),
        getter(
            "NotaryPublicEEP",
            [](const Options& o) { return o.NotaryPublicEEP(); }),
        getter(
            "NotaryPublicIPv4",
            [](const Options& o) { return o.NotaryPublicIPv4(); }),
        getter(
            "NotaryPublicIPv6",
            [](const Options& o) { return o.NotaryPublicIPv6(); }),
        getter(
            "NotaryPublicOnion2",
            [](const Options& o) { return o.NotaryPublicOnion2(); }),
        getter(
            "NotaryPublicOnion3",
            [](const Options& o) { return o.NotaryPublicOnion3(); }),
        getter(
            "NotaryPublicUnix",
            [](const Options& o) { return o.NotaryPublicUnix(); }),
        getter(
            "NotaryPublicPort",
            [](const Options& o) { return o.NotaryPublicPort(); }),
        getter("NotaryTerms", [](const Options& o) { return o.NotaryTerms(); }),
        getter(
            "NotaryVersion",
            [](const Options& o) { return o.NotaryVersion(); }),
        getter(
            "QtRootObject",
            [](const Options& o) {
                return static_cast<const void*>(o.QtRootObject());
            }),
        getter(
            "StoragePrimaryPlugin",
            [](const Options& o) { return o.StoragePrimaryPlugin(); }),
        getter(
            "BlockchainNativePeers",
            [](const Options& o) {
                return o.BlockchainNativePeers(Chain::Bitcoin);
            }),
        getter(
            "BlockchainLogger",
            [](const Options& o) {
                return static_cast<const void*>(
                    &o.Internal()
                         .BlockchainLogger(
                             Chain::Litecoin, blockchain::log::Component{6},
                             util::LogTrace())[1]
                         .get());
            }),
    };

    return out;
}

auto same(const Options& l, const Options& r) -> void
{
    for (const auto& [name, read] : getters()) {
        EXPECT_EQ(read(l), read(r)) << name;
    }
}

TEST(Options, CopiesAndMergesCarryEveryField)
{
    auto root = QObject{};
    const auto full = everything(&root);
    const auto empty = Options{};

    // The full set differs from the empty one in every getter, so a field
    // that a copy or a merge dropped cannot hide behind its default.
    for (const auto& [name, read] : getters()) {
        EXPECT_NE(read(full), read(empty)) << name;
    }

    {
        SCOPED_TRACE("copy");
        same(Options{full}, full);
    }
    {
        SCOPED_TRACE("empty + full");
        same(empty + full, full);
    }
    {
        SCOPED_TRACE("full + empty");
        same(full + empty, full);
    }
}

TEST(Options, MoveTakesTheImplementation)
{
    auto from = Options{};
    from.ImportOption("log_level", "4");
    const auto to = Options{std::move(from)};

    EXPECT_EQ(to.LogLevel(), 4);
}

TEST(OptionsDeathTest, MovedFromSetIsNotUsable)
{
    util::log::internal::set_fatal_delay({});
    auto from = Options{};
    const auto to = Options{std::move(from)};

    EXPECT_DEATH(
        { const auto again = Options{std::move(from)}; }, "assertion failure");
    EXPECT_DEATH({ static_cast<void>(from.LogLevel()); }, "assertion failure");
}

TEST(OptionsMerge, RightScalarsWinAndOperandsStay)
{
    struct Case
    {
        const char* left_;
        const char* right_;
        int expected_;
    };
    for (const auto& c :
         {Case{"3", nullptr, 3}, Case{"3", "1", 1}, Case{nullptr, "2", 2},
          Case{nullptr, nullptr, 0}}) {
        auto a = Options{};
        auto b = Options{};

        if (nullptr != c.left_) { a.ImportOption("log_level", c.left_); }
        if (nullptr != c.right_) { b.ImportOption("log_level", c.right_); }

        const auto sum = a + b;
        EXPECT_EQ(sum.LogLevel(), c.expected_);
        EXPECT_EQ(a.LogLevel(), (nullptr == c.left_) ? 0 : std::stoi(c.left_));
        EXPECT_EQ(
            b.LogLevel(), (nullptr == c.right_) ? 0 : std::stoi(c.right_));
    }
}

TEST(OptionsMerge, FalseOnTheRightWinsOverTrue)
{
    auto a = Options{};
    a.ImportOption("blockchain_wallet", "true")
        .ImportOption("lumvex_debug_actors", "true");
    auto b = Options{};
    b.ImportOption("blockchain_wallet", "false");

    const auto sum = a + b;
    EXPECT_FALSE(sum.BlockchainWalletEnabled());
    // Unset on the right keeps the left.
    EXPECT_TRUE(sum.DebugActors());
}

TEST(OptionsMerge, ListsBecomeUnions)
{
    auto a = Options{};
    a.ImportOption("disable_blockchain", "btc")
        .ImportOption("blockchain_bind_ipv4", "10.0.0.1")
        .ImportOption("notary_public_onion3", "a.onion")
        .AddBlockchainNativePeer(Chain::Bitcoin, "10.0.0.1");
    auto b = Options{};
    b.ImportOption("disable_blockchain", "ltc")
        .ImportOption("blockchain_bind_ipv4", "10.0.0.1")
        .ImportOption("blockchain_bind_ipv4", "10.0.0.2")
        .ImportOption("notary_public_onion3", "b.onion")
        .AddBlockchainNativePeer(Chain::Bitcoin, "10.0.0.2")
        .AddBlockchainNativePeer(Chain::Dash, "10.0.0.3");
    b.Internal().SetBlockchainLog(
        Chain::Dash, blockchain::log::Component{8}, 2);

    const auto sum = a + b;
    EXPECT_EQ(
        sum.DisabledBlockchains(),
        (Options::Chains{Chain::Bitcoin, Chain::Litecoin}));
    EXPECT_EQ(sum.BlockchainBindIpv4().size(), 2u);
    EXPECT_EQ(sum.NotaryPublicOnion3().size(), 2u);
    EXPECT_EQ(sum.BlockchainNativePeers(Chain::Bitcoin).size(), 2u);
    EXPECT_EQ(sum.BlockchainNativePeers(Chain::Dash).size(), 1u);
    EXPECT_EQ(
        &sum.Internal()
             .BlockchainLogger(
                 Chain::Dash, blockchain::log::Component{8},
                 util::LogTrace())[2]
             .get(),
        &util::LogConsole());
    EXPECT_EQ(a.DisabledBlockchains().size(), 1u);
    EXPECT_TRUE(a.BlockchainNativePeers(Chain::Dash).empty());
}

TEST(OptionsMerge, PointersAreSharedAndNullDoesNotClear)
{
    auto root = QObject{};
    auto a = Options{};
    a.SetQtRootObject(&root);
    const auto b = Options{};

    EXPECT_EQ((a + b).QtRootObject(), &root);
    EXPECT_EQ((b + a).QtRootObject(), &root);
    EXPECT_EQ(Options{a}.QtRootObject(), &root);
    EXPECT_EQ((a + b).StorageDriver(), nullptr);
}
}  // namespace
}  // namespace lumvex::api
