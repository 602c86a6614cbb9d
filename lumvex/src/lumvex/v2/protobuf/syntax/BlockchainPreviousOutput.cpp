#include "lumvex/v2/protobuf/syntax/check/BlockchainPreviousOutput.hpp"

#include <cstdint>

#include "lumvex/protobuf/BlockchainPreviousOutput.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const BlockchainPreviousOutput& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_txid() || input.txid().empty()) {
        return fail(input, log, "missing txid");
    }

    if (const auto size = input.txid().size();
        false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid txid size", static_cast<std::int64_t>(size));
    }

    // Any output index may be spent.
    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainPreviousOutput, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainPreviousOutput)
}  // namespace syntax
}  // namespace lumvex::protobuf
