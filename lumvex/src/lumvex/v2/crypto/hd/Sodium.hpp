#pragma once

// Ed25519 keys of HD algorithm sodium, in libsodium's seed form: every
// node's key pair is generated from 32 bytes of an HMAC-SHA512 output, so a
// child has no algebraic relation to its parent and there is no public
// derivation. Hardened children hash the secret key, the others the public
// key.

#include <span>

#include "lumvex/v2/crypto/hd/Node.internal.hpp"

namespace lumvex::crypto::hd::internal
{
class Node::Sodium final : public Node
{
public:
    [[nodiscard]] auto clone(allocator_type resource) const noexcept(false)
        -> Node* final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    Sodium(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // std::invalid_argument "invalid ed25519 public key size: <n>".
    Sodium(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        ReadView publicKey,
        ReadView chaincode,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // No scalar or witness, a 64-byte secret key, an empty or 32-byte public
    // key (std::invalid_argument naming the item otherwise).
    Sodium(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        ReadView scalar,
        ReadView secretKey,
        ReadView witness,
        ReadView chaincode,
        ReadView publicKey,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Sodium(
        const Node& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Sodium(
        const Node& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        base::ByteArray&& publicKey,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Sodium(
        const Node& parent,
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Sodium(const Sodium& rhs, allocator_type resource) noexcept(false);
    Sodium(const Sodium&) = delete;
    Sodium(Sodium&&) = delete;
    auto operator=(const Sodium&) -> Sodium& = delete;
    auto operator=(Sodium&&) -> Sodium& = delete;

    ~Sodium() final;

private:
    auto calculate_root_node(
        const Hash& hash,
        const Provider& provider,
        ReadView entropy,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        OptionalSecret& chaincode,
        OptionalSecret& secretKey,
        OptionalBytes& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;
    auto ckd_private(
        const Hash& hash,
        const Provider& provider,
        Destination& secretKey,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        Buffer chaincode,
        OptionalBytes& publicKey,
        Vector<Index>& indices,
        Index index,
        Strategy& alloc) const noexcept(false) -> void final;
    auto import_root_node(
        const Hash& hash,
        const Provider& provider,
        ReadView masterSecret,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        OptionalSecret& chaincode,
        OptionalSecret& secretKey,
        OptionalBytes& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;
    [[nodiscard]] auto make_child(
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint parent,
        std::span<const Index> indices,
        Strategy& alloc) const noexcept(false) -> Node* final;
    [[nodiscard]] auto make_child(
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint parent,
        std::span<const Index> indices,
        Strategy& alloc) const noexcept(false) -> Node* final;
    [[nodiscard]] auto make_child(
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        base::ByteArray&& publicKey,
        Fingerprint parent,
        std::span<const Index> indices,
        Strategy& alloc) const noexcept(false) -> Node* final;
    [[nodiscard]] auto public_key_size() const noexcept -> std::size_t final;
    [[nodiscard]] auto secret_key_size() const noexcept -> std::size_t final;
    auto validate_entropy(ReadView entropy) const noexcept(false) -> void final;
};
}  // namespace lumvex::crypto::hd::internal
