#pragma once

// Keys of the algorithms that cannot be tweaked (ML-DSA, ML-KEM, RSA):
// along the path each node holds a 64-byte secret, the seed of a
// deterministic generator; the key pair of a node is what the key
// algorithm's provider generates with that generator as its only source of
// randomness. Steps are KMAC-256; the root is keyed with a salt of the key
// algorithm. Every index hashes the secret, so there is no public
// derivation.

#include <span>
#include <string>

#include "lumvex/crypto/DeterministicRandom.hpp"
#include "lumvex/v2/crypto/hd/Node.Variant.hpp"

namespace lumvex::crypto::hd::internal
{
class Node::CPRNG final : public Variant<Node::CPRNG>
{
public:
    // "unsupported asymmetric key type: <name>" for a key algorithm other
    // than Legacy, ML-DSA and ML-KEM.
    static auto get_salt(asymmetric::Algorithm key) noexcept(false)
        -> std::string_view;
    // XChaCha20 keyed with bytes 0 to 31 of the secret, nonce bytes 40 to
    // 63.
    static auto get_rng(
        const api::Crypto& crypto,
        std::span<const std::byte, 64> secret,
        Strategy& alloc) noexcept(false) -> DeterministicRandom;

    // The key pair the provider generates from this node's secret.
    auto BuildKey(
        const api::Crypto& crypto,
        Writer&& secretKey,
        Writer&& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;

    CPRNG(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource)
    noexcept(false);
    // Children take the parent's salt; a scalar or witness is refused.
    CPRNG(
        const CPRNG& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource)
    noexcept(false);
    CPRNG(
        const CPRNG& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        base::ByteArray&& publicKey,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource)
    noexcept(false);
    CPRNG(
        const CPRNG& parent,
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource)
    noexcept(false);
    CPRNG(const CPRNG& rhs, allocator_type resource) noexcept(false);
    CPRNG(const CPRNG&) = delete;
    CPRNG(CPRNG&&) = delete;
    auto operator=(const CPRNG&) -> CPRNG& = delete;
    auto operator=(CPRNG&&) -> CPRNG& = delete;

    ~CPRNG() final;

private:
    const std::pmr::string salt_;

    using Node::ckd;
    // KMAC-256 of data under key, as many bytes as out holds.
    auto ckd(
        const Hash& hash,
        ReadView key,
        ReadView data,
        Buffer out,
        Strategy& alloc) const noexcept(false) -> void final;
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
    [[nodiscard]] auto secret_key_size() const noexcept -> std::size_t final;
    auto validate_entropy(ReadView entropy) const noexcept(false) -> void final;

    // 96 bytes of KMAC-256 under the chain code over the secret key and the
    // index (4 bytes big-endian).
    auto ckd_hardened(
        const Hash& hash,
        Index index,
        Buffer out,
        Strategy& alloc) const noexcept(false) -> void;
};
}  // namespace lumvex::crypto::hd::internal
