#include "lumvex/v2/protobuf/syntax/check/BlockchainTransactionOutput.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/BlockchainTransactionOutput.pb.h"
#include "lumvex/protobuf/BlockchainWalletKey.pb.h"
#include "lumvex/protobuf/Cashtoken.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainWalletKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/Cashtoken.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Any script consensus admits: an empty one, a bare OP_RETURN, up to the
// largest a block can hold.
constexpr auto maximum_script_size_ = std::size_t{4'000'000};
}  // namespace

auto version_1(
    const BlockchainTransactionOutput& input,
    const util::Logger& log) -> bool
{
    if (false == input.has_script()) {
        return fail(input, log, "missing script");
    }

    if (const auto size = input.script().size(); size > maximum_script_size_) {
        return fail(
            input, log, "invalid script size", static_cast<std::int64_t>(size));
    }

    for (const auto& key : input.key()) {
        if (false ==
            check_child(
                input, log,
                BlockchainTransactionOutputAllowedBlockchainWalletKey(), "key",
                key)) {
            return false;
        }
    }

    if (input.has_confirmedspend()) {
        const auto size = input.confirmedspend().size();

        if ((0u != size) && (false == in_identifier_bounds(size))) {
            return fail(
                input, log, "invalid confirmedspend size",
                static_cast<std::int64_t>(size));
        }
    }

    for (const auto& spend : input.orphanedspend()) {
        if (false == in_identifier_bounds(spend.size())) {
            return fail(
                input, log, "invalid orphanedspend size",
                static_cast<std::int64_t>(spend.size()));
        }
    }

    if (input.has_cashtoken()) {
        if (false == check_child(
                         input, log,
                         BlockchainTransactionOutputAllowedCashtoken(),
                         "cashtoken", input.cashtoken())) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainTransactionOutput, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainTransactionOutput)
}  // namespace syntax
}  // namespace lumvex::protobuf
