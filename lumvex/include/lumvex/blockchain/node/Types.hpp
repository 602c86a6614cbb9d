#pragma once

// The wallet's state and tags of one transaction output.

#include <cstdint>
#include <string_view>

namespace lumvex::blockchain::node
{
// Stored with every wallet output: never renumber.
enum class TxoState : std::uint16_t
{
    Error = 0,
    UnconfirmedNew = 1,
    UnconfirmedSpend = 2,
    ConfirmedNew = 3,
    ConfirmedSpend = 4,
    OrphanedNew = 5,
    OrphanedSpend = 6,
    Immature = 7,
};

// Stored with every wallet output; outputs keep and order the values
// without interpreting them.
enum class TxoTag : std::uint16_t
{
    Normal = 0,
    Generation = 1,
    Notification = 2,
    Change = 3,
};

// "error", "unspent (unconfirmed)", "spent (unconfirmed)", "unspent",
// "spent", "orphaned" (5 and 6), "newly generated"; "unknown TxoState" for
// any other value.
auto print(TxoState state) noexcept -> std::string_view;
}  // namespace lumvex::blockchain::node
