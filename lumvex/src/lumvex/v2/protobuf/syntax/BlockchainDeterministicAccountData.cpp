#include "lumvex/v2/protobuf/syntax/check/BlockchainDeterministicAccountData.hpp"

#include "lumvex/protobuf/BlockchainAccountData.pb.h"
#include "lumvex/protobuf/BlockchainDeterministicAccountData.pb.h"
#include "lumvex/protobuf/HDPath.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDPath.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(
    const BlockchainDeterministicAccountData& input,
    const util::Logger& log) -> bool
{
    if (false == input.has_common()) {
        return fail(input, log, "missing common");
    }

    if (false ==
        check_child(
            input, log,
            BlockchainDeterministicAccountDataAllowedBlockchainAccountData(),
            "common", input.common())) {
        return false;
    }

    if (false == input.has_path()) { return fail(input, log, "missing path"); }

    // The derivation counters may hold any value.
    return check_child(
        input, log, BlockchainDeterministicAccountDataAllowedHDPath(), "path",
        input.path());
}

// Version 2 differs in the path versions its table admits.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(BlockchainDeterministicAccountData, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainDeterministicAccountData, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainDeterministicAccountData)
}  // namespace syntax
}  // namespace lumvex::protobuf
