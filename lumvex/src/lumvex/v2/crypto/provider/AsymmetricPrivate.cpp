#include "lumvex/v2/crypto/provider/AsymmetricPrivate.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/DefaultParameters.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"

namespace lumvex::crypto::provider
{
std::atomic<DefaultParameters> default_parameters_{nullptr};

namespace
{
using asymmetric::Algorithm;
using asymmetric::Role;
using asymmetric::Subtype;

// What an algorithm allows; every list sorted ascending.
struct Allowed
{
    std::span<const HashType> hashes;
    std::span<const Role> roles;
    std::span<const Subtype> subtypes;
};

constexpr auto all_roles_ = std::array{Role::Auth, Role::Encrypt, Role::Sign};
constexpr auto plain_ = std::array{Subtype::none};
constexpr auto legacy_hashes_ = std::array{
    HashType::Sha256, HashType::Sha512, HashType::Ripemd160,
    HashType::Sha3_256};
constexpr auto secp256k1_hashes_ =
    std::array{HashType::Sha256,     HashType::Sha512,     HashType::Blake2b160,
               HashType::Blake2b256, HashType::Blake2b512, HashType::Ripemd160,
               HashType::Sha256D,    HashType::Sha3_256};
constexpr auto ed25519_hashes_ = std::array{HashType::Sha512};
constexpr auto ed25519_subtypes_ = std::array{Subtype::none, Subtype::expanded};
constexpr auto ml_dsa_hashes_ = std::array{HashType::none};
constexpr auto ml_dsa_roles_ = std::array{Role::Sign};
constexpr auto ml_kem_roles_ = std::array{Role::Encrypt};
constexpr auto curve25519_roles_ = std::array{Role::Auth, Role::Encrypt};

constexpr auto allowed(Algorithm algorithm) noexcept -> Allowed
{
    using enum Algorithm;

    switch (algorithm) {
    case Legacy:
        return {legacy_hashes_, all_roles_, plain_};
    case Secp256k1:
        return {secp256k1_hashes_, all_roles_, plain_};
    case ED25519:
        return {ed25519_hashes_, all_roles_, ed25519_subtypes_};
    case ML_DSA:
        return {ml_dsa_hashes_, ml_dsa_roles_, plain_};
    case ML_KEM:
        return {{}, ml_kem_roles_, plain_};
    case Curve25519:
        return {{}, curve25519_roles_, plain_};
    case invalid_asymmetric_algorithm:
    case Null:
        break;
    }
    return {};
}

template <typename T>
auto check(
    std::span<const T> allowed,
    T value,
    std::string_view what,
    Algorithm algorithm) noexcept(false) -> void
{
    if (std::binary_search(allowed.begin(), allowed.end(), value)) { return; }

    throw std::invalid_argument{std::string{what}
                                    .append(print(value))
                                    .append(" is not valid for key type ")
                                    .append(asymmetric::print(algorithm))};
}

template <typename T>
auto sorted(std::span<const T> values, util::alloc::Default alloc)
    -> std::pmr::vector<T>
{
    auto out = std::pmr::vector<T>{values.begin(), values.end(), alloc};
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

auto defaults() noexcept -> const crypto::Parameters*
{
    if (const auto get = default_parameters_.load(); nullptr != get) {
        return &get();
    }
    util::LogError()(LVX_LOC)("default key parameters are not available")
        .Flush();
    return nullptr;
}
}  // namespace

auto AsymmetricPrivate::check_allowed_hash(
    Algorithm algorithm,
    HashType hash) noexcept(false) -> void
{
    check(allowed(algorithm).hashes, hash, "hash type ", algorithm);
}

auto AsymmetricPrivate::check_role(Algorithm algorithm, Role role) noexcept(
    false) -> void
{
    check(allowed(algorithm).roles, role, "key role ", algorithm);
}

auto AsymmetricPrivate::check_subtype(
    Algorithm algorithm,
    Subtype subtype) noexcept(false) -> void
{
    check(allowed(algorithm).subtypes, subtype, "key subtype ", algorithm);
}

auto AsymmetricPrivate::CheckRole(Algorithm algorithm, Role role) noexcept
    -> bool
{
    try {
        check_role(algorithm, role);

        return true;
    } catch (...) {
        return false;
    }
}

AsymmetricPrivate::AsymmetricPrivate(
    Algorithm algorithm,
    std::span<const Subtype> subtypes,
    std::span<const SignatureFormat> signatures,
    allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , algorithm_(algorithm)
    , subtypes_(sorted(subtypes, alloc))
    , signatures_(sorted(signatures, alloc))
    , self_(this)
{
}

AsymmetricPrivate::~AsymmetricPrivate() = default;

auto AsymmetricPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto AsymmetricPrivate::GetAsymmetric(Algorithm algorithm) const noexcept
    -> const Asymmetric*
{
    if (algorithm == algorithm_) { return this; }

    return nullptr;
}

auto AsymmetricPrivate::RandomKeypair(
    Subtype subtype,
    Writer&& privateKey,
    Writer&& publicKey,
    Strategy& alloc,
    Writer&& params) const noexcept -> bool
{
    return RandomKeypair(
        subtype, std::move(privateKey), std::move(publicKey), Role::Sign, alloc,
        std::move(params));
}

auto AsymmetricPrivate::RandomKeypair(
    Subtype subtype,
    Writer&& privateKey,
    Writer&& publicKey,
    Role role,
    Strategy& alloc,
    Writer&& params) const noexcept -> bool
{
    const auto* parameters = defaults();

    if (nullptr == parameters) { return false; }

    return RandomKeypair(
        subtype, std::move(privateKey), std::move(publicKey), role, *parameters,
        alloc, std::move(params));
}

auto AsymmetricPrivate::RandomKeypair(
    Subtype subtype,
    Writer&& privateKey,
    Writer&& publicKey,
    const crypto::Parameters& parameters,
    Strategy& alloc,
    Writer&& params) const noexcept -> bool
{
    return RandomKeypair(
        subtype, std::move(privateKey), std::move(publicKey), Role::Sign,
        parameters, alloc, std::move(params));
}

auto AsymmetricPrivate::SecretKeyToCurve25519(
    const api::Crypto& crypto,
    Subtype subtype,
    ReadView privateKey,
    ReadView publicKey,
    Writer&& curvePrivate,
    Writer&& curvePublic,
    Strategy& alloc) const noexcept -> bool
{
    return attempt([&] {
        auto secret = base::Secret::Blank(base::Secret::Mode::Bytes);
        auto pub = std::string{};
        if (false == deterministic_ed25519_keypair(
                         crypto.Hash(), subtype, privateKey, publicKey,
                         secret.WriteInto(base::Secret::Mode::Bytes),
                         util::writer(pub), alloc)) {
            util::LogError()(LVX_LOC)(
                "failed to derive ed25519 keypair from secret key")
                .Flush();

            return false;
        }

        return ed25519_to_curve25519(
            subtype, secret.Bytes(), pub, std::move(curvePrivate),
            std::move(curvePublic));
    });
}

auto AsymmetricPrivate::SupportedAsymmetric() const noexcept -> List<Algorithm>
{
    return {&algorithm_, 1};
}

auto AsymmetricPrivate::SupportedAsymmetricProviders() noexcept
    -> List<const Asymmetric*>
{
    return {&self_, 1};
}

auto AsymmetricPrivate::SupportedSignatures(Algorithm algorithm) const noexcept
    -> List<SignatureFormat>
{
    if (algorithm == algorithm_) { return signatures_; }

    return {};
}

auto AsymmetricPrivate::SupportedSubtypes(Algorithm algorithm) const noexcept
    -> List<Subtype>
{
    if (algorithm == algorithm_) { return subtypes_; }

    return {};
}

EllipticCurvePrivate::EllipticCurvePrivate(
    const api::Crypto& crypto,
    Algorithm algorithm,
    std::span<const Subtype> subtypes,
    std::span<const SignatureFormat> signatures,
    allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , EllipticCurve(alloc)
    , AsymmetricPrivate(algorithm, subtypes, signatures, alloc)
    , crypto_(crypto)
{
}

EllipticCurvePrivate::~EllipticCurvePrivate() = default;

auto EllipticCurvePrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto EllipticCurvePrivate::GetEllipticCurve(Algorithm algorithm) const noexcept
    -> const EllipticCurve*
{
    const auto list = SupportedEllipticCurve();

    if (std::binary_search(list.begin(), list.end(), algorithm)) {
        return this;
    }

    return nullptr;
}
}  // namespace lumvex::crypto::provider
