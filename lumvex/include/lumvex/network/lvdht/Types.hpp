#pragma once

// The kinds of block-sync messages.

#include <cstdint>

namespace lumvex::network::lvdht
{
enum class MessageType : std::uint32_t
{
    error = 0,
    sync_request = 1,
    sync_acknowledgment = 2,
    sync_reply = 3,
    sync_push = 4,
    sync_query = 5,
    publish_contract = 6,
    publish_acknowledgment = 7,
    contract_query = 8,
    contract_reply = 9,
    pushtx = 10,
    pushtx_reply = 11,
};
}  // namespace lumvex::network::lvdht
