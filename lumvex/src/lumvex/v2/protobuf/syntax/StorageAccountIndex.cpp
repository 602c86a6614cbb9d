#include "lumvex/v2/protobuf/syntax/check/StorageAccountIndex.hpp"

#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/StorageAccountIndex.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The accounts of one unit type, named by a contact item type of the
// contract section.
auto version_1(const StorageAccountIndex& input, const util::Logger& log)
    -> bool
{
    if (false ==
        ValidContactItemType({6u, CONTACTSECTION_CONTRACT}, input.type())) {
        return fail(input, log, "invalid type");
    }

    for (const auto& account : input.account()) {
        if (false == in_identifier_bounds(account.size())) {
            return fail(
                input, log, "invalid account size",
                static_cast<std::int64_t>(account.size()));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageAccountIndex, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageAccountIndex)
}  // namespace syntax
}  // namespace lumvex::protobuf
