#pragma once

// What an HD node does. The bare class is the blank node: it knows its HD
// algorithm, holds no key material and derives no children.

#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"

namespace lumvex::crypto::hd::internal
{
class Node : public util::pmr::Allocated
{
public:
    // A blank node of the algorithm on alloc.
    static auto Blank(Algorithm algorithm, allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Node>;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> Node*;
    // The child at index as a new node on the strategy's result allocator;
    // throws std::runtime_error when the node cannot derive it.
    [[nodiscard]] virtual auto DerivePrivate(
        const api::Crypto& crypto,
        Index index,
        util::alloc::Strategy& alloc) const noexcept(false) -> hd::Node;
    [[nodiscard]] virtual auto DerivePublic(
        const api::Crypto& crypto,
        Index index,
        util::alloc::Strategy& alloc) const noexcept(false) -> hd::Node;
    // The public key bytes when known; empty for a blank node.
    [[nodiscard]] virtual auto PublicKey() const noexcept -> ReadView;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    Node(Algorithm algorithm, allocator_type alloc) noexcept;
    Node(const Node& rhs, allocator_type alloc) noexcept;
    Node(const Node&) = delete;
    Node(Node&&) = delete;
    auto operator=(const Node&) -> Node& = delete;
    auto operator=(Node&&) -> Node& = delete;

    ~Node() override;

protected:
    const Algorithm algorithm_;
};
}  // namespace lumvex::crypto::hd::internal
