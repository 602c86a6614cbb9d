#pragma once

// The makers of block-sync messages.

#include <memory>

#include "lumvex/network/lvdht/Base.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::network::zeromq
{
class Message;
}  // namespace lumvex::network::zeromq

namespace lumvex::factory
{
// The block-sync message the body of message carries; never null. A message
// that cannot be read is logged and gives the empty message, of kind error.
[[nodiscard]] auto BlockchainSyncMessage(
    const api::Session& api,
    const network::zeromq::Message& message) noexcept
    -> std::unique_ptr<network::lvdht::Base>;
}  // namespace lumvex::factory
