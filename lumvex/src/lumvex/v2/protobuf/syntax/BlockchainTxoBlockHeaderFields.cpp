#include "lumvex/v2/protobuf/syntax/check/BlockchainTxoBlockHeaderFields.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAuxpow.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto hash_size_ = std::size_t{32};

// An unset hash is stored empty.
auto valid_hash_size(std::size_t size) noexcept -> bool
{
    return (0u == size) || (hash_size_ == size);
}
}  // namespace

auto version_1(
    const BlockchainTxoBlockHeaderFields& input,
    const util::Logger& log) -> bool
{
    if (input.has_previous_header() &&
        (false == valid_hash_size(input.previous_header().size()))) {
        return fail(
            input, log, "invalid previous_header size",
            static_cast<std::int64_t>(input.previous_header().size()));
    }

    if (input.has_merkle_hash() &&
        (false == valid_hash_size(input.merkle_hash().size()))) {
        return fail(
            input, log, "invalid merkle_hash size",
            static_cast<std::int64_t>(input.merkle_hash().size()));
    }

    if (input.has_auxpow()) {
        if (false ==
            check_child(
                input, log,
                BlockchainTxoBlockHeaderFieldsAllowedBlockchainAuxpow(),
                "auxpow", input.auxpow())) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainTxoBlockHeaderFields, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainTxoBlockHeaderFields)
}  // namespace syntax
}  // namespace lumvex::protobuf
