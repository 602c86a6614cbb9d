#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/hd/Node.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
class Session;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::base
{
class Data;
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::hd
{
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::api::crypto::internal
{
// What the front end needs of the HD nodes, which sit above it: the HD
// library installs these while the program starts (an initialiser in
// crypto/hd/Node.cpp, which every program that receives a node links).
struct NodeHooks
{
    // The node at path below seed's root; the null node, with the error
    // logged, when a step fails.
    using Derive = auto(*)(
                       const api::Crypto& crypto,
                       const api::Session& session,
                       const lumvex::crypto::hd::Seed& seed,
                       const lumvex::crypto::Parameters& parameters,
                       lumvex::crypto::hd::Algorithm algorithm,
                       lumvex::crypto::hd::DerivationPath path,
                       const PasswordPrompt& reason,
                       util::alloc::Strategy& alloc) noexcept
                   -> lumvex::crypto::hd::Node;
    // A copy of the null node on the strategy's result resource.
    using Blank = auto(*)(util::alloc::Strategy& alloc) noexcept
                  -> lumvex::crypto::hd::Node;

    Derive derive_;
    Blank blank_;
};

extern std::atomic<const NodeHooks*> node_hooks_;

// The implementation interface; the bare class is a working null object.
class HD : public util::pmr::Allocated
{
public:
    using Network = lumvex::crypto::hd::Network;
    using Depth = lumvex::crypto::hd::Depth;
    using Fingerprint = lumvex::crypto::hd::Fingerprint;
    using Index = lumvex::crypto::hd::Index;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<HD>;
    // The node at path below seed's root, each index derived privately (the
    // hardened bit selects hardened derivation); a copy of the null node,
    // with the error logged, when a step fails.
    [[nodiscard]] virtual auto DeriveKey(
        const api::Session& session,
        const lumvex::crypto::hd::Seed& seed,
        const lumvex::crypto::Parameters& parameters,
        lumvex::crypto::hd::Algorithm algorithm,
        lumvex::crypto::hd::DerivationPath path,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hd::Node;
    // The fields of an extended private key's text: a 78-byte payload with
    // a zero byte before a 32-byte key, or a 109-byte one with a 64-byte
    // key. The version is not checked. The header fields are written from
    // any payload of 45 bytes or more, also when the key is then refused;
    // false, with an error line, for another size or padding.
    [[nodiscard]] virtual auto DeserializePrivate(
        std::string_view text,
        Network& network,
        Depth& depth,
        Fingerprint& parent,
        Index& index,
        base::Data& chaincode,
        base::Secret& key) const noexcept -> bool;
    // The same for an extended public key: a 33-byte key in 78 bytes or a
    // 32-byte key in 77.
    [[nodiscard]] virtual auto DeserializePublic(
        std::string_view text,
        Network& network,
        Depth& depth,
        Fingerprint& parent,
        Index& index,
        base::Data& chaincode,
        base::Data& key) const noexcept -> bool;
    // A BIP-32 extended key from outside, refused (false, with the reason
    // on an error line) unless its text holds only characters of the Base58
    // alphabet, its version is that of a mainnet or testnet
    // secp256k1 private (xprv, tprv) or public (xpub, tpub) key, a key at
    // depth 0 has neither parent fingerprint nor index, and its key is one
    // secp256k1 accepts: a secret in 1 to n-1 after a zero byte, or a
    // compressed point on the curve. isPrivate tells which key it is.
    [[nodiscard]] virtual auto ParseExtendedKey(
        std::string_view text,
        Network& network,
        Depth& depth,
        Fingerprint& parent,
        Index& index,
        base::Data& chaincode,
        base::Secret& key,
        bool& isPrivate) const noexcept -> bool;
    // The seed identifier: the factory's hash of as many zero bytes as the
    // entropy has plus two, the entropy, the style byte and, for BIP-39,
    // the language byte. Ends the process before Init.
    [[nodiscard]] virtual auto SeedID(
        lumvex::crypto::hd::seed::Style style,
        lumvex::crypto::hd::seed::Language language,
        ReadView entropy,
        util::alloc::Strategy& alloc) const noexcept
        -> base::identifier::HDSeed;
    [[nodiscard]] virtual auto SerializePrivate(
        Network version,
        Depth depth,
        Fingerprint parent,
        Index index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept -> bool;
    [[nodiscard]] virtual auto SerializePublic(
        Network version,
        Depth depth,
        Fingerprint parent,
        Index index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept -> bool;
    // Hands over the object factory once it exists.
    virtual auto Init(
        const std::shared_ptr<const api::internal::Factory>& factory) noexcept
        -> void;

    explicit HD(allocator_type alloc) noexcept;
    HD(const HD&) = delete;
    HD(HD&&) = delete;
    auto operator=(const HD&) -> HD& = delete;
    auto operator=(HD&&) -> HD& = delete;
    ~HD() override = default;

protected:
    // The installed hooks; ends the process when no program part installed
    // them.
    static auto hooks() noexcept -> const NodeHooks&;
};
}  // namespace lumvex::api::crypto::internal

namespace lumvex::factory
{
// Bound to crypto, which must outlive the result; no factory until Init.
auto HDApi(const api::Crypto& crypto, util::alloc::Strategy& alloc) noexcept
    -> util::pmr::unique_ptr<api::crypto::internal::HD>;
}  // namespace lumvex::factory
