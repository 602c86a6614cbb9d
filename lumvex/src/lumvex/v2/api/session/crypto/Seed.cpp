#include "lumvex/v2/api/session/crypto/Seed.internal.hpp"

#include "lumvex/crypto/hd/Seed.hpp"

namespace lumvex::api::session::crypto::internal
{
auto Seed::Create(
    Style,
    Language,
    Strength,
    const PasswordPrompt&,
    std::string_view) const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::Create(
    Style,
    Language,
    Strength,
    const PasswordPrompt&,
    util::alloc::Strategy&,
    std::string_view) const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::Create(
    Style,
    Language,
    Strength,
    const base::Secret&,
    const PasswordPrompt&,
    std::string_view) const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::Create(
    Style,
    Language,
    Strength,
    const base::Secret&,
    const PasswordPrompt&,
    util::alloc::Strategy&,
    std::string_view) const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::DefaultSeed() const noexcept
    -> std::pair<base::identifier::HDSeed, std::size_t>
{
    return std::make_pair(base::identifier::HDSeed{}, std::size_t{0});
}

auto Seed::GetOrCreateDefaultSeed(
    Style,
    Language,
    Strength,
    base::identifier::HDSeed&,
    const PasswordPrompt&,
    util::alloc::Strategy&) const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::ImportRaw(
    const base::Secret&,
    const PasswordPrompt&,
    std::string_view,
    util::Time) const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::ImportRaw(
    const base::Secret&,
    const PasswordPrompt&,
    util::alloc::Strategy&,
    std::string_view,
    util::Time) const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::ImportWords(
    const base::Secret&,
    const base::Secret&,
    Style,
    Language,
    const PasswordPrompt&,
    std::string_view,
    util::Time) const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::ImportWords(
    const base::Secret&,
    const base::Secret&,
    Style,
    Language,
    const PasswordPrompt&,
    util::alloc::Strategy&,
    std::string_view,
    util::Time) const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::Load(const base::identifier::HDSeed&) const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::Load(const base::identifier::HDSeed&, util::alloc::Strategy&)
    const noexcept -> HDSeed
{
    return HDSeed::Null();
}

auto Seed::SeedUpdated(const base::identifier::HDSeed&) const noexcept -> void
{
}

auto Seed::SetDefault(const base::identifier::HDSeed&) const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::api::session::crypto::internal
