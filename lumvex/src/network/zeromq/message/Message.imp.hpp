#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "lumvex/network/zeromq/message/Message.hpp"
#include "network/zeromq/message/Message.internal.hpp"

namespace lumvex::network::zeromq
{
class Message::Imp final : public internal::Message
{
public:
    std::vector<Frame> frames_{};
    std::optional<std::size_t> delimiter_{};

    auto add(Frame&& frame) noexcept -> Frame&;
    auto Envelope() const noexcept -> std::span<const Frame> final;
    auto EnsureDelimiter() noexcept -> void final;
    auto Envelope() noexcept -> std::span<Frame> final;
    auto ExtractFront() noexcept -> Frame;
    auto Payload() const noexcept -> std::span<const Frame>;
    auto Payload() noexcept -> std::span<Frame>;
    auto Prepend(socket::ID id) noexcept -> Frame& final;

    Imp() noexcept = default;
    Imp(const Imp& rhs) noexcept = default;
    Imp(Imp&&) = delete;
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;

    ~Imp() final = default;
};
}  // namespace lumvex::network::zeromq
