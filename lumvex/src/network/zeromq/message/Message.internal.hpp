#pragma once

#include <span>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"

namespace lumvex::network::zeromq::internal
{
class Message
{
public:
    virtual auto Envelope() const noexcept -> std::span<const Frame> = 0;
    virtual auto EnsureDelimiter() noexcept -> void = 0;
    virtual auto Envelope() noexcept -> std::span<Frame> = 0;
    // Puts the 8-byte identifier in front, adding a delimiter when the
    // message has none so the former message becomes the payload.
    virtual auto Prepend(socket::ID id) noexcept -> Frame& = 0;

    virtual ~Message() = default;
};
}  // namespace lumvex::network::zeromq::internal
