#pragma once

// Ed25519 keys of HD algorithm kestrio: secret keys in expanded form (kL,
// kR), children by the BIP32-Ed25519 step, so a normal child derived from
// a public node equals the public key of the same child derived privately.
// The root comes only from seed entropy.

#include <span>

#include "lumvex/v2/crypto/hd/Node.internal.hpp"

namespace lumvex::crypto::hd::internal
{
class Node::Evernym final : public Node
{
public:
    // One derivation step: Z (64 bytes) and the child chain code.
    struct CKD
    {
        base::Secret z_;
        base::Secret chain_code_;
    };

    [[nodiscard]] auto clone(allocator_type resource) const noexcept(false)
        -> Node* final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // The parameters' key algorithm must give subtype expanded.
    Evernym(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // std::invalid_argument "invalid ed25519 public key size: <n>".
    Evernym(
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
    Evernym(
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
    Evernym(
        const Node& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Evernym(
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
    Evernym(
        const Node& parent,
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Evernym(const Evernym& rhs, allocator_type resource) noexcept(false);
    Evernym(const Evernym&) = delete;
    Evernym(Evernym&&) = delete;
    auto operator=(const Evernym&) -> Evernym& = delete;
    auto operator=(Evernym&&) -> Evernym& = delete;

    ~Evernym() final;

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
    auto ckd_public(
        const Hash& hash,
        const Provider& provider,
        Destination& publicKey,
        Buffer chaincode,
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

    // Z over (z prefix, key, index) and the chain code over (c prefix, key,
    // index), both under this node's chain code: the secret key for a
    // hardened index, the public key otherwise.
    auto step(
        const Hash& hash,
        const Provider& provider,
        Index index,
        Strategy& alloc) const noexcept(false) -> CKD;
};
}  // namespace lumvex::crypto::hd::internal
