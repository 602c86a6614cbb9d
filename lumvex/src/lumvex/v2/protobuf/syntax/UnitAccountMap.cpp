#include "lumvex/v2/protobuf/syntax/check/UnitAccountMap.hpp"

#include "lumvex/protobuf/UnitAccountMap.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A unit definition and the account that holds it, both identifiers in text
// form; the contact item type is not examined.
auto version_1(const UnitAccountMap& input, const util::Logger& log) -> bool
{
    const auto unit = input.unitdefinitionid().size();

    if (0u == unit) { return fail(input, log, "missing unitdefinitionid"); }

    if (false == in_identifier_bounds(unit)) {
        return fail(
            input, log, "invalid unitdefinitionid size",
            static_cast<std::int64_t>(unit));
    }

    const auto account = input.accountid().size();

    if (0u == account) { return fail(input, log, "missing accountid"); }

    if (false == in_identifier_bounds(account)) {
        return fail(
            input, log, "invalid accountid size",
            static_cast<std::int64_t>(account));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(UnitAccountMap, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(UnitAccountMap)
}  // namespace syntax
}  // namespace lumvex::protobuf
