#pragma once

// A session's service for HD seeds: creating, importing, loading and choosing the default.
// A session without one answers with an object of this type that offers
// nothing.

namespace lumvex::api::session::crypto
{
class Seed
{
public:
    Seed(const Seed&) = delete;
    Seed(Seed&&) = delete;
    auto operator=(const Seed&) -> Seed& = delete;
    auto operator=(Seed&&) -> Seed& = delete;

    virtual ~Seed() = default;

protected:
    Seed() = default;
};
}  // namespace lumvex::api::session::crypto
