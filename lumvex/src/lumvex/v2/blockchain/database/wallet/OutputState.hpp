#pragma once

// The rules that tie a wallet output's state to the blocks that mined and
// spent it. Stateless; safe on any thread.

#include <span>

#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/node/Types.hpp"

namespace lumvex::blockchain::style::txo
{
class TXO;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::database::wallet
{
// The seven real states, 1 to 7 in ascending order (not Error): the
// per-state indexes of the output store.
auto all_states() noexcept -> std::span<const node::TxoState>;
// Whether a generation output mined at mined may be spent at current: at
// least interval blocks have passed.
auto is_mature(
    block::Height mined,
    block::Height current,
    block::Height interval) noexcept -> bool;
// Whether the output's mined and spent positions fit state. Mined is checked
// first, then spent; the first rule broken is logged at error level and
// gives false. Error and unknown states are always refused; orphaned
// states accept any positions.
auto validate_state(const style::txo::TXO& txo, node::TxoState state) noexcept
    -> bool;
}  // namespace lumvex::blockchain::database::wallet
