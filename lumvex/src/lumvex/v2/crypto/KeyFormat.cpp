#include "lumvex/crypto/asymmetric/Key.hpp"

#include <array>
#include <span>

namespace lumvex::crypto::asymmetric
{
namespace
{
struct Since
{
    VersionNumber version;
    SignatureFormat format;
};

using enum SignatureFormat;

constexpr std::array<Since, 1> legacy_only{{{0, legacy}}};
constexpr std::array<Since, 2> secp256k1{{{0, legacy}, {3, standard}}};
constexpr std::array<Since, 1> none{{{0, invalid}}};

auto formats(Algorithm algorithm) noexcept -> std::span<const Since>
{
    switch (algorithm) {
    case Algorithm::Legacy:
    case Algorithm::ED25519:
    case Algorithm::ML_DSA:
    case Algorithm::ML_KEM:
        return legacy_only;
    case Algorithm::Secp256k1:
        return secp256k1;
    case Algorithm::Curve25519:
        return none;
    case Algorithm::invalid_asymmetric_algorithm:
    case Algorithm::Null:
        return {};
    }
    // A value outside the enumeration, as read from a damaged record.
    return {};
}
}  // namespace

// Both stay here, below the record validators that read them, rather than in
// the key library.
auto Key::DefaultVersion() noexcept -> VersionNumber
{
    return 2;
}

// The newest key version the validators' table of allowed Ciphertext
// children lists (AsymmetricKeyAllowedCiphertext).
auto Key::MaxVersion() noexcept -> VersionNumber
{
    return 3;
}

auto decode_algorithm(std::uint8_t value) noexcept -> std::optional<Algorithm>
{
    constexpr auto last = static_cast<std::uint8_t>(Algorithm::Curve25519);

    if (value > last) { return std::nullopt; }

    return static_cast<Algorithm>(value);
}

auto decode_role(std::uint8_t value) noexcept -> std::optional<Role>
{
    switch (static_cast<Role>(value)) {
    case Role::Error:
    case Role::Auth:
    case Role::Encrypt:
    case Role::Sign:
    case Role::Unspecified: {
        return static_cast<Role>(value);
    }
    }

    return std::nullopt;
}

auto decode_subtype(std::uint32_t value) noexcept -> std::optional<Subtype>
{
    if (static_cast<std::uint32_t>(Subtype::expanded) == value) {
        return Subtype::expanded;
    }

    return Subtype::none;
}

auto default_format(Algorithm algorithm, VersionNumber version) noexcept
    -> SignatureFormat
{
    const auto list = formats(algorithm);
    // The newest entry that the version has reached wins.
    for (auto i = list.rbegin(); i != list.rend(); ++i) {
        if (i->version <= version) { return i->format; }
    }
    return invalid;
}
}  // namespace lumvex::crypto::asymmetric
