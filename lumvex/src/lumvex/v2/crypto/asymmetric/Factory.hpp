#pragma once

// The only constructors of asymmetric key implementations and of key pairs.
// Each key factory answers a handle of its class on the strategy's result
// allocator; a failure while building the key is logged and gives a blank key
// of the class (IsValid() false). Only a failure to make the new symmetric
// key the material is encrypted under reaches the caller, as an exception.
// The pair factories that derive or generate their keys throw every failure
// instead: a caller making a nym's credentials has no use for a blank pair.

#include <cstdint>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/crypto/asymmetric/key/Curve25519.hpp"
#include "lumvex/crypto/asymmetric/key/Ed25519.hpp"
#include "lumvex/crypto/asymmetric/key/MLDSA.hpp"
#include "lumvex/crypto/asymmetric/key/MLKEM.hpp"
#include "lumvex/crypto/asymmetric/key/RSA.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::hd
{
class Node;
class Path;
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::crypto::provider
{
class Asymmetric;
class EllipticCurve;
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::protobuf
{
class AsymmetricKey;
}  // namespace lumvex::protobuf

namespace lumvex::factory
{
using lumvex::crypto::asymmetric::Role;
using lumvex::crypto::asymmetric::Subtype;

// A stored key.
auto Curve25519Key(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    const protobuf::AsymmetricKey& record,
    util::alloc::Strategy& alloc) noexcept
    -> crypto::asymmetric::key::Curve25519;
// The key of an HD node.
auto Curve25519Key(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    const crypto::hd::Node& node,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::key::Curve25519;
// A new random key.
auto Curve25519Key(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const crypto::Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::key::Curve25519;

// A new random key.
auto Ed25519Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::key::Ed25519;
// From key material; empty views for what is not given.
auto Ed25519Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    ReadView privateKey,
    ReadView publicKey,
    ReadView witness,
    ReadView scalar,
    ReadView chaincode,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::key::Ed25519;
// From the material of an HD node below seed; the chain code comes second.
auto Ed25519Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    ReadView privateKey,
    ReadView chaincode,
    ReadView publicKey,
    ReadView witness,
    ReadView scalar,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    crypto::hd::Fingerprint parent,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::key::Ed25519;
// The same with the material encrypted under sessionKey, a session key the
// caller keeps for the keys it makes, instead of a new one for this key.
auto Ed25519Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    ReadView privateKey,
    ReadView chaincode,
    ReadView publicKey,
    ReadView witness,
    ReadView scalar,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    crypto::hd::Fingerprint parent,
    Subtype subtype,
    Role role,
    VersionNumber version,
    crypto::symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::key::Ed25519;
// A stored key of seed.
auto Ed25519Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const crypto::hd::Seed& seed,
    const protobuf::AsymmetricKey& record,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::Ed25519;

auto Secp256k1Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::key::Secp256k1;
auto Secp256k1Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    ReadView privateKey,
    ReadView publicKey,
    ReadView witness,
    ReadView scalar,
    ReadView chaincode,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::key::Secp256k1;
auto Secp256k1Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    ReadView privateKey,
    ReadView chaincode,
    ReadView publicKey,
    ReadView witness,
    ReadView scalar,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    crypto::hd::Fingerprint parent,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::key::Secp256k1;
// The same with the material encrypted under sessionKey, a session key the
// caller keeps for the keys it makes, instead of a new one for this key.
auto Secp256k1Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    ReadView privateKey,
    ReadView chaincode,
    ReadView publicKey,
    ReadView witness,
    ReadView scalar,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    crypto::hd::Fingerprint parent,
    Subtype subtype,
    Role role,
    VersionNumber version,
    crypto::symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::key::Secp256k1;
auto Secp256k1Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const crypto::hd::Seed& seed,
    const protobuf::AsymmetricKey& record,
    util::alloc::Strategy& alloc) noexcept
    -> crypto::asymmetric::key::Secp256k1;

// RSA, ML-DSA and ML-KEM keys have no implementation in this library: each
// of these gives a blank key of its class, whatever the arguments.
auto RSAKey(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    const protobuf::AsymmetricKey& record,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::RSA;
auto RSAKey(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const crypto::Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::RSA;
auto MLDSAKey(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    const protobuf::AsymmetricKey& record,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLDSA;
auto MLDSAKey(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    const crypto::hd::Node& node,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLDSA;
auto MLDSAKey(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const crypto::Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLDSA;
auto MLKEMKey(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    const protobuf::AsymmetricKey& record,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLKEM;
auto MLKEMKey(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    const crypto::hd::Node& node,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLKEM;
auto MLKEMKey(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const crypto::Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLKEM;

// A pair of the two given keys, each copied onto the strategy's allocator
// when it lives elsewhere.
auto Keypair(
    Role role,
    crypto::asymmetric::Key&& publicKey,
    crypto::asymmetric::Key&& secretKey,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::Keypair;
// A pair of role derived from the parameters' seed at the path for role
// (KeypairPath) with the parameters' key algorithm for role and its key
// strength. Throws std::invalid_argument "invalid key role" for a role other
// than Auth, Encrypt and Sign, std::out_of_range for an algorithm without a
// strength, and std::runtime_error "failed to derive private key" or
// "failed to derive public key" when a key does not come out valid.
auto KeypairHD(
    const api::Session& api,
    VersionNumber version,
    Role role,
    const crypto::Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::Keypair;
// A pair of role whose private key is a new random key from the session's
// asymmetric-key service. Throws std::runtime_error as KeypairHD.
auto KeypairRandom(
    const api::Session& api,
    VersionNumber version,
    Role role,
    const crypto::Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::asymmetric::Keypair;
// Where KeypairHD derives a pair of role and algorithm: the parameters' nym
// path for algorithm, then their authority index, their credential index and
// the role's child (its name's four letters AUTH, ENCR or SIGN read as a
// big-endian number), each hardened. Throws std::invalid_argument "invalid
// key role" for a role other than Auth, Encrypt and Sign.
auto KeypairPath(
    const crypto::Parameters& parameters,
    crypto::asymmetric::Algorithm algorithm,
    Role role,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Path;
}  // namespace lumvex::factory
