#include "lumvex/v2/protobuf/syntax/check/StorageAccounts.hpp"

#include "lumvex/protobuf/StorageAccounts.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageAccountIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageIDList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Each entry of one list through its gate, in order, up to the first that
// fails.
template <typename List>
auto check_list(
    const StorageAccounts& input,
    const util::Logger& log,
    const AllowedVersionTable& table,
    const ChildField& field,
    const List& list) noexcept -> bool
{
    for (const auto& entry : list) {
        if (false == check_child(input, log, table, field, entry)) {
            return false;
        }
    }

    return true;
}
}  // namespace

// The account index: the stored accounts, then the accounts filed under
// unit type, owner, signer, issuer, notary and unit definition.
auto version_1(const StorageAccounts& input, const util::Logger& log) -> bool
{
    const auto& ids = StorageAccountsAllowedStorageIDList();

    return check_list(
               input, log, StorageAccountsAllowedStorageItemHash(), "account",
               input.account()) &&
           check_list(
               input, log, StorageAccountsAllowedStorageAccountIndex(), "index",
               input.index()) &&
           check_list(input, log, ids, "owner", input.owner()) &&
           check_list(input, log, ids, "signer", input.signer()) &&
           check_list(input, log, ids, "issuer", input.issuer()) &&
           check_list(input, log, ids, "server", input.server()) &&
           check_list(input, log, ids, "unit", input.unit());
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageAccounts, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageAccounts)
}  // namespace syntax
}  // namespace lumvex::protobuf
