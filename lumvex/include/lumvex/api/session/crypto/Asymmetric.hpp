#pragma once

// A session's service for asymmetric keys from HD nodes, records or fresh parameters.
// A session without one answers with an object of this type that offers
// nothing.

namespace lumvex::api::session::crypto
{
class Asymmetric
{
public:
    Asymmetric(const Asymmetric&) = delete;
    Asymmetric(Asymmetric&&) = delete;
    auto operator=(const Asymmetric&) -> Asymmetric& = delete;
    auto operator=(Asymmetric&&) -> Asymmetric& = delete;

    virtual ~Asymmetric() = default;

protected:
    Asymmetric() = default;
};
}  // namespace lumvex::api::session::crypto
