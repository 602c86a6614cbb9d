#include "lumvex/v2/protobuf/syntax/check/StorageContactAddressIndex.hpp"

#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/StorageContactAddressIndex.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A contact's addresses on one chain.
auto version_1(const StorageContactAddressIndex& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_contact()) {
        return fail(input, log, "missing contact");
    }

    if (false == in_identifier_bounds(input.contact().size())) {
        return fail(
            input, log, "invalid contact", std::string_view{input.contact()});
    }

    if (false ==
        ValidContactItemType({6u, CONTACTSECTION_CONTRACT}, input.chain())) {
        return fail(input, log, "invalid type");
    }

    for (const auto& address : input.address()) {
        if (false == in_identifier_bounds(address.size())) {
            return fail(
                input, log, "invalid address", std::string_view{address});
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageContactAddressIndex, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageContactAddressIndex)
}  // namespace syntax
}  // namespace lumvex::protobuf
