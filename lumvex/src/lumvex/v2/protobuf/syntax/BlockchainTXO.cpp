#include "lumvex/v2/protobuf/syntax/check/BlockchainTXO.hpp"

#include <cstddef>

#include "lumvex/protobuf/BlockchainBlockPosition.pb.h"
#include "lumvex/protobuf/BlockchainTXO.pb.h"
#include "lumvex/protobuf/BlockchainTransactionOutput.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockPosition.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransactionOutput.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto txid_size_ = std::size_t{32};
}  // namespace

auto version_1(const BlockchainTXO& input, const util::Logger& log) -> bool
{
    if (txid_size_ != input.txid().size()) {
        return fail(input, log, "Invalid txid");
    }

    if (false == input.has_txout()) {
        return fail(input, log, "missing txout");
    }

    if (false == check_child(
                     input, log,
                     BlockchainTXOAllowedBlockchainTransactionOutput(), "txout",
                     input.txout())) {
        return false;
    }

    if (input.has_mined()) {
        if (false == check_child(
                         input, log,
                         BlockchainTXOAllowedBlockchainBlockPosition(), "mined",
                         input.mined())) {
            return false;
        }
    }

    if (input.has_spent()) {
        if (false == check_child(
                         input, log,
                         BlockchainTXOAllowedBlockchainBlockPosition(), "spent",
                         input.spent())) {
            return false;
        }
    }

    // A position that does not apply yet is stored as the null position, so
    // the two come together.
    if (input.has_mined() != input.has_spent()) {
        return fail(input, log, "mined position missing");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainTXO, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainTXO)
}  // namespace syntax
}  // namespace lumvex::protobuf
