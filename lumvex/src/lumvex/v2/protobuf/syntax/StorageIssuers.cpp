#include "lumvex/v2/protobuf/syntax/check/StorageIssuers.hpp"

#include "lumvex/protobuf/StorageIssuers.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The store's issuer entries.
auto version_1(const StorageIssuers& input, const util::Logger& log) -> bool
{
    for (const auto& issuer : input.issuer()) {
        if (false == check_child(
                         input, log, StorageIssuerAllowedStorageItemHash(),
                         "issuer", issuer)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageIssuers, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageIssuers)
}  // namespace syntax
}  // namespace lumvex::protobuf
