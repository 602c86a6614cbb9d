#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/util/Pimpl.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::base
{
class Data;
}  // namespace lumvex::base

namespace lumvex::lvx
{
class String;
}  // namespace lumvex::lvx

namespace lumvex::api::crypto::internal
{
class Encode : public crypto::Encode
{
public:
    // True when every character is an ASCII letter or digit (so "" is true).
    [[nodiscard]] virtual auto IsBase64(std::string_view text) const noexcept
        -> bool = 0;
    // The Base58Check text of size fresh random bytes. Needs the object
    // factory: calling it before Init ends the process.
    [[nodiscard]] virtual auto Nonce(std::uint32_t size) const
        -> util::Pimpl<lvx::String> = 0;
    // The same, also giving the random bytes in rawOutput.
    [[nodiscard]] virtual auto Nonce(std::uint32_t size, base::Data& rawOutput)
        const -> util::Pimpl<lvx::String> = 0;
    // The text of a 16-byte nonce: at most 28 characters of the Base58
    // alphabet. Ends the process before Init, as Nonce does.
    [[nodiscard]] virtual auto RandomFilename() const -> std::string = 0;
    // The characters of text that belong to the Base58 alphabet, in order.
    [[nodiscard]] virtual auto SanatizeBase58(std::string_view text) const
        -> std::string = 0;
    // The same with the 65 characters of Base64 and "=".
    [[nodiscard]] virtual auto SanatizeBase64(std::string_view text) const
        -> std::string = 0;
    // Hands over the object factory once it exists (armored text, nonces);
    // replaces any earlier one. Not synchronised: called during start-up.
    virtual auto Init(
        const std::shared_ptr<const api::internal::Factory>& factory) noexcept
        -> void = 0;
};
}  // namespace lumvex::api::crypto::internal

namespace lumvex::factory
{
// The crypto service's hash front end serves the Base58 checksum; the crypto
// service owns the result and outlives it.
auto Encode(const api::Crypto& crypto) noexcept
    -> std::unique_ptr<api::crypto::internal::Encode>;
}  // namespace lumvex::factory
