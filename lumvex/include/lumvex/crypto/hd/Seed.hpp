#pragma once

// A seed: the root secret from which a user's HD keys are derived. A handle
// sharing one implementation; the blank seed answers for an empty handle.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
using VersionNumber = std::uint32_t;

class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::asymmetric::key
{
class HD;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::crypto::hd
{
class Path;
}  // namespace lumvex::crypto::hd

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::hd::internal
{
class Seed;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::crypto::hd
{
class Seed
{
public:
    // One process-wide blank seed.
    static auto Null() noexcept -> const Seed&;

    // When the seed was made (microseconds, stored as whole seconds).
    [[nodiscard]] auto CreatedTime() const noexcept -> util::Time;
    // The key of role and record version at children below this seed's
    // root for algorithm, of the key algorithm options give, on the system
    // allocator; a blank key when it cannot be derived. The forms without
    // role and version make a signing key of the default version.
    [[nodiscard]] auto DeriveKey(
        const api::Session& api,
        const crypto::Parameters& options,
        Algorithm algorithm,
        std::span<const Index> children,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> asymmetric::Key;
    [[nodiscard]] auto DeriveKey(
        const api::Session& api,
        const crypto::Parameters& options,
        Algorithm algorithm,
        std::span<const Index> children,
        const PasswordPrompt& reason) const noexcept -> asymmetric::Key;
    [[nodiscard]] auto DeriveKey(
        const api::Session& api,
        const crypto::Parameters& options,
        Algorithm algorithm,
        std::span<const Index> children,
        asymmetric::Role role,
        VersionNumber version,
        const PasswordPrompt& reason) const noexcept -> asymmetric::Key;
    // The HD key of a payment code of version at path, whose algorithm must
    // be the version's HD algorithm: a signing key of the newest key
    // version, of the version's key algorithm. For versions 3 and 4 on a
    // bip32 path its chain code is made from its public key (the compressed
    // form those codes publish). A blank key (the reason logged) when it
    // cannot be derived. The first form is on the system allocator.
    [[nodiscard]] auto DerivePaymentCode(
        const api::Session& api,
        const Path& path,
        VersionNumber version,
        const PasswordPrompt& reason) const noexcept -> asymmetric::key::HD;
    [[nodiscard]] auto DerivePaymentCode(
        const api::Session& api,
        const Path& path,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> asymmetric::key::HD;
    // The symmetric key this seed's stored data of algorithm is kept
    // under, made by the session from the private key of the secp256k1
    // signing key at m/LVFS'/ENCR' (each step the four letters read as a
    // big-endian number, hardened): the same key on every call. An empty
    // key (logged) when that key cannot be derived.
    [[nodiscard]] auto DeriveStorageKey(
        const api::Session& api,
        Algorithm algorithm,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> symmetric::Key;
    // The seed's name (or "Unnamed seed"), ": " and its style's name,
    // with " (default)" for the session's default seed; empty for a seed
    // that is not valid.
    [[nodiscard]] auto Description() const noexcept(false) -> std::string;
    [[nodiscard]] auto Description(util::alloc::Default alloc) const
        noexcept(false) -> std::pmr::string;
    [[nodiscard]] auto ID() const noexcept -> const base::identifier::HDSeed&;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Seed&;
    [[nodiscard]] auto Internal() noexcept -> internal::Seed&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // The passphrase, decrypted on first use with the password reason
    // yields; empty when there is none or it cannot be decrypted.
    [[nodiscard]] auto Password(
        const api::Session& api,
        const PasswordPrompt& reason) const noexcept -> const base::Secret&;
    // Style::Error for a seed that is not valid.
    [[nodiscard]] auto Type() const noexcept -> seed::Style;
    // The recovery words, separated by single spaces, as Password.
    [[nodiscard]] auto Words(
        const api::Session& api,
        const PasswordPrompt& reason) const noexcept -> const base::Secret&;
    // A path rooted at this seed with no children (on the system allocator
    // in the first form); the blank path for a seed that is not valid.
    [[nodiscard]] auto MakePath(Algorithm algorithm) const noexcept(false)
        -> Path;
    [[nodiscard]] auto MakePath(
        Algorithm algorithm,
        util::alloc::Strategy& alloc) const noexcept(false) -> Path;

    // A null imp ends the process.
    explicit Seed(std::shared_ptr<internal::Seed> imp) noexcept;
    // A blank seed on the default memory resource.
    Seed() noexcept(false);
    // Shares the implementation.
    Seed(const Seed& rhs) noexcept;
    // Takes the implementation over; rhs may then only be assigned to or
    // destroyed.
    Seed(Seed&& rhs) noexcept;
    auto operator=(const Seed& rhs) noexcept -> Seed&;
    // Swaps the two implementations.
    auto operator=(Seed&& rhs) noexcept -> Seed&;

    ~Seed();

private:
    std::shared_ptr<internal::Seed> imp_;
};
}  // namespace lumvex::crypto::hd
