#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/node/Types.hpp"
#include "lumvex/blockchain/style/txo/TXO.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/database/wallet/OutputState.hpp"

namespace lumvex::blockchain::database::wallet
{
namespace
{
using block::Position;
using node::TxoState;
using enum node::TxoState;

auto outpoint() -> style::txo::Outpoint
{
    return {blockchain::transaction::Hash{std::string(32, '\x5a')}, 3};
}

auto real() -> Position
{
    return {1000, block::Hash{std::string(32, '\x01')}};
}

auto later() -> Position
{
    return {1010, block::Hash{std::string(32, '\x02')}};
}

// Height -1 with a hash is not the null marker: it is real.
auto odd() -> Position
{
    return {-1, block::Hash{std::string(32, '\x03')}};
}

const auto& null_ = Position::Null();
const auto& orphaned_ = Position::Orphaned();
const auto& unconfirmed_ = Position::Unconfirmed();

TEST(OutputStateRules, AllStatesAreTheSevenRealOnesInOrder)
{
    const auto states = all_states();
    ASSERT_EQ(states.size(), 7U);

    for (auto i = std::size_t{0}; i < states.size(); ++i) {
        EXPECT_EQ(static_cast<unsigned>(states[i]), i + 1U);
    }
}

TEST(OutputStateRules, GenerationOutputsMatureAfterTheInterval)
{
    struct Case
    {
        block::Height mined_;
        block::Height current_;
        block::Height interval_;
        bool mature_;
    };
    const auto cases = std::vector<Case>{
        {1000, 1100, 100, true}, {1000, 1099, 100, false},
        {1000, 1200, 100, true}, {0, 0, 0, true},
        {0, 99, 100, false},     {1000, 999, 100, false},
        {5, 5, 1, false},
    };

    for (const auto& [mined, current, interval, mature] : cases) {
        SCOPED_TRACE(std::to_string(mined) + " " + std::to_string(current));
        EXPECT_EQ(is_mature(mined, current, interval), mature);
    }
}

auto expected_text(
    const std::string& field,
    TxoState state,
    const Position& actual,
    const Position* wanted) -> std::string
{
    auto out = "invalid " + field + " position for output " + outpoint().Str() +
               " in state " + std::string{node::print(state)};

    if (nullptr == wanted) { return out + ": " + actual.Print(); }

    return out + ": got " + actual.Print() + " expected " + wanted->Print();
}

TEST(OutputStateRules, PositionsMustFitTheState)
{
    struct Case
    {
        TxoState state_;
        Position mined_;
        Position spent_;
        bool valid_;
        std::string line_;  // empty: nothing logged
    };
    const auto cases = std::vector<Case>{
        {UnconfirmedNew, unconfirmed_, null_, true, {}},
        {UnconfirmedNew, unconfirmed_, unconfirmed_, false,
         expected_text("spent", UnconfirmedNew, unconfirmed_, &null_)},
        {UnconfirmedNew, real(), null_, false,
         expected_text("mined", UnconfirmedNew, real(), &unconfirmed_)},
        {UnconfirmedSpend, real(), unconfirmed_, true, {}},
        {UnconfirmedSpend, unconfirmed_, unconfirmed_, true, {}},
        {UnconfirmedSpend, orphaned_, unconfirmed_, false,
         expected_text("mined", UnconfirmedSpend, orphaned_, nullptr)},
        {UnconfirmedSpend, null_, unconfirmed_, false,
         expected_text("mined", UnconfirmedSpend, null_, nullptr)},
        {UnconfirmedSpend, real(), later(), false,
         expected_text("spent", UnconfirmedSpend, later(), &unconfirmed_)},
        {ConfirmedNew, real(), null_, true, {}},
        {ConfirmedNew, odd(), null_, true, {}},
        {ConfirmedNew, unconfirmed_, null_, false,
         expected_text("mined", ConfirmedNew, unconfirmed_, nullptr)},
        {ConfirmedNew, real(), later(), false,
         expected_text("spent", ConfirmedNew, later(), &null_)},
        {ConfirmedSpend, real(), later(), true, {}},
        {ConfirmedSpend, real(), unconfirmed_, false,
         expected_text("spent", ConfirmedSpend, unconfirmed_, nullptr)},
        {ConfirmedSpend, orphaned_, later(), false,
         expected_text("mined", ConfirmedSpend, orphaned_, nullptr)},
        // The mined rule is checked first and stops the check.
        {ConfirmedSpend, null_, null_, false,
         expected_text("mined", ConfirmedSpend, null_, nullptr)},
        {Immature, real(), null_, true, {}},
        {Immature, real(), unconfirmed_, false,
         expected_text("spent", Immature, unconfirmed_, &null_)},
        {Immature, null_, null_, false,
         expected_text("mined", Immature, null_, nullptr)},
        {OrphanedNew, null_, unconfirmed_, true, {}},
        {OrphanedNew, orphaned_, orphaned_, true, {}},
        {OrphanedSpend, real(), null_, true, {}},
        {OrphanedSpend, unconfirmed_, orphaned_, true, {}},
        {Error, real(), null_, false, "invalid state: error"},
        {static_cast<TxoState>(8), real(), null_, false,
         "invalid state: unknown TxoState"},
    };

    for (const auto& [state, mined, spent, valid, line] : cases) {
        SCOPED_TRACE(
            std::string{node::print(state)} + " / " + mined.Print() + " / " +
            spent.Print());
        const auto txo = style::txo::TXO{
            outpoint(), style::txo::transaction::Output{}, mined, spent};
        testing::internal::CaptureStderr();
        EXPECT_EQ(validate_state(txo, state), valid);
        const auto written = testing::internal::GetCapturedStderr();

        if (line.empty()) {
            EXPECT_EQ(written, "");
        } else {
            EXPECT_NE(written.find(line + "\n"), std::string::npos) << written;
            // One line, and without a source location.
            EXPECT_EQ(written.find('\n'), written.size() - 1U) << written;
        }
    }
}
}  // namespace
}  // namespace lumvex::blockchain::database::wallet
