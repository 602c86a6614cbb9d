#include "lumvex/v2/protobuf/syntax/check/StorageContactNymIndex.hpp"

#include "lumvex/protobuf/StorageContactNymIndex.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The nyms that belong to one contact.
auto version_1(const StorageContactNymIndex& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_contact()) {
        return fail(input, log, "missing contact");
    }

    if (false == in_identifier_bounds(input.contact().size())) {
        return fail(
            input, log, "invalid contact", std::string_view{input.contact()});
    }

    for (const auto& nym : input.nym()) {
        if (false == in_identifier_bounds(nym.size())) {
            return fail(input, log, "invalid nym", std::string_view{nym});
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageContactNymIndex, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageContactNymIndex)
}  // namespace syntax
}  // namespace lumvex::protobuf
