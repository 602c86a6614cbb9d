#pragma once

// What the three parts of a QBIP-32 root hash or tweak become, per key
// algorithm. Secp256k1, Ed25519 and Curve25519 add the first part to the
// parent's key; ML-DSA and ML-KEM, whose keys cannot be tweaked, carry the
// scalar and the witness down the tree and generate each node's key pair
// from them. The third part is always the chain code.

#include <cstddef>
#include <span>

#include "lumvex/v2/crypto/hd/Node.QBip32.hpp"
#include "lumvex/v2/crypto/hd/Node.Variant.hpp"

namespace lumvex::crypto::hd::qbip32
{
// The constructors, copies and children every member shares. Derived names
// its sizes and checks the key algorithm; the root constructor is the member's own, since it asks the
// member to accept the root.
template <typename Derived>
class Member : public internal::Variant<Derived, internal::Node::QBip32>
{
public:
    using Base = internal::Variant<Derived, internal::Node::QBip32>;
    using allocator_type = typename Base::allocator_type;
    using OptionalSecret = internal::Node::OptionalSecret;
    using Strategy = internal::Node::Strategy;

    Member(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        ReadView publicKey,
        ReadView chaincode,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : Base(
              Derived::secret_size_,
              Derived::public_size_,
              crypto,
              seed,
              parameters,
              publicKey,
              chaincode,
              indices,
              alloc,
              resource)
    {
        Derived::check_key(this->parameters_.key);
    }
    Member(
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
        allocator_type resource) noexcept(false)
        : Base(
              Derived::secret_size_,
              Derived::public_size_,
              crypto,
              seed,
              parameters,
              scalar,
              secretKey,
              witness,
              chaincode,
              publicKey,
              indices,
              alloc,
              resource)
    {
        Derived::check_key(this->parameters_.key);
    }
    Member(
        const Member& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : Base(
              parent,
              std::move(secretKey),
              std::move(scalar),
              std::move(witness),
              std::move(chaincode),
              fingerprint,
              indices,
              alloc,
              resource)
    {
    }
    Member(
        const Member& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        base::ByteArray&& publicKey,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : Base(
              parent,
              std::move(secretKey),
              std::move(scalar),
              std::move(witness),
              std::move(chaincode),
              std::move(publicKey),
              fingerprint,
              indices,
              alloc,
              resource)
    {
    }
    Member(
        const Member& parent,
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : Base(
              parent,
              std::move(publicKey),
              std::move(chaincode),
              fingerprint,
              indices,
              alloc,
              resource)
    {
    }
    Member(const Member& rhs, allocator_type resource) noexcept(false)
        : Base(rhs, resource)
    {
    }
    Member(const Member&) = delete;
    Member(Member&&) = delete;
    auto operator=(const Member&) -> Member& = delete;
    auto operator=(Member&&) -> Member& = delete;

    ~Member() override = default;

protected:
    Member(
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : Base(
              Derived::secret_size_,
              Derived::public_size_,
              seed,
              parameters,
              alloc,
              resource)
    {
        Derived::check_key(this->parameters_.key);
    }
};

// Secret key 32 bytes, public key 33 (compressed); public derivation.
class Secp256k1 final : public Member<Secp256k1>
{
public:
    static constexpr std::size_t secret_size_{32};
    static constexpr std::size_t public_size_{33};

    // Ends the process unless the key algorithm is the member's.
    static auto check_key(asymmetric::Algorithm key) noexcept -> void;

    Secp256k1(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    using Member<Secp256k1>::Member;

    ~Secp256k1() final;

private:
    auto accept_root_node(
        const Provider& provider,
        const ParsedHash& hash,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        OptionalSecret& chaincode,
        OptionalSecret& secretKey,
        OptionalBytes& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;
    auto derive_child_public(
        const Provider& provider,
        const Tweak& tweak,
        Buffer chaincode,
        Destination& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;
    auto derive_child_secret(
        const Provider& provider,
        const Tweak& tweak,
        Buffer scalar,
        Buffer witness,
        Buffer chaincode,
        Destination& secretKey,
        Destination& publicKey,
        asymmetric::Subtype& subtype,
        Strategy& alloc) const noexcept(false) -> void final;
};

// Secret key 64 bytes (kL, kR), public key 32; public derivation.
class Ed25519 final : public Member<Ed25519>
{
public:
    static constexpr std::size_t secret_size_{64};
    static constexpr std::size_t public_size_{32};

    // Ends the process unless the key algorithm is the member's.
    static auto check_key(asymmetric::Algorithm key) noexcept -> void;

    Ed25519(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    using Member<Ed25519>::Member;

    ~Ed25519() final;

private:
    auto accept_root_node(
        const Provider& provider,
        const ParsedHash& hash,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        OptionalSecret& chaincode,
        OptionalSecret& secretKey,
        OptionalBytes& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;
    auto derive_child_public(
        const Provider& provider,
        const Tweak& tweak,
        Buffer chaincode,
        Destination& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;
    auto derive_child_secret(
        const Provider& provider,
        const Tweak& tweak,
        Buffer scalar,
        Buffer witness,
        Buffer chaincode,
        Destination& secretKey,
        Destination& publicKey,
        asymmetric::Subtype& subtype,
        Strategy& alloc) const noexcept(false) -> void final;
};

// Secret key 32 bytes (the X25519 scalar), public key 32; no public
// derivation.
class Curve25519 final : public Member<Curve25519>
{
public:
    static constexpr std::size_t secret_size_{32};
    static constexpr std::size_t public_size_{32};

    // Ends the process unless the key algorithm is the member's.
    static auto check_key(asymmetric::Algorithm key) noexcept -> void;

    Curve25519(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    using Member<Curve25519>::Member;

    ~Curve25519() final;

private:
    auto accept_root_node(
        const Provider& provider,
        const ParsedHash& hash,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        OptionalSecret& chaincode,
        OptionalSecret& secretKey,
        OptionalBytes& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;
    auto derive_child_public(
        const Provider& provider,
        const Tweak& tweak,
        Buffer chaincode,
        Destination& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;
    auto derive_child_secret(
        const Provider& provider,
        const Tweak& tweak,
        Buffer scalar,
        Buffer witness,
        Buffer chaincode,
        Destination& secretKey,
        Destination& publicKey,
        asymmetric::Subtype& subtype,
        Strategy& alloc) const noexcept(false) -> void final;
};

// ML-DSA and ML-KEM keys cannot be tweaked: the scalar and the witness go
// down the tree by the big-endian addition, and each node's key pair is the
// provider's, generated from Derived::make_seed(scalar, witness), where a
// provider serves the key algorithm (the keys stay empty otherwise). Keys
// of any size; no public derivation.
template <typename Derived>
class Lattice : public Member<Derived>
{
public:
    static constexpr std::size_t secret_size_{0};
    static constexpr std::size_t public_size_{0};

    // Any key algorithm: the provider decides what it can make.
    static auto check_key(asymmetric::Algorithm) noexcept -> void {}

    using Member<Derived>::Member;

protected:
    using ParsedHash = qbip32::ParsedHash;
    using Tweak = qbip32::Tweak;
    using OptionalSecret = internal::Node::OptionalSecret;
    using OptionalBytes = internal::Node::OptionalBytes;
    using Strategy = internal::Node::Strategy;

private:
    auto accept_root_node(
        const Provider& provider,
        const ParsedHash& hash,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        OptionalSecret& chaincode,
        OptionalSecret& secretKey,
        OptionalBytes& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;
    auto derive_child_public(
        const Provider& provider,
        const Tweak& tweak,
        Buffer chaincode,
        Destination& publicKey,
        Strategy& alloc) const noexcept(false) -> void final;
    auto derive_child_secret(
        const Provider& provider,
        const Tweak& tweak,
        Buffer scalar,
        Buffer witness,
        Buffer chaincode,
        Destination& secretKey,
        Destination& publicKey,
        asymmetric::Subtype& subtype,
        Strategy& alloc) const noexcept(false) -> void final;
};

// The key-generation seed is the scalar (32 bytes, FIPS 204).
class MLDSA final : public Lattice<MLDSA>
{
public:
    static constexpr auto key_ = asymmetric::Algorithm::ML_DSA;

    static auto make_seed(ReadView scalar, ReadView witness) noexcept(false)
        -> base::Secret;

    MLDSA(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource)
    noexcept(false);
    using Lattice<MLDSA>::Lattice;

    ~MLDSA() final;
};

// The key-generation seed is the scalar followed by the witness (64 bytes,
// FIPS 203).
class MLKEM final : public Lattice<MLKEM>
{
public:
    static constexpr auto key_ = asymmetric::Algorithm::ML_KEM;

    static auto make_seed(ReadView scalar, ReadView witness) noexcept(false)
        -> base::Secret;

    MLKEM(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource)
    noexcept(false);
    using Lattice<MLKEM>::Lattice;

    ~MLKEM() final;
};
}  // namespace lumvex::crypto::hd::qbip32
