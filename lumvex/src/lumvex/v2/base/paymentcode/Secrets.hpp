#pragma once

// The key material of payment code exchanges: locators that let a recipient
// recognise notifications meant for it, the masks that hide the sender's
// code in a notification, and the secrets that turn a pair of keys into a
// fresh payment key. Every operation throws std::runtime_error with the
// message given at it when a hash or curve operation fails. Shared secrets,
// masks, payment secrets and secret keys are returned as secrets (wiped when
// released).

#include <cstdint>
#include <string>
#include <string_view>

#include "lumvex/base/Secret.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/v2/base/paymentcode/Preimage.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::crypto::provider
{
class EllipticCurve;
}  // namespace lumvex::crypto::provider

namespace lumvex::base::paymentcode
{
inline constexpr auto locator_size_ = std::size_t{32};
inline constexpr auto mask_size_ = std::size_t{64};

// The locator of a code of versions 1, 3 and 4: the first 32 bytes of
// HMAC-SHA512 keyed with the chain code over one byte, the requested version
// ("Failed to hash locator").
auto LocatorFromChaincode(
    const api::Crypto& crypto,
    ReadView chaincode,
    Version requested) noexcept(false) -> std::string;
// Version 5: the same keyed with the 32-byte public key.
auto LocatorFromKey(
    const api::Crypto& crypto,
    ReadView key,
    Version requested) noexcept(false) -> std::string;
// Version 2, whatever version is requested: 0x02 followed by the SHA-256 of
// the code's 80-byte binary form ("Failed to calculate version 2 hash").
auto LocatorV2(const api::Crypto& crypto, const BinaryPreimage& code) noexcept(
    false) -> std::string;
// Whether a notification element F names the locator. Versions 1 to 4: F is
// longer than the locator and its bytes from 1 on are the locator (so a
// 33-byte version 2 locator matches on its bytes 1 to 32); version 5: F is
// the locator. An F shorter than the version's public key matches nothing.
// Throws std::invalid_argument "undefined version: <v>" for other versions.
auto MatchLocator(Version version, ReadView F, ReadView locator) noexcept(false)
    -> bool;

// The public key of the child at index of a secp256k1 code (versions 1 to 4)
// by BIP-32 public derivation from the code's key and chain code. Child 0 is
// the code's notification key. Throws std::runtime_error "Failed to derive
// child key" for a key or chain code the derivation refuses.
auto ChildPublicKey(
    const api::Crypto& crypto,
    ReadView key,
    ReadView chaincode,
    std::uint32_t index) noexcept(false) -> std::string;

// The x coordinate of the ECDH point of a secp256k1 secret key and public key
// (32 bytes; "Failed to calculate shared secret").
auto SharedSecretX(
    const crypto::provider::EllipticCurve& secp256k1,
    ReadView privateKey,
    ReadView publicKey) noexcept(false) -> base::Secret;
// The mask of a BIP-47 notification: HMAC-SHA512 keyed with the outpoint
// over the shared x ("Failed to derive mask").
auto BipMask(const api::Crypto& crypto, ReadView outpoint, ReadView x) noexcept(
    false) -> base::Secret;
// The mask of a notification to a code of version 3 or more: HMAC-SHA512
// keyed with the shared x over data, the public key of the sender's blinding
// key pair ("Failed to derive mask").
auto ObppMask(const api::Crypto& crypto, ReadView x, ReadView data) noexcept(
    false) -> base::Secret;

// The payment secret of versions 1 and 2: SHA-256 of the shared x ("Failed
// to hash shared secret").
auto PaymentSecretV1(const api::Crypto& crypto, ReadView x) noexcept(false)
    -> base::Secret;
// Versions 3 and 4: SHA-256 of HMAC-SHA512 keyed with the shared x over the
// chain's BIP-44 coin type, 4 bytes big-endian ("Failed to calculate shared
// secret hmac"). Codes have different payment keys on different chains.
auto PaymentSecretV3(
    const api::Crypto& crypto,
    ReadView x,
    blockchain::Type chain) noexcept(false) -> base::Secret;
// Version 5, 64 bytes: HMAC-SHA512 keyed with the shared secret over the
// recipient's key, the sender's key, the coin type and the index (both 4
// bytes big-endian) ("failed to derive payment secret").
auto PaymentSecretV5(
    const api::Crypto& crypto,
    ReadView secret,
    ReadView recipient,
    ReadView sender,
    blockchain::Type chain,
    std::uint32_t index) noexcept(false) -> base::Secret;

// The key a sender pays to: the recipient's public key plus secret times the
// generator ("Failed to derive outgoing key").
auto OutgoingKey(
    const crypto::provider::EllipticCurve& secp256k1,
    ReadView publicKey,
    ReadView secret) noexcept(false) -> std::string;
// The key the recipient spends with: its secret key plus the secret
// ("Failed to derive incoming key").
auto IncomingKey(
    const crypto::provider::EllipticCurve& secp256k1,
    ReadView privateKey,
    ReadView secret) noexcept(false) -> base::Secret;

// Version 5: the recipient's Ed25519 key moved by the 64-byte payment secret
// as a BIP32-Ed25519 child step, A + [8·ZL]B. A secret of another size throws
// std::invalid_argument "incorrect hash size: <n> vs required size: 64";
// the step's own refusals pass through.
auto OutgoingKeyEd25519(ReadView publicKey, ReadView secret) noexcept(false)
    -> std::string;
// The matching secret key: the recipient's expanded secret key kL ‖ kR moved
// by the same step (64 bytes). Errors as OutgoingKeyEd25519, and
// "incorrect secret key size" for a key that is not 64 bytes.
auto IncomingKeyEd25519(ReadView expandedKey, ReadView secret) noexcept(false)
    -> base::Secret;
}  // namespace lumvex::base::paymentcode
