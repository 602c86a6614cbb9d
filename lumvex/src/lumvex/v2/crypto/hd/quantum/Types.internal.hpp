#pragma once

// The quantum seed scheme: 28, 32, 36 or 40 bytes of seed entropy written as
// a BIP-39 sentence of 21, 24, 27 or 30 words. The last four bytes are a
// clear-text tag: a byte holding the enciphered flag (bit 0) and the
// version (bits 1 to 7), then the birth date in the bastrel scheme's 3-byte
// coding. The bytes before the tag may be enciphered with the seed's
// passphrase; the sentence's checksum bits are those of the entropy before
// enciphering, so reading the words checks them after deciphering, which
// refuses a wrong passphrase as well as a mistyped word.
//
// Every function reports failure by throwing: std::invalid_argument for bad
// input, std::runtime_error for a step that failed.

#include <cstddef>
#include <cstdint>
#include <span>

#include "lumvex/Instance.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/Allocator.hpp"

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

namespace lumvex::crypto::hd::quantum
{
inline constexpr auto tag_size_ = std::size_t{4};

using Tag = std::span<const std::byte, tag_size_>;
using TagBytes = std::span<std::byte, tag_size_>;

// New seed entropy for strength (224 to 327 bits give strength / 8 bytes)
// whose last four bytes are the tag of version, enciphered (set for a seed
// that gets a passphrase) and time (the seed's created time). Throws
// invalid_argument "Invalid seed strength" for another strength,
// runtime_error "failed to generate random seed" when no random bytes can be
// had, and the errors of write_tag.
auto make_entropy(
    seed::Strength strength,
    util::Time time,
    bool enciphered,
    std::uint8_t version = 0) noexcept(false) -> base::Secret;
// The last four bytes of bytes. Throws invalid_argument "entropy too short".
auto tag(std::span<const std::byte> bytes) noexcept(false) -> Tag;
// Writes a tag. Throws invalid_argument "version too high" for a version of
// 128 or more, and the bastrel scheme's errors for a time it cannot write.
auto write_tag(
    std::uint8_t version,
    bool enciphered,
    util::Time time,
    TagBytes out) noexcept(false) -> void;
// XORs bytes with as many bytes of key Argon2id (8 lanes, 32 passes,
// 256 MiB) derives from passphrase; the same call enciphers and deciphers.
// Throws invalid_argument "seed encryption password required but not
// provided" for an empty passphrase, runtime_error "failed to instantiate
// seed encryption key" when no key material can be had.
auto apply_cipher(
    const api::Session& session,
    const base::Secret& passphrase,
    const PasswordPrompt& reason,
    std::span<std::byte> bytes) noexcept(false) -> void;
// The sentence of entropy, whose bytes before the tag are enciphered when
// passphrase is not empty. The BIP-39 encoder's length rules apply.
auto entropy_to_words(
    const api::Session& session,
    const base::Secret& entropy,
    const base::Secret& passphrase,
    seed::Language language,
    const PasswordPrompt& reason,
    base::Secret& words,
    util::alloc::Strategy alloc) noexcept(false) -> void;
// The seed entropy of words, with the tag's version, enciphered flag and
// birth date. Besides the BIP-39 decoder's errors and those of the cipher,
// refuses with invalid_argument "entropy too short" and, when the checksum
// bits do not match the deciphered entropy, "checksum mismatch: wrong
// passphrase or mistyped words".
auto words_to_secret(
    const api::Session& session,
    const base::Secret& words,
    const base::Secret& passphrase,
    seed::Language language,
    const PasswordPrompt& reason,
    std::uint8_t& version,
    bool& enciphered,
    util::Time& birthDate,
    base::Secret& entropy,
    util::alloc::Strategy alloc) noexcept(false) -> void;
}  // namespace lumvex::crypto::hd::quantum
