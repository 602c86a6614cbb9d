#pragma once

// Queries over the built-in word lists: a language's list, the byte length
// of its longest word, and the completions of a partly typed word. The lists
// are constants, so every function may run on any thread at once.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/crypto/hd/seed/Types.hpp"

namespace lumvex::crypto::hd::bip39
{
// The language's 2048 words in list order; empty for a language without a
// list (none, or a value outside the enumeration).
auto words(seed::Language language) noexcept
    -> std::span<const std::string_view>;
// In bytes; 0 for a language without a list.
auto longest_word(seed::Language language) noexcept -> std::size_t;
// The words of the language's list that begin with input, compared byte for
// byte (no case folding or normalisation; the lists are decomposed), sorted
// in byte order. A whole word gives that word alone, even when longer words
// begin with it. Empty for an empty input or a language without a list.
auto check_word(seed::Language language, std::string_view input) noexcept(false)
    -> std::vector<std::string>;
}  // namespace lumvex::crypto::hd::bip39

namespace lumvex
{
// Sorts in byte order and keeps one of each value.
auto dedup(std::vector<std::string>& values) noexcept -> void;
}  // namespace lumvex
