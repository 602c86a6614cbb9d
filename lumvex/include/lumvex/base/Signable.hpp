#pragma once

// A signed record: a version, an identifier calculated from the record's own
// content, a display name, a local alias the user may change, a terms text,
// the nym that signs it and its signatures. Credentials, verifications,
// notary and unit-definition contracts, notary requests, replies and
// contexts are signed records; IDType is the kind of their identifier.

#include <cstdint>
#include <string>
#include <string_view>

#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
using VersionNumber = std::uint32_t;
}  // namespace lumvex

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::base
{
template <typename IDType>
class Signable
{
public:
    // The alias up to its first zero byte.
    [[nodiscard]] virtual auto Alias() const noexcept -> std::string = 0;
    // The whole alias, on alloc's result allocator.
    [[nodiscard]] virtual auto Alias(util::alloc::Strategy alloc) const
        -> std::pmr::string = 0;
    [[nodiscard]] virtual auto ID() const noexcept -> const IDType& = 0;
    [[nodiscard]] virtual auto Name() const noexcept -> std::string_view = 0;
    // The signed record's bytes.
    [[nodiscard]] virtual auto Serialize(Writer&& destination) const noexcept
        -> bool = 0;
    [[nodiscard]] virtual auto Signer() const noexcept
        -> const identity::Nym& = 0;
    [[nodiscard]] virtual auto Terms() const noexcept -> std::string_view = 0;
    // Whether the record and its signatures are valid.
    [[nodiscard]] virtual auto Validate() const noexcept -> bool = 0;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber = 0;

    Signable(const Signable&) = delete;
    Signable(Signable&&) = delete;
    auto operator=(const Signable&) -> Signable& = delete;
    auto operator=(Signable&&) -> Signable& = delete;

    virtual ~Signable() = default;

protected:
    Signable() = default;
};
}  // namespace lumvex::base
