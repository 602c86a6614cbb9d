#include "lumvex/v2/crypto/hd/seed/Words.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"
#include "lumvex/v2/crypto/hd/bip39/Words.hpp"
#include "lumvex/v2/crypto/hd/quantum/Types.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Soft.internal.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"

namespace lumvex::crypto::hd::seed
{
namespace
{
// The longest line a raw seed is typed on: 64 bytes of entropy in
// hexadecimal and a margin.
constexpr auto raw_text_length_ = std::size_t{130};
// The entropy every style makes.
constexpr auto min_entropy_ = std::size_t{16};
constexpr auto max_entropy_ = std::size_t{64};

auto random(std::size_t bytes) noexcept(false) -> base::Secret
{
    auto out = base::Secret::Blank(base::Secret::Mode::Bytes);

    if (false == out.Randomize(bytes)) {
        throw std::runtime_error{"failed to generate random seed"};
    }

    return out;
}

}  // namespace

auto check_word(Style style, Language language, std::string_view text) noexcept(
    false) -> std::vector<std::string>
{
    if (false == has_words(style)) { return {}; }

    return bip39::check_word(language, text);
}

auto expand_entropy(
    const api::Session& api,
    const base::Secret& entropy,
    const base::Secret& words,
    const base::Secret& passphrase,
    Style style,
    Root& root) noexcept(false) -> void
{
    switch (style) {
    case Style::BIP39: {
        auto& out = root.emplace<seed::Entropy>(
            seed::Entropy{base::Secret::Blank(base::Secret::Mode::Bytes)});
        bip39::words_to_root(
            api.Crypto(), words.Bytes(), passphrase.Bytes(), out.bytes);

        return;
    }
    case Style::BIP32:
    case Style::BASTREL_LEGACY:
    case Style::BASTREL_QUANTUM: {
        root.emplace<seed::Entropy>(seed::Entropy{entropy});

        return;
    }
    case Style::Error: {
    } break;
    }

    throw std::invalid_argument{
        std::string{"unsupported seed style: "}.append(print(style))};
}

auto longest_word(Style style, Language language) noexcept -> std::size_t
{
    if (has_words(style)) { return bip39::longest_word(language); }

    return (Style::BIP32 == style) ? raw_text_length_ : 0U;
}

auto secret_to_words(
    const api::Session& api,
    const base::Secret& entropy,
    const base::Secret& passphrase,
    Style style,
    Language language,
    const PasswordPrompt& reason,
    base::Secret& words,
    util::alloc::Strategy& alloc) noexcept -> bool
{
    try {
        switch (style) {
        case Style::BASTREL_QUANTUM: {
            quantum::entropy_to_words(
                api, entropy, passphrase, language, reason, words, alloc);

            return true;
        }
        case Style::BASTREL_LEGACY: {
            bastrel::entropy_to_words(
                api, entropy, passphrase, language, reason, words, alloc);

            return true;
        }
        case Style::BIP39: {
            bip39::entropy_to_words(
                api.Crypto(), entropy.Bytes(), language, words);

            return true;
        }
        case Style::BIP32:
        case Style::Error: {
        } break;
        }

        throw std::invalid_argument{"unsupported seed style"};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto words_to_secret(
    const api::Session& api,
    const base::Secret& words,
    const base::Secret& passphrase,
    Style style,
    Language language,
    const PasswordPrompt& reason,
    base::Secret& entropy,
    std::optional<util::Time>& birthDate,
    util::alloc::Strategy& alloc,
    bastrel::DateCheck check) noexcept(false) -> void
{
    auto version = std::uint8_t{};
    auto enciphered = false;
    auto date = util::Time{};

    switch (style) {
    case Style::BASTREL_QUANTUM: {
        quantum::words_to_secret(
            api, words, passphrase, language, reason, version, enciphered, date,
            entropy, alloc);
        birthDate.emplace(date);

        return;
    }
    case Style::BASTREL_LEGACY: {
        bastrel::words_to_secret(
            api, words, passphrase, language, reason, check, version,
            enciphered, date, entropy, alloc);
        birthDate.emplace(date);

        return;
    }
    case Style::BIP39: {
        bip39::words_to_secret(api.Crypto(), words.Bytes(), language, entropy);
        birthDate.reset();

        return;
    }
    case Style::BIP32:
    case Style::Error: {
    } break;
    }

    throw std::invalid_argument{"unsupported seed style"};
}

auto Soft::make_entropy(
    const api::Session&,
    Style style,
    Strength strength,
    util::Time time,
    bool enciphered,
    const PasswordPrompt&) noexcept(false) -> base::Secret
{
    auto out = [&] {
        switch (style) {
        case Style::BIP39: {
            return make_entropy_bip39(strength);
        }
        case Style::BASTREL_LEGACY: {
            return bastrel::make_entropy(strength, time);
        }
        case Style::BASTREL_QUANTUM: {
            return quantum::make_entropy(strength, time, enciphered);
        }
        case Style::BIP32:
        case Style::Error: {
        } break;
        }

        throw std::invalid_argument{
            std::string{"invalid seed style: "}.append(print(style))};
    }();

    if (out.size() < min_entropy_) {
        throw std::runtime_error{"entropy too short"};
    }

    if (out.size() > max_entropy_) {
        throw std::runtime_error{"entropy too long"};
    }

    return out;
}

auto Soft::make_entropy_bip39(Strength strength) noexcept(false) -> base::Secret
{
    const auto bits = static_cast<std::uint64_t>(strength);
    const auto size = static_cast<std::size_t>(bits / 8U);

    if (((bits <= 135U) && (16U != size)) ||
        ((bits >= 520U) && (64U != size))) {
        throw std::invalid_argument{"Invalid seed strength"};
    }

    return random(size);
}
}  // namespace lumvex::crypto::hd::seed
