#pragma once

// How a session's object factory makes asymmetric keys, key pairs,
// envelopes and payment codes, whose classes lie above this library: the
// library that implements the session's key services installs these makers
// while the program starts. A factory asked for one of these objects before
// any are installed ends the process: it has nothing it could answer with.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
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

namespace lumvex::api::session::crypto::internal
{
class Asymmetric;
}  // namespace lumvex::api::session::crypto::internal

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

namespace lumvex::crypto::hd
{
class Path;
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::protobuf
{
class AsymmetricKey;
class Envelope;
class PaymentCode;
}  // namespace lumvex::protobuf

namespace lumvex::api::session::internal
{
// Each maker behaves as the factory operation of the same name tells
// (Factory.internal.hpp), failures included.
struct KeyObjects
{
    using Asymmetric = api::session::crypto::internal::Asymmetric;
    using Algorithm = lumvex::crypto::asymmetric::Algorithm;
    using Envelope = std::unique_ptr<lumvex::crypto::Envelope>;
    using Key = lumvex::crypto::asymmetric::Key;
    using Keypair = lumvex::crypto::asymmetric::Keypair;
    using Role = lumvex::crypto::asymmetric::Role;
    using Strategy = util::alloc::Strategy;
    using Subtype = lumvex::crypto::asymmetric::Subtype;

    // The version of an elliptic-curve key made without one.
    VersionNumber (*default_key_version_)() noexcept;
    // A copy of the null key on alloc.
    Key (*blank_key_)(Strategy& alloc) noexcept;
    Key (*key_from_parameters_)(
        const Asymmetric& keys,
        VersionNumber version,
        Role role,
        Subtype subtype,
        const lumvex::crypto::Parameters& parameters,
        const PasswordPrompt& reason) noexcept(false);
    Key (*key_from_record_)(
        const Asymmetric& keys,
        const protobuf::AsymmetricKey& record) noexcept;
    Key (*key_from_secrets_)(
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
        Strategy& alloc) noexcept;
    Key (*public_key_)(
        const api::Session& session,
        VersionNumber version,
        Role role,
        Algorithm algorithm,
        ReadView publicKey,
        const PasswordPrompt& reason,
        Strategy& alloc) noexcept;
    Keypair (*pair_)(
        const Asymmetric& keys,
        const protobuf::AsymmetricKey& publicKey,
        const protobuf::AsymmetricKey& privateKey,
        Strategy& alloc) noexcept;
    Keypair (*public_pair_)(
        const Asymmetric& keys,
        const protobuf::AsymmetricKey& publicKey,
        Strategy& alloc) noexcept;
    Envelope (*envelope_)(const api::Session& session) noexcept(false);
    Envelope (*envelope_from_armored_)(
        const api::Session& session,
        const lumvex::Armored& armored) noexcept(false);
    Envelope (*envelope_from_record_)(
        const api::Session& session,
        const protobuf::Envelope& record) noexcept(false);
    Envelope (*envelope_from_bytes_)(
        const api::Session& session,
        ReadView bytes) noexcept(false);
    base::PaymentCode (*code_from_text_)(
        const api::Session& session,
        std::string_view text,
        Strategy& alloc) noexcept;
    base::PaymentCode (*code_from_record_)(
        const api::Session& session,
        const protobuf::PaymentCode& record,
        Strategy& alloc) noexcept;
    base::PaymentCode (*code_from_bytes_)(
        const api::Session& session,
        ReadView bytes,
        Strategy& alloc) noexcept;
    base::PaymentCode (*code_with_keys_)(
        const api::Session& session,
        const protobuf::PaymentCode& record,
        const lumvex::crypto::hd::Seed& seed,
        const lumvex::crypto::hd::Path& path,
        const PasswordPrompt& reason,
        Strategy& alloc) noexcept(false);
    base::PaymentCode (*code_from_seed_)(
        const api::Session& session,
        const lumvex::crypto::hd::Seed& seed,
        lumvex::crypto::hd::Index index,
        blockchain::Type chain,
        base::PaymentCode::VersionNumber version,
        bool bitmessage,
        std::uint8_t bitmessageVersion,
        std::uint8_t bitmessageStream,
        const PasswordPrompt& reason,
        Strategy& alloc) noexcept;
    base::identifier::Nym (*nym_of_code_)(
        const api::Session& session,
        std::string_view text) noexcept;
};

extern std::atomic<const KeyObjects*> key_objects_;

// The installed makers; ends the process when none are installed.
auto InstalledKeyObjects() noexcept -> const KeyObjects&;
}  // namespace lumvex::api::session::internal
