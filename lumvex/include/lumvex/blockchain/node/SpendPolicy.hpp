#pragma once

// Which unconfirmed outputs coin selection may spend.

namespace lumvex::blockchain::node
{
struct SpendPolicy
{
    // Any unconfirmed output paying the wallet.
    bool unconfirmed_incoming_{false};
    // Unconfirmed change of the wallet's own spends.
    bool unconfirmed_change_{false};
};
}  // namespace lumvex::blockchain::node
