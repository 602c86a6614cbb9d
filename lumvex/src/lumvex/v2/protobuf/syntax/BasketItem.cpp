#include "lumvex/v2/protobuf/syntax/check/BasketItem.hpp"

#include <cstddef>

#include "lumvex/protobuf/BasketItem.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(
    const BasketItem& input,
    const util::Logger& log,
    BasketItemMap& map) -> bool
{
    // Any weight, zero included.
    if (false == input.has_weight()) {
        return fail(input, log, "missing weight");
    }

    if (false == input.has_unit()) { return fail(input, log, "missing unit"); }

    if (input.unit().size() < minimum_identifier_size) {
        return fail(input, log, "invalid unit", input.unit());
    }

    ++map[input.unit()];

    if (false == input.has_account()) {
        return fail(input, log, "missing account");
    }

    if (input.account().size() < minimum_identifier_size) {
        return fail(input, log, "invalid account", input.account());
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BasketItem, (BasketItemMap&), 2, 20)
}  // namespace syntax
}  // namespace lumvex::protobuf
