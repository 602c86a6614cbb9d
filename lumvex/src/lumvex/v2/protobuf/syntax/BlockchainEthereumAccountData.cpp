#include "lumvex/v2/protobuf/syntax/check/BlockchainEthereumAccountData.hpp"

#include <cstdint>

#include "lumvex/protobuf/BlockchainEthereumAccountData.pb.h"
#include "lumvex/protobuf/BlockchainImportedAccountData.pb.h"
#include "lumvex/protobuf/HDPath.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainImportedAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDPath.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(
    const BlockchainEthereumAccountData& input,
    const util::Logger& log) -> bool
{
    if (false == input.has_imported()) {
        return fail(input, log, "missing imported");
    }

    if (false ==
        check_child(
            input, log,
            BlockchainEthereumAccountDataAllowedBlockchainImportedAccountData(),
            "imported", input.imported())) {
        return false;
    }

    for (const auto& txid : input.incoming_txid()) {
        if (false == in_identifier_bounds(txid.size())) {
            return fail(
                input, log, "invalid incoming_txid size",
                static_cast<std::int64_t>(txid.size()));
        }
    }

    for (const auto& txid : input.outgoing_txid()) {
        if (false == in_identifier_bounds(txid.size())) {
            return fail(
                input, log, "invalid outgoing_txid size",
                static_cast<std::int64_t>(txid.size()));
        }
    }

    if (input.has_path()) {
        if (false == check_child(
                         input, log,
                         BlockchainEthereumAccountDataAllowedHDPath(), "path",
                         input.path())) {
            return false;
        }
    }

    return true;
}

// Version 2 differs in the sub-record versions its tables admit.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(BlockchainEthereumAccountData, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainEthereumAccountData, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainEthereumAccountData)
}  // namespace syntax
}  // namespace lumvex::protobuf
