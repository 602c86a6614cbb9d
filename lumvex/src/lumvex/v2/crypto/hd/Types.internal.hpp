#pragma once

// The small variants that HD nodes pass around, and their unpackers.

#include <cstddef>
#include <functional>
#include <span>
#include <variant>

#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace lumvex::base
{
class Data;
}  // namespace lumvex::base

namespace lumvex::crypto::hd
{
using AsymmetricProvider = std::reference_wrapper<const provider::Asymmetric>;
using EllipticProvider = std::reference_wrapper<const provider::EllipticCurve>;
// The provider of a node's key algorithm; only elliptic curves derive
// public children.
using Provider = std::variant<AsymmetricProvider, EllipticProvider>;
using Buffer = std::span<std::byte>;
// Where a derivation step writes: a span of the exact size, or a writer
// that sizes its own output.
using Destination = std::variant<Buffer, Writer>;

// The asymmetric interface of either alternative.
auto get_asymmetric(const Provider& provider) noexcept
    -> const provider::Asymmetric&;
// Throws std::invalid_argument "not an elliptic curve provider" for an
// asymmetric-only provider.
auto get_ecdsa(const Provider& provider) noexcept(false)
    -> const provider::EllipticCurve&;
// Throw std::invalid_argument "not a buffer" or "not a writer" when output
// holds the other alternative.
auto get_buffer(Destination& output) noexcept(false) -> Buffer;
auto get_writer(Destination& output) noexcept(false) -> Writer&;
auto read(const base::Data& data) noexcept -> std::span<const std::byte>;
}  // namespace lumvex::crypto::hd
