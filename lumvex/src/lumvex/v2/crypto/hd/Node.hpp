#pragma once

// One point of an HD key tree: the key material at a path below a seed. The
// handle owns its implementation; the node variants that derive children
// build on internal::Node, whose bare form is the blank node.

#include <span>

#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/crypto/hd/Root.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::hd
{
class Seed;
}  // namespace lumvex::crypto::hd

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

namespace lumvex::factory
{
// The root node of a seed's tree for the HD algorithm and the parameters'
// key algorithm. Throws what the node variant throws for a root it cannot
// use; an algorithm without a variant gives a blank node.
auto HDNode(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    const crypto::hd::seed::Root& root,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node;
// A node imported from a public key and chain code at the seed's path of the
// algorithm with the given children.
auto HDNodeFromPublic(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    ReadView publicKey,
    ReadView chaincode,
    std::span<const crypto::hd::Index> indices,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node;
auto HDNodeFromPublic(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    ReadView publicKey,
    ReadView chaincode,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node;
// The same from secret key material; the scalar is used only by the
// variants that hold one.
auto HDNodeFromSecret(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    ReadView scalar,
    ReadView secretKey,
    ReadView witness,
    ReadView chaincode,
    ReadView publicKey,
    std::span<const crypto::hd::Index> indices,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node;
}  // namespace lumvex::factory
