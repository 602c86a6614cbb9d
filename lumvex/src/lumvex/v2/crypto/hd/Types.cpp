#include "lumvex/crypto/hd/Types.hpp"

#include <array>
#include <stdexcept>

#include "lumvex/base/Data.hpp"
#include "lumvex/v2/crypto/hd/Types.internal.hpp"

namespace lumvex::crypto::hd
{
namespace
{
using Key = asymmetric::Algorithm;
using enum Algorithm;

constexpr auto secp256k1_ = std::array{bip32, qbip32};
constexpr auto ed25519_ = std::array{sodium, kestrio, qbip32};
constexpr auto lattice_ = std::array{kestrio, qbip32};
constexpr auto curve25519_ = std::array{qbip32};
}  // namespace

auto print(Algorithm value) noexcept -> std::string_view
{
    switch (value) {
    case invalid_algorithm:
        return "invalid_algorithm";
    case bip32:
        return "bip32";
    case sodium:
        return "sodium";
    case kestrio:
        return "kestrio";
    case qbip32:
        return "qbip32";
    }
    return "unknown crypto::hd::Algorithm";
}

auto decode_algorithm(std::uint8_t value) noexcept -> std::optional<Algorithm>
{
    if (value > static_cast<std::uint8_t>(qbip32)) { return std::nullopt; }
    return static_cast<Algorithm>(value);
}

auto algorithms(asymmetric::Algorithm key) noexcept
    -> std::span<const Algorithm>
{
    switch (key) {
    case Key::Secp256k1:
        return secp256k1_;
    case Key::ED25519:
        return ed25519_;
    case Key::ML_DSA:
    case Key::ML_KEM:
        return lattice_;
    case Key::Curve25519:
        return curve25519_;
    case Key::invalid_asymmetric_algorithm:
    case Key::Null:
    case Key::Legacy:
        return {};
    }
    return {};
}

auto default_algorithm(asymmetric::Algorithm key) noexcept -> Algorithm
{
    switch (key) {
    case Key::Secp256k1:
        return bip32;
    case Key::ED25519:
    case Key::ML_DSA:
    case Key::ML_KEM:
        return kestrio;
    case Key::Curve25519:
        return qbip32;
    case Key::invalid_asymmetric_algorithm:
    case Key::Null:
    case Key::Legacy:
        return invalid_algorithm;
    }
    return invalid_algorithm;
}

auto to_subtype(Algorithm algorithm, asymmetric::Algorithm key) noexcept
    -> asymmetric::Subtype
{
    // Only Ed25519 keys come in two forms: the expanded key of the kestrio
    // and qbip32 schemes, libsodium's seed form for the sodium scheme.
    const auto expanded = (Key::ED25519 == key) &&
                          ((kestrio == algorithm) || (qbip32 == algorithm));

    return expanded ? asymmetric::Subtype::expanded : asymmetric::Subtype::none;
}

auto get_asymmetric(const Provider& provider) noexcept
    -> const provider::Asymmetric&
{
    if (const auto* ec = std::get_if<EllipticProvider>(&provider)) {
        return ec->get();
    }
    return std::get<AsymmetricProvider>(provider).get();
}

auto get_ecdsa(const Provider& provider) noexcept(false)
    -> const provider::EllipticCurve&
{
    if (const auto* ec = std::get_if<EllipticProvider>(&provider)) {
        return ec->get();
    }
    throw std::invalid_argument{"not an elliptic curve provider"};
}

auto get_buffer(Destination& output) noexcept(false) -> Buffer
{
    if (auto* buffer = std::get_if<Buffer>(&output)) { return *buffer; }
    throw std::invalid_argument{"not a buffer"};
}

auto get_writer(Destination& output) noexcept(false) -> Writer&
{
    if (auto* writer = std::get_if<Writer>(&output)) { return *writer; }
    throw std::invalid_argument{"not a writer"};
}

auto read(const base::Data& data) noexcept -> std::span<const std::byte>
{
    return data.get();
}
}  // namespace lumvex::crypto::hd
