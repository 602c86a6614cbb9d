#pragma once

#include <memory>

#include "lumvex/api/crypto/Config.hpp"

namespace lumvex::api
{
class Settings;
}  // namespace lumvex::api

namespace lumvex::api::crypto::internal
{
class Config : virtual public crypto::Config
{
public:
    [[nodiscard]] auto InternalConfig() const noexcept
        -> const internal::Config& final
    {
        return *this;
    }
    [[nodiscard]] auto InternalConfig() noexcept -> internal::Config& final
    {
        return *this;
    }
};
}  // namespace lumvex::api::crypto::internal

namespace lumvex::factory
{
// Reads the eight values of the "crypto" section at once; missing keys are
// written with their defaults and the file is saved.
auto CryptoConfig(const api::Settings& settings)
    -> std::unique_ptr<api::crypto::Config>;
}  // namespace lumvex::factory
