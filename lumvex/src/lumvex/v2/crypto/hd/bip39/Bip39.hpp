#pragma once

// BIP-39 sentences: entropy to words and back, and a sentence and passphrase
// to the 64-byte seed from which an HD root is made. A sentence is text in a
// secret: the words of one list, joined by single spaces. Entropy enters
// and leaves bit sequences most significant bit first; a word index takes
// 11 bits. Sentences, indices and bits stay in secure memory.
//
// Failures are exceptions (std::invalid_argument for bad input,
// std::out_of_range for an index outside a list, std::runtime_error when a
// hash or the Unicode library fails) with the texts given below. Their texts
// never quote a word: a sentence is a secret. Nothing here logs.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/crypto/hd/seed/Types.hpp"

namespace lumvex
{
using ReadView = std::string_view;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::hd::bip39
{
// A word's position in its language's list: 0 to 2047.
using Index = std::uint16_t;
using Indices = std::pmr::vector<Index>;
using Bits = std::vector<bool, std::pmr::polymorphic_allocator<bool>>;

inline constexpr std::size_t bits_per_word_{11};
inline constexpr std::size_t checksum_size_{32};
inline constexpr std::size_t seed_size_{64};
inline constexpr std::size_t min_entropy_{16};
inline constexpr std::size_t max_entropy_{64};

// The 32-byte SHA-256 digest of entropy. Throws std::runtime_error "failed
// to calculate checksum".
auto checksum(const api::Crypto& api, ReadView entropy) noexcept(false)
    -> base::Secret;
// Writes the sentence of entropy (16 to 64 bytes, a multiple of 4) into
// words as text: 12 words for 16 bytes, 3 more for every 4 bytes, 48 for
// 64. Throws std::invalid_argument "input entropy length is not a multiple
// of 32 bits: ", "input entropy length too large: " or "input entropy length
// too small: " followed by the length in bytes; "unsupported language "
// followed by the language's name for a language without a list.
auto entropy_to_words(
    const api::Crypto& api,
    ReadView entropy,
    seed::Language language,
    base::Secret& words) noexcept(false) -> void;
// As above with the checksum given (its first length / 4 bits are used).
// Also throws std::invalid_argument "checksum too short" when checksum has
// fewer than 32 bytes.
auto entropy_to_words(
    ReadView entropy,
    ReadView checksum,
    seed::Language language,
    base::Secret& words) noexcept(false) -> void;
// bits / 11; throws std::invalid_argument "bit count not multiple of 11: "
// followed by bits.
auto total_bits_to_word_count(std::size_t bits) noexcept(false) -> std::size_t;
// The 11-bit word indices of bits (whose length must be a multiple of 11).
auto encode_words(const Bits& bits) noexcept(false) -> Indices;
// The words of indices in the language's list, in order. Throws
// std::invalid_argument "unsupported language " followed by the language's
// name; std::out_of_range "invalid dictionary index " followed by the
// index.
auto encode_words(
    std::span<const Index> indices,
    seed::Language language) noexcept(false)
    -> std::pmr::vector<std::string_view>;
// The same words joined by single spaces, stored as text in words.
auto encode_words(
    std::span<const Index> indices,
    seed::Language language,
    base::Secret& words) noexcept(false) -> void;
// The Unicode NFKD form of UTF-8 text, as text in out: how sentences and
// passphrases from outside are compared and hashed. Invalid UTF-8 becomes
// U+FFFD. Throws std::runtime_error "failed to normalise text".
auto normalize(ReadView text, base::Secret& out) noexcept(false) -> void;
// The list indices of the words of text, after NFKD normalisation: words
// are separated by runs of spaces (U+3000, the ideographic space of
// Japanese sentences, becomes one) and matched byte for byte. Throws
// std::invalid_argument "unsupported language " followed by the language's
// name; "unknown word at position " followed by the word's 1-based
// position when a word is not in the list.
auto tokenize(seed::Language language, ReadView text) noexcept(false)
    -> Indices;
// Appends the bits of value, most significant first, while count is below
// budget, counting each bit appended.
auto write(
    std::byte value,
    std::size_t budget,
    std::size_t& count,
    Bits& bits) noexcept(false) -> void;
// Appends the 11 bits of index, most significant first.
auto write_index(Index index, Bits& bits) noexcept(false) -> void;
// Replaces out's content with the bytes of bits, most significant bit
// first. Throws std::invalid_argument "unable to write non-byte-aligned bit
// sequence of length: " followed by the count.
auto write(const Bits& bits, base::Secret& out) noexcept(false) -> void;
// Writes the entropy of a sentence into entropy, after checking its
// checksum bits. Throws the errors of tokenize; std::invalid_argument "no
// words" for a sentence without words; "invalid word count" for a count of
// words that is not a multiple of 3 or needs more checksum bits than
// SHA-256 has; "invalid checksum" when the checksum bits do not match the
// entropy (a mistyped word that is still a list word).
auto words_to_secret(
    const api::Crypto& api,
    ReadView words,
    seed::Language language,
    base::Secret& entropy) noexcept(false) -> void;
// Writes the 64-byte BIP-39 seed of a sentence and passphrase into seed:
// PBKDF2-HMAC-SHA512, 2048 rounds, over the NFKD forms of the sentence (as
// password) and of "mnemonic" followed by the passphrase (as salt). The
// sentence is not checked against any list. Throws std::runtime_error
// "failed to calculate word list hash".
auto words_to_root(
    const api::Crypto& api,
    ReadView words,
    ReadView passphrase,
    base::Secret& seed) noexcept(false) -> void;
}  // namespace lumvex::crypto::hd::bip39
