#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"
#include "lumvex/v2/crypto/hd/quantum/Types.internal.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/crypto/hd/WordScheme.hpp"

namespace lumvex::crypto::hd::quantum
{
namespace
{
using namespace test::words;

// 2024-03-01 12:00:00 UTC
constexpr auto created_ = std::int64_t{1'709'294'400};

// size bytes of entropy ending in the tag of version and enciphered, made
// at created_.
auto entropy_of(std::size_t size, std::uint8_t version, bool enciphered)
    -> base::Secret
{
    auto bytes = std::vector<std::byte>(size);

    for (auto i = 0u; i < size; ++i) { bytes[i] = std::byte(0x31u * i + 7u); }

    write_tag(
        version, enciphered, at(created_),
        TagBytes{bytes.data() + size - tag_size_, tag_size_});

    return lumvex::factory::Secret(util::reader(bytes), true);
}

class Quantum : public WordScheme
{
protected:
    auto make(
        const base::Secret& entropy,
        const base::Secret& passphrase,
        Language language = Language::en) const -> base::Secret
    {
        auto out = base::Secret::Blank(base::Secret::Mode::Text);
        entropy_to_words(
            api(), entropy, passphrase, language, reason_, out, {});

        return out;
    }

    // The plain BIP-39 sentence of entropy.
    auto bip39_words(
        const base::Secret& entropy,
        Language language = Language::en) const -> base::Secret
    {
        auto out = base::Secret::Blank(base::Secret::Mode::Text);
        bip39::entropy_to_words(
            session_.Self().Crypto(), entropy.Bytes(), language, out);

        return out;
    }

    auto read(
        const base::Secret& words,
        const base::Secret& passphrase,
        Language language = Language::en) const -> Read
    {
        auto out = Read{};
        words_to_secret(
            api(), words, passphrase, language, reason_, out.version_,
            out.enciphered_, out.birth_, out.entropy_, {});

        return out;
    }
};

TEST(QuantumTag, HoldsFlagVersionAndBirthDate)
{
    struct Case
    {
        std::uint8_t version_;
        bool enciphered_;
        std::int64_t seconds_;
        std::string_view tag_;
    };
    const auto cases = std::array{
        Case{0, false, epoch_, "00000000"},
        Case{0, true, epoch_ + unit_ - 1, "01000000"},
        Case{1, false, epoch_ + unit_, "02010000"},
        Case{5, true, epoch_ + (0x030201 * unit_), "0b010203"},
        Case{127, true, epoch_ + (0xffffff * unit_), "ffffffff"},
    };

    for (const auto& c : cases) {
        auto bytes = std::array<std::byte, 6>{std::byte{0xaa}, std::byte{0xbb}};
        write_tag(
            c.version_, c.enciphered_, at(c.seconds_),
            TagBytes{bytes.data() + 2, tag_size_});

        EXPECT_EQ(test::Hex(bytes), "aabb" + std::string{c.tag_});
        EXPECT_EQ(test::Hex(tag(bytes)), c.tag_);
    }
}

TEST(QuantumTag, RefusesWhatItCannotHold)
{
    auto bytes = std::array<std::byte, tag_size_>{};

    EXPECT_EQ(
        message<std::invalid_argument>(
            [&] { write_tag(128, false, at(created_), bytes); }),
        "version too high");
    EXPECT_EQ(
        message<std::invalid_argument>(
            [&] { write_tag(0, false, at(epoch_ - 1), bytes); }),
        "provided time is before epoch");
    EXPECT_EQ(
        message<std::invalid_argument>(
            [&] { (void)tag(std::span{bytes}.first(3)); }),
        "entropy too short");
}

TEST(QuantumEntropy, IsRandomBeforeItsTag)
{
    struct Case
    {
        std::uint64_t strength_;
        std::size_t size_;
        bool enciphered_;
        std::uint8_t version_;
    };
    const auto cases = std::array{
        Case{224, 28, false, 0},
        Case{256, 32, true, 0},
        Case{288, 36, false, 9},
        Case{320, 40, true, 127},
    };

    for (const auto& c : cases) {
        const auto strength = static_cast<seed::Strength>(c.strength_);
        auto expected = std::array<std::byte, tag_size_>{};
        write_tag(c.version_, c.enciphered_, at(created_), expected);
        const auto one =
            make_entropy(strength, at(created_), c.enciphered_, c.version_);
        const auto two =
            make_entropy(strength, at(created_), c.enciphered_, c.version_);

        ASSERT_EQ(one.size(), c.size_);
        ASSERT_EQ(two.size(), c.size_);
        EXPECT_EQ(test::Hex(tag(one.get())), test::Hex(expected));
        EXPECT_EQ(test::Hex(tag(two.get())), test::Hex(expected));
        EXPECT_NE(test::Hex(one.Bytes()), test::Hex(two.Bytes()));
    }

    for (const auto bits : {128u, 160u, 223u, 328u, 512u}) {
        EXPECT_EQ(
            message<std::invalid_argument>([&] {
                (void)make_entropy(
                    static_cast<seed::Strength>(bits), at(created_), false);
            }),
            "Invalid seed strength")
            << bits;
    }
}

TEST_F(Quantum, ClearWordsAreTheBip39SentenceAndReadBack)
{
    struct Case
    {
        std::size_t size_;
        std::size_t words_;
        std::uint8_t version_;
        Language language_;
    };
    const auto cases = std::array{
        Case{28, 21, 0, Language::en},
        Case{32, 24, 0, Language::ja},
        Case{36, 27, 3, Language::en},
        Case{40, 30, 127, Language::tr},
    };

    for (const auto& c : cases) {
        const auto entropy = entropy_of(c.size_, c.version_, false);
        const auto words = make(entropy, none_, c.language_);

        EXPECT_EQ(bip39::tokenize(c.language_, words.Bytes()).size(), c.words_);
        EXPECT_EQ(words.Bytes(), bip39_words(entropy, c.language_).Bytes());

        const auto got = read(words, none_, c.language_);

        EXPECT_EQ(test::Hex(got.entropy_.Bytes()), test::Hex(entropy.Bytes()));
        EXPECT_EQ(got.version_, c.version_);
        EXPECT_FALSE(got.enciphered_);
        EXPECT_EQ(got.birth_, rounded(created_));
    }
}

TEST_F(Quantum, EntropyTheSentenceCannotHoldIsRefused)
{
    EXPECT_EQ(
        message<std::invalid_argument>(
            [&] { make(entropy_of(30, 0, false), none_); }),
        "input entropy length is not a multiple of 32 bits: 30");
    EXPECT_EQ(
        message<std::invalid_argument>(
            [&] { make(secret("abc"), secret("correct horse")); }),
        "entropy too short");
}

TEST_F(Quantum, AMistypedWordOrWordCountIsRefused)
{
    const auto sentence = make(entropy_of(32, 0, false), none_);
    // Another list word in the sixth place.
    const auto changed = flip(sentence, 5, 0x100u);

    EXPECT_EQ(
        message<std::invalid_argument>([&] { read(changed, none_); }),
        "checksum mismatch: wrong passphrase or mistyped words");

    const auto words = split(sentence);

    for (const auto count : {22u, 23u}) {
        EXPECT_EQ(
            message<std::invalid_argument>(
                [&] { read(join(words, count), none_); }),
            "invalid word count");
    }
}

TEST_F(Quantum, TheCipherKeyIsArgon2idOverThePassphrase)
{
    // Argon2id (version 1.3) of "correct horse" with the salt "Bramble
    // Meridian", 32 passes, 256 MiB, 8 lanes, 28 bytes: computed with the
    // reference Argon2 library.
    auto bytes = std::array<std::byte, 28>{};
    apply_cipher(api(), secret("correct horse"), reason_, bytes);

    EXPECT_EQ(
        test::Hex(bytes),
        "e76a687e2bee97d085a6fef0166735ee93e9bbb02f37a1d8d486cbd0");
    EXPECT_EQ(
        message<std::invalid_argument>(
            [&] { apply_cipher(api(), none_, reason_, bytes); }),
        "seed encryption password required but not provided");
}

TEST_F(Quantum, EncipheredWordsNeedTheirPassphrase)
{
    const auto entropy = entropy_of(32, 0, true);
    const auto passphrase = secret("correct horse");
    const auto sentence = make(entropy, passphrase);
    const auto words = split(sentence);
    const auto clear = split(bip39_words(entropy));

    // The tag stays in clear and the checksum bits are those of the
    // entropy before enciphering: only the words before them change.
    ASSERT_EQ(words.size(), 24u);
    EXPECT_EQ(
        std::vector(words.end() - 3, words.end()),
        std::vector(clear.end() - 3, clear.end()));
    EXPECT_NE(
        std::vector(words.begin(), words.end() - 3),
        std::vector(clear.begin(), clear.end() - 3));

    const auto got = read(sentence, passphrase);

    EXPECT_EQ(test::Hex(got.entropy_.Bytes()), test::Hex(entropy.Bytes()));
    EXPECT_EQ(got.version_, 0u);
    EXPECT_TRUE(got.enciphered_);
    EXPECT_EQ(got.birth_, rounded(created_));
    EXPECT_EQ(
        message<std::invalid_argument>([&] { read(sentence, none_); }),
        "seed encryption password required but not provided");
    EXPECT_EQ(
        message<std::invalid_argument>(
            [&] { read(sentence, secret("battery staple")); }),
        "checksum mismatch: wrong passphrase or mistyped words");
}
}  // namespace
}  // namespace lumvex::crypto::hd::quantum
