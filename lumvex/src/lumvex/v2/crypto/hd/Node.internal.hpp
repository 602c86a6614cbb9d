#pragma once

// What an HD node does. The bare class is the blank node: it knows its HD
// algorithm, holds no key material and derives no children.

#include <cstdint>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Path.hpp"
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

    // Writes the secret key and the public key; throws std::runtime_error
    // when the node holds no key material.
    virtual auto BuildKey(
        const api::Crypto& crypto,
        Writer&& secretKey,
        Writer&& publicKey,
        util::alloc::Strategy& alloc) const noexcept(false) -> void;
    // Empty views for a blank node.
    [[nodiscard]] virtual auto Chaincode() const noexcept -> ReadView;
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
    [[nodiscard]] virtual auto KeyStrength() const noexcept -> std::int32_t;
    // The fingerprint of the parent's public key; 0 for a blank node.
    [[nodiscard]] virtual auto Parent() const noexcept -> Fingerprint;
    // The blank path for a blank node.
    [[nodiscard]] virtual auto Path() const noexcept -> const hd::Path&;
    // The public key bytes when known; empty for a blank node.
    [[nodiscard]] virtual auto PublicKey() const noexcept -> ReadView;
    [[nodiscard]] virtual auto Scalar() const noexcept -> ReadView;
    [[nodiscard]] virtual auto SecretKey() const noexcept -> ReadView;
    [[nodiscard]] virtual auto Subtype() const noexcept -> asymmetric::Subtype;
    [[nodiscard]] virtual auto Witness() const noexcept -> ReadView;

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
