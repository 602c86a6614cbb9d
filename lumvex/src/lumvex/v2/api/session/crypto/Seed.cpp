#include "lumvex/v2/api/session/crypto/Seed.internal.hpp"

namespace lumvex::api::session::crypto::internal
{
auto Seed::DefaultSeed() const noexcept
    -> std::pair<base::identifier::HDSeed, std::size_t>
{
    return std::make_pair(base::identifier::HDSeed{}, std::size_t{0});
}

auto Seed::SeedUpdated(const base::identifier::HDSeed&) const noexcept -> void
{
}
}  // namespace lumvex::api::session::crypto::internal
