#pragma once

// One point of an HD key tree: the key material at a path below a seed. The
// handle owns its implementation; the node variants that derive children
// build on internal::Node, whose bare form is the blank node.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto::hd::internal
{
class Node;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::crypto::hd
{
class Node final : public util::pmr::Allocated
{
public:
    // The process-wide blank node of algorithm invalid_algorithm.
    static auto Null() noexcept -> const Node&;

    [[nodiscard]] auto Internal() const noexcept -> const internal::Node&;
    [[nodiscard]] auto Internal() noexcept -> internal::Node&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // A null imp ends the process; one on another memory resource is copied
    // onto alloc.
    Node(
        util::pmr::unique_ptr<internal::Node> imp,
        allocator_type alloc) noexcept;
    Node(const Node& rhs, allocator_type alloc) noexcept;
    Node(Node&& rhs) noexcept;
    Node(const Node&) = delete;
    // Copies rhs onto this handle's allocator.
    auto operator=(const Node& rhs) noexcept -> Node&;
    // Swaps when both sit on equal memory resources, otherwise copies.
    auto operator=(Node&& rhs) noexcept -> Node&;
    // Both must sit on equal memory resources.
    auto swap(Node& rhs) noexcept -> void;

    ~Node() final;

private:
    util::pmr::unique_ptr<internal::Node> imp_;
};
}  // namespace lumvex::crypto::hd
