#pragma once

// The interface behind key pair handles. This class itself is the blank
// pair: IsNull(), blank keys, every operation fails.

#include <cstdint>
#include <list>

#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Signature;
}  // namespace lumvex

namespace lumvex::base
{
class Data;
class Secret;
}  // namespace lumvex::base

namespace lumvex::protobuf
{
class AsymmetricKey;
}  // namespace lumvex::protobuf

namespace lumvex::crypto::asymmetric::internal
{
class Keypair : public util::pmr::Allocated
{
public:
    using Keys = std::list<const asymmetric::Key*>;

    // A new blank pair on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Keypair>;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<Keypair>;
    // Appends the public key to keys when it may have made the legacy
    // signature; answers how many keys were added.
    virtual auto GetPublicKeyBySignature(
        Keys& keys,
        const Signature& signature,
        bool inclusive) const noexcept -> std::int32_t;
    // The Curve25519 form of the private key and its public key.
    virtual auto GetTransportKey(
        base::Data& publicOut,
        base::Secret& privateOut,
        const PasswordPrompt& reason) const noexcept -> bool;
    [[nodiscard]] virtual auto HasCapability(
        identity::NymCapability capability) const noexcept -> bool;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    [[nodiscard]] virtual auto PublicKey() const noexcept
        -> const asymmetric::Key&;
    [[nodiscard]] virtual auto SecretKey() const noexcept
        -> const asymmetric::Key&;
    // The private key's record when withPrivate, else the public key's.
    virtual auto Serialize(protobuf::AsymmetricKey& out, bool withPrivate)
        const noexcept -> bool;

    [[nodiscard]] virtual auto PublicKey() noexcept -> asymmetric::Key&;
    [[nodiscard]] virtual auto SecretKey() noexcept -> asymmetric::Key&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Keypair(allocator_type alloc) noexcept;
    Keypair() = delete;
    Keypair(const Keypair&) = delete;
    Keypair(Keypair&&) = delete;
    auto operator=(const Keypair&) -> Keypair& = delete;
    auto operator=(Keypair&&) -> Keypair& = delete;
    ~Keypair() override;
};
}  // namespace lumvex::crypto::asymmetric::internal
