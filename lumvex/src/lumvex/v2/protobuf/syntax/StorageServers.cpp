#include "lumvex/v2/protobuf/syntax/check/StorageServers.hpp"

#include "lumvex/protobuf/StorageServers.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Each listed server goes through the item hash gate. Version 2 runs these rules
// and admits entries of item hash version 2 by its table row.
auto version_1(const StorageServers& input, const util::Logger& log) -> bool
{
    for (const auto& entry : input.server()) {
        if (false == check_child(
                         input, log, StorageServersAllowedStorageItemHash(),
                         "server", entry)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(StorageServers, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageServers, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageServers)
}  // namespace syntax
}  // namespace lumvex::protobuf
