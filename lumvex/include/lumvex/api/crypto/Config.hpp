#pragma once

// Numeric settings of the cryptographic layer, read once at start-up from the
// "crypto" section of the settings file.

#include <cstdint>

namespace lumvex::api::crypto::internal
{
class Config;
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api::crypto
{
class Config
{
public:
    [[nodiscard]] virtual auto InternalConfig() const noexcept
        -> const internal::Config& = 0;
    [[nodiscard]] virtual auto IterationCount() const noexcept
        -> std::int32_t = 0;
    [[nodiscard]] virtual auto SymmetricSaltSize() const noexcept
        -> std::int32_t = 0;
    [[nodiscard]] virtual auto SymmetricKeySize() const noexcept
        -> std::int32_t = 0;
    [[nodiscard]] virtual auto SymmetricKeySizeMax() const noexcept
        -> std::int32_t = 0;
    [[nodiscard]] virtual auto SymmetricIvSize() const noexcept
        -> std::int32_t = 0;
    [[nodiscard]] virtual auto SymmetricBufferSize() const noexcept
        -> std::int32_t = 0;
    [[nodiscard]] virtual auto PublicKeysize() const noexcept
        -> std::int32_t = 0;
    [[nodiscard]] virtual auto PublicKeysizeMax() const noexcept
        -> std::int32_t = 0;
    [[nodiscard]] virtual auto InternalConfig() noexcept
        -> internal::Config& = 0;

    Config() = default;
    Config(const Config&) = delete;
    Config(Config&&) = delete;
    auto operator=(const Config&) -> Config& = delete;
    auto operator=(Config&&) -> Config& = delete;
    virtual ~Config() = default;
};
}  // namespace lumvex::api::crypto
