#pragma once

// Which word scheme serves a seed's style: words from entropy and back,
// the word-list queries, and the HD root a seed's secrets make.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/Instance.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/crypto/hd/Root.hpp"
#include "lumvex/v2/crypto/hd/bastrel/Types.internal.hpp"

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

namespace lumvex::crypto::hd::seed
{
// The words of the language's list that begin with text, for a style with
// words; nothing for any other style.
auto check_word(Style style, Language language, std::string_view text) noexcept(
    false) -> std::vector<std::string>;
// The length in bytes of the longest word of the language's list for a
// style with words, 130 for raw seeds (a hexadecimal entropy of 64 bytes
// and a margin), 0 for any other style.
auto longest_word(Style style, Language language) noexcept -> std::size_t;

// Writes the words of entropy in the style's scheme; the bastrel and
// quantum schemes encipher with a passphrase that is not empty, BIP-39
// sentences do not use it. False, with the error logged, when no words can
// be made.
auto secret_to_words(
    const api::Session& api,
    const base::Secret& entropy,
    const base::Secret& passphrase,
    Style style,
    Language language,
    const PasswordPrompt& reason,
    base::Secret& words,
    util::alloc::Strategy& alloc) noexcept -> bool;
// Writes the entropy of words in the style's scheme, and the birth date
// the bastrel and quantum schemes carry (none for BIP-39). A bastrel birth
// date that shows a wrong passphrase is refused unless check accepts it.
// Throws the scheme's errors, and std::invalid_argument "unsupported seed
// style" for a style without words.
auto words_to_secret(
    const api::Session& api,
    const base::Secret& words,
    const base::Secret& passphrase,
    Style style,
    Language language,
    const PasswordPrompt& reason,
    base::Secret& entropy,
    std::optional<util::Time>& birthDate,
    util::alloc::Strategy& alloc,
    bastrel::DateCheck check = bastrel::DateCheck::refuse) noexcept(false)
    -> void;
// The HD root of a seed's secrets: the 64-byte seed of the words and
// passphrase for BIP-39, the entropy itself for raw, bastrel and quantum
// seeds. Throws std::invalid_argument "unsupported seed style: " and the
// style's name for any other style.
auto expand_entropy(
    const api::Session& api,
    const base::Secret& entropy,
    const base::Secret& words,
    const base::Secret& passphrase,
    Style style,
    Root& root) noexcept(false) -> void;
}  // namespace lumvex::crypto::hd::seed
