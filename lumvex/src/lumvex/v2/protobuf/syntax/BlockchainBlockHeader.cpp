#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockHeader.hpp"

#include <cstdint>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockLocalData.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEvmBlockHeaderFields.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTxoBlockHeaderFields.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto txo_style_ = std::uint32_t{1};
constexpr auto evm_style_ = std::uint32_t{2};
}  // namespace

auto version_1(const BlockchainBlockHeader& input, const util::Logger& log)
    -> bool
{
    if (input.has_local()) {
        if (false == check_child(
                         input, log,
                         BlockchainBlockHeaderAllowedBlockchainBlockLocalData(),
                         "local", input.local())) {
            return false;
        }
    }

    // The chain's style says which chain fields its headers carry.
    const auto style =
        blockchain::get_style(static_cast<blockchain::Type>(input.type()));

    if (txo_style_ == style) {
        if (false == input.has_txo()) {
            return fail(input, log, "missing txo");
        }

        if (false ==
            check_child(
                input, log,
                BlockchainBlockHeaderAllowedBlockchainTxoBlockHeaderFields(),
                "txo", input.txo())) {
            return false;
        }
    } else if (evm_style_ == style) {
        if (false == input.has_evm()) {
            return fail(input, log, "missing evm");
        }

        if (false ==
            check_child(
                input, log,
                BlockchainBlockHeaderAllowedBlockchainEvmBlockHeaderFields(),
                "evm", input.evm())) {
            return false;
        }
    } else {
        return fail(input, log, "Unknown type");
    }

    if (const auto size = input.hash().size();
        (0u != size) && (false == in_identifier_bounds(size))) {
        return fail(
            input, log, "invalid hash size", static_cast<std::int64_t>(size));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainBlockHeader, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainBlockHeader)
}  // namespace syntax
}  // namespace lumvex::protobuf
