#pragma once

// A session's service for HD seeds: creating, importing, loading and choosing the default.
// A session without one answers with an object of this type that offers
// nothing.

#include <cstddef>
#include <utility>

#include "lumvex/base/Identifier.hpp"

namespace lumvex::api::session::crypto::internal
{
class Seed;
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::api::session::crypto
{
class Seed
{
public:
    // The default seed's identifier (the null one when there is none) and
    // the number of stored seeds.
    [[nodiscard]] virtual auto DefaultSeed() const noexcept
        -> std::pair<base::identifier::HDSeed, std::size_t> = 0;
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Seed& = 0;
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
