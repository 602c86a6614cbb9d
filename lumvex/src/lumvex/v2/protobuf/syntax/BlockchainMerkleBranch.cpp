#include "lumvex/v2/protobuf/syntax/check/BlockchainMerkleBranch.hpp"

#include <cstdint>

#include "lumvex/protobuf/BlockchainMerkleBranch.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const BlockchainMerkleBranch& input, const util::Logger& log)
    -> bool
{
    for (const auto& hash : input.hash()) {
        if (false == in_identifier_bounds(hash.size())) {
            return fail(
                input, log, "invalid hash size",
                static_cast<std::int64_t>(hash.size()));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainMerkleBranch, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainMerkleBranch)
}  // namespace syntax
}  // namespace lumvex::protobuf
