// BIP-39 sentences: the published vectors of all twelve languages both
// ways with their seeds, the entropy sizes, how sentences from outside are
// read, and what is refused.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::seed::Language;
namespace bip39 = crypto::hd::bip39;

constexpr auto zeros_ = std::string_view{
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon about"};

auto text(const base::Secret& secret) -> std::string
{
    return std::string{secret.Bytes()};
}

auto replace_all(std::string value, std::string_view from, std::string_view to)
    -> std::string
{
    for (auto at = value.find(from); std::string::npos != at;
         at = value.find(from, at + to.size())) {
        value.replace(at, from.size(), to);
    }

    return value;
}

// The message of what call throws, or "no exception".
template <typename Exception>
auto error(const std::function<void()>& call) -> std::string
{
    try {
        call();
    } catch (const Exception& e) {
        return e.what();
    }

    return "no exception";
}

struct Bip39 : public ::testing::Test
{
    test::FakeSession session{};
    const api::Crypto& crypto{session.Context()};

    auto to_words(std::string_view entropy, Language language) const
        -> std::string
    {
        auto out = base::Secret::Blank(base::Secret::Mode::Text);
        bip39::entropy_to_words(crypto, entropy, language, out);

        return text(out);
    }
    auto to_entropy(std::string_view words, Language language) const
        -> std::string
    {
        auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
        bip39::words_to_secret(crypto, words, language, out);

        return test::Hex(out.Bytes());
    }
    auto to_seed(std::string_view words, std::string_view passphrase) const
        -> std::string
    {
        auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
        bip39::words_to_root(crypto, words, passphrase, out);

        return test::Hex(out.Bytes());
    }
};

TEST_F(Bip39, EveryLanguageOfTheVectorsBothWaysWithItsSeed)
{
    struct Case
    {
        std::string_view name;
        Language language;
    };
    const auto languages = std::vector<Case>{
        {"english", Language::en},
        {"japanese", Language::ja},
        {"korean", Language::ko},
        {"spanish", Language::es},
        {"chinese_simplified", Language::zh_hans},
        {"chinese_traditional", Language::zh_hant},
        {"french", Language::fr},
        {"italian", Language::it},
        {"czech", Language::cz},
        {"portuguese", Language::pt},
        {"russian", Language::ru},
        {"turkish", Language::tr},
    };
    const auto vectors = test::LoadVectors("bip39/vectors.json");
    ASSERT_EQ(vectors.size(), languages.size());
    auto checked = std::size_t{0};

    for (const auto& l : languages) {
        for (const auto& row : test::Rows(vectors, l.name)) {
            const auto entropy = row.at(0).get<std::string>();
            const auto published = row.at(1).get<std::string>();
            const auto seed = row.at(2).get<std::string>();
            // Sentences are stored with single spaces; the published
            // Japanese ones use the ideographic space U+3000.
            const auto sentence = replace_all(published, "\xe3\x80\x80", " ");
            SCOPED_TRACE(std::string{l.name} + " " + entropy);

            EXPECT_EQ(
                to_words(test::UnhexString(entropy), l.language), sentence);
            EXPECT_EQ(to_entropy(sentence, l.language), entropy);
            EXPECT_EQ(to_entropy(published, l.language), entropy);
            EXPECT_EQ(to_seed(sentence, "TREZOR"), seed);
            EXPECT_EQ(to_seed(published, "TREZOR"), seed);
            ++checked;
        }
    }

    EXPECT_EQ(checked, 12u * 24u);
}

TEST_F(Bip39, EntropySizesGiveTheirWordCounts)
{
    struct Case
    {
        std::size_t bytes;
        std::size_t words;
        std::string_view error;
    };
    const auto cases = std::vector<Case>{
        {16, 12, {}},
        {20, 15, {}},
        {24, 18, {}},
        {28, 21, {}},
        {32, 24, {}},
        {36, 27, {}},
        {40, 30, {}},
        {64, 48, {}},
        {0, 0, "input entropy length too small: 0"},
        {12, 0, "input entropy length too small: 12"},
        {15, 0, "input entropy length is not a multiple of 32 bits: 15"},
        {18, 0, "input entropy length is not a multiple of 32 bits: 18"},
        {65, 0, "input entropy length is not a multiple of 32 bits: 65"},
        {68, 0, "input entropy length too large: 68"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        auto entropy = std::string{};

        for (auto i = std::size_t{0}; i < c.bytes; ++i) {
            entropy.push_back(static_cast<char>(0x5b * i + 0x11));
        }

        if (false == c.error.empty()) {
            EXPECT_EQ(
                error<std::invalid_argument>(
                    [&] { (void)to_words(entropy, Language::en); }),
                c.error);

            continue;
        }

        for (const auto language : {Language::en, Language::ja, Language::tr}) {
            const auto sentence = to_words(entropy, language);
            EXPECT_EQ(
                std::count(sentence.begin(), sentence.end(), ' ') + 1,
                static_cast<std::ptrdiff_t>(c.words));
            EXPECT_EQ(to_entropy(sentence, language), test::Hex(entropy));
        }
    }

    EXPECT_EQ(to_words(std::string(16, '\0'), Language::en), zeros_);
}

TEST_F(Bip39, SentencesFromOutsideAreNormalisedBeforeReading)
{
    const auto zero = std::string(32, '0');
    const auto cases = std::vector<std::string>{
        std::string{zeros_},
        "abandon  abandon abandon abandon abandon abandon abandon abandon "
        "abandon abandon   abandon about",
        "  " + std::string{zeros_} + "   ",
        replace_all(std::string{zeros_}, " ", "\xe3\x80\x80"),
        // No-break spaces are spaces in the compatibility form.
        replace_all(std::string{zeros_}, " ", "\xc2\xa0"),
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(to_entropy(c, Language::en), zero);
    }

    // Sentences typed with composed accents read as the lists' decomposed
    // words, in every published Spanish and French case that has one.
    const auto composed =
        std::vector<std::pair<std::string_view, std::string_view>>{
            {"a\xcc\x81", "\xc3\xa1"}, {"e\xcc\x81", "\xc3\xa9"},
            {"e\xcc\x80", "\xc3\xa8"}, {"i\xcc\x81", "\xc3\xad"},
            {"o\xcc\x81", "\xc3\xb3"}, {"u\xcc\x81", "\xc3\xba"},
            {"n\xcc\x83", "\xc3\xb1"},
        };
    const auto vectors = test::LoadVectors("bip39/vectors.json");
    auto changed = 0;

    for (const auto& [name, language] :
         {std::pair{"spanish", Language::es},
          std::pair{"french", Language::fr}}) {
        for (const auto& row : test::Rows(vectors, name)) {
            const auto sentence = row.at(1).get<std::string>();
            auto typed = sentence;

            for (const auto& [from, to] : composed) {
                typed = replace_all(typed, from, to);
            }

            if (typed == sentence) { continue; }

            ++changed;
            EXPECT_EQ(
                to_entropy(typed, language), row.at(0).get<std::string>());
        }
    }

    EXPECT_GT(changed, 10);
}

TEST_F(Bip39, BadSentencesAreRefusedWithoutQuotingThem)
{
    struct Case
    {
        std::string words;
        Language language;
        std::string_view error;
    };
    const auto zeros = std::string{zeros_};
    const auto cases = std::vector<Case>{
        {"", Language::en, "no words"},
        {"   ", Language::en, "no words"},
        {"Abandon" + zeros.substr(7), Language::en,
         "unknown word at position 1"},
        {replace_all(zeros, "about", "abuot"), Language::en,
         "unknown word at position 12"},
        {"abandon abandon abandon abandon abandonn abandon abandon abandon "
         "abandon abandon abandon about",
         Language::en, "unknown word at position 5"},
        {zeros, Language::es, "unknown word at position 1"},
        {zeros.substr(8), Language::en, "invalid word count"},
        // The last word's low four bits are the checksum: "abandon" (0)
        // instead of "about" (3) keeps the entropy and breaks the checksum.
        {replace_all(zeros, "about", "abandon"), Language::en,
         "invalid checksum"},
        {"abandon abandon abandon abandon abandon abandon abandon abandon "
         "abandon abandon abandon zoo",
         Language::en, "invalid checksum"},
        {zeros, Language::none, "unsupported language none"},
        {zeros, static_cast<Language>(13), "unsupported language unknown crypto::Language"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(
            error<std::invalid_argument>(
                [&] { (void)to_entropy(c.words, c.language); }),
            c.error);
    }

    // The output is untouched by a refusal.
    auto out = factory::Secret("kept", true);
    EXPECT_THROW(
        bip39::words_to_secret(
            crypto, replace_all(zeros, "about", "abandon"), Language::en, out),
        std::invalid_argument);
    EXPECT_EQ(text(out), "kept");
}

TEST_F(Bip39, PassphraseIsNormalisedBeforeUse)
{
    // PBKDF2-HMAC-SHA512 of the sentence with the salt "mnemonic" and the
    // NFKD form of the passphrase, computed with Python's hashlib and
    // unicodedata.
    constexpr auto expected = std::string_view{
        "5fcab0bd028ccaeed40c47d37b23cbd645921cdb2a9134d7199ba76f527b66c1ac636e"
        "e924d128b99d2093f85b13a2f43b0e19787bed814200f58d78dab717fc"};
    // "Ünïcödé ㍍", composed and with the square katakana sign, and its
    // decomposed form.
    const auto composed = std::string_view{"\xc3\x9cn\xc3\xaf"
                                           "c\xc3\xb6"
                                           "d\xc3\xa9 \xe3\x8d\x8d"};
    const auto decomposed =
        std::string_view{"U\xcc\x88ni\xcc\x88"
                         "co\xcc\x88"
                         "de\xcc\x81 "
                         "\xe3\x83\xa1\xe3\x83\xbc\xe3\x83\x88\xe3\x83\xab"};

    EXPECT_EQ(to_seed(zeros_, composed), expected);
    EXPECT_EQ(to_seed(zeros_, decomposed), expected);
    EXPECT_NE(to_seed(zeros_, "Unicode"), expected);
    EXPECT_NE(to_seed(zeros_, ""), to_seed(zeros_, "TREZOR"));
}

TEST(Bip39Bits, WritingAndCuttingBits)
{
    struct Count
    {
        std::size_t bits;
        std::size_t words;
    };

    for (const auto& c :
         std::vector<Count>{{0, 0}, {11, 1}, {132, 12}, {528, 48}}) {
        EXPECT_EQ(bip39::total_bits_to_word_count(c.bits), c.words);
    }

    EXPECT_EQ(
        error<std::invalid_argument>(
            [] { (void)bip39::total_bits_to_word_count(12); }),
        "bit count not multiple of 11: 12");

    // A budget stops a byte part way; the count runs on across bytes.
    auto bits = bip39::Bits{};
    auto count = std::size_t{0};
    bip39::write(std::byte{0xa5}, 11, count, bits);
    bip39::write(std::byte{0xff}, 11, count, bits);
    bip39::write(std::byte{0xff}, 11, count, bits);
    EXPECT_EQ(count, 11u);
    EXPECT_EQ(
        bits, (bip39::Bits{
                  true, false, true, false, false, true, false, true, true,
                  true, true}));
    EXPECT_EQ(bip39::encode_words(bits), (bip39::Indices{0x52f}));
    EXPECT_EQ(
        error<std::invalid_argument>([&] {
            auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
            bip39::write(bits, out);
        }),
        "unable to write non-byte-aligned bit sequence of length: 11");

    auto indices = bip39::Bits{};
    bip39::write_index(2047, indices);
    bip39::write_index(1, indices);
    bip39::write_index(1024, indices);
    EXPECT_EQ(bip39::encode_words(indices), (bip39::Indices{2047, 1, 1024}));

    const auto index = std::vector<bip39::Index>{0, 2048};
    EXPECT_EQ(
        error<std::out_of_range>(
            [&] { (void)bip39::encode_words(index, Language::en); }),
        "invalid dictionary index 2048");
}
}  // namespace
