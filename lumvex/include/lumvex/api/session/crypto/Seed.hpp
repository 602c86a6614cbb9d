#pragma once

// A session's service for HD seeds: creating, importing, loading and
// choosing the default. Every seed it hands out for one identifier shares
// one object, so a change made through one handle is seen through all. A
// session without one answers with an object of this type that offers
// nothing: null seeds, no default, false.

#include <cstddef>
#include <string_view>
#include <utility>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::hd
{
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::api::session::crypto::internal
{
class Seed;
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::api::session::crypto
{
class Seed
{
public:
    using HDSeed = lumvex::crypto::hd::Seed;
    using Language = lumvex::crypto::hd::seed::Language;
    using Strength = lumvex::crypto::hd::seed::Strength;
    using Style = lumvex::crypto::hd::seed::Style;

    // A new random seed of style (BIP-39, Bastrel Legacy or Bastrel
    // Quantum), saved in the session's storage; the first seed stored
    // becomes the default. The null seed on failure (logged). The forms
    // without a passphrase use an empty one; those without alloc the
    // system strategy.
    [[nodiscard]] virtual auto Create(
        Style style,
        Language language,
        Strength strength,
        const PasswordPrompt& reason,
        std::string_view comment) const noexcept -> HDSeed = 0;
    [[nodiscard]] virtual auto Create(
        Style style,
        Language language,
        Strength strength,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment) const noexcept -> HDSeed = 0;
    [[nodiscard]] virtual auto Create(
        Style style,
        Language language,
        Strength strength,
        const base::Secret& passphrase,
        const PasswordPrompt& reason,
        std::string_view comment) const noexcept -> HDSeed = 0;
    [[nodiscard]] virtual auto Create(
        Style style,
        Language language,
        Strength strength,
        const base::Secret& passphrase,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment) const noexcept -> HDSeed = 0;
    // The default seed's identifier (the null one when there is none) and
    // the number of stored seeds.
    [[nodiscard]] virtual auto DefaultSeed() const noexcept
        -> std::pair<base::identifier::HDSeed, std::size_t> = 0;
    // The seed of these recovery words, saved as Create saves; a seed
    // already known to the session is answered with the object it has.
    [[nodiscard]] virtual auto ImportWords(
        const base::Secret& words,
        const base::Secret& passphrase,
        Style style,
        Language language,
        const PasswordPrompt& reason,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed = 0;
    [[nodiscard]] virtual auto ImportWords(
        const base::Secret& words,
        const base::Secret& passphrase,
        Style style,
        Language language,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed = 0;
    // The seed of raw entropy (no words).
    [[nodiscard]] virtual auto ImportRaw(
        const base::Secret& entropy,
        const PasswordPrompt& reason,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed = 0;
    [[nodiscard]] virtual auto ImportRaw(
        const base::Secret& entropy,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed = 0;
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Seed& = 0;
    // The stored seed of id; the null seed when there is none (logged).
    [[nodiscard]] virtual auto Load(
        const base::identifier::HDSeed& id) const noexcept -> HDSeed = 0;
    [[nodiscard]] virtual auto Load(
        const base::identifier::HDSeed& id,
        util::alloc::Strategy& alloc) const noexcept -> HDSeed = 0;
    // Makes the stored seed id the default; true when it now is.
    [[nodiscard]] virtual auto SetDefault(
        const base::identifier::HDSeed& id) const noexcept -> bool = 0;
    [[nodiscard]] virtual auto Internal() noexcept -> internal::Seed& = 0;

    Seed(const Seed&) = delete;
    Seed(Seed&&) = delete;
    auto operator=(const Seed&) -> Seed& = delete;
    auto operator=(Seed&&) -> Seed& = delete;

    virtual ~Seed() = default;

protected:
    Seed() = default;
};
}  // namespace lumvex::api::session::crypto
