#include "lumvex/v2/protobuf/syntax/check/StorageContacts.hpp"

#include "lumvex/protobuf/StorageContacts.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageContactAddressIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageContactNymIndex.hpp"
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
    const StorageContacts& input,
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

// The merged contacts, the stored contacts and the address index, which
// both versions check alike.
auto check_contacts(const StorageContacts& input, const util::Logger& log)
    -> bool
{
    return check_list(
               input, log, StorageContactsAllowedList(), "merge",
               input.merge()) &&
           check_list(
               input, log, StorageContactsAllowedStorageItemHash(), "contact",
               input.contact()) &&
           check_list(
               input, log, StorageContactsAllowedAddress(), "address",
               input.address());
}
}  // namespace

auto version_1(const StorageContacts& input, const util::Logger& log) -> bool
{
    if (false == check_contacts(input, log)) { return false; }

    if (0 < input.nym_size()) {
        return fail(
            input, log, "nym index not allowed for version",
            static_cast<std::int64_t>(input.version()));
    }

    return true;
}

// The nym index of each contact.
auto version_2(const StorageContacts& input, const util::Logger& log) -> bool
{
    return check_contacts(input, log) &&
           check_list(
               input, log, StorageContactsAllowedStorageContactNymIndex(),
               "nym", input.nym());
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageContacts, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageContacts)
}  // namespace syntax
}  // namespace lumvex::protobuf
