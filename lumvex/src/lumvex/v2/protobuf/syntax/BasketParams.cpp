#include "lumvex/v2/protobuf/syntax/check/BasketParams.hpp"

#include "lumvex/protobuf/BasketItem.pb.h"
#include "lumvex/protobuf/BasketParams.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BasketItem.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const BasketParams& input, const util::Logger& log) -> bool
{
    if (false == input.has_weight()) {
        return fail(input, log, "missing weight");
    }

    if (0 == input.item_size()) { return fail(input, log, "missing item"); }

    auto units = BasketItemMap{};

    for (const auto& item : input.item()) {
        if (false == check_child(
                         input, log, BasketParamsAllowedBasketItem(), "item",
                         item, units)) {
            return false;
        }
    }

    // A unit may stand in a basket once.
    for (const auto& [unit, count] : units) {
        if (1u < count) { return fail(input, log, "duplicate basket"); }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BasketParams, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BasketParams)
}  // namespace syntax
}  // namespace lumvex::protobuf
