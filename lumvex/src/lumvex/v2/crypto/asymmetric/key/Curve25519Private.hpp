#pragma once

// X25519 key-agreement keys: the key model with a fixed algorithm and
// capabilities, built from HD node material, at random or from a record.

#include "lumvex/v2/crypto/asymmetric/KeyPrivate.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Curve25519.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Material.hpp"

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::crypto::asymmetric::key
{
class Curve25519Private final
    : public internal::Curve25519
    , public KeyPrivate
{
public:
    [[nodiscard]] auto AsCurve25519Public() const noexcept
        -> const key::Curve25519& final
    {
        return self_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> final;
    [[nodiscard]] auto AsCurve25519Public() noexcept -> key::Curve25519& final
    {
        return self_;
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // From the key material of an HD node, encrypted at once with
    // sessionKey.
    Curve25519Private(
        const api::Session& api,
        const crypto::provider::Asymmetric& engine,
        const hd::Path& path,
        const hd::Fingerprint parent,
        const ReadView privateKey,
        const ReadView publicKey,
        const ReadView witness,
        const ReadView scalar,
        const ReadView chaincode,
        const asymmetric::Subtype subtype,
        const KeyStrength strength,
        const asymmetric::Role role,
        const VersionNumber version,
        symmetric::Key& sessionKey,
        const PasswordPrompt& reason,
        allocator_type alloc) noexcept(false);
    // A new random key; params receives what the provider writes besides
    // the key pair.
    Curve25519Private(
        const api::Session& api,
        const crypto::provider::Asymmetric& engine,
        const asymmetric::Subtype subtype,
        const asymmetric::Role role,
        const VersionNumber version,
        const crypto::Parameters& options,
        base::Data& params,
        symmetric::Key& sessionKey,
        const PasswordPrompt& reason,
        allocator_type alloc) noexcept(false);
    // From a stored record.
    Curve25519Private(
        const api::Session& api,
        const crypto::provider::Asymmetric& engine,
        const protobuf::AsymmetricKey& serializedKey,
        allocator_type alloc) noexcept(false);
    Curve25519Private(
        const Curve25519Private& rhs,
        allocator_type alloc) noexcept;
    Curve25519Private(const Curve25519Private&) = delete;
    Curve25519Private(Curve25519Private&&) = delete;
    auto operator=(const Curve25519Private&) -> Curve25519Private& = delete;
    auto operator=(Curve25519Private&&) -> Curve25519Private& = delete;

    ~Curve25519Private() final;

private:
    key::Curve25519 self_;

    Curve25519Private(
        const api::Session& api,
        const crypto::provider::Asymmetric& engine,
        const hd::Path& path,
        const hd::Fingerprint parent,
        const ReadView privateKey,
        const ReadView publicKey,
        const asymmetric::Subtype subtype,
        const KeyStrength strength,
        const asymmetric::Role role,
        const VersionNumber version,
        Material&& extract,
        allocator_type alloc) noexcept(false);
};
}  // namespace lumvex::crypto::asymmetric::key
