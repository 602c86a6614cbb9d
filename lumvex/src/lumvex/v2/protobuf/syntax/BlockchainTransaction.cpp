#include "lumvex/v2/protobuf/syntax/check/BlockchainTransaction.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "lumvex/protobuf/BlockchainTransaction.pb.h"
#include "lumvex/protobuf/BlockchainTransactionInput.pb.h"
#include "lumvex/protobuf/BlockchainTransactionOutput.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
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
// Chains are named by the item types of the contract section.
constexpr auto chain_section_ = std::pair<std::uint32_t, ContactSectionName>{
    6u,
    CONTACTSECTION_CONTRACT};
constexpr auto minimum_serialized_size_ = std::size_t{2};
// The largest transaction a block can hold.
constexpr auto maximum_serialized_size_ = std::size_t{4'000'000};
constexpr auto maximum_memo_size_ = std::size_t{512};
constexpr auto segwit_flag_limit_ = std::uint32_t{256};

auto valid_hash_size(std::size_t size) noexcept -> bool
{
    return (size >= minimum_identifier_size) && (size <= maximum_identifier_size);
}
}  // namespace

auto version_1(const BlockchainTransaction& input, const util::Logger& log)
    -> bool
{
    for (const auto chain : input.chain()) {
        if (false == ValidContactItemType(
                         chain_section_, static_cast<ContactItemType>(chain))) {
            return fail(input, log, "invalid chain");
        }
    }

    if (false == input.has_txid() || input.txid().empty()) {
        return fail(input, log, "missing txid");
    }

    if (const auto size = input.txid().size(); false == valid_hash_size(size)) {
        return fail(input, log, "invalid txid size", static_cast<std::int64_t>(size));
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
                         input, log, BlockchainTransactionAllowedInput(), "input", child)) {
            return false;
        }
    }

    for (const auto& child : input.output()) {
        if (false ==
            check_child(
                input, log, BlockchainTransactionAllowedOutput(), "output", child)) {
            return false;
        }
    }

    if (input.has_blockhash()) {
        const auto size = input.blockhash().size();

        if ((0u != size) && (false == valid_hash_size(size))) {
            return fail(
                input, log, "invalid blockhash size", static_cast<std::int64_t>(size));
        }
    }

    for (const auto& conflict : input.conflicts()) {
        if (false == valid_hash_size(conflict.size())) {
            return fail(
                input,
                log,
                "invalid conflicts size",
                static_cast<std::int64_t>(conflict.size()));
        }
    }

    if (input.memo().size() > maximum_memo_size_) {
        return fail(input, log, "invalid memo");
    }

    // The flag is the one byte a segwit serialisation carries.
    if (input.segwit_flag() >= segwit_flag_limit_) {
        return fail(
            input,
            log,
            "invalid segwit flag",
            static_cast<std::int64_t>(input.segwit_flag()));
    }

    if (input.has_wtxid()) {
        const auto size = input.wtxid().size();

        if ((0u != size) && (false == valid_hash_size(size))) {
            return fail(
                input, log, "invalid wtxid size", static_cast<std::int64_t>(size));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainTransaction, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainTransaction)
}  // namespace syntax
}  // namespace lumvex::protobuf
