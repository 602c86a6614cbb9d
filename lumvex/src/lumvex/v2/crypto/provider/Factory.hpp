#pragma once

// Builders of the top-level providers, in the order the crypto service calls
// them. Each builds on the strategy's result allocator; an empty result
// means the provider does not exist and is skipped.

#include "lumvex/crypto/Provider.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::factory
{
using CryptoProvider = util::pmr::unique_ptr<crypto::Provider>;

auto BotanProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
// No OpenSSL provider exists: always empty, and skipped by its callers.
auto OpenSSLProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
// crypto must outlive the provider.
auto SodiumProvider(
    const api::Crypto& crypto,
    util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
auto DashProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
auto FallbackProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
// crypto must outlive the provider.
auto TweetNaClProvider(
    const api::Crypto& crypto,
    util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
// utility is the random source of another provider; both must outlive the
// result.
auto Secp256k1Provider(
    const api::Crypto& crypto,
    const api::crypto::Util& utility,
    util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
}  // namespace lumvex::factory
