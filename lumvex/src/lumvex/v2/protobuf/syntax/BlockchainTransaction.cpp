#include "lumvex/v2/protobuf/syntax/check/BlockchainTransaction.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/BlockchainTransaction.pb.h"
#include "lumvex/protobuf/BlockchainTransactionInput.pb.h"
#include "lumvex/protobuf/BlockchainTransactionOutput.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransactionInput.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransactionOutput.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_serialized_size_ = std::size_t{2};
// The largest transaction a block can hold.
constexpr auto maximum_serialized_size_ = std::size_t{4'000'000};
constexpr auto maximum_memo_size_ = std::size_t{512};
constexpr auto segwit_flag_limit_ = std::uint32_t{256};
}  // namespace

auto version_1(const BlockchainTransaction& input, const util::Logger& log)
    -> bool
{
    for (const auto chain : input.chain()) {
        if (false == ValidChainItemType(static_cast<ContactItemType>(chain))) {
            return fail(input, log, "invalid chain");
        }
    }

    if (false == input.has_txid() || input.txid().empty()) {
        return fail(input, log, "missing txid");
    }

    if (const auto size = input.txid().size();
        false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid txid size", static_cast<std::int64_t>(size));
    }

    if (input.has_serialized()) {
        if (input.serialized().size() < minimum_serialized_size_) {
            return fail(input, log, "invalid serialized");
        }

        if (input.serialized().size() > maximum_serialized_size_) {
            return fail(input, log, "invalid serialized");
        }
    }

    for (const auto& child : input.input()) {
        if (false == check_child(
                         input, log, BlockchainTransactionAllowedInput(),
                         "input", child)) {
            return false;
        }
    }

    for (const auto& child : input.output()) {
        if (false == check_child(
                         input, log, BlockchainTransactionAllowedOutput(),
                         "output", child)) {
            return false;
        }
    }

    if (input.has_blockhash()) {
        const auto size = input.blockhash().size();

        if ((0u != size) && (false == in_identifier_bounds(size))) {
            return fail(
                input, log, "invalid blockhash size",
                static_cast<std::int64_t>(size));
        }
    }

    for (const auto& conflict : input.conflicts()) {
        if (false == in_identifier_bounds(conflict.size())) {
            return fail(
                input, log, "invalid conflicts size",
                static_cast<std::int64_t>(conflict.size()));
        }
    }

    if (input.memo().size() > maximum_memo_size_) {
        return fail(input, log, "invalid memo");
    }

    // The flag is the one byte a segwit serialisation carries.
    if (input.segwit_flag() >= segwit_flag_limit_) {
        return fail(
            input, log, "invalid segwit flag",
            static_cast<std::int64_t>(input.segwit_flag()));
    }

    if (input.has_wtxid()) {
        const auto size = input.wtxid().size();

        if ((0u != size) && (false == in_identifier_bounds(size))) {
            return fail(
                input, log, "invalid wtxid size",
                static_cast<std::int64_t>(size));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainTransaction, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainTransaction)
}  // namespace syntax
}  // namespace lumvex::protobuf
