// Sending a seed to its word scheme: making entropy for a style and
// strength, words from entropy and back, and the word-list queries.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/v2/crypto/hd/seed/Soft.internal.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/hd/seed/Words.hpp"
#include "test/Hex.hpp"

#include "tests/lumvex/v2/crypto/hd/seed/Logged.hpp"

namespace
{
using lumvex::test::logged;
using namespace lumvex;
using crypto::hd::seed::Language;
using crypto::hd::seed::Soft;
using crypto::hd::seed::Strength;
using crypto::hd::seed::Style;
using test::FakeSession;
namespace seed = crypto::hd::seed;

template <typename Error, typename F>
auto error_of(F&& call) -> std::string
{
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    } catch (...) {
        return "another exception";
    }

    return "no exception";
}

class SeedWords : public ::testing::Test
{
protected:
    FakeSession session_{};
    util::alloc::Strategy alloc_{};
    const util::Time now_{std::chrono::seconds{1797465600}};

    auto make(Style style, Strength strength) const -> base::Secret
    {
        return Soft::make_entropy(
            session_.Self(), style, strength, now_, false,
            session_.Prompt("entropy"));
    }
};

TEST_F(SeedWords, EntropyOfEachStyleAndStrength)
{
    struct Case
    {
        Style style;
        std::uint64_t bits;
        std::size_t bytes;
    };
    for (const auto& [style, bits, bytes] : std::vector<Case>{
             {Style::BIP39, 128, 16},
             {Style::BIP39, 136, 17},
             {Style::BIP39, 256, 32},
             {Style::BIP39, 320, 40},
             {Style::BASTREL_LEGACY, 160, 19},
             {Style::BASTREL_QUANTUM, 224, 28},
             {Style::BASTREL_QUANTUM, 320, 40},
         }) {
        SCOPED_TRACE(std::to_string(bits));
        const auto one = make(style, static_cast<Strength>(bits));
        const auto two = make(style, static_cast<Strength>(bits));

        EXPECT_EQ(one.size(), bytes);
        EXPECT_NE(one.AsHex(), two.AsHex());
    }

    struct Refusal
    {
        Style style;
        std::uint64_t bits;
        std::string_view text;
    };
    for (const auto& [style, bits, text] : std::vector<Refusal>{
             {Style::BIP32, 128, "invalid seed style: BIP-32"},
             {Style::Error, 128, "invalid seed style: invalid"},
             {Style::BIP39, 100, "Invalid seed strength"},
             {Style::BIP39, 520, "Invalid seed strength"},
             {Style::BASTREL_LEGACY, 128, "invalid seed strength"},
             {Style::BASTREL_QUANTUM, 160, "Invalid seed strength"},
             {Style::BASTREL_QUANTUM, 512, "Invalid seed strength"},
         }) {
        SCOPED_TRACE(std::to_string(bits));
        EXPECT_EQ(
            error_of<std::invalid_argument>(
                [&] { (void)make(style, static_cast<Strength>(bits)); }),
            text);
    }
}

TEST_F(SeedWords, WordsFromEntropyAndBackForEachStyle)
{
    for (const auto& [style, strength] :
         std::vector<std::pair<Style, Strength>>{
             {Style::BIP39, Strength::Eighteen},
             {Style::BASTREL_LEGACY, Strength::Fifteen},
             {Style::BASTREL_QUANTUM, Strength::TwentyFour},
         }) {
        SCOPED_TRACE(std::string{seed::print(style)});
        const auto entropy = make(style, strength);
        const auto empty = base::Secret::Blank(base::Secret::Mode::Text);
        auto words = base::Secret::Blank(base::Secret::Mode::Text);
        ASSERT_TRUE(seed::secret_to_words(
            session_.Self(), entropy, empty, style, Language::es,
            session_.Prompt("words"), words, alloc_));
        const auto text = std::string{words.Bytes()};
        EXPECT_EQ(
            static_cast<std::size_t>(
                std::count(text.begin(), text.end(), ' ') + 1),
            seed::word_count(style, strength));

        auto back = base::Secret::Blank(base::Secret::Mode::Bytes);
        auto birth = std::optional<util::Time>{util::Time{}};
        seed::words_to_secret(
            session_.Self(), words, empty, style, Language::es,
            session_.Prompt("words"), back, birth, alloc_);
        EXPECT_EQ(back.AsHex(), entropy.AsHex());
        // The birth date is that of the 65536-second unit of the making.
        EXPECT_EQ(birth.has_value(), Style::BIP39 != style);
        if (birth.has_value()) {
            EXPECT_LE(*birth, now_);
            EXPECT_GT(*birth, now_ - std::chrono::seconds{65536});
        }
    }
}

TEST_F(SeedWords, StylesWithoutWordsAndEntropyNoSentenceFits)
{
    const auto empty = base::Secret::Blank(base::Secret::Mode::Text);
    auto words = base::Secret::Blank(base::Secret::Mode::Text);
    auto made = true;

    // 136 bits give 17 bytes, which no BIP-39 sentence holds.
    const auto odd = make(Style::BIP39, static_cast<Strength>(136));
    EXPECT_NE(
        logged([&] {
            made = seed::secret_to_words(
                session_.Self(), odd, empty, Style::BIP39, Language::en,
                session_.Prompt("words"), words, alloc_);
        }).find("multiple of 32 bits"),
        std::string::npos);
    EXPECT_FALSE(made);

    const auto entropy = make(Style::BIP39, Strength::Twelve);
    for (const auto style : {Style::BIP32, Style::Error}) {
        EXPECT_NE(
            logged([&] {
                made = seed::secret_to_words(
                    session_.Self(), entropy, empty, style, Language::en,
                    session_.Prompt("words"), words, alloc_);
            }).find("unsupported seed style"),
            std::string::npos);
        EXPECT_FALSE(made);

        auto birth = std::optional<util::Time>{};
        auto back = base::Secret::Blank(base::Secret::Mode::Bytes);
        EXPECT_EQ(
            error_of<std::invalid_argument>([&] {
                seed::words_to_secret(
                    session_.Self(), words, empty, style, Language::en,
                    session_.Prompt("words"), back, birth, alloc_);
            }),
            "unsupported seed style");
    }
}

TEST(SeedWordLists, QueriesForStylesWithAndWithoutWords)
{
    EXPECT_EQ(seed::longest_word(Style::BIP32, Language::en), 130u);
    EXPECT_EQ(seed::longest_word(Style::Error, Language::en), 0u);
    EXPECT_EQ(seed::longest_word(Style::BIP39, Language::en), 8u);
    EXPECT_EQ(
        seed::longest_word(Style::BASTREL_QUANTUM, Language::en),
        seed::longest_word(Style::BIP39, Language::en));

    const auto expected =
        std::vector<std::string>{"zebra", "zero", "zone", "zoo"};
    for (const auto style :
         {Style::BIP39, Style::BASTREL_LEGACY, Style::BASTREL_QUANTUM}) {
        EXPECT_EQ(seed::check_word(style, Language::en, "z"), expected);
    }
    EXPECT_TRUE(seed::check_word(Style::BIP32, Language::en, "z").empty());
    EXPECT_TRUE(seed::check_word(Style::Error, Language::en, "z").empty());
}
}  // namespace
