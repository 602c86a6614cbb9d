#include "lumvex/v2/protobuf/syntax/check/StoragePurse.hpp"

#include "lumvex/protobuf/StoragePurse.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A stored purse names its notary and unit and points at the purse's hash.
auto version_1(const StoragePurse& input, const util::Logger& log) -> bool
{
    if (input.notary().empty()) { return fail(input, log, "missing notary"); }

    if (false == in_identifier_bounds(input.notary().size())) {
        return fail(
            input, log, "invalid notary size",
            static_cast<std::int64_t>(input.notary().size()));
    }

    if (input.unit().empty()) { return fail(input, log, "missing unit"); }

    if (false == in_identifier_bounds(input.unit().size())) {
        return fail(
            input, log, "invalid unit size",
            static_cast<std::int64_t>(input.unit().size()));
    }

    if (false == input.has_purse()) {
        return fail(input, log, "missing purse");
    }

    return check_child(
        input, log, StoragePurseAllowedStorageItemHash(), "purse",
        input.purse());
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StoragePurse, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StoragePurse)
}  // namespace syntax
}  // namespace lumvex::protobuf
