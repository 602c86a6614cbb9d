#pragma once

// A session's service for asymmetric keys from HD nodes, records or fresh
// parameters. A session without one answers with an object of this type
// whose keys are all blank.

#include <cstdint>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
using VersionNumber = std::uint32_t;

class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::api::session::crypto
{
class Asymmetric
{
public:
    // A new random private key of the algorithm parameters give role, on
    // alloc's result resource; a blank key on failure.
    [[nodiscard]] virtual auto NewKey(
        const lumvex::crypto::Parameters& parameters,
        lumvex::crypto::asymmetric::Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::asymmetric::Key = 0;

    Asymmetric(const Asymmetric&) = delete;
    Asymmetric(Asymmetric&&) = delete;
    auto operator=(const Asymmetric&) -> Asymmetric& = delete;
    auto operator=(Asymmetric&&) -> Asymmetric& = delete;

    virtual ~Asymmetric() = default;

protected:
    Asymmetric() = default;
};
}  // namespace lumvex::api::session::crypto
