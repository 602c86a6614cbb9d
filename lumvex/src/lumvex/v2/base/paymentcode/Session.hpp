#pragma once

// The payment codes a session's object factory makes: from text, bytes and
// records of the session, from a record with its private keys, and derived
// from a seed of the session.

#include <cstdint>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto::hd
{
class Path;
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::protobuf
{
class PaymentCode;
}  // namespace lumvex::protobuf

namespace lumvex::factory
{
// From the Base58Check text, on alloc's result resource; the blank code
// (logged) for text that is not a code.
auto PaymentCode(
    const api::Session& session,
    std::string_view text,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode;
// From the record; the blank code (logged) for a record of no known version.
auto PaymentCode(
    const api::Session& session,
    const protobuf::PaymentCode& record,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode;
// From the serialized record; bytes that are no record give the blank code.
auto PaymentCodeFromProtobuf(
    const api::Session& session,
    ReadView bytes,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode;
// From the record, with its private keys derived from seed at path. Throws
// std::invalid_argument "unable deserialize payment code" for a record that
// gives no valid code, "unable to load seed" for a seed that is not valid,
// and "unable to load private keys" when the keys cannot be added.
auto PaymentCode(
    const api::Session& session,
    const protobuf::PaymentCode& record,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> base::PaymentCode;
// Derived from seed at its root / 47' / coin of chain' / index' with the HD
// algorithm of version, keeping the private key. The bitmessage fields are
// set only when bitmessage is true. A copy of the blank code (logged) when
// it cannot be made.
auto PaymentCode(
    const api::Session& session,
    const crypto::hd::Seed& seed,
    crypto::hd::Index index,
    blockchain::Type chain,
    base::PaymentCode::VersionNumber version,
    bool bitmessage,
    std::uint8_t bitmessageVersion,
    std::uint8_t bitmessageStream,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode;
// The nym identifier of the code the text is; the null identifier for text
// that is not a code.
auto NymIDFromPaymentCode(
    const api::Session& session,
    std::string_view text) noexcept -> base::identifier::Nym;
}  // namespace lumvex::factory
