#pragma once

#include "lumvex/crypto/Provider.hpp"

namespace lumvex::api::crypto::internal
{
// The random-bytes service as the library sees it; providers that offer
// random bytes derive from it and implement RandomizeMemory.
class Util : public crypto::Util
{
public:
    [[nodiscard]] auto InternalUtil() const noexcept
        -> const internal::Util& final
    {
        return *this;
    }
    [[nodiscard]] auto InternalUtil() noexcept -> internal::Util& final
    {
        return *this;
    }

    Util() = default;
    Util(const Util&) = delete;
    Util(Util&&) = delete;
    auto operator=(const Util&) -> Util& = delete;
    auto operator=(Util&&) -> Util& = delete;
    ~Util() override = default;
};
}  // namespace lumvex::api::crypto::internal
