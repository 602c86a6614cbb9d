#pragma once

// An asymmetric key of any algorithm: a handle over its implementation. A
// default-built key is blank: not valid, no public or private key, every
// operation fails. The private key, witness, scalar and chain code are kept
// encrypted and decrypted on first use with the caller's PasswordPrompt.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
using ReadView = std::string_view;
using VersionNumber = std::uint32_t;

class PasswordPrompt;
class Writer;
}  // namespace lumvex

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::hd
{
class Path;
}  // namespace lumvex::crypto::hd

namespace lumvex::identity
{
enum class NymCapability : std::uint8_t;
}  // namespace lumvex::identity

namespace lumvex::crypto::asymmetric::internal
{
class Key;
}  // namespace lumvex::crypto::asymmetric::internal

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::crypto::asymmetric
{
class Key : public util::pmr::Allocated
{
public:
    // The record version new keys are written with.
    static auto DefaultVersion() noexcept -> VersionNumber;
    // The newest key record version this library writes.
    static auto MaxVersion() noexcept -> VersionNumber;
    // One process-wide blank key.
    static auto Null() noexcept -> const Key&;

    // The key as an elliptic-curve key; a blank one when it is not.
    [[nodiscard]] auto AsEllipticCurve() const& noexcept
        -> const key::EllipticCurve&;
    // Moves the implementation into an elliptic-curve handle when the key is
    // one; otherwise a blank elliptic-curve key and this key keeps its own.
    [[nodiscard]] auto AsEllipticCurve() && noexcept -> key::EllipticCurve;
    // A copy without any private material; blank when that fails.
    [[nodiscard]] auto AsPublic(allocator_type alloc = {}) const noexcept
        -> Key;
    [[nodiscard]] auto Chaincode(const PasswordPrompt& reason) const noexcept
        -> ReadView;
    [[nodiscard]] auto DefaultSignature() const noexcept -> SignatureFormat;
    // Drops the private key, witness, scalar, encrypted chain code and path
    // for good.
    auto ErasePrivateData() noexcept -> bool;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto HasCapability(
        identity::NymCapability capability) const noexcept -> bool;
    [[nodiscard]] auto HasPrivate() const noexcept -> bool;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Key&;
    [[nodiscard]] auto Internal() noexcept -> internal::Key&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto Path() const noexcept -> const hd::Path&;
    [[nodiscard]] auto PreferredHash() const noexcept -> HashType;
    [[nodiscard]] auto PublicKey() const noexcept -> ReadView;
    [[nodiscard]] auto Role() const noexcept -> asymmetric::Role;
    // Key agreement with the remote key, which must have this key's
    // algorithm.
    [[nodiscard]] auto SharedSecret(
        SecretStyle style,
        const Key& remote,
        const PasswordPrompt& reason,
        base::Secret& out,
        util::alloc::Strategy& alloc) const noexcept -> bool;
    [[nodiscard]] auto Sign(
        ReadView preimage,
        Writer&& output,
        HashType hash,
        SignatureFormat format,
        const PasswordPrompt& reason) const noexcept -> bool;
    // Both keys must live on allocators that may free each other's memory.
    auto swap(Key& rhs) noexcept -> void;
    [[nodiscard]] auto Type() const noexcept -> Algorithm;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    // Adopts imp; an implementation on a memory resource that does not
    // compare equal to alloc's is cloned onto alloc. A null imp ends the
    // process.
    Key(util::pmr::unique_ptr<internal::Key> imp,
        allocator_type alloc) noexcept;
    // A blank key.
    explicit Key(allocator_type alloc = {}) noexcept;
    Key(const Key& rhs, allocator_type alloc = {}) noexcept;
    Key(Key&& rhs) noexcept;
    Key(Key&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Key& rhs) noexcept -> Key&;
    auto operator=(Key&& rhs) noexcept -> Key&;
    ~Key() override;

protected:
    // Never null while the handle is alive, except after a move.
    util::pmr::unique_ptr<internal::Key> imp_;
};

// Engaged for the enumerators' own values only.
auto decode_algorithm(std::uint8_t value) noexcept -> std::optional<Algorithm>;
auto decode_role(std::uint8_t value) noexcept
    -> std::optional<asymmetric::Role>;
// A record's subtype: 1 is expanded, every other value none.
auto decode_subtype(std::uint32_t value) noexcept
    -> std::optional<asymmetric::Subtype>;
// The signature format a key of the algorithm and record version signs with
// unless told otherwise; invalid for an algorithm that does not sign.
auto default_format(Algorithm algorithm, VersionNumber version) noexcept
    -> SignatureFormat;
}  // namespace lumvex::crypto::asymmetric
