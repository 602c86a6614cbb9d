#include "lumvex/v2/protobuf/syntax/check/BlockchainImportedAccountData.hpp"

#include "lumvex/protobuf/BlockchainAccountData.pb.h"
#include "lumvex/protobuf/BlockchainAddress.pb.h"
#include "lumvex/protobuf/BlockchainImportedAccountData.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAddress.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(
    const BlockchainImportedAccountData& input,
    const util::Logger& log) -> bool
{
    if (false == input.has_common()) {
        return fail(input, log, "missing common");
    }

    if (false ==
        check_child(
            input, log,
            BlockchainImportedAccountDataAllowedBlockchainAccountData(),
            "common", input.common())) {
        return false;
    }

    if (false == input.has_key()) { return fail(input, log, "missing key"); }

    // The imported key is the private key of an HD credential.
    constexpr auto publicKey = false;
    constexpr auto hd = true;

    return check_child(
        input, log, BlockchainImportedAccountDataAllowedBlockchainAddress(),
        "key", input.key(), publicKey, hd);
}

// Version 2 differs in the key versions its table admits.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(BlockchainImportedAccountData, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainImportedAccountData, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainImportedAccountData)
}  // namespace syntax
}  // namespace lumvex::protobuf
