#pragma once

// The process-wide crypto service: the providers the library was built with
// and the front ends (configuration, encoding, hashing, HD keys, random
// bytes) that the rest of the library uses. Built once at start-up and
// read-only afterwards.

namespace lumvex::api::crypto
{
class Config;
class Encode;
class HD;
class Hash;
class Util;
}  // namespace lumvex::api::crypto

namespace lumvex::api::internal
{
class Crypto;
}  // namespace lumvex::api::internal

namespace lumvex::api
{
class Crypto
{
public:
    [[nodiscard]] virtual auto Config() const noexcept
        -> const crypto::Config& = 0;
    [[nodiscard]] virtual auto Encode() const noexcept
        -> const crypto::Encode& = 0;
    [[nodiscard]] virtual auto Hash() const noexcept -> const crypto::Hash& = 0;
    [[nodiscard]] virtual auto HD() const noexcept -> const crypto::HD& = 0;
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Crypto& = 0;
    // The random-bytes service of the first provider that offers one.
    [[nodiscard]] virtual auto Util() const noexcept -> const crypto::Util& = 0;
    [[nodiscard]] virtual auto Internal() noexcept -> internal::Crypto& = 0;

    Crypto(const Crypto&) = delete;
    Crypto(Crypto&&) = delete;
    auto operator=(const Crypto&) -> Crypto& = delete;
    auto operator=(Crypto&&) -> Crypto& = delete;

    virtual ~Crypto() = default;

protected:
    Crypto() = default;
};
}  // namespace lumvex::api
