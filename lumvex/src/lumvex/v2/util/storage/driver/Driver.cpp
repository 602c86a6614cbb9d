#include "lumvex/v2/util/storage/driver/Driver.hpp"

#include <variant>

#include "lumvex/util/Logger.hpp"

namespace lumvex::util::storage
{
auto DriverPrivate::check_items(Keys keys, Values values) const noexcept -> bool
{
    if (keys.size() != values.size()) {
        LogError()(LVX_LOC)(Description())(": ")(keys.size())(
            " keys were given with ")(values.size())(" values")
            .Flush();

        return false;
    }

    for (const auto& key : keys) {
        if (std::holds_alternative<std::monostate>(key)) {
            LogError()(LVX_LOC)(Description())(
                ": an object without a key cannot be stored")
                .Flush();

            return false;
        }
    }

    return true;
}
}  // namespace lumvex::util::storage
