// The 64-byte seed of a 24-word sentence through the library against one
// raw OpenSSL PKCS5_PBKDF2_HMAC (SHA-512, 2048 rounds) over the same
// sentence and salt, for an English sentence (ASCII, no normalisation
// work) and a Japanese one (normalised through ICU first); and reading a
// sentence back to its entropy, which a seed import does once beside it.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::seed::Language;
namespace bip39 = crypto::hd::bip39;

constexpr auto passphrase_ = std::string_view{"TREZOR"};

// A session over a library context's crypto registry, and the two
// sentences of 32 bytes of entropy, built once.
struct Context
{
    test::FakeSession session{};
    const api::Crypto* crypto{&session.Context()};
    std::string entropy = std::string(32, '\x7f');
    std::string english{sentence(Language::en)};
    std::string japanese{sentence(Language::ja)};

    Context()
    {
        check(english);
        check(japanese);
    }

    auto words(Language language) const -> const std::string&
    {
        return (Language::en == language) ? english : japanese;
    }

    auto sentence(Language language) const -> std::string
    {
        auto out = base::Secret::Blank(base::Secret::Mode::Text);
        bip39::entropy_to_words(*crypto, entropy, language, out);

        return std::string{out.Bytes()};
    }

    // Both ways of making the seed agree before anything is measured.
    auto check(std::string_view words) const -> void
    {
        auto own = base::Secret::Blank(base::Secret::Mode::Bytes);
        bip39::words_to_root(*crypto, words, passphrase_, own);
        const auto raw = openssl(words);

        if (own.Bytes() != std::string_view{raw.data(), raw.size()}) {
            util::LogAbort()(LVX_LOC)("the two seeds differ").Abort();
        }
    }

    static auto openssl(std::string_view words) -> std::array<char, 64>
    {
        auto salt = std::string{"mnemonic"};
        salt.append(passphrase_);
        auto out = std::array<char, 64>{};
        PKCS5_PBKDF2_HMAC(
            words.data(), static_cast<int>(words.size()),
            reinterpret_cast<const unsigned char*>(salt.data()),
            static_cast<int>(salt.size()), 2048, EVP_sha512(),
            static_cast<int>(out.size()),
            reinterpret_cast<unsigned char*>(out.data()));

        return out;
    }

    static auto get() -> Context&
    {
        static Context context{};
        return context;
    }
};

void SeedOpenSSL(benchmark::State& state, Language language)
{
    auto& ctx = Context::get();
    const auto& words = ctx.words(language);

    for (auto _ : state) { benchmark::DoNotOptimize(Context::openssl(words)); }
}
BENCHMARK_CAPTURE(SeedOpenSSL, English, Language::en);
BENCHMARK_CAPTURE(SeedOpenSSL, Japanese, Language::ja);

void SeedFromWords(benchmark::State& state, Language language)
{
    auto& ctx = Context::get();
    const auto& words = ctx.words(language);
    auto out = base::Secret::Blank(base::Secret::Mode::Bytes);

    for (auto _ : state) {
        bip39::words_to_root(*ctx.crypto, words, passphrase_, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK_CAPTURE(SeedFromWords, English, Language::en);
BENCHMARK_CAPTURE(SeedFromWords, Japanese, Language::ja);

void WordsToEntropy(benchmark::State& state, Language language)
{
    auto& ctx = Context::get();
    const auto& words = ctx.words(language);
    auto out = base::Secret::Blank(base::Secret::Mode::Bytes);

    for (auto _ : state) {
        bip39::words_to_secret(*ctx.crypto, words, language, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK_CAPTURE(WordsToEntropy, English, Language::en);
BENCHMARK_CAPTURE(WordsToEntropy, Japanese, Language::ja);
}  // namespace
