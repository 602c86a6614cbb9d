#pragma once

// What seeds tell their session's seed service. This class is also the
// service of a session that has none: no default seed, no stored seeds,
// and news of a seed goes nowhere.

#include <cstddef>
#include <utility>

#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/base/Identifier.hpp"

namespace lumvex::api::session::crypto::internal
{
class Seed : virtual public crypto::Seed
{
public:
    [[nodiscard]] auto DefaultSeed() const noexcept
        -> std::pair<base::identifier::HDSeed, std::size_t> override;
    [[nodiscard]] auto Internal() const noexcept -> const Seed& final
    {
        return *this;
    }
    // Told after every save of the seed id; the service announces it.
    virtual auto SeedUpdated(const base::identifier::HDSeed& id) const noexcept
        -> void;
    [[nodiscard]] auto Internal() noexcept -> Seed& final { return *this; }

    Seed() = default;
    Seed(const Seed&) = delete;
    Seed(Seed&&) = delete;
    auto operator=(const Seed&) -> Seed& = delete;
    auto operator=(Seed&&) -> Seed& = delete;

    ~Seed() override = default;
};
}  // namespace lumvex::api::session::crypto::internal
