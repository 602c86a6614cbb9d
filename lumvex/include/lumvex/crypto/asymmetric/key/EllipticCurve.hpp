#pragma once

// An elliptic-curve key: secp256k1 and Ed25519 keys.
// A default-built handle is the blank key of the class.

#include "lumvex/crypto/asymmetric/Key.hpp"

namespace lumvex::crypto::asymmetric::key
{
class HD;
class Secp256k1;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve : public asymmetric::Key
{
public:
    // One process-wide blank key of this class.
    static auto Blank() noexcept -> EllipticCurve&;
    // The record versions of elliptic-curve keys.
    static auto DefaultVersion() noexcept -> VersionNumber;
    static auto MaxVersion() noexcept -> VersionNumber;

    // The key as an HD key; a blank one when it is not.
    [[nodiscard]] auto AsHd() const& noexcept -> const HD&;
    // Moves the implementation into an HD handle when the key is one;
    // otherwise a blank HD key and this key keeps its own.
    [[nodiscard]] auto AsHd() && noexcept -> HD;
    [[nodiscard]] auto AsSecp256k1() const& noexcept -> const Secp256k1&;
    // A new key whose private key is this one's plus the tweak; blank (and
    // logged) on failure.
    [[nodiscard]] auto IncrementPrivate(
        ReadView tweak,
        const PasswordPrompt& reason,
        allocator_type alloc) const noexcept -> EllipticCurve;
    // A new public-only key whose public key is this one's plus the tweak
    // times the generator; blank (and logged) on failure.
    [[nodiscard]] auto IncrementPublic(ReadView tweak, allocator_type alloc)
        const noexcept -> EllipticCurve;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // As asymmetric::Key's.
    EllipticCurve(
        util::pmr::unique_ptr<asymmetric::internal::Key> imp,
        allocator_type alloc) noexcept;
    // A blank key.
    explicit EllipticCurve(allocator_type alloc = {}) noexcept;
    EllipticCurve(const EllipticCurve& rhs, allocator_type alloc = {}) noexcept;
    EllipticCurve(EllipticCurve&& rhs) noexcept;
    EllipticCurve(EllipticCurve&& rhs, allocator_type alloc) noexcept;
    auto operator=(const EllipticCurve& rhs) noexcept -> EllipticCurve&;
    auto operator=(EllipticCurve&& rhs) noexcept -> EllipticCurve&;
    ~EllipticCurve() override;
};
}  // namespace lumvex::crypto::asymmetric::key
