#pragma once

#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::api::session::crypto
{
// A session's asymmetric-key service: it picks the key class and the
// provider by the key's algorithm. Stateless beyond its session; any
// thread may call it.
class AsymmetricPrivate final : public internal::Asymmetric
{
public:
    [[nodiscard]] auto API() const noexcept -> const api::Session& final;
    [[nodiscard]] auto InstantiateKey(
        const Node& node,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key final;
    [[nodiscard]] auto InstantiateKey(
        const Node& node,
        Role role,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key final;
    [[nodiscard]] auto InstantiateKey(
        const Node& node,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key final;
    [[nodiscard]] auto InstantiateKey(
        const Node& node,
        Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key final;
    [[nodiscard]] auto InstantiateKey(
        const lumvex::crypto::hd::Seed* seed,
        const protobuf::AsymmetricKey& record,
        util::alloc::Strategy& alloc) const noexcept -> Key final;
    [[nodiscard]] auto NewKey(
        const Parameters& parameters,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key final;
    [[nodiscard]] auto NewKey(
        const Parameters& parameters,
        Role role,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key final;
    [[nodiscard]] auto NewKey(
        const Parameters& parameters,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key final;
    [[nodiscard]] auto NewKey(
        const Parameters& parameters,
        Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key final;
    [[nodiscard]] auto NewKey(
        const Parameters& parameters,
        Subtype subtype,
        Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key final;

    // session must outlive the object.
    explicit AsymmetricPrivate(const api::internal::Session& session) noexcept;
    AsymmetricPrivate(const AsymmetricPrivate&) = delete;
    AsymmetricPrivate(AsymmetricPrivate&&) = delete;
    auto operator=(const AsymmetricPrivate&) -> AsymmetricPrivate& = delete;
    auto operator=(AsymmetricPrivate&&) -> AsymmetricPrivate& = delete;

    ~AsymmetricPrivate() final;

private:
    const api::internal::Session& session_;

    auto instantiate_hd_key(
        const Node& node,
        Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false) -> Key;
    auto instantiate_serialized_key(
        lumvex::crypto::asymmetric::Algorithm algorithm,
        Subtype subtype,
        const lumvex::crypto::hd::Seed* seed,
        const protobuf::AsymmetricKey& record,
        util::alloc::Strategy& alloc) const noexcept(false) -> Key;
};
}  // namespace lumvex::api::session::crypto
