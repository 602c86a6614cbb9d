#include "lumvex/v2/protobuf/syntax/check/HDAccount.hpp"

#include "lumvex/protobuf/BlockchainAddress.pb.h"
#include "lumvex/protobuf/BlockchainDeterministicAccountData.pb.h"
#include "lumvex/protobuf/BlockchainHDAccountData.pb.h"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAddress.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainDeterministicAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainHDAccountData.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const HDAccount& input, const util::Logger& log) -> bool
{
    // Every part is optional; what is there is checked in field order.
    if (input.has_deterministic() &&
        (false == check_child(
                      input, log,
                      HDAccountAllowedBlockchainDeterministicAccountData(),
                      "deterministic", input.deterministic()))) {
        return false;
    }

    for (const auto& address : input.internaladdress()) {
        if (false == check_child(
                         input, log, HDAccountAllowedBlockchainAddress(),
                         "internaladdress", address)) {
            return false;
        }
    }

    for (const auto& address : input.externaladdress()) {
        if (false == check_child(
                         input, log, HDAccountAllowedBlockchainAddress(),
                         "externaladdress", address)) {
            return false;
        }
    }

    if (input.has_hd() &&
        (false == check_child(
                      input, log, HDAccountAllowedBlockchainHDAccountData(),
                      "hd", input.hd()))) {
        return false;
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(HDAccount, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(HDAccount, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(HDAccount)
}  // namespace syntax
}  // namespace lumvex::protobuf
