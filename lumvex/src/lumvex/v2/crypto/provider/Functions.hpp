#pragma once

// Memory locking, wiping and random filling through libsodium, and SipHash
// keys for hashing values into in-memory tables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumvex
{
using ReadView = std::string_view;
class WriteBuffer;
}  // namespace lumvex

namespace lumvex::crypto::provider
{
using SiphashKey = std::array<unsigned char, 16>;

// Locks the buffer against swapping: true when the system did so.
auto memlock(WriteBuffer& buffer) noexcept -> bool;
auto memlock(WriteBuffer&& buffer) noexcept -> bool;
// Unlocks (and wipes) the buffer.
auto memunlock(WriteBuffer& buffer) noexcept -> bool;
// Overwrites with zeros in a way the optimiser keeps.
auto memzero(WriteBuffer& buffer) noexcept -> bool;
auto memzero(WriteBuffer&& buffer) noexcept -> bool;
auto randomize(WriteBuffer& buffer) noexcept -> bool;
auto randomize(WriteBuffer&& buffer) noexcept -> bool;

auto blank_siphash_key() noexcept -> const SiphashKey&;
auto random_siphash_key() noexcept -> SiphashKey;
// The first min(size, 16) bytes of a valid view, zero-padded.
auto to_siphash_key(ReadView key) noexcept -> SiphashKey;
// SipHash-2-4 of the data, the 8 output bytes read little-endian.
auto siphash_2_4(const SiphashKey& key, ReadView data) noexcept
    -> std::uint64_t;
auto siphash_2_4(ReadView data) noexcept -> std::uint64_t;
}  // namespace lumvex::crypto::provider
