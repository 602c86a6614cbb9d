#pragma once

// Builders of the top-level providers, in the order the library context
// calls them. Each builds on the strategy's result allocator.

#include "lumvex/crypto/Provider.hpp"

namespace lumvex::factory
{
using CryptoProvider = util::pmr::unique_ptr<crypto::Provider>;

auto BotanProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
// No OpenSSL provider exists: always empty, and skipped by its callers.
auto OpenSSLProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
auto SodiumProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
auto DashProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
auto FallbackProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider;
}  // namespace lumvex::factory
