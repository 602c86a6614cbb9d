#pragma once

// HD algorithm qbip32: BIP-32's shape (chain codes, hardened and normal
// indices, parent fingerprints) with KMAC-256 in place of HMAC-SHA512. Each
// root and each step makes 96 bytes, three 32-byte parts; a node holds a
// scalar and a witness besides its key, and the member of its key
// algorithm (qbip32/Members.hpp) decides what the parts become. A candidate
// a member cannot use (InvalidChild) is hashed again until one fits.

#include <cstddef>
#include <span>
#include <string>

#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/qbip32/Tweak.hpp"

namespace lumvex::crypto::hd::internal
{
class Node::QBip32 : public Node
{
public:
    // "QBIP-32: " and the name of the parameters' key algorithm and key
    // strength.
    static auto tag(const NodeParameters& parameters, Strategy& alloc) noexcept(
        false) -> std::pmr::string;

    [[nodiscard]] auto MinimumKeyVersion() const noexcept
        -> VersionNumber final;

    QBip32(const QBip32&) = delete;
    QBip32(QBip32&&) = delete;
    auto operator=(const QBip32&) -> QBip32& = delete;
    auto operator=(QBip32&&) -> QBip32& = delete;

    ~QBip32() override;

protected:
    using ParsedHash = qbip32::ParsedHash;
    using Tweak = qbip32::Tweak;

    const std::size_t secret_key_size_;
    const std::size_t public_key_size_;
    const std::pmr::string tag_;

    // Turn the three parts of a root hash into the root's items.
    virtual auto accept_root_node(
        const Provider& provider,
        const ParsedHash& hash,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        OptionalSecret& chaincode,
        OptionalSecret& secretKey,
        OptionalBytes& publicKey,
        Strategy& alloc) const noexcept(false) -> void = 0;
    // Write the child's chain code and public key.
    virtual auto derive_child_public(
        const Provider& provider,
        const Tweak& tweak,
        Buffer chaincode,
        Destination& publicKey,
        Strategy& alloc) const noexcept(false) -> void = 0;
    // Write the child's scalar, witness, chain code, secret and public key.
    virtual auto derive_child_secret(
        const Provider& provider,
        const Tweak& tweak,
        Buffer scalar,
        Buffer witness,
        Buffer chaincode,
        Destination& secretKey,
        Destination& publicKey,
        asymmetric::Subtype& subtype,
        Strategy& alloc) const noexcept(false) -> void = 0;

    // KMAC-256 under the chain code of the scalar, the witness and the index
    // (4 bytes big-endian).
    auto make_tweak_hardened(const Hash& hash, Index index, Strategy& alloc)
        const noexcept(false) -> Tweak;
    // The same over the public key as the provider formats it for qbip32,
    // then the index.
    auto make_tweak_standard(
        const Hash& hash,
        const Provider& provider,
        Index index,
        Strategy& alloc) const noexcept(false) -> Tweak;

    // Sizes of 0 mean no fixed size. The root: the member then calls
    // init_root_node.
    QBip32(
        std::size_t secretKeySize,
        std::size_t publicKeySize,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // std::invalid_argument "invalid public key size: <n>".
    QBip32(
        std::size_t secretKeySize,
        std::size_t publicKeySize,
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        ReadView publicKey,
        ReadView chaincode,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // std::invalid_argument "invalid scalar key size: <n>", "invalid secret
    // key size: <n>", "invalid witness key size: <n>", "invalid public key
    // size: <n>", in this order.
    QBip32(
        std::size_t secretKeySize,
        std::size_t publicKeySize,
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        ReadView scalar,
        ReadView secretKey,
        ReadView witness,
        ReadView chaincode,
        ReadView publicKey,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // Children take sizes and tag from the parent; std::invalid_argument
    // "wrong size for secret key: <n>", "scalar missing", "wrong size for
    // scalar: <n>", "witness missing", "wrong size for witness: <n>",
    // "wrong size for chain code: <n>", "wrong size for public key: <n>".
    QBip32(
        const QBip32& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    QBip32(
        const QBip32& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        base::ByteArray&& publicKey,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    QBip32(
        const QBip32& parent,
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    QBip32(const QBip32& rhs, allocator_type resource) noexcept(false);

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
    [[nodiscard]] auto public_key_size() const noexcept -> std::size_t final;
    [[nodiscard]] auto secret_key_size() const noexcept -> std::size_t final;
    auto validate_entropy(ReadView entropy) const noexcept(false) -> void final;

    // The tweak of index, re-hashed under the chain code until the member
    // accepts a candidate; an all-zero first or second part is never one.
    template <typename Derive>
    auto candidates(
        const Hash& hash,
        const Provider& provider,
        Index index,
        Strategy& alloc,
        Derive&& derive) const noexcept(false) -> void;
};
}  // namespace lumvex::crypto::hd::internal
