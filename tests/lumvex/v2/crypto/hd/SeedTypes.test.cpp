// Seed styles, languages and strengths: names, stored forms, the record's
// numbers and the lists a user chooses from.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/v2/crypto/hd/SeedTypes.hpp"

#include "tests/lumvex/v2/crypto/hd/seed/Logged.hpp"

namespace
{
using lumvex::test::logged;
namespace seed = lumvex::crypto::hd::seed;
namespace protobuf = lumvex::protobuf;
using seed::Language;
using seed::Strength;
using seed::Style;

template <typename T>
auto values(const seed::Choices<T>& choices) -> std::vector<T>
{
    auto out = std::vector<T>{};

    for (const auto& [value, name] : choices) {
        EXPECT_EQ(name, seed::print(value));
        out.emplace_back(value);
    }

    return out;
}

TEST(SeedStyle, NamesStoredBytesAndRecordNumbers)
{
    struct Case
    {
        std::uint8_t value;
        std::string_view name;
        bool decodes;
        protobuf::SeedType record;
    };
    for (const auto& [value, name, decodes, record] : std::array<Case, 7>{{
             {0, "BIP-32", true, protobuf::SEEDTYPE_RAW},
             {1, "BIP-39", true, protobuf::SEEDTYPE_BIP39},
             {2, "Bastrel Legacy", true, protobuf::SEEDTYPE_BASTREL},
             {3, "Bastrel Quantum", true, protobuf::SEEDTYPE_QUANTUM},
             {255, "invalid", true, protobuf::SEEDTYPE_ERROR},
             {4, "unknown crypto::Style", false, protobuf::SEEDTYPE_ERROR},
             {254, "unknown crypto::Style", false, protobuf::SEEDTYPE_ERROR},
         }}) {
        SCOPED_TRACE(static_cast<int>(value));
        const auto style = static_cast<Style>(value);

        EXPECT_EQ(seed::print(style), name);
        EXPECT_EQ(seed::decode_style(value).has_value(), decodes);
        if (decodes) { EXPECT_EQ(seed::decode_style(value), style); }
        EXPECT_EQ(seed::translate(style), record);
        if (decodes) { EXPECT_EQ(protobuf::translate(record), style); }
    }
    // A record number that names no style.
    EXPECT_EQ(
        protobuf::translate(static_cast<protobuf::SeedType>(9)), Style::Error);
}

TEST(SeedLanguage, NamesStoredBytesAndRecordNumbers)
{
    struct Case
    {
        std::uint8_t value;
        std::string_view name;
        bool decodes;
        protobuf::SeedLang record;
    };
    for (const auto& [value, name, decodes, record] : std::array<Case, 15>{{
             {0, "none", true, protobuf::SEEDLANG_NONE},
             {1, "English", true, protobuf::SEEDLANG_EN},
             {2, "日本語", true, protobuf::SEEDLANG_JA},
             {3, "한국어", true, protobuf::SEEDLANG_KO},
             {4, "Español", true, protobuf::SEEDLANG_ES},
             {5, "中华人民共和国", true, protobuf::SEEDLANG_ZH_HANS},
             {6, "中国", true, protobuf::SEEDLANG_ZH_HANT},
             {7, "Français", true, protobuf::SEEDLANG_FR},
             {8, "Italiano", true, protobuf::SEEDLANG_IT},
             {9, "Čeština", true, protobuf::SEEDLANG_CS},
             {10, "Português", true, protobuf::SEEDLANG_PT},
             // Known by name and record, never read from a stored byte.
             {11, "Россия", false, protobuf::SEEDLANG_RU},
             {12, "Türkçe", false, protobuf::SEEDLANG_TR},
             {13, "unknown crypto::Language", false, protobuf::SEEDLANG_NONE},
             {255, "unknown crypto::Language", false, protobuf::SEEDLANG_NONE},
         }}) {
        SCOPED_TRACE(static_cast<int>(value));
        const auto language = static_cast<Language>(value);

        EXPECT_EQ(seed::print(language), name);
        EXPECT_EQ(seed::decode_language(value).has_value(), decodes);
        if (decodes) { EXPECT_EQ(seed::decode_language(value), language); }
        EXPECT_EQ(seed::translate(language), record);
        if (value <= 12) { EXPECT_EQ(protobuf::translate(record), language); }
    }
    EXPECT_EQ(protobuf::translate(protobuf::SEEDLANG_ERROR), Language::none);
    EXPECT_EQ(
        protobuf::translate(static_cast<protobuf::SeedLang>(40)),
        Language::none);
}

TEST(SeedStrength, NamesAndDecoding)
{
    struct Case
    {
        std::uint64_t bits;
        std::string_view name;
    };
    for (const auto& [bits, name] : std::array<Case, 7>{{
             {128, "12 words"},
             {160, "15 words"},
             {192, "18 words"},
             {224, "21 words"},
             {256, "24 words"},
             {288, "27 words"},
             {320, "30 words"},
         }}) {
        EXPECT_EQ(seed::print(static_cast<Strength>(bits)), name);
        EXPECT_EQ(seed::decode_strength(bits), static_cast<Strength>(bits));
    }
    for (const auto bits : {0ULL, 100ULL, 136ULL, 512ULL}) {
        EXPECT_EQ(
            seed::print(static_cast<Strength>(bits)),
            "unknown crypto::Strength");
        EXPECT_FALSE(seed::decode_strength(bits).has_value());
    }
}

TEST(SeedChoices, StylesLanguagesAndStrengthsAUserMayPick)
{
    EXPECT_EQ(
        values(seed::allowed_style()),
        (std::vector{
            Style::BIP39, Style::BASTREL_LEGACY, Style::BASTREL_QUANTUM}));

    auto twelve = std::vector<Language>{};
    for (auto i = 1; i <= 12; ++i) {
        twelve.emplace_back(static_cast<Language>(i));
    }
    for (const auto style :
         {Style::BIP39, Style::BASTREL_LEGACY, Style::BASTREL_QUANTUM}) {
        EXPECT_EQ(values(seed::allowed_languages(style)), twelve);
    }
    EXPECT_TRUE(seed::allowed_languages(Style::BIP32).empty());
    EXPECT_TRUE(seed::allowed_languages(Style::Error).empty());

    EXPECT_EQ(
        values(seed::allowed_strength(Style::BIP39)),
        (std::vector{
            Strength::Twelve, Strength::Fifteen, Strength::Eighteen,
            Strength::TwentyOne, Strength::TwentyFour}));
    EXPECT_EQ(
        values(seed::allowed_strength(Style::BASTREL_LEGACY)),
        (std::vector{Strength::Fifteen}));
    EXPECT_EQ(
        values(seed::allowed_strength(Style::BASTREL_QUANTUM)),
        (std::vector{
            Strength::TwentyOne, Strength::TwentyFour, Strength::TwentySeven,
            Strength::Thirty}));
    EXPECT_TRUE(seed::allowed_strength(Style::BIP32).empty());
    EXPECT_TRUE(seed::allowed_strength(Style::Error).empty());
}

TEST(SeedChoices, WordCountOfEachStrength)
{
    for (const auto style :
         {Style::BIP39, Style::BASTREL_LEGACY, Style::BASTREL_QUANTUM}) {
        auto words = std::size_t{12};
        for (auto bits = 128U; bits <= 320U; bits += 32U, words += 3U) {
            EXPECT_EQ(
                seed::word_count(style, static_cast<Strength>(bits)), words);
        }
    }

    // A strength without a sentence is no error; a style without words is.
    auto count = std::size_t{1};
    EXPECT_EQ(
        logged([&] {
            count = seed::word_count(Style::BIP39, static_cast<Strength>(100));
        }),
        "");
    EXPECT_EQ(count, 0u);
    for (const auto style : {Style::BIP32, Style::Error}) {
        EXPECT_NE(
            logged([&] {
                count = seed::word_count(style, Strength::Twelve);
            }).find("Unsupported seed type"),
            std::string::npos);
        EXPECT_EQ(count, 0u);
    }
}
}  // namespace
