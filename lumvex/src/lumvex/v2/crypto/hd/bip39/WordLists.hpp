#pragma once

// The built-in word lists, compiled from crypto/hd/bip39/wordlists by
// WordLists.cmake: one entry per seed language value, the entry of language
// 0 ("none") empty.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace lumvex::crypto::hd::bip39::wordlist
{
struct List
{
    // In the file's order; a word's index is its position.
    std::span<const std::string_view> words_{};
    // In bytes.
    std::size_t longest_{};
};

// Language 0 and the twelve languages 1 to 12.
inline constexpr std::size_t languages_{13};

extern const std::array<List, languages_> lists_;
}  // namespace lumvex::crypto::hd::bip39::wordlist
