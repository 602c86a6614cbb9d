// The 64-byte seed of a 24-word sentence through the library against one
// raw OpenSSL PKCS5_PBKDF2_HMAC (SHA-512, 2048 rounds) over the same
// sentence and salt, for an English sentence (ASCII, no normalisation
// work) and a Japanese one (normalised through ICU first); and reading a
// sentence back to its entropy, which a seed import does once beside it.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::seed::Language;
namespace bip39 = crypto::hd::bip39;

// The crypto service as far as the word encoding reaches it: the hash front
// end.
class HashOnly final : public api::Crypto
{
public:
    [[nodiscard]] auto Config() const noexcept
        -> const api::crypto::Config& final
    {
        abort();
    }
    [[nodiscard]] auto Encode() const noexcept
        -> const api::crypto::Encode& final
    {
        abort();
    }
    [[nodiscard]] auto Hash() const noexcept -> const api::crypto::Hash& final
    {
        if (nullptr == hash_) { abort(); }
        return *hash_;
    }
    [[nodiscard]] auto HD() const noexcept -> const api::crypto::HD& final
    {
        abort();
    }
    [[nodiscard]] auto Internal() const noexcept
        -> const api::internal::Crypto& final
    {
        abort();
    }
    [[nodiscard]] auto Util() const noexcept -> const api::crypto::Util& final
    {
        abort();
    }
    [[nodiscard]] auto Internal() noexcept -> api::internal::Crypto& final
    {
        abort();
    }

    const api::crypto::Hash* hash_{nullptr};

private:
    [[noreturn]] static auto abort() noexcept -> void
    {
        util::LogAbort()(LVX_LOC)("not offered here").Abort();
    }
};

constexpr auto passphrase_ = std::string_view{"TREZOR"};

// The providers and hash front end of a library context, and the two
// sentences of 32 bytes of entropy, built once.
struct Context
{
    util::alloc::Strategy alloc{};
    std::vector<factory::CryptoProvider> owned{};
    std::vector<const crypto::Provider*> providers{};
    std::unique_ptr<api::crypto::Hash> hash{};
    std::unique_ptr<HashOnly> crypto{std::make_unique<HashOnly>()};
    std::string entropy = std::string(32, '\x7f');
    std::string english{};
    std::string japanese{};

    Context()
    {
        owned.push_back(factory::BotanProvider(alloc));
        owned.push_back(factory::SodiumProvider(*crypto, alloc));
        owned.push_back(factory::FallbackProvider(alloc));
        for (const auto& provider : owned) {
            providers.push_back(provider.get());
        }
        hash = std::make_unique<api::crypto::Hash>(
            factory::HashAPI(providers, alloc), util::alloc::Default{});
        crypto->hash_ = hash.get();
        english = sentence(Language::en);
        japanese = sentence(Language::ja);
        check(english);
        check(japanese);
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
    const auto& words = (Language::en == language) ? ctx.english : ctx.japanese;

    for (auto _ : state) { benchmark::DoNotOptimize(Context::openssl(words)); }
}
BENCHMARK_CAPTURE(SeedOpenSSL, English, Language::en);
BENCHMARK_CAPTURE(SeedOpenSSL, Japanese, Language::ja);

void SeedFromWords(benchmark::State& state, Language language)
{
    auto& ctx = Context::get();
    const auto& words = (Language::en == language) ? ctx.english : ctx.japanese;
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
    const auto& words = (Language::en == language) ? ctx.english : ctx.japanese;
    auto out = base::Secret::Blank(base::Secret::Mode::Bytes);

    for (auto _ : state) {
        bip39::words_to_secret(*ctx.crypto, words, language, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK_CAPTURE(WordsToEntropy, English, Language::en);
BENCHMARK_CAPTURE(WordsToEntropy, Japanese, Language::ja);
}  // namespace
