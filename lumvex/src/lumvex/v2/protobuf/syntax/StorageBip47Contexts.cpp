#include "lumvex/v2/protobuf/syntax/check/StorageBip47Contexts.hpp"

#include "lumvex/protobuf/StorageBip47Contexts.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBip47ChannelList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A nym's payment-code channels: the stored channel records, then the
// channel index.
auto version_1(const StorageBip47Contexts& input, const util::Logger& log)
    -> bool
{
    for (const auto& context : input.context()) {
        if (false == check_child(
                         input, log,
                         StorageBip47ContextsAllowedStorageItemHash(),
                         "context", context)) {
            return false;
        }
    }

    for (const auto& index : input.index()) {
        if (false == check_child(
                         input, log,
                         StorageBip47ContextsAllowedStorageBip47ChannelList(),
                         "index", index)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageBip47Contexts, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageBip47Contexts)
}  // namespace syntax
}  // namespace lumvex::protobuf
