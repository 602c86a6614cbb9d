#include "lumvex/v2/protobuf/syntax/check/BlockchainWalletKey.hpp"

#include <cstdint>

#include "lumvex/protobuf/BlockchainWalletKey.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const BlockchainWalletKey& input, const util::Logger& log)
    -> bool
{
    if (false == ValidChainItemType(input.chain())) {
        return fail(input, log, "invalid chain");
    }

    if (false == input.has_nym() || input.nym().empty()) {
        return fail(input, log, "missing nym");
    }

    if (const auto size = input.nym().size();
        false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid nym size", static_cast<std::int64_t>(size));
    }

    if (false == input.has_subaccount() || input.subaccount().empty()) {
        return fail(input, log, "missing subaccount");
    }

    if (const auto size = input.subaccount().size();
        false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid subaccount size",
            static_cast<std::int64_t>(size));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainWalletKey, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainWalletKey)
}  // namespace syntax
}  // namespace lumvex::protobuf
