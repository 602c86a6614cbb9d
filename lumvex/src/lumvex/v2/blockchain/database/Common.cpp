#include "lumvex/v2/blockchain/database/Common.hpp"

#include <cstdint>
#include <map>

#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

namespace lumvex::blockchain::database::common
{
auto SyncTables() noexcept -> const SyncTableList&
{
    static const auto tables = [] {
        constexpr auto offset = std::uint32_t{65536};
        auto map = std::map<Type, std::pair<int, std::string>>{};

        for (const auto chain : defined_chains()) {
            map.emplace(
                chain,
                std::make_pair(
                    // UnitTest (2^31 - 1) wraps to a negative number
                    // instead of overflowing; every number stays distinct.
                    static_cast<int>(
                        offset + static_cast<std::uint32_t>(chain)),
                    std::string{print(chain)}));
        }

        auto out = SyncTableList{};
        out.reserve(map.size());

        for (auto& [chain, row] : map) { out.emplace_back(std::move(row)); }

        return out;
    }();

    return tables;
}
}  // namespace lumvex::blockchain::database::common
