#include "lumvex/v2/protobuf/syntax/check/StorageUnits.hpp"

#include "lumvex/protobuf/StorageUnits.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Each listed unit goes through the item hash gate. Version 2 runs these rules
// and admits entries of item hash version 2 by its table row.
auto version_1(const StorageUnits& input, const util::Logger& log) -> bool
{
    for (const auto& entry : input.unit()) {
        if (false == check_child(
                         input, log, StorageUnitsAllowedStorageItemHash(),
                         "unit", entry)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(StorageUnits, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageUnits, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageUnits)
}  // namespace syntax
}  // namespace lumvex::protobuf
