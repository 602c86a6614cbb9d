#include "lumvex/v2/protobuf/syntax/check/BlockchainTransactionInput.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/BlockchainInputWitness.pb.h"
#include "lumvex/protobuf/BlockchainPreviousOutput.pb.h"
#include "lumvex/protobuf/BlockchainTransactionInput.pb.h"
#include "lumvex/protobuf/BlockchainTransactionOutput.pb.h"
#include "lumvex/protobuf/BlockchainWalletKey.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainInputWitness.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainPreviousOutput.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransactionOutput.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainWalletKey.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Any script consensus admits, one byte included, up to the largest a block
// can hold.
constexpr auto maximum_script_size_ = std::size_t{4'000'000};
}  // namespace

auto version_1(const BlockchainTransactionInput& input, const util::Logger& log)
    -> bool
{
    if (const auto size = input.script().size(); size > maximum_script_size_) {
        return fail(
            input, log, "invalid script size", static_cast<std::int64_t>(size));
    }

    if (false == input.has_previous()) {
        return fail(input, log, "missing previous");
    }

    if (false ==
        check_child(
            input, log,
            BlockchainTransactionInputAllowedBlockchainPreviousOutput(),
            "previous", input.previous())) {
        return false;
    }

    if (input.has_witness()) {
        if (false ==
            check_child(
                input, log,
                BlockchainTransactionInputAllowedBlockchainInputWitness(),
                "witness", input.witness())) {
            return false;
        }
    }

    for (const auto& key : input.key()) {
        if (false == check_child(
                         input, log,
                         BlockchainTransactionInputAllowedBlockchainWalletKey(),
                         "key", key)) {
            return false;
        }
    }

    if (input.has_spends()) {
        if (false ==
            check_child(
                input, log,
                BlockchainTransactionInputAllowedBlockchainTransactionOutput(),
                "spends", input.spends())) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainTransactionInput, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainTransactionInput)
}  // namespace syntax
}  // namespace lumvex::protobuf
