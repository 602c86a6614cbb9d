#include "lumvex/v2/protobuf/syntax/check/StorageWorkflowIndex.hpp"

#include "lumvex/protobuf/StorageWorkflowIndex.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A workflow and the item, account or unit it is listed under, both
// identifiers in text form.
auto version_1(const StorageWorkflowIndex& input, const util::Logger& log)
    -> bool
{
    const auto workflow = input.workflow().size();

    if (0u == workflow) { return fail(input, log, "missing workflow"); }

    if (false == in_identifier_bounds(workflow)) {
        return fail(
            input, log, "invalid workflow size",
            static_cast<std::int64_t>(workflow));
    }

    const auto item = input.item().size();

    if (0u == item) { return fail(input, log, "missing item"); }

    if (false == in_identifier_bounds(item)) {
        return fail(
            input, log, "invalid item size", static_cast<std::int64_t>(item));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageWorkflowIndex, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageWorkflowIndex)
}  // namespace syntax
}  // namespace lumvex::protobuf
