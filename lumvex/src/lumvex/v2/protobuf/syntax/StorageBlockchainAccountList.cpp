#include "lumvex/v2/protobuf/syntax/check/StorageBlockchainAccountList.hpp"

#include <utility>

#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/StorageBlockchainAccountList.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// One chain, named by a contact item type of the contract section (or the
// unit-test chain), and the identifiers of a nym's accounts on it.
auto version_1(
    const StorageBlockchainAccountList& input,
    const util::Logger& log) -> bool
{
    if (false == input.has_id()) { return fail(input, log, "missing id"); }

    const auto chain = input.id();
    const auto known =
        ValidContactItemType({6u, CONTACTSECTION_CONTRACT}, chain);

    if ((false == known) && (CITEMTYPE_REGTEST != chain)) {
        return fail(input, log, "invalid chain");
    }

    for (const auto& account : input.list()) {
        if (false == in_identifier_bounds(account.size())) {
            return fail(input, log, "invalid list item", account);
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageBlockchainAccountList, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageBlockchainAccountList)
}  // namespace syntax
}  // namespace lumvex::protobuf
