#include "lumvex/v2/protobuf/syntax/check/StorageIDList.hpp"

#include "lumvex/protobuf/StorageIDList.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// One identifier and the identifiers filed under it.
auto version_1(const StorageIDList& input, const util::Logger& log) -> bool
{
    if (false == input.has_id()) { return fail(input, log, "missing id"); }

    if (false == in_identifier_bounds(input.id().size())) {
        return fail(input, log, "invalid id", std::string_view{input.id()});
    }

    for (const auto& item : input.list()) {
        if (false == in_identifier_bounds(item.size())) {
            return fail(
                input, log, "invalid list item", std::string_view{item});
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageIDList, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageIDList)
}  // namespace syntax
}  // namespace lumvex::protobuf
