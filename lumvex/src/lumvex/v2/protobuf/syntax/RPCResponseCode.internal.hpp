#pragma once

// The result codes each version of a status or task completion knows.

#include <cstdint>

#include "lumvex/protobuf/RPCEnums.pb.h"

namespace lumvex::protobuf
{
inline namespace syntax
{
// INVALID to NO_PATH_TO_RECIPIENT, and ERROR.
constexpr auto in_response_codes_1(RPCResponseCode code) noexcept -> bool
{
    const auto value = static_cast<std::int64_t>(code);

    return ((0 <= value) && (RPCRESPONSE_NO_PATH_TO_RECIPIENT >= value)) ||
           (RPCRESPONSE_ERROR == value);
}

// INVALID to TXID, UNIMPLEMENTED and ERROR.
constexpr auto in_response_codes_2(RPCResponseCode code) noexcept -> bool
{
    const auto value = static_cast<std::int64_t>(code);

    return ((0 <= value) && (RPCRESPONSE_TXID >= value)) ||
           (RPCRESPONSE_UNIMPLEMENTED == value) || (RPCRESPONSE_ERROR == value);
}

// As version 2, with INVALID_BLOCKCHAIN and BLOCKCHAIN_ERROR.
constexpr auto in_response_codes_3(RPCResponseCode code) noexcept -> bool
{
    const auto value = static_cast<std::int64_t>(code);

    return ((0 <= value) && (RPCRESPONSE_BLOCKCHAIN_ERROR >= value)) ||
           (RPCRESPONSE_UNIMPLEMENTED == value) || (RPCRESPONSE_ERROR == value);
}
}  // namespace syntax
}  // namespace lumvex::protobuf
