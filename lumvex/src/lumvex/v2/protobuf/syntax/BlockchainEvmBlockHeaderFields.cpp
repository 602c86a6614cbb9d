#include "lumvex/v2/protobuf/syntax/check/BlockchainEvmBlockHeaderFields.hpp"

#include "lumvex/protobuf/BlockchainEvmBlockHeaderFields.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The record carries nothing beyond its version yet.
auto version_1(const BlockchainEvmBlockHeaderFields&, const util::Logger&)
    -> bool
{
    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainEvmBlockHeaderFields, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainEvmBlockHeaderFields)
}  // namespace syntax
}  // namespace lumvex::protobuf
