#include "lumvex/v2/protobuf/syntax/check/RPCSendMessage.hpp"

#include <cstdint>

#include "lumvex/protobuf/RPCSendMessage.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A message goes from one nym to exactly one contact.
auto version_1(const RPCSendMessage& input, const util::Logger& log) -> bool
{
    const auto& sender = input.sender();

    if (sender.empty()) { return fail(input, log, "missing sender"); }

    if (false == in_identifier_bounds(sender.size())) {
        return fail(
            input, log, "invalid sender size",
            static_cast<std::int64_t>(sender.size()));
    }

    // The text ends in a blank before the count.
    if (1 != input.contact_size()) {
        return fail(
            input, log, "unexpected contact present ",
            static_cast<std::int64_t>(input.contact_size()));
    }

    const auto& contact = input.contact(0);

    if (false == in_identifier_bounds(contact.size())) {
        return fail(
            input, log, "invalid contact size",
            static_cast<std::int64_t>(contact.size()));
    }

    if (input.message().empty()) { return fail(input, log, "missing message"); }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCSendMessage, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCSendMessage)
}  // namespace syntax
}  // namespace lumvex::protobuf
