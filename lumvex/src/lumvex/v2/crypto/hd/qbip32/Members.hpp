#pragma once

// What the three parts of a QBIP-32 root hash or tweak become, per key
// algorithm. Secp256k1, Ed25519 and Curve25519 add the first part to the
// parent's key; ML-DSA and ML-KEM, whose keys cannot be tweaked, carry the
// scalar and the witness down the tree and generate each node's key pair
// from them. The third part is always the chain code.

#include <cstddef>
#include <span>

#include "lumvex/v2/crypto/hd/QBip32.hpp"

namespace lumvex::crypto::hd::qbip32
{
// The constructors, copies and children every member shares. Derived names
// its sizes and checks the key algorithm; the root constructor is the member's own, since it asks the
// member to accept the root.
template <typename Derived>
class Member : public internal::Node::QBip32
{
public:
    [[nodiscard]] auto clone(allocator_type resource) const noexcept(false)
        -> Node* final
    {
        return util::pmr::construct<Derived>(
            resource, static_cast<const Derived&>(*this), resource);
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(static_cast<Derived*>(this));
    }

    Member(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        ReadView publicKey,
        ReadView chaincode,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : QBip32(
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
        Derived::check_key(parameters_.key);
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
        : QBip32(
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
        Derived::check_key(parameters_.key);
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
        : QBip32(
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
        : QBip32(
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
        : QBip32(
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
        : QBip32(rhs, resource)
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
        : QBip32(
              Derived::secret_size_,
              Derived::public_size_,
              seed,
              parameters,
              alloc,
              resource)
    {
        Derived::check_key(parameters_.key);
    }

private:
    [[nodiscard]] auto make_child(
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint parent,
        std::span<const Index> indices,
        Strategy& alloc) const noexcept(false) -> Node* final
    {
        return util::pmr::construct<Derived>(
            alloc.result, static_cast<const Derived&>(*this),
            std::move(secretKey), std::move(scalar), std::move(witness),
            std::move(chaincode), parent, indices, alloc, alloc.result);
    }
    [[nodiscard]] auto make_child(
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint parent,
        std::span<const Index> indices,
        Strategy& alloc) const noexcept(false) -> Node* final
    {
        return util::pmr::construct<Derived>(
            alloc.result, static_cast<const Derived&>(*this),
            std::move(publicKey), std::move(chaincode), parent, indices, alloc,
            alloc.result);
    }
    [[nodiscard]] auto make_child(
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        base::ByteArray&& publicKey,
        Fingerprint parent,
        std::span<const Index> indices,
        Strategy& alloc) const noexcept(false) -> Node* final
    {
        return util::pmr::construct<Derived>(
            alloc.result, static_cast<const Derived&>(*this),
            std::move(secretKey), std::move(scalar), std::move(witness),
            std::move(chaincode), std::move(publicKey), parent, indices, alloc,
            alloc.result);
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

// Keys of the sizes the provider makes from the scalar; no public
// derivation.
class MLDSA final : public Member<MLDSA>
{
public:
    static constexpr std::size_t secret_size_{0};
    static constexpr std::size_t public_size_{0};

    // Any key algorithm: the provider decides what it can make.
    static auto check_key(asymmetric::Algorithm) noexcept -> void {}

    MLDSA(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource)
    noexcept(false);
    using Member<MLDSA>::Member;

    ~MLDSA() final;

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

// As MLDSA, with the scalar and the witness as the key-generation seed.
class MLKEM final : public Member<MLKEM>
{
public:
    // The key-generation seed: the scalar, then the witness.
    static auto make_seed(ReadView scalar, ReadView witness) noexcept(false)
        -> base::Secret;

    static constexpr std::size_t secret_size_{0};
    static constexpr std::size_t public_size_{0};

    // Any key algorithm: the provider decides what it can make.
    static auto check_key(asymmetric::Algorithm) noexcept -> void {}

    MLKEM(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        const seed::Root& root,
        Strategy& alloc,
        allocator_type resource)
    noexcept(false);
    using Member<MLKEM>::Member;

    ~MLKEM() final;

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

}  // namespace lumvex::crypto::hd::qbip32
