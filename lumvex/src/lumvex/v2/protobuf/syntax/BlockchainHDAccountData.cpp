#include "lumvex/v2/protobuf/syntax/check/BlockchainHDAccountData.hpp"

#include "lumvex/protobuf/BlockchainHDAccountData.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Any derivation standard is stored as given.
auto version_1(const BlockchainHDAccountData&, const util::Logger&) -> bool
{
    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainHDAccountData, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainHDAccountData)
}  // namespace syntax
}  // namespace lumvex::protobuf
