#pragma once

#include <memory_resource>
#include <span>
#include <vector>

#include "lumvex/network/zeromq/message/Envelope.hpp"

namespace lumvex::network::zeromq
{
class EnvelopePrivate
{
public:
    using allocator_type = Envelope::allocator_type;

    std::pmr::vector<Frame> frames_;

    // Builds on the allocator; frames are moved when move is true, copied
    // otherwise.
    static auto Make(std::span<Frame> frames, bool move, allocator_type alloc)
        -> EnvelopePrivate*;
    static auto Make(std::span<const Frame> frames, allocator_type alloc)
        -> EnvelopePrivate*;
    static auto Destroy(EnvelopePrivate* imp) noexcept -> void;

    auto get_allocator() const noexcept -> allocator_type
    {
        return frames_.get_allocator();
    }

    explicit EnvelopePrivate(allocator_type alloc) noexcept
        : frames_(alloc)
    {
    }
    EnvelopePrivate(const EnvelopePrivate&) = delete;
    EnvelopePrivate(EnvelopePrivate&&) = delete;
    auto operator=(const EnvelopePrivate&) -> EnvelopePrivate& = delete;
    auto operator=(EnvelopePrivate&&) -> EnvelopePrivate& = delete;

    virtual ~EnvelopePrivate() = default;
};
}  // namespace lumvex::network::zeromq
