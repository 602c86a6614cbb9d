#pragma once

// A session's object factory: everything the context's factory builds
// (forwarded to it unchanged), and the objects that need a session. The
// handle is a member of the implementation it points to and owns nothing.

#include <string_view>

#include "lumvex/api/Factory.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::api::session::internal
{
class Factory;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
class Factory : public api::Factory
{
public:
    // A new key of the default elliptic-curve version (no subtype) for
    // role, of the algorithm parameters give, on the system allocator.
    // Throws std::runtime_error "Failed to create asymmetric key" when it
    // cannot be made.
    [[nodiscard]] auto AsymmetricKey(
        lumvex::crypto::asymmetric::Role role,
        const lumvex::crypto::Parameters& parameters,
        const lumvex::PasswordPrompt& reason) const noexcept(false)
        -> lumvex::crypto::asymmetric::Key;
    // A secp256k1 or Ed25519 key holding only publicKey, of the default
    // elliptic-curve version and role Sign. Any other algorithm gives a copy
    // of the null key and an error line naming it.
    [[nodiscard]] auto AsymmetricPubkey(
        lumvex::crypto::asymmetric::Algorithm algorithm,
        ReadView publicKey,
        const lumvex::PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::asymmetric::Key;
    // The nym identifier of the payment code text is; the null identifier
    // for text that is not a code.
    [[nodiscard]] auto NymIDFromPaymentCode(std::string_view text) const
        noexcept -> base::identifier::Nym;
    // A prompt with only rhs's display text: no password.
    [[nodiscard]] auto PasswordPrompt(const lumvex::PasswordPrompt& rhs) const
        noexcept(false) -> lumvex::PasswordPrompt;
    // A prompt showing text, bound to this factory's session, without a
    // password.
    [[nodiscard]] auto PasswordPrompt(std::string_view text) const
        noexcept(false) -> lumvex::PasswordPrompt;
    // The payment code of the Base58Check text, on the system allocator or
    // alloc; the blank code (logged) for text that is not a code.
    [[nodiscard]] auto PaymentCodeFromBase58(std::string_view text) const
        noexcept -> base::PaymentCode;
    [[nodiscard]] auto PaymentCodeFromBase58(
        std::string_view text,
        util::alloc::Strategy& alloc) const noexcept -> base::PaymentCode;

    // imp must not be null; see api::Factory for ownership.
    explicit Factory(internal::Factory* imp) noexcept;
    Factory() = delete;
    Factory(const Factory&) = delete;
    Factory(Factory&&) = delete;
    auto operator=(const Factory&) -> Factory& = delete;
    auto operator=(Factory&&) -> Factory& = delete;

    ~Factory() override;
};
}  // namespace lumvex::api::session
