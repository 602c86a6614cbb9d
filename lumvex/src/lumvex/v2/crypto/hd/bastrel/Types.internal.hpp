#pragma once

// The bastrel word scheme: 19 bytes of seed entropy (a birth date and 16
// random bytes) written as exactly 15 words of a BIP-39 word list.
//
// The words carry a 21-byte block: a flags byte (bit 0: the payload is
// enciphered with the seed's passphrase; bits 1 to 4: the version, always
// 0), a checksum byte (the first byte of the BLAKE2b-256 digest of the
// block with the flags masked to their low 5 bits and the checksum byte 0)
// and the 19-byte payload. The block is read as one big-endian 168-bit
// number whose lowest 11 bits are the first word.
//
// The birth date is a little-endian 24-bit count of 65536-second units
// since Unix time 1231006505 (2009-01-03 18:15:05 UTC); the quantum scheme
// writes its dates the same way.
//
// Every function reports failure by throwing: std::invalid_argument for bad
// input, std::runtime_error for a step that failed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::hd::bastrel
{
inline constexpr auto entropy_size_ = std::size_t{19};
inline constexpr auto block_size_ = std::size_t{21};
inline constexpr auto date_size_ = std::size_t{3};
inline constexpr auto word_count_ = std::size_t{15};

// The 21-byte word block.
using SerializedView = std::span<const std::byte, block_size_>;
// The 19-byte payload of a block, enciphered or not.
using EntropyBytes = std::span<std::byte, entropy_size_>;
using DateBytes = std::span<std::byte, date_size_>;
using DateView = std::span<const std::byte, date_size_>;

// What reading enciphered words does with a birth date outside
// [2009-01-03, now + 1 day]. Such a date means the passphrase was wrong
// (the format has no other way to tell), so the words are refused unless
// the caller knows better (a seed made on a machine whose clock was wrong).
enum class DateCheck : bool
{
    refuse = false,
    accept = true,
};

// New seed entropy: 19 random bytes whose first three are the birth date of
// time (the seed's created time). Throws invalid_argument "invalid seed
// strength" for a strength other than 160 bits, runtime_error "failed to
// generate random seed" when no random bytes can be had, and the errors of
// encode_birth_date.
auto make_entropy(seed::Strength strength, util::Time time) noexcept(false)
    -> base::Secret;
// Writes the birth date of time into out. Throws invalid_argument "provided
// time is before epoch" for a time before 1231006505 seconds, "unable to
// decode time" for one that cannot be expressed in seconds.
auto encode_birth_date(util::Time time, DateBytes out) noexcept(false) -> void;
// The start of the 65536-second unit that bytes name. Throws
// invalid_argument "unable to decode date" for a date the clock cannot hold.
auto decode_birth_date(DateView bytes) noexcept(false) -> util::Time;
// Whether a birth date read from enciphered words is possible: on or after
// 2009-01-03 and at most one day after now.
auto plausible_birth_date(util::Time date, util::Time now) noexcept -> bool;
// XORs bytes with as many bytes of key as Argon2id (8 lanes, 32 passes,
// 256 MiB) derives from passphrase and salt; the same call enciphers and
// deciphers. The seed schemes differ only in their salts. Throws
// invalid_argument "seed encryption password required but not provided"
// for an empty passphrase, runtime_error "failed to instantiate seed
// encryption key" when no key material can be had.
auto apply_cipher(
    const api::Session& session,
    const base::Secret& passphrase,
    std::string_view salt,
    const PasswordPrompt& reason,
    std::span<std::byte> bytes) noexcept(false) -> void;
// The same with this scheme's salt, that of the PKT wallet's seed words.
// Throws
// invalid_argument "seed encryption password required but not provided"
// for an empty passphrase, runtime_error "failed to instantiate seed
// encryption key" when no key material can be had.
auto apply_cipher(
    const api::Session& session,
    const base::Secret& passphrase,
    const PasswordPrompt& reason,
    EntropyBytes bytes) noexcept(false) -> void;
// The checksum byte of block. Throws runtime_error "failed to calculate
// checksum".
auto checksum(
    const api::Crypto& api,
    SerializedView block,
    util::alloc::Strategy alloc) noexcept(false) -> std::byte;
// The 15 words of entropy (19 bytes), enciphered when passphrase is not
// empty, joined by single spaces into words. Throws invalid_argument
// "invalid entropy size: " followed by the size.
auto entropy_to_words(
    const api::Session& session,
    const base::Secret& entropy,
    const base::Secret& passphrase,
    seed::Language language,
    const PasswordPrompt& reason,
    base::Secret& words,
    util::alloc::Strategy alloc) noexcept(false) -> void;
// The 19 bytes of seed entropy of words, with the block's version, whether
// it was enciphered and the birth date. Refuses, with invalid_argument:
// "incorrect number of words: " followed by the count, "unsupported
// version: " followed by the version, "seed encryption password required
// but not provided", and (unless check accepts it) "birth date out of range:
// wrong passphrase?"; with runtime_error "checksum failure: expected " the
// stored checksum ", got " the computed one (both in decimal).
auto words_to_secret(
    const api::Session& session,
    const base::Secret& words,
    const base::Secret& passphrase,
    seed::Language language,
    const PasswordPrompt& reason,
    DateCheck check,
    std::uint8_t& version,
    bool& enciphered,
    util::Time& birthDate,
    base::Secret& entropy,
    util::alloc::Strategy alloc) noexcept(false) -> void;
}  // namespace lumvex::crypto::hd::bastrel
