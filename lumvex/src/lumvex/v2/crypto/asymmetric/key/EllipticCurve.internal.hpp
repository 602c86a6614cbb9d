#pragma once

// The interface of EllipticCurve keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include <optional>

#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

namespace lumvex::crypto::provider
{
class EllipticCurve;
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::asymmetric::key::internal
{
class EllipticCurve : virtual public asymmetric::internal::Key
{
public:
    // A new blank key of the class on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<EllipticCurve>;
    // One process-wide blank key of the class.
    static auto Null() noexcept -> const EllipticCurve&;

    [[nodiscard]] auto AsEllipticCurve() const noexcept
        -> const EllipticCurve& override
    {
        return *this;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> override;
    // The provider that does the key's arithmetic.
    [[nodiscard]] virtual auto ECDSA() const noexcept
        -> const crypto::provider::EllipticCurve&;
    [[nodiscard]] virtual auto IncrementPrivate(
        ReadView tweak,
        const PasswordPrompt& reason,
        allocator_type alloc) const noexcept -> key::EllipticCurve;
    [[nodiscard]] virtual auto IncrementPublic(
        ReadView tweak,
        allocator_type alloc) const noexcept -> key::EllipticCurve;
    [[nodiscard]] auto IsEC() const noexcept -> bool override { return true; }
    // Writes r, s and the recovery id of a signature from which the
    // signer's public key can be computed again.
    virtual auto SignRecoverable(
        HashType hash,
        ReadView preimage,
        const PasswordPrompt& reason,
        Writer&& r,
        Writer&& s,
        Writer&& recoveryID) const noexcept -> bool;
    // A public-only copy of this key when the signature recovers to its
    // public key; nothing otherwise.
    [[nodiscard]] virtual auto VerifyRecoverable(
        HashType hash,
        ReadView preimage,
        ReadView signature) const noexcept -> std::optional<key::EllipticCurve>;
    [[nodiscard]] virtual auto VerifyRecoverable(
        HashType hash,
        ReadView preimage,
        ReadView r,
        ReadView s,
        ReadView recoveryID) const noexcept
        -> std::optional<key::EllipticCurve>;

    [[nodiscard]] auto AsEllipticCurve() noexcept -> EllipticCurve& override
    {
        return *this;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit EllipticCurve(allocator_type alloc) noexcept;
    EllipticCurve() = delete;
    EllipticCurve(const EllipticCurve&) = delete;
    EllipticCurve(EllipticCurve&&) = delete;
    auto operator=(const EllipticCurve&) -> EllipticCurve& = delete;
    auto operator=(EllipticCurve&&) -> EllipticCurve& = delete;
    ~EllipticCurve() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
