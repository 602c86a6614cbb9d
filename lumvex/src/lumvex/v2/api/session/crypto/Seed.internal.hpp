#pragma once

// What the library asks of a session's seed service beyond its public
// operations. This class is also the service of a session that has none:
// every seed it answers is the null seed, there is no default and no stored
// seed, SetDefault is false, and news of a seed goes nowhere.

#include <cstddef>
#include <string_view>
#include <utility>

#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/base/Identifier.hpp"

namespace lumvex::api::session::crypto::internal
{
class Seed : virtual public crypto::Seed
{
public:
    [[nodiscard]] auto Create(
        Style style,
        Language language,
        Strength strength,
        const PasswordPrompt& reason,
        std::string_view comment) const noexcept -> HDSeed override;
    [[nodiscard]] auto Create(
        Style style,
        Language language,
        Strength strength,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment) const noexcept -> HDSeed override;
    [[nodiscard]] auto Create(
        Style style,
        Language language,
        Strength strength,
        const base::Secret& passphrase,
        const PasswordPrompt& reason,
        std::string_view comment) const noexcept -> HDSeed override;
    [[nodiscard]] auto Create(
        Style style,
        Language language,
        Strength strength,
        const base::Secret& passphrase,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment) const noexcept -> HDSeed override;
    [[nodiscard]] auto DefaultSeed() const noexcept
        -> std::pair<base::identifier::HDSeed, std::size_t> override;
    // The session's default seed, made with style, language and strength
    // (an empty passphrase and comment) when the session has none; id is
    // overwritten with the default seed's identifier. The null seed on
    // failure (logged).
    [[nodiscard]] virtual auto GetOrCreateDefaultSeed(
        Style style,
        Language language,
        Strength strength,
        base::identifier::HDSeed& id,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> HDSeed;
    [[nodiscard]] auto ImportWords(
        const base::Secret& words,
        const base::Secret& passphrase,
        Style style,
        Language language,
        const PasswordPrompt& reason,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed override;
    [[nodiscard]] auto ImportWords(
        const base::Secret& words,
        const base::Secret& passphrase,
        Style style,
        Language language,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed override;
    [[nodiscard]] auto ImportRaw(
        const base::Secret& entropy,
        const PasswordPrompt& reason,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed override;
    [[nodiscard]] auto ImportRaw(
        const base::Secret& entropy,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed override;
    [[nodiscard]] auto Internal() const noexcept -> const Seed& final
    {
        return *this;
    }
    [[nodiscard]] auto Load(const base::identifier::HDSeed& id) const noexcept
        -> HDSeed override;
    [[nodiscard]] auto Load(
        const base::identifier::HDSeed& id,
        util::alloc::Strategy& alloc) const noexcept -> HDSeed override;
    // Announces id on the session's seed-update endpoint; seeds call it
    // after every save of themselves.
    virtual auto SeedUpdated(const base::identifier::HDSeed& id) const noexcept
        -> void;
    [[nodiscard]] auto SetDefault(
        const base::identifier::HDSeed& id) const noexcept -> bool override;
    [[nodiscard]] auto Internal() noexcept -> Seed& final { return *this; }

    Seed() = default;
    Seed(const Seed&) = delete;
    Seed(Seed&&) = delete;
    auto operator=(const Seed&) -> Seed& = delete;
    auto operator=(Seed&&) -> Seed& = delete;

    ~Seed() override = default;
};
}  // namespace lumvex::api::session::crypto::internal
