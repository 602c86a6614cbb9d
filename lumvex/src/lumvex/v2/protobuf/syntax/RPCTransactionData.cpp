#include "lumvex/v2/protobuf/syntax/check/RPCTransactionData.hpp"

#include <cstdint>

#include "lumvex/protobuf/RPCTransactionData.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const RPCTransactionData& input, const util::Logger& log) -> bool
{
    const auto& uuid = input.uuid();

    if (uuid.empty()) { return fail(input, log, "missing uuid"); }

    if (false == in_identifier_bounds(uuid.size())) {
        return fail(
            input, log, "invalid uuid size",
            static_cast<std::int64_t>(uuid.size()));
    }

    for (const auto& account : input.sourceaccounts()) {
        if (false == in_identifier_bounds(account.size())) {
            return fail(
                input, log, "invalid sourceaccounts size",
                static_cast<std::int64_t>(account.size()));
        }
    }

    for (const auto& account : input.destinationaccounts()) {
        if (false == in_identifier_bounds(account.size())) {
            return fail(
                input, log, "invalid destinationaccounts size",
                static_cast<std::int64_t>(account.size()));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCTransactionData, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCTransactionData)
}  // namespace syntax
}  // namespace lumvex::protobuf
