#pragma once

#include <memory_resource>
#include <span>
#include <vector>

#include "lumvex/network/zeromq/message/Envelope.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::network::zeromq
{
class EnvelopePrivate final : public util::alloc::Aware
{
public:
    using allocator_type = Envelope::allocator_type;

    std::pmr::vector<Frame> frames_;

    // Builds on the allocator; frames are moved when move is true, copied
    // otherwise.
    static auto Make(std::span<Frame> frames, bool move, allocator_type alloc)
        -> util::pmr::unique_ptr<EnvelopePrivate>;
    static auto Make(std::span<const Frame> frames, allocator_type alloc)
        -> util::pmr::unique_ptr<EnvelopePrivate>;
    // An envelope without frames.
    static auto Make(allocator_type alloc)
        -> util::pmr::unique_ptr<EnvelopePrivate>;

    auto get_allocator() const noexcept -> allocator_type final
    {
        return frames_.get_allocator();
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit EnvelopePrivate(allocator_type alloc) noexcept
        : frames_(alloc)
    {
    }
    EnvelopePrivate(const EnvelopePrivate&) = delete;
    EnvelopePrivate(EnvelopePrivate&&) = delete;
    auto operator=(const EnvelopePrivate&) -> EnvelopePrivate& = delete;
    auto operator=(EnvelopePrivate&&) -> EnvelopePrivate& = delete;

    ~EnvelopePrivate() final = default;
};
}  // namespace lumvex::network::zeromq
