#pragma once

// A plaintext sealed for one or more nyms. The plaintext is encrypted once
// under a random session key; every recipient authority gets its own copy of
// that key, wrapped under the Diffie-Hellman secret between one of the
// envelope's ephemeral keys and the authority's encryption key, and tagged
// so the recipient finds the copy meant for it. An envelope travels as its
// record, as record bytes or as armored text.
//
// An envelope is not locked: Seal must not run beside any other call on the
// same object; Open, Serialize and Armored only read it.

#include <memory>
#include <set>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class Armored;
class PasswordPrompt;
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::protobuf
{
class Envelope;
}  // namespace lumvex::protobuf

namespace lumvex::crypto
{
// Recipients in the order of their identifiers, each once.
struct RecipientOrder
{
    auto operator()(const identity::Nym* lhs, const identity::Nym* rhs)
        const noexcept -> bool
    {
        return lhs->ID().Bytes() < rhs->ID().Bytes();
    }
};

class Envelope
{
public:
    using Recipients = std::set<const identity::Nym*, RecipientOrder>;

    // The record's bytes as armored text (with line breaks).
    virtual auto Armored(lumvex::Armored& output) const noexcept -> bool = 0;
    // Writes the plaintext when one of nym's encryption keys opens a
    // session-key copy; false for an envelope that holds nothing.
    virtual auto Open(
        const identity::Nym& nym,
        Writer&& plaintext,
        const PasswordPrompt& reason) const noexcept -> bool = 0;
    // The record's bytes.
    virtual auto Serialize(Writer&& output) const noexcept -> bool = 0;
    virtual auto Serialize(protobuf::Envelope& output) const noexcept
        -> bool = 0;
    // Seals plaintext for every recipient; once per envelope. reason is the
    // prompt the ephemeral keys are made and used under. A failure leaves
    // the envelope empty. Every recipient must be a valid nym.
    virtual auto Seal(
        const Recipients& recipients,
        ReadView plaintext,
        const PasswordPrompt& reason) noexcept -> bool = 0;
    virtual auto Seal(
        const identity::Nym& recipient,
        ReadView plaintext,
        const PasswordPrompt& reason) noexcept -> bool = 0;

    [[nodiscard]] virtual auto clone() const noexcept
        -> std::unique_ptr<Envelope> = 0;

    Envelope(const Envelope&) = delete;
    Envelope(Envelope&&) = delete;
    auto operator=(const Envelope&) -> Envelope& = delete;
    auto operator=(Envelope&&) -> Envelope& = delete;

    virtual ~Envelope() = default;

protected:
    Envelope() = default;
};
}  // namespace lumvex::crypto

namespace lumvex::factory
{
// A new, empty envelope (version 2).
auto Envelope(const api::Session& api) noexcept(false)
    -> std::unique_ptr<crypto::Envelope>;
// An envelope read from its record; the record is not validated.
auto Envelope(const api::Session& api, const protobuf::Envelope& record)
    noexcept(false) -> std::unique_ptr<crypto::Envelope>;
// An envelope read from its record's bytes; bytes that do not parse give
// an empty envelope and an error line.
auto Envelope(const api::Session& api, ReadView bytes) noexcept(false)
    -> std::unique_ptr<crypto::Envelope>;
}  // namespace lumvex::factory
