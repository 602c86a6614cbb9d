#include "lumvex/v2/protobuf/syntax/check/BlockchainActivity.hpp"

#include "lumvex/protobuf/BlockchainActivity.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// What the account remembers of its outputs is taken as it is.
auto version_1(const BlockchainActivity&, const util::Logger&) -> bool
{
    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainActivity, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainActivity)
}  // namespace syntax
}  // namespace lumvex::protobuf
