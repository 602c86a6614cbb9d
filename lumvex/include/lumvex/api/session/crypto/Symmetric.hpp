#pragma once

// A session's symmetric-key service: new random keys, keys derived from a
// secret, and keys rebuilt from their record or from the key a serialised
// ciphertext carries. The provider of the algorithm comes from the crypto
// registry; an algorithm nobody serves, bad derivation costs or a bad record
// give a blank key (IsValid() false), never an exception.
//
// Costs: operations are the passes of the derivation, difficulty its memory
// in bytes, parallel its lanes. The shorter forms use ChaCha20Poly1305 and
// Argon2i.

#include <cstddef>
#include <cstdint>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::api::session::crypto::internal
{
class Symmetric;
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::api::session::crypto
{
class Symmetric
{
public:
    using Algorithm = lumvex::crypto::symmetric::Algorithm;
    using Source = lumvex::crypto::symmetric::Source;
    using Alloc = util::alloc::Default;

    [[nodiscard]] virtual auto InternalSymmetric() const noexcept
        -> const internal::Symmetric& = 0;
    // 0 for an algorithm nobody serves.
    [[nodiscard]] virtual auto IvSize(Algorithm mode) const noexcept
        -> std::size_t = 0;
    // New random key material for mode, wrapped under the password reason
    // carries or the session asks for.
    [[nodiscard]] virtual auto Key(
        Algorithm mode,
        const PasswordPrompt& reason,
        Alloc alloc = {}) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto Key(
        const PasswordPrompt& reason,
        Alloc alloc = {}) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    // The key record inside the serialised Ciphertext record (an empty
    // record, so a blank key, when it has none or the bytes are not one
    // whole record). mode picks the provider.
    [[nodiscard]] virtual auto Key(
        ReadView serializedCiphertext,
        Algorithm mode,
        Alloc alloc = {}) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    // Key material derived from seed with a salt of zero bytes, as long as
    // mode's keys.
    [[nodiscard]] virtual auto Key(
        const base::Secret& seed,
        Algorithm mode,
        Source type,
        std::uint64_t operations,
        std::uint64_t difficulty,
        Alloc alloc = {}) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto Key(
        const base::Secret& seed,
        Source type,
        std::uint64_t operations,
        std::uint64_t difficulty,
        Alloc alloc = {}) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto Key(
        const base::Secret& seed,
        Algorithm mode,
        std::uint64_t operations,
        std::uint64_t difficulty,
        Alloc alloc = {}) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto Key(
        const base::Secret& seed,
        std::uint64_t operations,
        std::uint64_t difficulty,
        Alloc alloc = {}) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    // bytes of key material derived from seed and salt. Costs of 0 (and a
    // parallel below 2) take the defaults: 3 passes, 8 MiB, one lane.
    [[nodiscard]] virtual auto Key(
        const base::Secret& seed,
        ReadView salt,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::uint64_t parallel,
        std::size_t bytes,
        Source type,
        Alloc alloc = {}) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto Key(
        const base::Secret& seed,
        ReadView salt,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::uint64_t parallel,
        std::size_t bytes,
        Algorithm mode,
        Source type,
        Alloc alloc = {}) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto InternalSymmetric() noexcept
        -> internal::Symmetric& = 0;

    Symmetric(const Symmetric&) = delete;
    Symmetric(Symmetric&&) = delete;
    auto operator=(const Symmetric&) -> Symmetric& = delete;
    auto operator=(Symmetric&&) -> Symmetric& = delete;

    virtual ~Symmetric() = default;

protected:
    Symmetric() = default;
};
}  // namespace lumvex::api::session::crypto
