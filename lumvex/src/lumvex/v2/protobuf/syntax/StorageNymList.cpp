#include "lumvex/v2/protobuf/syntax/check/StorageNymList.hpp"

#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBip47NymAddressIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymAlternateID.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The wallet's nyms, its local nym ids (from version 3), the BIP-47 address
// and transaction indexes (from 4), the default local nym (from 5) and the
// alternate identifiers (from 6). No field is required; each step up widens
// the window of the nym entries by the table row of the list's own version.
auto check_list(
    const StorageNymList& input,
    const util::Logger& log,
    const std::uint32_t rules) noexcept -> bool
{
    for (const auto& nym : input.nym()) {
        if (false == check_child(
                         input, log, StorageNymListAllowedStorageItemHash(),
                         "nym", nym)) {
            return false;
        }
    }

    if (rules < 3u) {
        if (0 < input.localnymid_size()) {
            return fail(input, log, "unexpected localnymid present");
        }
    } else {
        for (const auto& id : input.localnymid()) {
            if (false == in_identifier_bounds(id.size())) {
                return fail(
                    input, log, "invalid localnymid size",
                    static_cast<std::int64_t>(id.size()));
            }
        }
    }

    if (rules < 4u) {
        if (false ==
            check_forbidden(
                input, log,
                {{0 < input.address_size(), "unexpected address present"},
                 {0 < input.transaction_size(),
                  "unexpected transaction present"}})) {
            return false;
        }
    } else {
        const auto& indexes =
            StorageNymListAllowedStorageBip47NymAddressIndex();

        for (const auto& index : input.address()) {
            if (false == check_child(input, log, indexes, "address", index)) {
                return false;
            }
        }

        for (const auto& index : input.transaction()) {
            if (false ==
                check_child(input, log, indexes, "transaction", index)) {
                return false;
            }
        }
    }

    if (input.has_defaultlocalnym()) {
        if (rules < 5u) {
            return fail(input, log, "unexpected defaultlocalnym present");
        }

        if (false == check_child(
                         input, log, StorageNymListAllowedIdentifier(),
                         "defaultlocalnym", input.defaultlocalnym())) {
            return false;
        }
    }

    if (rules < 6u) {
        if (0 < input.alternate_id_size()) {
            return fail(input, log, "unexpected alternate_id present");
        }

        return true;
    }

    for (const auto& alternate : input.alternate_id()) {
        if (false == check_child(
                         input, log,
                         StorageNymListAllowedStorageNymAlternateID(),
                         "alternate_id", alternate)) {
            return false;
        }
    }

    return true;
}
}  // namespace

auto version_1(const StorageNymList& input, const util::Logger& log) -> bool
{
    return check_list(input, log, 1u);
}

auto version_3(const StorageNymList& input, const util::Logger& log) -> bool
{
    return check_list(input, log, 3u);
}

auto version_4(const StorageNymList& input, const util::Logger& log) -> bool
{
    return check_list(input, log, 4u);
}

auto version_5(const StorageNymList& input, const util::Logger& log) -> bool
{
    return check_list(input, log, 5u);
}

auto version_6(const StorageNymList& input, const util::Logger& log) -> bool
{
    return check_list(input, log, 6u);
}

// Version 2 runs the version 1 rules; its nym entries may be of version 2.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(StorageNymList, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageNymList, (), 7, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageNymList)
}  // namespace syntax
}  // namespace lumvex::protobuf
