#pragma once

// What every node variant repeats: copies and children of its own class,
// and, for the two Ed25519 variants, the checked imports and children and
// the fixed sizes they share.

#include <cstddef>
#include <span>
#include <utility>

#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/Steps.hpp"

namespace lumvex::crypto::hd::internal
{
// Derived has a copy constructor (node, resource) and the three child
// constructors of the frame, taking this node as the parent.
template <typename Derived, typename Base = Node>
class Variant : public Base
{
public:
    using allocator_type = typename Base::allocator_type;
    using OptionalSecret = Node::OptionalSecret;
    using Strategy = Node::Strategy;

    [[nodiscard]] auto clone(allocator_type resource) const noexcept(false)
        -> Node* final
    {
        return util::pmr::construct<Derived>(resource, self(), resource);
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(static_cast<Derived*>(this));
    }

    using Base::Base;

protected:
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
            alloc.result, self(), std::move(secretKey), std::move(scalar),
            std::move(witness), std::move(chaincode), parent, indices, alloc,
            alloc.result);
    }
    [[nodiscard]] auto make_child(
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint parent,
        std::span<const Index> indices,
        Strategy& alloc) const noexcept(false) -> Node* final
    {
        return util::pmr::construct<Derived>(
            alloc.result, self(), std::move(publicKey), std::move(chaincode),
            parent, indices, alloc, alloc.result);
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
            alloc.result, self(), std::move(secretKey), std::move(scalar),
            std::move(witness), std::move(chaincode), std::move(publicKey),
            parent, indices, alloc, alloc.result);
    }

private:
    [[nodiscard]] auto self() const noexcept -> const Derived&
    {
        return static_cast<const Derived&>(*this);
    }
};

// Ed25519 nodes: 64-byte secret keys, 32-byte public keys and chain codes,
// entropy of 16 to 64 bytes, never a scalar or a witness. Imports and
// children are refused with std::invalid_argument texts that name the item
// and its size (hd::ed25519); Derived::check_secret adds its own check of
// an imported secret key.
template <typename Derived>
class Ed25519Variant : public Variant<Derived>
{
public:
    using allocator_type = typename Node::allocator_type;
    using OptionalSecret = Node::OptionalSecret;
    using Strategy = Node::Strategy;

    Ed25519Variant(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        ReadView publicKey,
        ReadView chaincode,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : Variant<Derived>(
              crypto,
              seed,
              parameters,
              algorithm,
              (ed25519::check_import(publicKey), publicKey),
              chaincode,
              indices,
              alloc,
              resource)
    {
    }
    Ed25519Variant(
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
        allocator_type resource) noexcept(false)
        : Variant<Derived>(
              crypto,
              seed,
              parameters,
              algorithm,
              (ed25519::check_import(scalar, secretKey, witness, publicKey),
               Derived::check_secret(secretKey),
               scalar),
              secretKey,
              witness,
              chaincode,
              publicKey,
              indices,
              alloc,
              resource)
    {
    }
    Ed25519Variant(
        const Node& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : Variant<Derived>(
              (ed25519::check_child(
                   secretKey.Bytes(),
                   scalar.has_value(),
                   witness.has_value(),
                   chaincode.Bytes(),
                   nullptr),
               parent),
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
    Ed25519Variant(
        const Node& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        base::ByteArray&& publicKey,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : Variant<Derived>(
              [&]() -> const Node& {
                  const auto pub = publicKey.Bytes();
                  ed25519::check_child(
                      secretKey.Bytes(), scalar.has_value(),
                      witness.has_value(), chaincode.Bytes(), &pub);

                  return parent;
              }(),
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
    Ed25519Variant(
        const Node& parent,
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : Variant<Derived>(
              (ed25519::check_child(publicKey.Bytes(), chaincode.Bytes()),
               parent),
              std::move(publicKey),
              std::move(chaincode),
              fingerprint,
              indices,
              alloc,
              resource)
    {
    }
    Ed25519Variant(const Ed25519Variant& rhs, allocator_type resource) noexcept(
        false)
        : Variant<Derived>(rhs, resource)
    {
    }

protected:
    // The root.
    Ed25519Variant(
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        Strategy& alloc,
        allocator_type resource) noexcept(false)
        : Variant<Derived>(seed, parameters, algorithm, alloc, resource)
    {
    }

    [[nodiscard]] auto public_key_size() const noexcept -> std::size_t final
    {
        return 32;
    }
    [[nodiscard]] auto secret_key_size() const noexcept -> std::size_t final
    {
        return 64;
    }
    auto validate_entropy(ReadView entropy) const noexcept(false) -> void final
    {
        Node::validate_entropy(entropy, 16, 64);
    }
};
}  // namespace lumvex::crypto::hd::internal
