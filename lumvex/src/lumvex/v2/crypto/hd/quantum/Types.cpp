#include "lumvex/v2/crypto/hd/quantum/Types.internal.hpp"

#include <algorithm>
#include <array>
#include <memory_resource>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/v2/crypto/hd/bastrel/Types.internal.hpp"
#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"

namespace lumvex::crypto::hd::quantum
{
namespace
{
constexpr auto salt_ = std::string_view{"Bramble Meridian"};
constexpr auto flag_enciphered_ = std::uint8_t{0x01};
constexpr auto max_version_ = std::uint8_t{127};
// 28 to 40 bytes of entropy.
constexpr auto min_strength_ = std::uint64_t{224};
constexpr auto max_strength_ = std::uint64_t{327};

auto secure() noexcept -> util::alloc::Default
{
    return util::alloc::Default{util::alloc::Secure::get()};
}

// The bytes before the tag.
auto body(std::span<std::byte> bytes) noexcept(false) -> std::span<std::byte>
{
    (void)tag(bytes);

    return bytes.first(bytes.size() - tag_size_);
}
}  // namespace

auto make_entropy(
    seed::Strength strength,
    util::Time time,
    bool enciphered,
    std::uint8_t version) noexcept(false) -> base::Secret
{
    const auto bits = static_cast<std::uint64_t>(strength);
    const auto size = static_cast<std::size_t>(bits / 8u);

    if ((bits < min_strength_) || (bits > max_strength_)) {
        throw std::invalid_argument{"Invalid seed strength"};
    }

    auto out = factory::Secret(0);

    if (false == out.Randomize(size)) {
        throw std::runtime_error{"failed to generate random seed"};
    }

    write_tag(version, enciphered, time, out.get().last<tag_size_>());

    return out;
}

auto tag(std::span<const std::byte> bytes) noexcept(false) -> Tag
{
    if (bytes.size() < tag_size_) {
        throw std::invalid_argument{"entropy too short"};
    }

    return bytes.last<tag_size_>();
}

auto write_tag(
    std::uint8_t version,
    bool enciphered,
    util::Time time,
    TagBytes out) noexcept(false) -> void
{
    if (version > max_version_) {
        throw std::invalid_argument{"version too high"};
    }

    bastrel::encode_birth_date(time, out.last<bastrel::date_size_>());
    out[0] = static_cast<std::byte>(
        (version << 1u) | (enciphered ? flag_enciphered_ : 0u));
}

auto apply_cipher(
    const api::Session& session,
    const base::Secret& passphrase,
    const PasswordPrompt& reason,
    std::span<std::byte> bytes) noexcept(false) -> void
{
    bastrel::apply_cipher(session, passphrase, salt_, reason, bytes);
}

auto entropy_to_words(
    const api::Session& session,
    const base::Secret& entropy,
    const base::Secret& passphrase,
    seed::Language language,
    const PasswordPrompt& reason,
    base::Secret& words,
    util::alloc::Strategy) noexcept(false) -> void
{
    const auto& api = session.Crypto();
    const auto checksum = bip39::checksum(api, entropy.Bytes());

    if (passphrase.empty()) {
        bip39::entropy_to_words(
            entropy.Bytes(), checksum.Bytes(), language, words);

        return;
    }

    auto enciphered = entropy;
    apply_cipher(session, passphrase, reason, body(enciphered.get()));
    bip39::entropy_to_words(
        enciphered.Bytes(), checksum.Bytes(), language, words);
}

auto words_to_secret(
    const api::Session& session,
    const base::Secret& words,
    const base::Secret& passphrase,
    seed::Language language,
    const PasswordPrompt& reason,
    std::uint8_t& version,
    bool& enciphered,
    util::Time& birthDate,
    base::Secret& entropy,
    util::alloc::Strategy) noexcept(false) -> void
{
    const auto indices = bip39::tokenize(language, words.Bytes());

    if (0u != (indices.size() % 3u)) {
        throw std::invalid_argument{"invalid word count"};
    }

    // Every three words carry 32 bits of entropy and one checksum bit.
    const auto checksumBits = static_cast<std::ptrdiff_t>(indices.size() / 3u);
    auto bits = bip39::Bits{secure()};

    for (const auto index : indices) { bip39::write_index(index, bits); }

    auto plain = factory::Secret(0);
    bip39::write(
        bip39::Bits{bits.begin(), bits.end() - checksumBits, secure()}, plain);
    const auto bytes = plain.get();
    const auto clear = tag(bytes);
    const auto flags = std::to_integer<std::uint8_t>(clear[0]);
    const auto isEnciphered = (0u != (flags & flag_enciphered_));
    const auto date =
        bastrel::decode_birth_date(clear.last<bastrel::date_size_>());

    if (isEnciphered) {
        apply_cipher(session, passphrase, reason, body(bytes));
    }

    const auto checksum = bip39::checksum(session.Crypto(), plain.Bytes());
    auto expected = bip39::Bits{secure()};
    auto count = std::size_t{0};

    for (const auto byte : checksum.get()) {
        bip39::write(
            byte, static_cast<std::size_t>(checksumBits), count, expected);
    }

    if (false ==
        std::equal(
            expected.begin(), expected.end(), bits.end() - checksumBits)) {
        throw std::invalid_argument{
            "checksum mismatch: wrong passphrase or mistyped words"};
    }

    entropy.swap(plain);
    version = static_cast<std::uint8_t>(flags >> 1u);
    enciphered = isEnciphered;
    birthDate = date;
}
}  // namespace lumvex::crypto::hd::quantum
