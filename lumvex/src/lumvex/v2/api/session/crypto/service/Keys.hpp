#pragma once

// The key-related objects a session's object factory makes beyond the
// symmetric keys: asymmetric keys from parameters, records, raw secrets or
// public-key bytes alone, key pairs from records, and envelopes. Each
// decides which key class an algorithm gets and how a failure is reported.

#include <memory>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
using VersionNumber = std::uint32_t;

class Armored;
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto
{
class Envelope;
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric
{
class Key;
class Keypair;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::protobuf
{
class AsymmetricKey;
class Envelope;
}  // namespace lumvex::protobuf

namespace lumvex::api::session::crypto::internal
{
class Asymmetric;
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::api::session::crypto
{
using Algorithm = lumvex::crypto::asymmetric::Algorithm;
using Role = lumvex::crypto::asymmetric::Role;
using Subtype = lumvex::crypto::asymmetric::Subtype;

// The forms that take keys go through that asymmetric-key service of a
// session (AsymmetricPrivate), and build for its session.

// A new key of the algorithm parameters give role, on the system
// allocator. Throws std::runtime_error "Failed to create asymmetric key"
// when it is not valid.
auto AsymmetricKey(
    const internal::Asymmetric& keys,
    VersionNumber version,
    Role role,
    Subtype subtype,
    const lumvex::crypto::Parameters& parameters,
    const PasswordPrompt& reason) noexcept(false)
    -> lumvex::crypto::asymmetric::Key;
// The stored key (no seed given); a blank key and "Failed to instantiate
// asymmetric key" when it is not valid.
auto AsymmetricKey(
    const internal::Asymmetric& keys,
    const protobuf::AsymmetricKey& record) noexcept
    -> lumvex::crypto::asymmetric::Key;
// A secp256k1 or Ed25519 key of the private key and the further secrets
// (witness, scalar, chain code), its public key computed by the algorithm's
// provider. Any other algorithm, or a private key without a public key,
// gives a blank key and an error line ending in the algorithm's name.
auto AsymmetricKey(
    const api::Session& session,
    VersionNumber version,
    Role role,
    Algorithm algorithm,
    Subtype subtype,
    const base::Secret& privateKey,
    const base::Secret& secret2,
    const base::Secret& secret3,
    const base::Secret& secret4,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> lumvex::crypto::asymmetric::Key;
// A secp256k1 or Ed25519 key holding only the public key (subtype none).
// Any other algorithm gives a copy of Key::Null() and "unsupported key
// type: " with the algorithm's name.
auto AsymmetricPubkey(
    const api::Session& session,
    VersionNumber version,
    Role role,
    Algorithm algorithm,
    ReadView publicKey,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> lumvex::crypto::asymmetric::Key;
// The pair of the stored keys, the public one built with the private key's
// seed; the pair of the stored public key with a blank private key, of the
// role the record stores. A copy of Keypair::Null() when a key does not
// instantiate ("Failed to instantiate private key" or "... public key").
auto Keypair(
    const internal::Asymmetric& keys,
    const protobuf::AsymmetricKey& publicKey,
    const protobuf::AsymmetricKey& privateKey,
    util::alloc::Strategy& alloc) noexcept
    -> lumvex::crypto::asymmetric::Keypair;
auto Keypair(
    const internal::Asymmetric& keys,
    const protobuf::AsymmetricKey& publicKey,
    util::alloc::Strategy& alloc) noexcept
    -> lumvex::crypto::asymmetric::Keypair;
// A new empty envelope.
auto Envelope(const api::Session& session) noexcept(false)
    -> std::unique_ptr<lumvex::crypto::Envelope>;
// The envelope of the armored text; throws std::runtime_error "Invalid
// armored envelope" for text that does not decode, and the record's
// refusal as below.
auto Envelope(
    const api::Session& session,
    const lumvex::Armored& armored) noexcept(false)
    -> std::unique_ptr<lumvex::crypto::Envelope>;
// The envelope of the record, which its validator must accept (logged);
// throws std::runtime_error "Invalid serialized envelope" otherwise.
auto Envelope(
    const api::Session& session,
    const protobuf::Envelope& record) noexcept(false)
    -> std::unique_ptr<lumvex::crypto::Envelope>;
// The envelope of the record's bytes.
auto Envelope(const api::Session& session, ReadView bytes) noexcept(false)
    -> std::unique_ptr<lumvex::crypto::Envelope>;
}  // namespace lumvex::api::session::crypto
