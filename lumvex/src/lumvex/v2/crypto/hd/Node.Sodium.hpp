#pragma once

// Ed25519 keys of HD algorithm sodium, in libsodium's seed form: every
// node's key pair is generated from 32 bytes of an HMAC-SHA512 output, so a
// child has no algebraic relation to its parent and there is no public
// derivation. Hardened children hash the secret key, the others the public
// key.

#include <span>

#include "lumvex/v2/crypto/hd/Node.Variant.hpp"

namespace lumvex::crypto::hd::internal
{
class Node::Sodium final : public Ed25519Variant<Node::Sodium>
{
public:
    // Nothing beyond the shared checks.
    static auto check_secret(ReadView) noexcept -> void {}

    Sodium(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    using Ed25519Variant::Ed25519Variant;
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
};
}  // namespace lumvex::crypto::hd::internal
