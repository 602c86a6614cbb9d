#include "lumvex/v2/protobuf/syntax/check/StorageCredentials.hpp"

#include "lumvex/protobuf/StorageCredentials.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The store's credential entries; version 2 admits item hashes of version 2.
auto version_1(const StorageCredentials& input, const util::Logger& log) -> bool
{
    for (const auto& credential : input.cred()) {
        if (false == check_child(
                         input, log, StorageCredentialAllowedStorageItemHash(),
                         "cred", credential)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(StorageCredentials, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageCredentials, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageCredentials)
}  // namespace syntax
}  // namespace lumvex::protobuf
