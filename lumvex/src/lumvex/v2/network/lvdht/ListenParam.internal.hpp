#pragma once

// One listening address of the block-sync DHT node, as the library options
// carry it. The options only hold, copy and merge these records; the node
// checks and binds them.

#include <cstdint>
#include <memory_resource>
#include <string>
#include <utility>

#include "lumvex/util/Expects.hpp"

namespace lumvex::network::blockchain
{
enum class Transport : std::uint8_t;
}  // namespace lumvex::network::blockchain

namespace lumvex::network::lvdht
{
class ListenParam
{
public:
    using allocator_type = std::pmr::polymorphic_allocator<>;

    // Kind of the address under which remote peers reach the node.
    blockchain::Transport external_type_;
    // That address as text.
    std::pmr::string external_address_;
    // Kind of the address to bind; must equal external_type_.
    blockchain::Transport local_type_;
    // The address to bind, as text.
    std::pmr::string local_address_;

    auto get_allocator() const noexcept -> allocator_type
    {
        return external_address_.get_allocator();
    }

    // The allocators must be equal.
    auto swap(ListenParam& rhs) noexcept -> void
    {
        util::Expects(get_allocator() == rhs.get_allocator());

        std::swap(external_type_, rhs.external_type_);
        external_address_.swap(rhs.external_address_);
        std::swap(local_type_, rhs.local_type_);
        local_address_.swap(rhs.local_address_);
    }

    explicit ListenParam(allocator_type alloc = {}) noexcept
        : external_type_()
        , external_address_(alloc)
        , local_type_()
        , local_address_(alloc)
    {
    }
    ListenParam(const ListenParam& rhs, allocator_type alloc = {}) noexcept
        : external_type_(rhs.external_type_)
        , external_address_(rhs.external_address_, alloc)
        , local_type_(rhs.local_type_)
        , local_address_(rhs.local_address_, alloc)
    {
    }
    // Swaps with rhs when the allocators are equal, otherwise copies it.
    ListenParam(ListenParam&& rhs, allocator_type alloc) noexcept
        : ListenParam(alloc)
    {
        if (alloc == rhs.get_allocator()) {
            swap(rhs);
        } else {
            external_type_ = rhs.external_type_;
            external_address_ = rhs.external_address_;
            local_type_ = rhs.local_type_;
            local_address_ = rhs.local_address_;
        }
    }
    ListenParam(ListenParam&& rhs) noexcept
        : ListenParam(std::move(rhs), rhs.get_allocator())
    {
    }
    auto operator=(const ListenParam&) -> ListenParam& = delete;
    auto operator=(ListenParam&&) -> ListenParam& = delete;

    ~ListenParam() = default;
};
}  // namespace lumvex::network::lvdht
