#include "lumvex/blockchain/node/Types.hpp"

#include <array>

namespace lumvex::blockchain::node
{
auto print(TxoState state) noexcept -> std::string_view
{
    static constexpr auto names = std::array<std::string_view, 8>{
        "error",
        "unspent (unconfirmed)",
        "spent (unconfirmed)",
        "unspent",
        "spent",
        "orphaned",
        "orphaned",
        "newly generated",
    };
    const auto index = static_cast<std::size_t>(state);

    if (index < names.size()) { return names[index]; }

    return "unknown TxoState";
}
}  // namespace lumvex::blockchain::node
