#pragma once

// The same work as the key classes' signing, verification and key agreement,
// done directly with libsecp256k1 and libsodium: what the providers call,
// including the digest and the parsing of keys and signatures they repeat
// on every call.

#include <secp256k1.h>
#include <secp256k1_ecdh.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace lumvex::bench::raw
{
using Bytes32 = std::array<std::uint8_t, 32>;
using Bytes33 = std::array<std::uint8_t, 33>;
using Bytes64 = std::array<std::uint8_t, 64>;

inline auto require(bool ok) noexcept -> void
{
    if (!ok) { std::abort(); }
}

class Secp256k1
{
public:
    // A compact (standard) signature over SHA-256 of the message.
    auto Sign(std::span<const std::uint8_t> message, const Bytes32& key)
        const noexcept -> Bytes64
    {
        auto digest = Bytes32{};
        ::crypto_hash_sha256(digest.data(), message.data(), message.size());
        auto signature = ::secp256k1_ecdsa_signature{};
        require(
            1 == ::secp256k1_ecdsa_sign(
                     context_, &signature, digest.data(), key.data(), nullptr,
                     nullptr));
        auto out = Bytes64{};
        require(
            1 == ::secp256k1_ecdsa_signature_serialize_compact(
                     context_, out.data(), &signature));

        return out;
    }
    auto Verify(
        std::span<const std::uint8_t> message,
        const Bytes33& pubkey,
        const Bytes64& signature) const noexcept -> bool
    {
        auto key = ::secp256k1_pubkey{};
        if (1 != ::secp256k1_ec_pubkey_parse(
                     context_, &key, pubkey.data(), pubkey.size())) {
            return false;
        }
        auto parsed = ::secp256k1_ecdsa_signature{};
        if (1 != ::secp256k1_ecdsa_signature_parse_compact(
                     context_, &parsed, signature.data())) {
            return false;
        }
        auto digest = Bytes32{};
        ::crypto_hash_sha256(digest.data(), message.data(), message.size());

        return 1 ==
               ::secp256k1_ecdsa_verify(context_, &parsed, digest.data(), &key);
    }
    // SHA-256 of the parity byte and x of the shared point.
    auto ECDH(const Bytes33& pubkey, const Bytes32& key) const noexcept
        -> Bytes32
    {
        auto remote = ::secp256k1_pubkey{};
        require(
            1 == ::secp256k1_ec_pubkey_parse(
                     context_, &remote, pubkey.data(), pubkey.size()));
        auto out = Bytes32{};
        require(
            1 == ::secp256k1_ecdh(
                     context_, out.data(), &remote, key.data(),
                     ::secp256k1_ecdh_hash_function_sha256, nullptr));

        return out;
    }
    auto Public(const Bytes32& key) const noexcept -> Bytes33
    {
        auto pubkey = ::secp256k1_pubkey{};
        require(
            1 == ::secp256k1_ec_pubkey_create(context_, &pubkey, key.data()));
        auto out = Bytes33{};
        auto size = out.size();
        require(
            1 ==
            ::secp256k1_ec_pubkey_serialize(
                context_, out.data(), &size, &pubkey, SECP256K1_EC_COMPRESSED));

        return out;
    }

    Secp256k1() noexcept
        : context_(::secp256k1_context_create(
              SECP256K1_CONTEXT_SIGN | SECP256K1_CONTEXT_VERIFY))
    {
        auto seed = Bytes32{};
        ::randombytes_buf(seed.data(), seed.size());
        require(1 == ::secp256k1_context_randomize(context_, seed.data()));
    }
    Secp256k1(const Secp256k1&) = delete;
    Secp256k1(Secp256k1&&) = delete;
    auto operator=(const Secp256k1&) -> Secp256k1& = delete;
    auto operator=(Secp256k1&&) -> Secp256k1& = delete;
    ~Secp256k1() { ::secp256k1_context_destroy(context_); }

private:
    ::secp256k1_context* context_;
};

// Pure Ed25519 over the message; the secret key is seed and public key.
inline auto ed25519_sign(
    std::span<const std::uint8_t> message,
    const Bytes64& secret) noexcept -> Bytes64
{
    auto out = Bytes64{};
    require(
        0 == ::crypto_sign_detached(
                 out.data(), nullptr, message.data(), message.size(),
                 secret.data()));

    return out;
}

inline auto ed25519_verify(
    std::span<const std::uint8_t> message,
    const Bytes32& pubkey,
    const Bytes64& signature) noexcept -> bool
{
    return 0 ==
           ::crypto_sign_verify_detached(
               signature.data(), message.data(), message.size(), pubkey.data());
}

inline auto x25519(const Bytes32& pubkey, const Bytes32& secret) noexcept
    -> Bytes32
{
    auto out = Bytes32{};
    require(0 == ::crypto_scalarmult(out.data(), secret.data(), pubkey.data()));

    return out;
}
}  // namespace lumvex::bench::raw
