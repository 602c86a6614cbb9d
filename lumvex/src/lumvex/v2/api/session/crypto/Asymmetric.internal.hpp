#pragma once

// What the library asks of a session's asymmetric-key service beyond its
// public operations. This class is also the service of a session that has
// none: every key it answers is blank, and it has no session to name.

#include "lumvex/api/session/crypto/Asymmetric.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto::hd
{
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::protobuf
{
class AsymmetricKey;
}  // namespace lumvex::protobuf

namespace lumvex::api::session::crypto::internal
{
class Asymmetric : virtual public crypto::Asymmetric
{
public:
    using Subtype = lumvex::crypto::asymmetric::Subtype;

    // The owning session's public handle; the service of a session that
    // has none ends the process.
    [[nodiscard]] virtual auto API() const noexcept -> const api::Session&;
    [[nodiscard]] auto InstantiateKey(
        const Node& node,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key override;
    [[nodiscard]] auto InstantiateKey(
        const Node& node,
        Role role,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key override;
    [[nodiscard]] auto InstantiateKey(
        const Node& node,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key override;
    [[nodiscard]] auto InstantiateKey(
        const Node& node,
        Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key override;
    // A stored key. A secp256k1 or Ed25519 key is built with seed when one
    // is given (it may be null); otherwise with the seed its HD path names,
    // loaded through the session's seed service, or the null seed.
    [[nodiscard]] virtual auto InstantiateKey(
        const lumvex::crypto::hd::Seed* seed,
        const protobuf::AsymmetricKey& record,
        util::alloc::Strategy& alloc) const noexcept -> Key;
    [[nodiscard]] auto Internal() const noexcept -> const Asymmetric& final
    {
        return *this;
    }
    [[nodiscard]] auto NewKey(
        const Parameters& parameters,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key override;
    [[nodiscard]] auto NewKey(
        const Parameters& parameters,
        Role role,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key override;
    [[nodiscard]] auto NewKey(
        const Parameters& parameters,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key override;
    [[nodiscard]] auto NewKey(
        const Parameters& parameters,
        Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key override;
    // Every other NewKey ends here.
    [[nodiscard]] virtual auto NewKey(
        const Parameters& parameters,
        Subtype subtype,
        Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key;
    [[nodiscard]] auto Internal() noexcept -> Asymmetric& final
    {
        return *this;
    }

    Asymmetric() = default;
    Asymmetric(const Asymmetric&) = delete;
    Asymmetric(Asymmetric&&) = delete;
    auto operator=(const Asymmetric&) -> Asymmetric& = delete;
    auto operator=(Asymmetric&&) -> Asymmetric& = delete;

    ~Asymmetric() override = default;
};
}  // namespace lumvex::api::session::crypto::internal
