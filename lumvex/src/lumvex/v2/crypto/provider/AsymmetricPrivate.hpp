#pragma once

// What a provider serving exactly one asymmetric algorithm shares: its key
// subtypes and signature formats (answering the registry's questions), the
// short RandomKeypair forms, the Ed25519 to Curve25519 conversion, and the
// tables of which hash types, key roles and subtypes each algorithm allows.

#include <exception>
#include <memory_resource>
#include <source_location>
#include <span>
#include <type_traits>
#include <vector>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace lumvex::crypto::provider
{
// Runs work, which fails by throwing: the exception's text is logged at
// error level with the caller's location and the answer is false. A work
// that answers bool gives its own answer otherwise, any other true.
template <typename Work>
auto attempt(
    Work&& work,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    try {
        if constexpr (std::is_same_v<decltype(work()), bool>) {
            return work();
        } else {
            work();

            return true;
        }
    } catch (const std::exception& e) {
        util::LogError()(location)(e.what()).Flush();

        return false;
    }
}

class AsymmetricPrivate : virtual public Asymmetric
{
public:
    // Each returns when the value is allowed for the algorithm and throws
    // std::invalid_argument naming both otherwise. The algorithms invalid
    // and Null allow nothing.
    static auto check_allowed_hash(
        asymmetric::Algorithm algorithm,
        HashType hash) noexcept(false) -> void;
    static auto check_role(
        asymmetric::Algorithm algorithm,
        asymmetric::Role role) noexcept(false) -> void;
    static auto check_subtype(
        asymmetric::Algorithm algorithm,
        asymmetric::Subtype subtype) noexcept(false) -> void;
    // check_role as a yes or no.
    static auto CheckRole(
        asymmetric::Algorithm algorithm,
        asymmetric::Role role) noexcept -> bool;

    [[nodiscard]] auto GetAsymmetric(asymmetric::Algorithm algorithm)
        const noexcept -> const Asymmetric* override;
    using Asymmetric::RandomKeypair;
    auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        Strategy& alloc,
        Writer&& params) const noexcept -> bool override;
    auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        asymmetric::Role role,
        Strategy& alloc,
        Writer&& params) const noexcept -> bool override;
    auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        const crypto::Parameters& parameters,
        Strategy& alloc,
        Writer&& params) const noexcept -> bool override;
    auto SecretKeyToCurve25519(
        const api::Crypto& crypto,
        asymmetric::Subtype subtype,
        ReadView privateKey,
        ReadView publicKey,
        Writer&& curvePrivate,
        Writer&& curvePublic,
        Strategy& alloc) const noexcept -> bool override;
    [[nodiscard]] auto SupportedAsymmetric() const noexcept
        -> List<asymmetric::Algorithm> override;
    [[nodiscard]] auto SupportedAsymmetricProviders() noexcept
        -> List<const Asymmetric*> override;
    [[nodiscard]] auto SupportedSignatures(asymmetric::Algorithm algorithm)
        const noexcept -> List<SignatureFormat> override;
    [[nodiscard]] auto SupportedSubtypes(asymmetric::Algorithm algorithm)
        const noexcept -> List<asymmetric::Subtype> override;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // The lists may come in any order; they are kept sorted.
    AsymmetricPrivate(
        asymmetric::Algorithm algorithm,
        std::span<const asymmetric::Subtype> subtypes,
        std::span<const SignatureFormat> signatures,
        allocator_type alloc) noexcept;
    ~AsymmetricPrivate() override;

protected:
    const asymmetric::Algorithm algorithm_;

private:
    const std::pmr::vector<asymmetric::Subtype> subtypes_;
    const std::pmr::vector<SignatureFormat> signatures_;
    const Asymmetric* const self_;
};

class EllipticCurvePrivate
    : virtual public EllipticCurve
    , public AsymmetricPrivate
{
public:
    // This object when the algorithm is in SupportedEllipticCurve().
    [[nodiscard]] auto GetEllipticCurve(asymmetric::Algorithm algorithm)
        const noexcept -> const EllipticCurve* override;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // crypto must outlive the provider.
    EllipticCurvePrivate(
        const api::Crypto& crypto,
        asymmetric::Algorithm algorithm,
        std::span<const asymmetric::Subtype> subtypes,
        std::span<const SignatureFormat> signatures,
        allocator_type alloc) noexcept;
    ~EllipticCurvePrivate() override;

protected:
    const api::Crypto& crypto_;
};
}  // namespace lumvex::crypto::provider
