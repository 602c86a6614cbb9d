#pragma once

// The makers of symmetric keys. Each returns a key allocated on alloc that
// the caller owns (normally adopted at once by crypto::symmetric::Key). A
// failure (any std::exception) is logged at error level and gives a blank
// key on alloc instead; nothing of the library throws anything else.

#include <cstddef>
#include <cstdint>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::provider
{
class Symmetric;
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::symmetric
{
class KeyPrivate;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::protobuf
{
class SymmetricKey;
}  // namespace lumvex::protobuf

namespace lumvex::factory
{
// New random key material for mode (0: the provider's default), wrapped
// under the password of reason, or of the session when reason has none.
auto SymmetricKey(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    crypto::symmetric::Algorithm mode,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) noexcept(false)
    -> crypto::symmetric::KeyPrivate*;
// A stored key record, once it passes its validator.
auto SymmetricKey(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    const protobuf::SymmetricKey& serialized,
    util::alloc::Default alloc) noexcept(false)
    -> crypto::symmetric::KeyPrivate*;
// size bytes derived from seed by the function source names, over a salt
// of the provider's salt size in zero bytes, with one lane.
auto SymmetricKey(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    const base::Secret& seed,
    std::uint64_t operations,
    std::uint64_t difficulty,
    std::size_t size,
    crypto::symmetric::Source source,
    util::alloc::Default alloc) noexcept(false)
    -> crypto::symmetric::KeyPrivate*;
// size bytes derived from seed and salt. Operations 0 means 3, difficulty
// 0 means 8 MiB, parallel below 2 means 1. mode plays no part.
auto SymmetricKey(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    const base::Secret& seed,
    ReadView salt,
    std::uint64_t operations,
    std::uint64_t difficulty,
    std::uint64_t parallel,
    std::size_t size,
    crypto::symmetric::Algorithm mode,
    crypto::symmetric::Source source,
    util::alloc::Default alloc) noexcept(false)
    -> crypto::symmetric::KeyPrivate*;
// The given key material, wrapped under the password.
auto SymmetricKey(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    const base::Secret& raw,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) noexcept(false)
    -> crypto::symmetric::KeyPrivate*;
}  // namespace lumvex::factory
