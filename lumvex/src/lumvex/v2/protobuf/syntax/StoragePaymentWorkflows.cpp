#include "lumvex/v2/protobuf/syntax/check/StoragePaymentWorkflows.hpp"

#include "lumvex/protobuf/StoragePaymentWorkflows.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageWorkflowIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageWorkflowType.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The stored workflows, the three lookup indexes, the archived workflows and
// one type entry per workflow. Versions 2 and 3 run these rules; the table
// rows of their own version set the versions of the type entries.
auto version_1(const StoragePaymentWorkflows& input, const util::Logger& log)
    -> bool
{
    for (const auto& workflow : input.workflow()) {
        if (false == check_child(
                         input, log,
                         StoragePaymentWorkflowsAllowedStorageItemHash(),
                         "workflow", workflow)) {
            return false;
        }
    }

    const auto& indexes = StoragePaymentWorkflowsAllowedStorageWorkflowIndex();

    for (const auto& index : input.items()) {
        if (false == check_child(input, log, indexes, "items", index)) {
            return false;
        }
    }

    for (const auto& index : input.accounts()) {
        if (false == check_child(input, log, indexes, "accounts", index)) {
            return false;
        }
    }

    for (const auto& index : input.units()) {
        if (false == check_child(input, log, indexes, "units", index)) {
            return false;
        }
    }

    for (const auto& archived : input.archived()) {
        if (false == in_identifier_bounds(archived.size())) {
            return fail(
                input, log, "invalid archived size",
                static_cast<std::int64_t>(archived.size()));
        }
    }

    for (const auto& type : input.types()) {
        if (false ==
            check_child(
                input, log,
                StoragePaymentWorkflowsAllowedStoragePaymentWorkflowType(),
                "types", type)) {
            return false;
        }
    }

    if (input.types_size() != input.workflow_size()) {
        return fail(
            input, log,
            "Wrong number of index objects. Workflows: ", input.workflow_size(),
            " Index objects: ", input.types_size());
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(StoragePaymentWorkflows, (), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StoragePaymentWorkflows, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StoragePaymentWorkflows)
}  // namespace syntax
}  // namespace lumvex::protobuf
