#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/crypto/api/Encode.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::api::crypto::internal
{
class Encode : public crypto::Encode
{
public:
    // True when every character is an ASCII letter or digit (so "" is true).
    [[nodiscard]] virtual auto IsBase64(std::string_view text) const noexcept -> bool = 0;
    // The characters of text that belong to the Base58 alphabet, in order.
    [[nodiscard]] virtual auto SanatizeBase58(std::string_view text) const -> std::string = 0;
    // The same with the 65 characters of Base64 and "=".
    [[nodiscard]] virtual auto SanatizeBase64(std::string_view text) const -> std::string = 0;
    // Hands over the object factory once it exists (for armored text).
    virtual auto Init(const std::shared_ptr<const api::internal::Factory>& factory) noexcept
        -> void = 0;
};
}  // namespace lumvex::api::crypto::internal

namespace lumvex::factory
{
// The crypto service's hash front end serves the Base58 checksum; the crypto
// service owns the result and outlives it.
auto Encode(const api::Crypto& crypto) noexcept -> std::unique_ptr<api::crypto::internal::Encode>;
}  // namespace lumvex::factory
