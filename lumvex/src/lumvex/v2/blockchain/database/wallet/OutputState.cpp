#include "lumvex/v2/blockchain/database/wallet/OutputState.hpp"

#include <array>
#include <set>
#include <string_view>

#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/style/txo/TXO.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex::blockchain::database::wallet
{
namespace
{
using enum node::TxoState;
using block::Position;

constexpr auto states_ = std::array{
    UnconfirmedNew, UnconfirmedSpend, ConfirmedNew, ConfirmedSpend,
    OrphanedNew,    OrphanedSpend,    Immature,
};
static_assert(7 == states_.size());

// The markers a mined or spent field may hold instead of a real block.
auto all_markers() noexcept -> const std::set<Position>&
{
    static const auto markers = std::set<Position>{
        Position::Null(), Position::Orphaned(), Position::Unconfirmed()};

    return markers;
}

// The markers of an output that is not, or no longer, in any chain.
auto dead_markers() noexcept -> const std::set<Position>&
{
    static const auto markers =
        std::set<Position>{Position::Null(), Position::Orphaned()};

    return markers;
}

auto header(
    std::string_view field,
    const style::txo::TXO& txo,
    node::TxoState state) noexcept -> const util::Logger&
{
    return util::LogError()("invalid ")(field)(" position for output ")(
        txo.ID())(" in state ")(node::print(state));
}

auto equal(
    std::string_view field,
    const Position& actual,
    const Position& expected,
    const style::txo::TXO& txo,
    node::TxoState state) noexcept -> bool
{
    if (actual == expected) { return true; }

    header(field, txo, state)(": got ")(actual)(" expected ")(expected).Flush();

    return false;
}

auto real(
    std::string_view field,
    const Position& actual,
    const style::txo::TXO& txo,
    node::TxoState state) noexcept -> bool
{
    if (false == all_markers().contains(actual)) { return true; }

    header(field, txo, state)(": ")(actual).Flush();

    return false;
}

auto alive(
    std::string_view field,
    const Position& actual,
    const style::txo::TXO& txo,
    node::TxoState state) noexcept -> bool
{
    if (false == dead_markers().contains(actual)) { return true; }

    header(field, txo, state)(": ")(actual).Flush();

    return false;
}
}  // namespace

auto all_states() noexcept -> std::span<const node::TxoState>
{
    return states_;
}

auto is_mature(
    block::Height mined,
    block::Height current,
    block::Height interval) noexcept -> bool
{
    return (current - mined) >= interval;
}

auto validate_state(const style::txo::TXO& txo, node::TxoState state) noexcept
    -> bool
{
    static constexpr auto mined = std::string_view{"mined"};
    static constexpr auto spent = std::string_view{"spent"};
    const auto& confirmed = txo.Mined();
    const auto& spender = txo.Spent();

    switch (state) {
    case UnconfirmedNew: {
        return equal(mined, confirmed, Position::Unconfirmed(), txo, state) &&
               equal(spent, spender, Position::Null(), txo, state);
    }
    case UnconfirmedSpend: {
        return alive(mined, confirmed, txo, state) &&
               equal(spent, spender, Position::Unconfirmed(), txo, state);
    }
    case ConfirmedNew:
    case Immature: {
        return real(mined, confirmed, txo, state) &&
               equal(spent, spender, Position::Null(), txo, state);
    }
    case ConfirmedSpend: {
        return real(mined, confirmed, txo, state) &&
               real(spent, spender, txo, state);
    }
    case OrphanedNew:
    case OrphanedSpend: {
        return true;
    }
    case Error: {
        break;
    }
    }

    // Error, and any number outside the enumeration.
    util::LogError()("invalid state: ")(node::print(state)).Flush();

    return false;
}
}  // namespace lumvex::blockchain::database::wallet
