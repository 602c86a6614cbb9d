#pragma once

// A receiver's own copy of a message's routing frames, kept to address a
// reply later. Lives on a polymorphic allocator; hashable and ordered.

#include <compare>
#include <cstddef>
#include <functional>
#include <memory_resource>
#include <span>

#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::network::zeromq
{
class EnvelopePrivate;

class Envelope
{
public:
    using allocator_type = std::pmr::polymorphic_allocator<std::byte>;

    auto get() const noexcept -> std::span<const Frame>;
    auto get() noexcept -> std::span<Frame>;
    auto get_allocator() const noexcept -> allocator_type;
    // True when the envelope holds at least one frame.
    auto IsValid() const noexcept -> bool;

    auto operator=(const Envelope& rhs) noexcept -> Envelope&;
    auto operator=(Envelope&& rhs) noexcept -> Envelope&;

    // Takes ownership; a null pointer is a programming error.
    explicit Envelope(util::pmr::unique_ptr<EnvelopePrivate> imp) noexcept;
    // The given frames are moved in and left empty.
    Envelope(std::span<Frame> frames, allocator_type alloc = {}) noexcept;
    explicit Envelope(allocator_type alloc) noexcept;
    Envelope() noexcept;
    Envelope(const Envelope& rhs, allocator_type alloc = {}) noexcept;
    Envelope(Envelope&& rhs) noexcept;
    // Copies instead of taking when the memory resources differ; the source
    // is then left intact.
    Envelope(Envelope&& rhs, allocator_type alloc) noexcept;

    virtual ~Envelope();

private:
    util::pmr::unique_ptr<EnvelopePrivate> imp_;
};

auto operator==(const Envelope& lhs, const Envelope& rhs) noexcept -> bool;
auto operator<=>(const Envelope& lhs, const Envelope& rhs) noexcept
    -> std::strong_ordering;
}  // namespace lumvex::network::zeromq

template <>
struct std::hash<lumvex::network::zeromq::Envelope>
{
    auto operator()(const lumvex::network::zeromq::Envelope& data)
        const noexcept -> std::size_t;
};
