#pragma once

#include <boost/container/small_vector.hpp>

#include <cstddef>
#include <optional>
#include <span>

#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "network/zeromq/message/Message.internal.hpp"

namespace lumvex::network::zeromq
{
class Message::Imp final
    : public internal::Message
    , public util::pmr::Allocated
{
public:
    // Room for a delivered internal message without a second allocation:
    // socket identifier, delimiter, work type and up to three arguments.
    static constexpr auto inline_frames_ = std::size_t{6};

    // The message is the frames from first_ on. Those before first_ are
    // spare empty frames: a frame goes in front of the message or comes off
    // its front (as a pipeline and its actor do with every message) without
    // moving the others.
    boost::container::small_vector<Frame, inline_frames_> frames_{};
    std::size_t first_{0};
    // Position within the message's frames.
    std::optional<std::size_t> delimiter_{};

    auto All() const noexcept -> std::span<const Frame>
    {
        return {frames_.data() + first_, frames_.size() - first_};
    }
    auto All() noexcept -> std::span<Frame>
    {
        return {frames_.data() + first_, frames_.size() - first_};
    }

    auto add(Frame&& frame) noexcept -> Frame&;
    // Back to an empty message without a delimiter; the room for frames
    // stays.
    auto Clear() noexcept -> void
    {
        frames_.clear();
        first_ = 0u;
        delimiter_.reset();
    }
    // A new last frame holding a copy of the bytes (zeros for a null data
    // pointer).
    auto add(const void* data, std::size_t size) noexcept -> Frame&;
    auto Envelope() const noexcept -> std::span<const Frame> final;
    auto EnsureDelimiter() noexcept -> void final;
    auto Envelope() noexcept -> std::span<Frame> final;
    auto ExtractFront() noexcept -> Frame;
    auto Payload() const noexcept -> std::span<const Frame>;
    auto Payload() noexcept -> std::span<Frame>;
    auto Prepend(socket::ID id) noexcept -> Frame& final;
    // Receives one libzmq part straight into a new last frame, under the
    // delimiter rule; more tells whether further parts follow. On failure
    // nothing is added and the result is false.
    auto Receive(void* socket, int flags, bool& more) noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Defined out of line, so that building one does not zero the whole
    // inline frame storage first.
    explicit Imp(allocator_type alloc) noexcept;
    Imp(const Imp& rhs, allocator_type alloc) noexcept;
    Imp(Imp&&) = delete;
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;

    ~Imp() final = default;

private:
    // Applies the delimiter rule to the frame just appended, of that size.
    auto added(std::size_t size) noexcept -> void
    {
        if ((0u == size) && (false == delimiter_.has_value())) {
            delimiter_ = frames_.size() - first_ - 1u;
        }
    }
};
}  // namespace lumvex::network::zeromq
