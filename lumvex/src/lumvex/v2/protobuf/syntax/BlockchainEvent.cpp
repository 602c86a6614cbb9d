#include "lumvex/v2/protobuf/syntax/check/BlockchainEvent.hpp"

#include <cstdint>

#include "lumvex/protobuf/BlockchainEvent.pb.h"
#include "lumvex/protobuf/ActivityEnums.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const BlockchainEvent& input, const util::Logger& log) -> bool
{
    if (false == input.has_id() || input.id().empty()) {
        return fail(input, log, "missing id");
    }

    if (const auto size = input.id().size();
        false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid id size", static_cast<std::int64_t>(size));
    }

    // Read as a number: only a started or a stopped chain is an event.
    if (const auto type = static_cast<std::int64_t>(input.type());
        (BLOCKCHAINEVENTTYPE_STARTED != type) &&
        (BLOCKCHAINEVENTTYPE_STOPPED != type)) {
        return fail(input, log, "Invalid type", type);
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainEvent, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainEvent)
}  // namespace syntax
}  // namespace lumvex::protobuf
