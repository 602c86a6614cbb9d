#pragma once

// Providers of asymmetric keys and of elliptic curves, as far as the crypto
// service picks them: which key subtypes and signature formats they serve
// for an algorithm, and their second construction step. Every answer has a
// harmless default.

#include "lumvex/crypto/Provider.hpp"
#include "lumvex/crypto/Types.hpp"

namespace lumvex::crypto::provider
{
class Asymmetric : virtual public crypto::Provider
{
public:
    // One process-wide object answering as a provider that serves nothing.
    static auto Null() noexcept -> const Asymmetric&;

    // Sorted ascending; empty for an algorithm the provider does not serve.
    [[nodiscard]] virtual auto SupportedSignatures(
        asymmetric::Algorithm) const noexcept -> List<SignatureFormat>;
    [[nodiscard]] virtual auto SupportedSubtypes(
        asymmetric::Algorithm) const noexcept -> List<asymmetric::Subtype>;
    // Called once by the crypto service after the object factory exists.
    virtual auto Init() noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Asymmetric(allocator_type alloc) noexcept;
    ~Asymmetric() override;
};

class EllipticCurve : virtual public Asymmetric
{
public:
    // One process-wide object answering as a provider that serves nothing.
    static auto Null() noexcept -> const EllipticCurve&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit EllipticCurve(allocator_type alloc) noexcept;
    ~EllipticCurve() override;
};
}  // namespace lumvex::crypto::provider
