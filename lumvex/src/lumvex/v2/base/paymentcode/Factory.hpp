#pragma once

// Payment codes made from their text or their record. Neither throws: what
// cannot be made is logged and gives a copy of the blank code. Whatever the
// form, a version 3 code holds the chain code its key implies (the double
// SHA-256 of its key field), the only one its text can carry: a form with
// another one is refused.

#include <cstdint>
#include <string_view>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/paymentcode/Preimage.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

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
class Node;
class Path;
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::protobuf
{
class PaymentCode;
}  // namespace lumvex::protobuf

namespace lumvex::factory
{
// From the Base58Check text, which the code keeps as it was given. Text that
// is not a code of versions 1, 2, 3 or 5 is logged at trace level.
auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    std::string_view text,
    util::alloc::Default alloc = {}) noexcept -> base::PaymentCode;
// From the record; the text is computed, and the code keeps the record's
// path, from which its private key can join it. Versions 3 and 5 keep no
// bitmessage fields and refuse a record that announces bitmessage; version 1
// keeps a bitmessage address only when the record announces bitmessage. A
// record
// of another version or with a path that cannot be read is logged at error
// level.
auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const protobuf::PaymentCode& record,
    util::alloc::Default alloc = {}) noexcept -> base::PaymentCode;
// From the HD key the seed derives at path for the version: the code keeps
// that key with its private key and the path. The bitmessage fields are set
// only when bitmessage is true, which versions 3 and 5 refuse. What cannot be
// made is logged at error level.
auto PaymentCode(
    const api::Session& session,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    base::PaymentCode::VersionNumber version,
    bool bitmessage,
    std::uint8_t bitmessageVersion,
    std::uint8_t bitmessageStream,
    const PasswordPrompt& reason,
    util::alloc::Default alloc = {}) noexcept -> base::PaymentCode;
// From the 80-byte binary form of a code of versions 1, 2, 3 or 5 (as an
// unblinded notification gives it); the text is computed. Versions 1 and 2
// take the bitmessage fields from it (version 1 its address only when the
// bitmessage bit is set), versions 3 and 5 refuse the bitmessage bit. What cannot be made is logged at error level.
auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const base::paymentcode::BinaryPreimage& preimage,
    util::alloc::Default alloc = {}) noexcept -> base::PaymentCode;
// From the 34-byte form of versions 3 and 5 and the chain code its key
// implies (unused for version 5). Errors as above.
auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const base::paymentcode::BinaryPreimage_3& preimage,
    ReadView chaincode,
    util::alloc::Default alloc = {}) noexcept -> base::PaymentCode;
// The two above through the session, on alloc's result resource: the code
// holds the HD key the session's asymmetric-key service makes of node (the
// public node of the preimage's key and chain code) with the given prompt.
// A node whose key is not the preimage's, or that gives no valid key, is
// refused like a preimage that is no code.
auto PaymentCode(
    const api::Session& session,
    const base::paymentcode::BinaryPreimage& preimage,
    const crypto::hd::Node& node,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode;
auto PaymentCode(
    const api::Session& session,
    const base::paymentcode::BinaryPreimage_3& preimage,
    const crypto::hd::Node& node,
    ReadView chaincode,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode;
}  // namespace lumvex::factory
