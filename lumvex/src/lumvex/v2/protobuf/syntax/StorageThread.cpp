#include "lumvex/v2/protobuf/syntax/check/StorageThread.hpp"

#include "lumvex/protobuf/StorageThread.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageThreadItem.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The thread's identifier and its participants' are at least this long.
constexpr auto minimum_thread_identifier_size = std::size_t{20};
}  // namespace

// A thread names itself and at least one participant; its items are checked
// in stored order, and the first short participant or failing item ends it.
auto version_1(const StorageThread& input, const util::Logger& log) -> bool
{
    if (false == input.has_id()) { return fail(input, log, "missing id"); }

    if (input.id().size() < minimum_thread_identifier_size) {
        return fail(input, log, "invalid id");
    }

    for (const auto& participant : input.participant()) {
        if (participant.size() < minimum_thread_identifier_size) {
            return fail(input, log, "invalid participant");
        }
    }

    if (0 == input.participant_size()) {
        return fail(input, log, "no patricipants");
    }

    for (const auto& item : input.item()) {
        if (false ==
            check_child(input, log, StorageThreadAllowedItem(), "item", item)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageThread, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageThread)
}  // namespace syntax
}  // namespace lumvex::protobuf
