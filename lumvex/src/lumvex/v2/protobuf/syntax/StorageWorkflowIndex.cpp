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
    const auto outside = [](std::size_t size) {
        return (size < minimum_identifier_size) ||
               (size > maximum_identifier_size);
    };
    const auto workflow = input.workflow().size();

    if (0u == workflow) { return fail(input, log, "missing workflow"); }

    if (outside(workflow)) {
        return fail(
            input,
            log,
            "invalid workflow size",
            static_cast<std::int64_t>(workflow));
    }

    const auto item = input.item().size();

    if (0u == item) { return fail(input, log, "missing item"); }

    if (outside(item)) {
        return fail(
            input, log, "invalid item size", static_cast<std::int64_t>(item));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageWorkflowIndex, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageWorkflowIndex)
}  // namespace syntax
}  // namespace lumvex::protobuf
