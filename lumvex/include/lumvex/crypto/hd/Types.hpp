#pragma once

// Hierarchical deterministic derivation: the derivation algorithms, which of
// them serve each asymmetric key algorithm and with which key subtype, and
// the integer types of a derivation tree. Lookups are constant tables;
// nothing allocates.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "lumvex/crypto/Types.hpp"

namespace lumvex::crypto::hd
{
// A child index; bit 31 set (0x80000000 and above) marks a hardened child.
using Index = std::uint32_t;
// The number of children below a seed's root.
using Depth = std::uint8_t;
using Fingerprint = std::uint32_t;
// The 4-byte version of an extended key; the caller chooses it.
using Network = std::uint32_t;
// Child indices, first child first.
using DerivationPath = std::span<const Index>;

enum class Algorithm : std::uint8_t
{
    invalid_algorithm = 0,
    bip32 = 1,
    sodium = 2,
    kestrio = 3,
    qbip32 = 4,
};

// A value outside the enumeration prints as "unknown crypto::hd::Algorithm".
auto print(Algorithm value) noexcept -> std::string_view;
// Engaged for 0 to 4 only.
auto decode_algorithm(std::uint8_t value) noexcept -> std::optional<Algorithm>;
// The algorithms that derive keys of the key algorithm, the default first
// where it leads the list; empty for a key algorithm without HD derivation.
auto algorithms(asymmetric::Algorithm key) noexcept
    -> std::span<const Algorithm>;
// invalid_algorithm for a key algorithm without HD derivation.
auto default_algorithm(asymmetric::Algorithm key) noexcept -> Algorithm;
// The subtype of a key of the key algorithm derived by the HD algorithm;
// none for every pair without one, usable or not.
auto to_subtype(Algorithm algorithm, asymmetric::Algorithm key) noexcept
    -> asymmetric::Subtype;
}  // namespace lumvex::crypto::hd
