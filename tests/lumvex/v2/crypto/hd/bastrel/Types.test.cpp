#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/crypto/hd/bastrel/Types.internal.hpp"
#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/crypto/hd/WordScheme.hpp"

namespace lumvex::crypto::hd::bastrel
{
namespace
{
using namespace test::words;

// 19 bytes of entropy whose birth date is that of seconds.
auto entropy_at(std::int64_t seconds, std::uint8_t fill) -> base::Secret
{
    auto bytes = std::vector<std::byte>(entropy_size_, std::byte{fill});

    for (auto i = 3u; i < entropy_size_; ++i) {
        bytes[i] = std::byte(fill + i);
    }

    encode_birth_date(at(seconds), DateBytes{bytes.data(), date_size_});

    return lumvex::factory::Secret(util::reader(bytes), true);
}

class Bastrel : public WordScheme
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

    auto read(
        const base::Secret& words,
        const base::Secret& passphrase,
        DateCheck check = DateCheck::refuse,
        Language language = Language::en) const -> Read
    {
        auto out = Read{};
        words_to_secret(
            api(), words, passphrase, language, reason_, check, out.version_,
            out.enciphered_, out.birth_, out.entropy_, {});

        return out;
    }
};

TEST(BastrelBirthDate, CountsWholeUnitsOf65536SecondsSinceTheEpoch)
{
    struct Case
    {
        std::int64_t seconds_;
        std::string_view bytes_;
        std::int64_t decoded_;
    };
    const auto cases = std::array{
        Case{epoch_, "000000", epoch_},
        Case{epoch_ + unit_ - 1, "000000", epoch_},
        Case{epoch_ + unit_, "010000", epoch_ + unit_},
        Case{
            epoch_ + (0x030201 * unit_) + 7, "010203",
            epoch_ + (0x030201 * unit_)},
        Case{
            epoch_ + (0xffffff * unit_), "ffffff", epoch_ + (0xffffff * unit_)},
        // The count wraps at 24 bits.
        Case{epoch_ + (0x1000001 * unit_), "010000", epoch_ + unit_},
    };

    for (const auto& c : cases) {
        auto bytes = std::array<std::byte, date_size_>{};
        encode_birth_date(at(c.seconds_), bytes);

        EXPECT_EQ(test::Hex(bytes), c.bytes_) << c.seconds_;
        EXPECT_EQ(decode_birth_date(bytes), at(c.decoded_)) << c.seconds_;
    }
}

TEST(BastrelBirthDate, RefusesATimeBeforeTheEpoch)
{
    auto bytes = std::array<std::byte, date_size_>{};

    EXPECT_EQ(
        message<std::invalid_argument>(
            [&] { encode_birth_date(at(epoch_ - 1), bytes); }),
        "provided time is before epoch");
}

TEST(BastrelBirthDate, IsPlausibleFrom2009ToOneDayAfterNow)
{
    const auto now = at(1'800'000'000);
    const auto day = std::int64_t{86'400};
    struct Case
    {
        std::int64_t seconds_;
        bool plausible_;
    };
    const auto cases = std::array{
        Case{1'230'940'799, false},  // 2009-01-02 23:59:59
        Case{1'230'940'800, true},   // 2009-01-03 00:00:00
        Case{epoch_, true},
        Case{1'800'000'000 + day, true},
        Case{1'800'000'000 + day + 1, false},
        Case{epoch_ + (0xffffff * unit_), false},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(plausible_birth_date(at(c.seconds_), now), c.plausible_)
            << c.seconds_;
    }
}

TEST(BastrelEntropy, IsRandomAfterTheBirthDate)
{
    const auto created = at(1'709'294'400);
    auto date = std::array<std::byte, date_size_>{};
    encode_birth_date(created, date);
    const auto one = make_entropy(seed::Strength::Fifteen, created);
    const auto two = make_entropy(seed::Strength::Fifteen, created);

    ASSERT_EQ(one.size(), entropy_size_);
    ASSERT_EQ(two.size(), entropy_size_);
    EXPECT_EQ(test::Hex(one.Bytes()).substr(0, 6), test::Hex(date));
    EXPECT_EQ(test::Hex(two.Bytes()).substr(0, 6), test::Hex(date));
    EXPECT_NE(test::Hex(one.Bytes()), test::Hex(two.Bytes()));

    for (const auto strength :
         {seed::Strength::Twelve, seed::Strength::Eighteen,
          seed::Strength::TwentyFour}) {
        EXPECT_EQ(
            message<std::invalid_argument>(
                [&] { (void)make_entropy(strength, created); }),
            "invalid seed strength");
    }
}

TEST_F(Bastrel, WordsReadBackWithTheirBirthDate)
{
    // 2024-03-01 12:00:00 UTC
    const auto created = std::int64_t{1'709'294'400};
    const auto entropy = entropy_at(created, 0x5a);

    for (const auto language : {Language::en, Language::es, Language::ja}) {
        const auto words = make(entropy, none_, language);
        const auto indices = bip39::tokenize(language, words.Bytes());

        ASSERT_EQ(indices.size(), word_count_);
        // The last word holds the flags (0 here) and the top of the
        // checksum.
        EXPECT_LT(indices.back(), 128u);

        const auto got = read(words, none_, DateCheck::refuse, language);

        EXPECT_EQ(test::Hex(got.entropy_.Bytes()), test::Hex(entropy.Bytes()));
        EXPECT_EQ(got.version_, 0u);
        EXPECT_FALSE(got.enciphered_);
        EXPECT_EQ(
            got.birth_, at(epoch_ + (((created - epoch_) / unit_) * unit_)));
    }
}

TEST_F(Bastrel, ExtraBlanksBetweenWordsReadTheSame)
{
    const auto entropy = entropy_at(1'709'294'400, 0x11);
    const auto words = split(make(entropy, none_));
    auto spaced = std::string{"  "};

    for (const auto& word : words) { spaced += word + "   "; }

    EXPECT_EQ(
        test::Hex(read(secret(spaced), none_).entropy_.Bytes()),
        test::Hex(entropy.Bytes()));
}

TEST_F(Bastrel, EntropyOfAnotherSizeIsRefused)
{
    for (const auto size : {0u, 18u, 20u}) {
        const auto entropy =
            lumvex::factory::Secret(std::string(size, 'x'), true);

        EXPECT_EQ(
            message<std::invalid_argument>([&] { make(entropy, none_); }),
            "invalid entropy size: " + std::to_string(size));
    }
}

TEST_F(Bastrel, OnlyFifteenWordsAreRead)
{
    const auto words = split(make(entropy_at(1'709'294'400, 0x22), none_));

    for (const auto count : {0u, 1u, 12u, 14u, 16u, 24u}) {
        auto text = std::string{};

        for (auto i = 0u; i < count; ++i) {
            if (0u < i) { text += ' '; }
            text += words[i % words.size()];
        }

        EXPECT_EQ(
            message<std::invalid_argument>([&] { read(secret(text), none_); }),
            "incorrect number of words: " + std::to_string(count));
    }
}

TEST_F(Bastrel, AMisspeltWordIsRefused)
{
    auto words = split(make(entropy_at(1'709'294'400, 0x28), none_));
    words[2] += "x";
    auto text = words[0];

    for (auto i = 1u; i < words.size(); ++i) { text += ' ' + words[i]; }

    EXPECT_EQ(
        message<std::invalid_argument>([&] { read(secret(text), none_); }),
        "unknown word at position 3");
}

TEST_F(Bastrel, AFlippedChecksumBitIsRefused)
{
    const auto entropy = entropy_at(1'709'294'400, 0x33);
    const auto words = make(entropy, none_);
    // The checksum byte of the block these words carry, computed here from
    // the block itself.
    auto block = std::array<std::byte, block_size_>{};
    std::ranges::copy(entropy.get(), block.begin() + 2);
    const auto sum = std::to_integer<unsigned>(
        checksum(session_.Self().Crypto(), block, {}));

    // Bit 0 of the fifteenth word is bit 2 of the stored checksum; bit 0
    // of the fourteenth word is a payload bit (the top bit of the birth
    // date's middle byte), which changes the computed checksum instead.
    EXPECT_EQ(
        message<std::runtime_error>([&] { read(flip(words, 14, 1u), none_); }),
        "checksum failure: expected " + std::to_string(sum ^ 4u) + ", got " +
            std::to_string(sum));
    EXPECT_EQ(
        message<std::runtime_error>([&] { read(flip(words, 13, 1u), none_); })
            .rfind(
                "checksum failure: expected " + std::to_string(sum) + ", got ",
                0),
        0u);
}

TEST_F(Bastrel, AVersionOtherThanZeroIsRefused)
{
    const auto words = make(entropy_at(1'709'294'400, 0x44), none_);
    struct Case
    {
        unsigned bit_;
        std::string_view version_;
    };
    // Bits 6 to 10 of the fifteenth word are bits 0 to 4 of the flags.
    const auto cases = std::array{
        Case{1u << 7, "1"},
        Case{1u << 8, "2"},
        Case{(1u << 7) | (1u << 10), "9"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(
            message<std::invalid_argument>(
                [&] { read(flip(words, 14, c.bit_), none_); }),
            "unsupported version: " + std::string{c.version_});
    }
}

TEST_F(Bastrel, TheCipherKeyIsArgon2idOverThePassphrase)
{
    // Argon2id (version 1.3) of "correct horse" with the salt
    // "pktwallet seed 0", 32 passes, 256 MiB, 8 lanes, 19 bytes: computed
    // with the reference Argon2 library.
    auto bytes = std::array<std::byte, entropy_size_>{};
    apply_cipher(api(), secret("correct horse"), reason_, bytes);

    EXPECT_EQ(test::Hex(bytes), "180be8a96307b8a32494b00aa5f8db873eea47");
    EXPECT_EQ(
        message<std::invalid_argument>(
            [&] { apply_cipher(api(), none_, reason_, bytes); }),
        "seed encryption password required but not provided");
}

TEST_F(Bastrel, EncipheredWordsNeedTheirPassphrase)
{
    const auto created = std::int64_t{1'709'294'400};
    const auto entropy = entropy_at(created, 0x55);
    const auto passphrase = secret("correct horse");
    const auto plain = split(make(entropy, none_));
    const auto words = make(entropy, passphrase);

    EXPECT_NE(split(words), plain);
    EXPECT_LT(bip39::tokenize(Language::en, words.Bytes()).back(), 128u);

    const auto got = read(words, passphrase);

    EXPECT_EQ(test::Hex(got.entropy_.Bytes()), test::Hex(entropy.Bytes()));
    EXPECT_TRUE(got.enciphered_);
    EXPECT_EQ(got.birth_, at(epoch_ + (((created - epoch_) / unit_) * unit_)));
    EXPECT_EQ(
        message<std::invalid_argument>([&] { read(words, none_); }),
        "seed encryption password required but not provided");

    // The checksum covers the enciphered payload, so another passphrase
    // shows only in the birth date it deciphers.
    const auto wrong = secret("battery staple");

    EXPECT_EQ(
        message<std::invalid_argument>([&] { read(words, wrong); }),
        "birth date out of range: wrong passphrase?");

    const auto other = read(words, wrong, DateCheck::accept);

    EXPECT_TRUE(other.enciphered_);
    EXPECT_NE(test::Hex(other.entropy_.Bytes()), test::Hex(entropy.Bytes()));
    EXPECT_FALSE(plausible_birth_date(
        other.birth_, std::chrono::time_point_cast<util::Time::duration>(
                          std::chrono::system_clock::now())));
}

TEST_F(Bastrel, AFutureDateInClearWordsIsKept)
{
    // Only a deciphered date says the passphrase was wrong: clear words of
    // a seed made by a machine whose clock ran ahead still read.
    const auto future = std::chrono::time_point_cast<std::chrono::seconds>(
        std::chrono::system_clock::now() + std::chrono::days{30});
    const auto seconds = future.time_since_epoch().count();
    const auto got = read(make(entropy_at(seconds, 0x77), none_), none_);

    EXPECT_EQ(got.birth_, at(epoch_ + (((seconds - epoch_) / unit_) * unit_)));
}
}  // namespace
}  // namespace lumvex::crypto::hd::bastrel
