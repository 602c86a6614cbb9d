#include "lumvex/v2/protobuf/syntax/check/StorageSeeds.hpp"

#include "lumvex/protobuf/StorageSeeds.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The default seed is required even when no seed is listed. Version 2 runs
// these rules and admits entries of item hash version 2 by its table row.
auto version_1(const StorageSeeds& input, const util::Logger& log) -> bool
{
    const auto size = input.defaultseed().size();

    if (0u == size) { return fail(input, log, "missing defaultseed"); }

    if (false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid defaultseed size",
            static_cast<std::int64_t>(size));
    }

    for (const auto& seed : input.seed()) {
        if (false == check_child(
                         input, log, StorageSeedsAllowedStorageItemHash(),
                         "seed", seed)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(StorageSeeds, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageSeeds, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageSeeds)
}  // namespace syntax
}  // namespace lumvex::protobuf
