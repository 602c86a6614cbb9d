#pragma once

// A key pair: the private and the public form of one key, for one role.

#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/v2/crypto/asymmetric/Keypair.internal.hpp"

namespace lumvex::crypto::asymmetric
{
class KeypairPrivate final : public internal::Keypair
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<internal::Keypair> final;
    auto GetPublicKeyBySignature(
        Keys& keys,
        const Signature& signature,
        bool inclusive) const noexcept -> std::int32_t final;
    auto GetTransportKey(
        base::Data& publicOut,
        base::Secret& privateOut,
        const PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto HasCapability(
        identity::NymCapability capability) const noexcept -> bool final;
    [[nodiscard]] auto IsNull() const noexcept -> bool final { return false; }
    [[nodiscard]] auto PublicKey() const noexcept
        -> const asymmetric::Key& final
    {
        return public_key_;
    }
    [[nodiscard]] auto SecretKey() const noexcept
        -> const asymmetric::Key& final
    {
        return secret_key_;
    }
    auto Serialize(protobuf::AsymmetricKey& out, bool withPrivate)
        const noexcept -> bool final;

    [[nodiscard]] auto PublicKey() noexcept -> asymmetric::Key& final
    {
        return public_key_;
    }
    [[nodiscard]] auto SecretKey() noexcept -> asymmetric::Key& final
    {
        return secret_key_;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    KeypairPrivate(
        asymmetric::Role role,
        asymmetric::Key&& publicKey,
        asymmetric::Key&& secretKey,
        allocator_type alloc) noexcept;
    KeypairPrivate(const KeypairPrivate& rhs, allocator_type alloc) noexcept;
    KeypairPrivate() = delete;
    KeypairPrivate(const KeypairPrivate&) = delete;
    KeypairPrivate(KeypairPrivate&&) = delete;
    auto operator=(const KeypairPrivate&) -> KeypairPrivate& = delete;
    auto operator=(KeypairPrivate&&) -> KeypairPrivate& = delete;
    ~KeypairPrivate() final;

private:
    asymmetric::Key secret_key_;
    asymmetric::Key public_key_;
    const asymmetric::Role role_;
};
}  // namespace lumvex::crypto::asymmetric
