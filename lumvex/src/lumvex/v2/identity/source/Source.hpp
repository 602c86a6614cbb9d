#pragma once

// Nym id sources: a public key (Pubkey) or a payment code (Bip47), with what
// both share (SourcePrivate). A source never changes after construction.

#include <memory>
#include <optional>
#include <string>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/identity/Source.internal.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::identity
{
struct CreateVersions;

class SourcePrivate : public internal::Source
{
public:
    [[nodiscard]] auto AsString(const api::Session& session) const noexcept
        -> util::Pimpl<lvx::String> final;
    [[nodiscard]] auto Path() const noexcept -> const crypto::hd::Path& final;
    [[nodiscard]] auto Type() const noexcept -> SourceType final;
    // Writes version and type; the kinds add their key or payment code.
    auto Serialize(bool asPrivate, protobuf::NymIDSource& output) const
        noexcept(false) -> void override;

    SourcePrivate(const SourcePrivate&) = delete;
    SourcePrivate(SourcePrivate&&) = delete;
    auto operator=(const SourcePrivate&) -> SourcePrivate& = delete;
    auto operator=(SourcePrivate&&) -> SourcePrivate& = delete;

    ~SourcePrivate() override = default;

protected:
    const api::Session& api_;
    const SourceType type_;
    const VersionNumber version_;
    const std::optional<crypto::hd::Path> path_;

    SourcePrivate(
        const api::Session& api,
        SourceType type,
        VersionNumber version,
        std::optional<crypto::hd::Path> path) noexcept;
};
}  // namespace lumvex::identity

namespace lumvex::identity::source
{
// The public signing key of the nym. From source version 3 on, the nym id
// is the hash of the raw public key; before, of the source's public record.
class Pubkey final : public SourcePrivate
{
public:
    [[nodiscard]] auto Description() const noexcept
        -> util::Pimpl<lvx::String> final;
    [[nodiscard]] auto Key() const noexcept
        -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto NymID() const noexcept
        -> const base::identifier::Nym& final;
    auto Serialize(bool asPrivate, protobuf::NymIDSource& output) const
        noexcept(false) -> void final;
    // Whether the master credential's public signing key is this source's
    // key; only self-signed master credentials can say so.
    [[nodiscard]] auto Verify(
        const api::Session& session,
        const protobuf::Credential& credential,
        const protobuf::Signature& signature) const noexcept -> bool final;

    // A new source: a new signing key pair of the parameters' credential
    // type, which is moved into the parameters for the master credential.
    Pubkey(
        const api::Session& api,
        std::optional<crypto::hd::Path> path,
        const CreateVersions& versions,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        util::alloc::Strategy alloc) noexcept(false);
    // A stored source; throws std::runtime_error "failed to deserialize
    // source key" when the record holds no valid key.
    Pubkey(
        const api::Session& api,
        std::optional<crypto::hd::Path> path,
        const protobuf::NymIDSource& record,
        util::alloc::Strategy alloc) noexcept(false);

    ~Pubkey() final = default;

private:
    const crypto::asymmetric::Key key_;
    const base::identifier::Nym id_;
    const std::string description_;

    static auto construct_key(
        const api::Session& api,
        const CreateVersions& versions,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        util::alloc::Strategy alloc) noexcept(false) -> crypto::asymmetric::Key;

    auto init_id() const noexcept(false) -> base::identifier::Nym;
};

// A BIP-47 payment code: the nym id is the code's own nym id, and the code
// signs and checks master credentials.
class Bip47 final : public SourcePrivate
{
public:
    [[nodiscard]] auto Description() const noexcept
        -> util::Pimpl<lvx::String> final;
    [[nodiscard]] auto Key() const noexcept
        -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto NymID() const noexcept
        -> const base::identifier::Nym& final;
    [[nodiscard]] auto PaymentCode() const noexcept
        -> const base::PaymentCode& final;
    auto Serialize(bool asPrivate, protobuf::NymIDSource& output) const
        noexcept(false) -> void final;
    [[nodiscard]] auto Sign(
        const identity::credential::Primary& credential,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto Verify(
        const api::Session& session,
        const protobuf::Credential& credential,
        const protobuf::Signature& signature) const noexcept -> bool final;

    // A new source; throws std::runtime_error "failed to create source
    // payment code" for a code that is not valid.
    Bip47(
        const api::Session& api,
        std::optional<crypto::hd::Path> path,
        const CreateVersions& versions,
        const base::PaymentCode& code,
        util::alloc::Strategy alloc) noexcept(false);
    // A stored source; throws std::runtime_error "failed to deserialize
    // source key" when the record holds no valid payment code.
    Bip47(
        const api::Session& api,
        std::optional<crypto::hd::Path> path,
        const protobuf::NymIDSource& record,
        util::alloc::Strategy alloc) noexcept(false);

    ~Bip47() final = default;

private:
    const base::PaymentCode code_;
};
}  // namespace lumvex::identity::source

namespace lumvex::factory
{
// A new public-key source (the parameters' source type must be PubKey).
// Throws std::invalid_argument "unsupported source type" for another source
// type, and "a public key source can not prove a master credential by
// signature" when the parameters ask the source to sign master credentials:
// a public-key source never makes such a signature, so its nym would never
// verify.
auto NymIDSource(
    const api::Session& api,
    std::optional<crypto::hd::Path> path,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::unique_ptr<const identity::internal::Source>;
// A new payment-code source.
auto NymIDSource(
    const api::Session& api,
    std::optional<crypto::hd::Path> path,
    const identity::CreateVersions& versions,
    const base::PaymentCode& code,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::unique_ptr<const identity::internal::Source>;
// A stored source of either kind. Throws std::invalid_argument "unsupported
// source type" for any other record type.
auto NymIDSource(
    const api::Session& api,
    std::optional<crypto::hd::Path> path,
    const protobuf::NymIDSource& record,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::unique_ptr<const identity::internal::Source>;
}  // namespace lumvex::factory
