// The word-list queries: the built-in lists, their longest words, and the
// completion of a partly typed word.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/v2/crypto/hd/bip39/Words.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::seed::Language;
namespace bip39 = crypto::hd::bip39;
using Strings = std::vector<std::string>;

constexpr auto outside_ = static_cast<Language>(13);

TEST(Bip39Words, EveryLanguageHasItsListAndLongestWord)
{
    struct Case
    {
        Language language;
        std::size_t longest;
    };
    // Byte lengths: the Korean words of four syllables are 11 decomposed
    // letters of 3 bytes each.
    const auto cases = std::vector<Case>{
        {Language::en, 8},  {Language::ja, 27},     {Language::ko, 33},
        {Language::es, 10}, {Language::zh_hans, 3}, {Language::zh_hant, 3},
        {Language::fr, 12}, {Language::it, 9},      {Language::cz, 8},
        {Language::pt, 8},  {Language::ru, 18},     {Language::tr, 17},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        const auto list = bip39::words(c.language);
        ASSERT_EQ(list.size(), 2048u);
        EXPECT_EQ(bip39::longest_word(c.language), c.longest);
        auto longest = std::size_t{0};

        for (const auto word : list) {
            EXPECT_FALSE(word.empty());
            longest = std::max(longest, word.size());
        }

        EXPECT_EQ(longest, c.longest);
    }

    EXPECT_EQ(bip39::words(Language::en).front(), "abandon");
    EXPECT_EQ(bip39::words(Language::en).back(), "zoo");

    for (const auto language : {Language::none, outside_}) {
        EXPECT_TRUE(bip39::words(language).empty());
        EXPECT_EQ(bip39::longest_word(language), 0u);
    }
}

TEST(Bip39Words, CheckWordCompletesInByteOrder)
{
    struct Case
    {
        Language language;
        std::string_view input;
        Strings expected;
    };
    const auto cases = std::vector<Case>{
        {Language::en, "aban", {"abandon"}},
        // A whole word stands alone, though longer words begin with it.
        {Language::en, "act", {"act"}},
        {Language::en, "zo", {"zone", "zoo"}},
        {Language::en, "Aban", {}},
        {Language::en, "", {}},
        {Language::en, "qz", {}},
        // "dúo" is stored between "dulce" and "duque" but sorts last: its
        // accent is a combining mark after the u.
        {Language::es,
         "du",
         {"ducha", "duda", "duelo", "duen\xcc\x83o", "dulce", "duque", "durar",
          "dureza", "duro", "du\xcc\x81o"}},
        {Language::es, "", {}},
        // Decomposed Hangul: ㄱ ㅕ ㅇ ㅎ begins 경향 and 경험.
        {Language::ko,
         "\xe1\x84\x80\xe1\x85\xa7\xe1\x86\xbc\xe1\x84\x92",
         {"\xe1\x84\x80\xe1\x85\xa7\xe1\x86\xbc\xe1\x84\x92\xe1\x85\xa3\xe1"
          "\x86\xbc",
          "\xe1\x84\x80\xe1\x85\xa7\xe1\x86\xbc\xe1\x84\x92\xe1\x85\xa5\xe1"
          "\x86\xb7"}},
        // The composed syllable 경 is not the list's form.
        {Language::ko, "\xea\xb2\xbd", {}},
        // жу: жулик, журнал, жуткий (its й decomposed).
        {Language::ru,
         "\xd0\xb6\xd1\x83",
         {"\xd0\xb6\xd1\x83\xd0\xbb\xd0\xb8\xd0\xba",
          "\xd0\xb6\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb",
          "\xd0\xb6\xd1\x83\xd1\x82\xd0\xba\xd0\xb8\xd0\xb8\xcc\x86"}},
        {Language::tr, "aba", {"abajur", "abaku\xcc\x88s", "abart\xc4\xb1"}},
        // An input ending before a combining mark still finds the word.
        {Language::tr, "abaku", {"abaku\xcc\x88s"}},
        {Language::tr, "abak\xc3\xbc", {}},
        {Language::none, "aban", {}},
        {outside_, "aban", {}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::to_string(static_cast<int>(c.language)) + " " +
            std::string{c.input});
        EXPECT_EQ(bip39::check_word(c.language, c.input), c.expected);
    }
}

TEST(Bip39Words, DedupSortsAndKeepsOneOfEach)
{
    struct Case
    {
        Strings input;
        Strings expected;
    };
    const auto cases = std::vector<Case>{
        {{}, {}},
        {{"b", "a", "b", "c", "a"}, {"a", "b", "c"}},
        {{"du\xcc\x81o", "duro", "duro"}, {"duro", "du\xcc\x81o"}},
    };

    for (auto c : cases) {
        lumvex::dedup(c.input);
        EXPECT_EQ(c.input, c.expected);
    }
}
}  // namespace
