#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/log/Settings.hpp"

namespace lumvex::blockchain::log
{
namespace
{
// Which of the four positions are the console logger.
auto promoted(const Level& level) -> std::vector<bool>
{
    auto out = std::vector<bool>{};

    for (const auto& logger : level) {
        out.emplace_back(&logger.get() == &util::LogConsole());
    }

    return out;
}

const auto& quiet_ = util::LogTrace();
const auto none_ = std::vector<bool>{false, false, false, false};

TEST(BlockchainLogSettings, UnmentionedChainKeepsTheCallersLogger)
{
    const auto settings = Settings{};
    const auto level = settings.Get(Type::Bitcoin, Component{6}, quiet_);

    for (const auto& logger : level) { EXPECT_EQ(&logger.get(), &quiet_); }
}

TEST(BlockchainLogSettings, ParseSelectsComponentsAndVerbosity)
{
    // 81: component 6 (bit 6) at verbosity 17 (bits 16 and 1).
    auto settings = Settings{};
    settings.Parse(Type::Litecoin, "81");

    EXPECT_EQ(
        promoted(settings.Get(Type::Litecoin, Component{6}, quiet_)),
        (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(
        promoted(settings.Get(Type::Litecoin, Component{7}, quiet_)), none_);
    EXPECT_EQ(
        promoted(settings.Get(Type::Bitcoin, Component{6}, quiet_)), none_);
}

TEST(BlockchainLogSettings, TextThatIsNoNumberChangesNothing)
{
    for (const auto* text : {"", "x81", "99999999999999999999", "-81", " 81"}) {
        auto settings = Settings{};
        settings.Parse(Type::Bitcoin, text);
        EXPECT_EQ(
            promoted(settings.Get(Type::Bitcoin, Component{6}, quiet_)), none_)
            << text;
        // A later valid value still applies, so nothing half-done was stored.
        settings.Parse(Type::Bitcoin, "81");
        EXPECT_EQ(
            promoted(settings.Get(Type::Bitcoin, Component{6}, quiet_))[0],
            true)
            << text;
    }
}

TEST(BlockchainLogSettings, TrailingCharactersAreIgnored)
{
    // 4194336: bit 22 and bit 5 (all components), verbosity 0; then 16 for
    // component 22 shows the entry exists and grows.
    auto settings = Settings{};
    settings.Parse(Type::Dash, "4194336abc");
    EXPECT_EQ(promoted(settings.Get(Type::Dash, Component{14}, quiet_)), none_);
    settings.Parse(Type::Dash, std::to_string((1u << 22) | 16u));
    EXPECT_EQ(
        promoted(settings.Get(Type::Dash, Component{22}, quiet_))[0], true);
    EXPECT_EQ(
        promoted(settings.Get(Type::Dash, Component{14}, quiet_))[0], false);
}

TEST(BlockchainLogSettings, ChainZeroAppliesToEveryDefinedChain)
{
    auto settings = Settings{};
    settings.Parse(Type::UnknownBlockchain, std::to_string((1u << 9) | 2u));

    for (const auto chain : defined_chains()) {
        EXPECT_EQ(
            promoted(settings.Get(chain, Component{9}, quiet_)),
            (std::vector<bool>{false, false, true, false}));
    }
}

TEST(BlockchainLogSettings, VerbosityNeverLowers)
{
    auto settings = Settings{};
    settings.Set(Type::Bitcoin, Settings::all_components_, 2);
    settings.Set(Type::Bitcoin, Component{9}, 1);

    for (auto c = 6; c <= 22; ++c) {
        EXPECT_EQ(
            promoted(settings.Get(Type::Bitcoin, Component(c), quiet_)),
            (std::vector<bool>{false, false, true, false}))
            << c;
    }
}

TEST(BlockchainLogSettings, MergeKeepsTheLargerAndLeavesTheOtherAlone)
{
    auto left = Settings{};
    left.Set(Type::Bitcoin, Component{6}, 4);
    auto right = Settings{};
    right.Set(Type::Bitcoin, Component{6}, 16);
    right.Set(Type::Bitcoin, Component{7}, 1);
    right.Set(Type::Dash, Component{8}, 2);

    left.Merge(right);
    left.Merge(left);

    EXPECT_EQ(
        promoted(left.Get(Type::Bitcoin, Component{6}, quiet_)),
        (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(
        promoted(left.Get(Type::Bitcoin, Component{7}, quiet_)),
        (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(
        promoted(left.Get(Type::Dash, Component{8}, quiet_)),
        (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(
        promoted(right.Get(Type::Bitcoin, Component{6}, quiet_)),
        (std::vector<bool>{true, false, false, false}));

    const auto copy = Settings{left};
    EXPECT_EQ(
        promoted(copy.Get(Type::Dash, Component{8}, quiet_)),
        (std::vector<bool>{false, false, true, false}));
}
}  // namespace
}  // namespace lumvex::blockchain::log
