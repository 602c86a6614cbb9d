#pragma once

// BIP-32 nodes: secp256k1 keys derived as BIP-32 specifies. Secret keys and
// chain codes are 32 bytes, public keys 33 (compressed points); the node
// never holds a scalar or a witness.

#include <cstddef>
#include <span>

#include "lumvex/v2/crypto/hd/Node.Variant.hpp"

namespace lumvex::crypto::hd::internal
{
class Node::Bip32 final : public Variant<Node::Bip32>
{
public:
    // Root of a seed's tree; entropy of 16 to 64 bytes or a 64-byte master
    // secret whose first half is not zero.
    Bip32(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // std::invalid_argument "invalid secp256k1 public key size: <n>".
    Bip32(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        ReadView publicKey,
        ReadView chaincode,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // std::invalid_argument, in this order: "scalar present but not
    // expected", "invalid secp256k1 secret key size: <n>", "witness present
    // but not expected", "invalid secp256k1 public key size: <n>" (an empty
    // public key is computed on demand).
    Bip32(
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
    // Children: std::invalid_argument "wrong size for secp256k1 secret key:
    // <n>", "scalar present but not expected", "witness present but not
    // expected", "wrong size for secp256k1 chain code: <n>", "wrong size
    // for secp256k1 public key: <n>".
    Bip32(
        const Bip32& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Bip32(
        const Bip32& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        base::ByteArray&& publicKey,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Bip32(
        const Bip32& parent,
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Bip32(const Bip32& rhs, allocator_type resource) noexcept(false);
    Bip32(const Bip32&) = delete;
    Bip32(Bip32&&) = delete;
    auto operator=(const Bip32&) -> Bip32& = delete;
    auto operator=(Bip32&&) -> Bip32& = delete;

    ~Bip32() final;

private:
    static constexpr auto secret_size_ = std::size_t{32};
    static constexpr auto public_size_ = std::size_t{33};
    static constexpr auto chain_code_size_ = std::size_t{32};
    static constexpr auto data_size_ = std::size_t{37};
    static constexpr auto hash_size_ = std::size_t{64};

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

    // Appends index to indices and answers I = HMAC-SHA512(chain code, data
    // of the index), 64 bytes; IL is checked and IR written into chaincode.
    [[nodiscard]] auto step(
        const Hash& hash,
        const Provider& provider,
        Index index,
        Buffer chaincode,
        Vector<Index>& indices,
        Strategy& alloc) const noexcept(false) -> base::Secret;
};
}  // namespace lumvex::crypto::hd::internal
