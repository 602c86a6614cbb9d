#pragma once

// Asymmetric keys: the version numbers of the key record and the default
// signature format per algorithm and version.

#include <cstdint>

#include "lumvex/crypto/Types.hpp"

namespace lumvex
{
using VersionNumber = std::uint32_t;
}  // namespace lumvex

namespace lumvex::crypto::asymmetric
{
class Key
{
public:
    // The newest key record version this library writes.
    static auto MaxVersion() noexcept -> VersionNumber;
};

// The signature format a key of the algorithm and record version signs with
// unless told otherwise; invalid for an algorithm that does not sign.
auto default_format(Algorithm algorithm, VersionNumber version) noexcept
    -> SignatureFormat;
}  // namespace lumvex::crypto::asymmetric
