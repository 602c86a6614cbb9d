#include "lumvex/v2/protobuf/syntax/check/BlockchainInputWitness.hpp"

#include "lumvex/protobuf/BlockchainInputWitness.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Any list of byte strings is a witness; the script engine judges it.
auto version_1(const BlockchainInputWitness&, const util::Logger&) -> bool
{
    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainInputWitness, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainInputWitness)
}  // namespace syntax
}  // namespace lumvex::protobuf
