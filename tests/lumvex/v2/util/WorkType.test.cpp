#include "lumvex/util/WorkType.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace lumvex::util
{
namespace
{
TEST(WorkType, NamesOfTheTable)
{
    struct Case
    {
        unsigned short value_;
        std::string_view name_;
    };
    const auto cases = {
        Case{0, "WorkType::Shutdown"},
        Case{12, "WorkType::SeedUpdated"},
        Case{128, "WorkType::BlockchainAccountCreated"},
        Case{144, "WorkType::reserved_144"},
        Case{149, "WorkType::BlockchainNewCfheader"},
        Case{261, "WorkType::LVXMessagability"},
        Case{1021, "WorkType::RPCRequest"},
        Case{1024, "WorkType::P2PBlockchainSyncRequest"},
        Case{1032, "WorkType::P2PPushTransaction"},
        Case{2052, "WorkType::AsioResolve"},
        Case{3072, "WorkType::BlockchainOverZeroMQ"},
        Case{4099, "WorkType::LVXLegacyXML"},
        Case{5121, "WorkType::PeerReply"},
        Case{6145, "WorkType::ClaimQueryResponse"},
        Case{16382, "WorkType::StateMachine"},
        Case{16383, "WorkType::Unknown"},
        Case{65466, "LV_ZMQ_BLOCKCHAIN_DISABLE_RESPONSE"},
        Case{65472, "LV_ZMQ_BACKGROUND_TASK_COMPLETE"},
        Case{65527, "LV_ZMQ_INIT_SIGNAL"},
        Case{65535, "LV_ZMQ_LOG_MESSAGE"},
    };

    for (const auto& [value, name] : cases) {
        EXPECT_EQ(print(value), name) << value;
    }

    EXPECT_EQ(print(WorkType::StateMachine), "WorkType::StateMachine");
    EXPECT_EQ(print(LV_ZMQ_INIT_SIGNAL), "LV_ZMQ_INIT_SIGNAL");
    EXPECT_EQ(value(WorkType::RPCRequest), 1021U);
}

TEST(WorkType, TheTableHolds139Names)
{
    auto named = 0;

    for (auto v = 0U; v <= 0xffffU; ++v) {
        if (false ==
            print(static_cast<unsigned short>(v)).starts_with("unknown ")) {
            ++named;
        }
    }

    EXPECT_EQ(named, 139);
}

TEST(WorkType, OtherValuesNameTheirRange)
{
    struct Case
    {
        unsigned short value_;
        std::string_view name_;
    };
    const auto cases = {
        Case{13, "unknown public value: 13"},
        Case{16384, "unknown reserved value: 16384"},
        Case{20000, "unknown reserved value: 20000"},
        Case{32767, "unknown reserved value: 32767"},
        Case{32768, "unknown internal value: 32768"},
        Case{40000, "unknown internal value: 40000"},
    };

    for (const auto& [value, name] : cases) {
        EXPECT_EQ(print(value), name) << value;
    }

    // The same stored characters every time, from any thread.
    const auto first = print(20000);
    auto views = std::vector<std::string_view>(4);
    auto threads = std::vector<std::thread>{};

    for (auto& view : views) {
        threads.emplace_back([&view] { view = print(20000); });
    }

    for (auto& thread : threads) { thread.join(); }

    for (const auto& view : views) { EXPECT_EQ(view.data(), first.data()); }
}

TEST(WorkType, ActorEnumerationsPrintThroughTheTable)
{
    enum class Work : std::uint16_t
    {
        shutdown = value(WorkType::Shutdown),
        custom = 0x8001,
        init = LV_ZMQ_INIT_SIGNAL,
    };

    EXPECT_EQ(print_work_type(Work::shutdown), "WorkType::Shutdown");
    EXPECT_EQ(print_work_type(Work::init), "LV_ZMQ_INIT_SIGNAL");
    EXPECT_EQ(print_work_type(Work::custom), "unknown internal value: 32769");
}
}  // namespace
}  // namespace lumvex::util
