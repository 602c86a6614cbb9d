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

auto Key::MaxVersion() noexcept -> VersionNumber
{
    return 3;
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
