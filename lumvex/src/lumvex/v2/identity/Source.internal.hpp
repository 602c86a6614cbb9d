#pragma once

// The interface of nym id sources. This class itself is the blank source
// (what Source::Blank() is): type Error, null key, id, path and payment
// code, empty texts, nothing written, nothing signed or verified.

#include "lumvex/identity/Source.hpp"
#include "lumvex/util/Pimpl.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::identity::credential
{
class Primary;
}  // namespace lumvex::identity::credential

namespace lumvex::lvx
{
class String;
}  // namespace lumvex::lvx

namespace lumvex::protobuf
{
class Credential;
class NymIDSource;
class Signature;
}  // namespace lumvex::protobuf

namespace lumvex::identity::internal
{
class Source : virtual public identity::Source
{
public:
    [[nodiscard]] auto Internal() const noexcept
        -> const internal::Source& final
    {
        return *this;
    }
    [[nodiscard]] auto Key() const noexcept
        -> const crypto::asymmetric::Key& override;
    [[nodiscard]] auto Type() const noexcept -> SourceType override;
    [[nodiscard]] auto NymID() const noexcept
        -> const base::identifier::Nym& override;
    [[nodiscard]] auto Path() const noexcept
        -> const crypto::hd::Path& override;
    [[nodiscard]] auto PaymentCode() const noexcept
        -> const base::PaymentCode& override;
    [[nodiscard]] auto Internal() noexcept -> internal::Source& final
    {
        return *this;
    }

    // The public record as armored text; empty (after an error line) when
    // it cannot be written.
    [[nodiscard]] virtual auto AsString(
        const api::Session& session) const noexcept -> util::Pimpl<lvx::String>;
    // The text a user sees for the source.
    [[nodiscard]] virtual auto Description() const noexcept
        -> util::Pimpl<lvx::String>;
    // Writes the source's record; with asPrivate a payment code writes its
    // private form. Throws std::runtime_error when a key cannot be written.
    virtual auto Serialize(bool asPrivate, protobuf::NymIDSource& output) const
        noexcept(false) -> void;
    // Signs a new master credential with the source's own keys.
    [[nodiscard]] virtual auto Sign(
        const identity::credential::Primary& credential,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool;
    // Whether the master credential of credential comes from this source.
    [[nodiscard]] virtual auto Verify(
        const api::Session& session,
        const protobuf::Credential& credential,
        const protobuf::Signature& signature) const noexcept -> bool;

    Source() = default;
    Source(const Source&) = delete;
    Source(Source&&) = delete;
    auto operator=(const Source&) -> Source& = delete;
    auto operator=(Source&&) -> Source& = delete;

    ~Source() override = default;
};
}  // namespace lumvex::identity::internal
