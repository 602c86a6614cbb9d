#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <string_view>
#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Pimpl.hpp"
#include "lumvex/v2/api/session/crypto/Seed.internal.hpp"

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::api::session::internal
{
class Storage;
}  // namespace lumvex::api::session::internal

namespace lumvex::crypto::hd::internal
{
class Seed;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::network::zeromq::socket
{
class Publish;
}  // namespace lumvex::network::zeromq::socket

namespace lumvex::api::session::crypto
{
// A session's seed service. One mutex serialises the cache and every
// create, import, load and default change, including the seed objects'
// key stretching and encryption, so concurrent requests wait for each
// other. The cache only grows: one object per seed identifier, shared by
// every handle this service returns, on the default memory resource so
// that it outlives the caller's allocator.
class SeedPrivate final : public internal::Seed
{
public:
    [[nodiscard]] auto Create(
        Style style,
        Language language,
        Strength strength,
        const PasswordPrompt& reason,
        std::string_view comment) const noexcept -> HDSeed final;
    [[nodiscard]] auto Create(
        Style style,
        Language language,
        Strength strength,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment) const noexcept -> HDSeed final;
    [[nodiscard]] auto Create(
        Style style,
        Language language,
        Strength strength,
        const base::Secret& passphrase,
        const PasswordPrompt& reason,
        std::string_view comment) const noexcept -> HDSeed final;
    [[nodiscard]] auto Create(
        Style style,
        Language language,
        Strength strength,
        const base::Secret& passphrase,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment) const noexcept -> HDSeed final;
    [[nodiscard]] auto DefaultSeed() const noexcept
        -> std::pair<base::identifier::HDSeed, std::size_t> final;
    [[nodiscard]] auto GetOrCreateDefaultSeed(
        Style style,
        Language language,
        Strength strength,
        base::identifier::HDSeed& id,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> HDSeed final;
    [[nodiscard]] auto ImportWords(
        const base::Secret& words,
        const base::Secret& passphrase,
        Style style,
        Language language,
        const PasswordPrompt& reason,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed final;
    [[nodiscard]] auto ImportWords(
        const base::Secret& words,
        const base::Secret& passphrase,
        Style style,
        Language language,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed final;
    [[nodiscard]] auto ImportRaw(
        const base::Secret& entropy,
        const PasswordPrompt& reason,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed final;
    [[nodiscard]] auto ImportRaw(
        const base::Secret& entropy,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::string_view comment,
        util::Time created) const noexcept -> HDSeed final;
    [[nodiscard]] auto Load(const base::identifier::HDSeed& id) const noexcept
        -> HDSeed final;
    [[nodiscard]] auto Load(
        const base::identifier::HDSeed& id,
        util::alloc::Strategy& alloc) const noexcept -> HDSeed final;
    auto SeedUpdated(const base::identifier::HDSeed& id) const noexcept
        -> void final;
    [[nodiscard]] auto SetDefault(
        const base::identifier::HDSeed& id) const noexcept -> bool final;

    // Ends the process when the socket cannot bind endpoint.
    SeedPrivate(
        const api::internal::Session& session,
        std::string_view endpoint,
        const api::session::internal::Storage& storage,
        const lumvex::network::zeromq::Context& zmq) noexcept;
    SeedPrivate(const SeedPrivate&) = delete;
    SeedPrivate(SeedPrivate&&) = delete;
    auto operator=(const SeedPrivate&) -> SeedPrivate& = delete;
    auto operator=(SeedPrivate&&) -> SeedPrivate& = delete;

    ~SeedPrivate() final;

private:
    using Object = std::shared_ptr<lumvex::crypto::hd::internal::Seed>;
    using Cache = std::pmr::map<base::identifier::HDSeed, Object>;
    using Lock = std::unique_lock<std::mutex>;

    const api::internal::Session& session_;
    const api::session::internal::Storage& storage_;
    util::Pimpl<lumvex::network::zeromq::socket::Publish> socket_;
    mutable std::mutex lock_;  // guards cache_, and every create, import,
                               // load and default change
    mutable Cache cache_;

    auto get_seed(
        const Lock& lock,
        const base::identifier::HDSeed& id,
        util::alloc::Strategy& alloc) const noexcept(false) -> HDSeed;
    auto new_seed(
        const Lock& lock,
        Style style,
        Language language,
        Strength strength,
        std::string_view comment,
        const base::Secret& passphrase,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false) -> HDSeed;
    auto new_seed(const Lock& lock, Object&& seed) const noexcept(false)
        -> HDSeed;
    auto publish(const base::identifier::HDSeed& id) const noexcept -> void;
    auto resource() const noexcept -> std::pmr::memory_resource*;
};
}  // namespace lumvex::api::session::crypto
