// Seed sentences from outside in each word scheme (BIP-39, bastrel,
// quantum) and each language value, read through the seed dispatch as an
// imported seed is; and seed entropy written as words and read back.
//
// What must hold: a refused sentence is an exception derived from
// std::exception (a language without a word list is named in it); a sentence
// that reads gives entropy which, written again, reads back as the same
// entropy, and gives the same sentence when the input was written as the
// schemes write (normalised, single spaces); entropy that is written reads
// back unchanged. No passphrase is ever given, so enciphered sentences are
// refused before the Argon2id key (256 MiB) is derived; the BIP-39 root
// (PBKDF2, 2048 rounds) is made for one accepted sentence in sixteen.
//
// Input: a byte choosing the scheme (mod 3), a byte choosing the language
// (mod 14: none, the twelve lists and one value without a list), a byte of
// flags (bit 0: the rest is entropy to write instead of a sentence; bits 4
// to 7 all clear: make the BIP-39 root), then the sentence or the entropy.

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "fuzz/Fuzz.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/v2/crypto/hd/Root.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"
#include "lumvex/v2/crypto/hd/quantum/Types.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Words.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::seed::Language;
using crypto::hd::seed::Style;
namespace seed = crypto::hd::seed;

constexpr auto styles_ =
    std::array{Style::BIP39, Style::BASTREL_LEGACY, Style::BASTREL_QUANTUM};

auto session() -> const test::FakeSession&
{
    static const auto* out = new test::FakeSession{};

    return *out;
}

auto text(const base::Secret& secret) -> std::string
{
    return std::string{secret.Bytes()};
}

// Whether words are written as the schemes write them.
auto canonical(std::string_view words) -> bool
{
    if (words.empty() || words.starts_with(' ') || words.ends_with(' ') ||
        (std::string_view::npos != words.find("  ")) ||
        (std::string_view::npos != words.find("\u3000"))) {
        return false;
    }

    try {
        auto normal = base::Secret::Blank(base::Secret::Mode::Text);
        crypto::hd::bip39::normalize(words, normal);

        return normal.Bytes() == words;
    } catch (const std::exception&) {
        return false;
    }
}

// A refusal names a language without a list by its name.
auto check_refusal(const std::exception& e, Language language) -> void
{
    const auto what = std::string_view{e.what()};
    constexpr auto prefix = std::string_view{"unsupported language "};

    if (what.starts_with(prefix)) {
        LUMVEX_FUZZ_CHECK(what.substr(prefix.size()) == seed::print(language));
    }
}

auto write(
    const base::Secret& entropy,
    Style style,
    Language language,
    base::Secret& words) -> bool
{
    const auto& api = session().Self();
    auto alloc = util::alloc::Strategy{};
    const auto empty = base::Secret::Blank(base::Secret::Mode::Text);

    return seed::secret_to_words(
        api, entropy, empty, style, language, session().Prompt("fuzz"), words,
        alloc);
}

// Throws what the scheme throws.
auto read(const base::Secret& words, Style style, Language language)
    -> base::Secret
{
    const auto& api = session().Self();
    auto alloc = util::alloc::Strategy{};
    const auto empty = base::Secret::Blank(base::Secret::Mode::Text);
    auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
    auto birth = std::optional<util::Time>{};
    seed::words_to_secret(
        api, words, empty, style, language, session().Prompt("fuzz"), out,
        birth, alloc);

    return out;
}

auto sentence(std::string_view input, Style style, Language language, bool root)
    -> void
{
    const auto words = lumvex::factory::Secret(input, true);
    auto entropy = base::Secret::Blank(base::Secret::Mode::Bytes);

    try {
        entropy = read(words, style, language);
    } catch (const std::exception& e) {
        check_refusal(e, language);

        return;
    }

    auto again = base::Secret::Blank(base::Secret::Mode::Text);

    // The readers take any multiple of three words; the writers only the
    // lengths of new seeds.
    if (false == write(entropy, style, language, again)) { return; }

    if (canonical(input)) { LUMVEX_FUZZ_CHECK(text(again) == input); }

    LUMVEX_FUZZ_CHECK(read(again, style, language).Bytes() == entropy.Bytes());

    if (root && (Style::BIP39 == style)) {
        auto out = seed::Root{};
        const auto empty = base::Secret::Blank(base::Secret::Mode::Text);
        seed::expand_entropy(
            session().Self(), entropy, words, empty, style, out);
        LUMVEX_FUZZ_CHECK(std::holds_alternative<seed::Entropy>(out));
        LUMVEX_FUZZ_CHECK(64u == std::get<seed::Entropy>(out).bytes.size());
    }
}

auto entropy(std::string_view input, Style style, Language language) -> void
{
    auto bytes = std::string{input};

    // A seed without a passphrase has its quantum tag's enciphered flag
    // clear.
    if ((Style::BASTREL_QUANTUM == style) &&
        (crypto::hd::quantum::tag_size_ <= bytes.size())) {
        auto& flags = bytes[bytes.size() - crypto::hd::quantum::tag_size_];
        flags = static_cast<char>(static_cast<unsigned char>(flags) & 0xfeu);
    }

    const auto secret = lumvex::factory::Secret(bytes, true);
    auto words = base::Secret::Blank(base::Secret::Mode::Text);

    if (false == write(secret, style, language, words)) { return; }

    try {
        LUMVEX_FUZZ_CHECK(read(words, style, language).Bytes() == bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "written words do not read back: %s\n", e.what());
        LUMVEX_FUZZ_CHECK(false);
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)session();

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size)
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto style = styles_[input.Byte() % styles_.size()];
    const auto language = static_cast<Language>(input.Byte() % 14u);
    const auto flags = input.Byte();
    const auto rest = input.RestText();

    if (0u != (flags & 0x01u)) {
        entropy(rest, style, language);
    } else {
        sentence(rest, style, language, 0u == (flags & 0xf0u));
    }

    return 0;
}
