#include "lumvex/v2/protobuf/syntax/check/BlockchainAuxpow.hpp"

#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/protobuf/BlockchainMerkleBranch.pb.h"
#include "lumvex/protobuf/BlockchainTransaction.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockHeader.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainMerkleBranch.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransaction.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The parent block's header and coinbase are checked in full; a parent
// header that is merged-mined itself holds a proof of its own, checked as
// deep as the record goes.
auto version_1(const BlockchainAuxpow& input, const util::Logger& log) -> bool
{
    if (false == input.has_parent_header()) {
        return fail(input, log, "missing parent_header");
    }

    if (false == check_child(
                     input, log, BlockchainAuxpowAllowedBlockchainBlockHeader(),
                     "parent_header", input.parent_header())) {
        return false;
    }

    if (false == input.has_parent_tx()) {
        return fail(input, log, "missing parent_tx");
    }

    if (false == check_child(
                     input, log, BlockchainAuxpowAllowedBlockchainTransaction(),
                     "parent_tx", input.parent_tx())) {
        return false;
    }

    if (false == input.has_coinbase_proof()) {
        return fail(input, log, "missing coinbase_proof");
    }

    if (false == check_child(
                     input, log,
                     BlockchainAuxpowAllowedBlockchainMerkleBranch(),
                     "coinbase_proof", input.coinbase_proof())) {
        return false;
    }

    if (false == input.has_inclusion_proof()) {
        return fail(input, log, "missing inclusion_proof");
    }

    if (false == check_child(
                     input, log,
                     BlockchainAuxpowAllowedBlockchainMerkleBranch(),
                     "inclusion_proof", input.inclusion_proof())) {
        return false;
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainAuxpow, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainAuxpow)
}  // namespace syntax
}  // namespace lumvex::protobuf
