#pragma once

// Ed25519 keys of HD algorithm kestrio: secret keys in expanded form (kL,
// kR), children by the BIP32-Ed25519 step, so a normal child derived from
// a public node equals the public key of the same child derived privately.
// The root comes only from seed entropy.

#include <span>

#include "lumvex/v2/crypto/hd/Node.Variant.hpp"

namespace lumvex::crypto::hd::internal
{
class Node::Evernym final : public Ed25519Variant<Node::Evernym>
{
public:
    // One derivation step: Z (64 bytes) and the child chain code.
    struct CKD
    {
        base::Secret z_;
        base::Secret chain_code_;
    };

    // An imported secret key's kL must be a clamped scalar.
    static auto check_secret(ReadView secretKey) noexcept(false) -> void;

    // The parameters' key algorithm must give subtype expanded.
    Evernym(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    using Ed25519Variant::Ed25519Variant;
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
