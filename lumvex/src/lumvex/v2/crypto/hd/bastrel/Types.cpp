#include "lumvex/v2/crypto/hd/bastrel/Types.internal.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Writer.hpp"
#include "crypto/symmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"

namespace lumvex::crypto::hd::bastrel
{
namespace
{
// Unix time of the first birth date unit (2009-01-03 18:15:05 UTC).
constexpr auto epoch_ = std::int64_t{1231006505};
constexpr auto unit_bits_ = 16;
constexpr auto index_bits_ = std::size_t{11};
constexpr auto flag_enciphered_ = std::byte{0x01};
// Bits 0 to 4 of the flags byte: the enciphered flag and the version.
constexpr auto flags_mask_ = std::byte{0x1f};
// The salt of the PKT wallet's seed words, which this format shares.
constexpr auto salt_ = std::string_view{"pktwallet seed 0"};
constexpr auto operations_ = std::uint64_t{32};
constexpr auto difficulty_ = std::uint64_t{268435456};
constexpr auto parallel_ = std::uint64_t{8};
// The earliest birth date a seed can have, and how far past the present a
// clock may run.
constexpr auto earliest_ =
    std::chrono::sys_days{std::chrono::year{2009} / std::chrono::January / 3};
constexpr auto tolerance_ = std::chrono::days{1};

using Block = std::pmr::vector<std::byte>;

auto secure() noexcept -> util::alloc::Default
{
    return util::alloc::Default{util::alloc::Secure::get()};
}

auto payload(Block& block) noexcept -> EntropyBytes
{
    return EntropyBytes{
        block.data() + (block_size_ - entropy_size_), entropy_size_};
}

auto serialized(const Block& block) noexcept -> SerializedView
{
    return SerializedView{block.data(), block_size_};
}

// Bit n of the block read as a big-endian number, counted from the least
// significant bit.
auto get_bit(const Block& block, std::size_t n) noexcept -> unsigned
{
    const auto byte =
        std::to_integer<unsigned>(block[block_size_ - 1u - (n / 8u)]);

    return (byte >> (n % 8u)) & 1u;
}

auto set_bit(Block& block, std::size_t n) noexcept -> void
{
    block[block_size_ - 1u - (n / 8u)] |= std::byte(1u << (n % 8u));
}
}  // namespace

auto make_entropy(seed::Strength strength, util::Time time) noexcept(false)
    -> base::Secret
{
    if (seed::Strength::Fifteen != strength) {
        throw std::invalid_argument{"invalid seed strength"};
    }

    auto out = factory::Secret(0);

    if (false == out.Randomize(entropy_size_)) {
        throw std::runtime_error{"failed to generate random seed"};
    }

    encode_birth_date(time, out.get().first<date_size_>());

    return out;
}

auto encode_birth_date(util::Time time, DateBytes out) noexcept(false) -> void
{
    const auto seconds = util::seconds_since_epoch(time);

    if (false == seconds.has_value()) {
        throw std::invalid_argument{"unable to decode time"};
    }

    if (*seconds < epoch_) {
        throw std::invalid_argument{"provided time is before epoch"};
    }

    const auto units =
        static_cast<std::uint64_t>(*seconds - epoch_) >> unit_bits_;

    for (auto i = 0u; i < date_size_; ++i) {
        out[i] = static_cast<std::byte>((units >> (8u * i)) & 0xffu);
    }
}

auto decode_birth_date(DateView bytes) noexcept(false) -> util::Time
{
    auto units = std::int64_t{0};

    for (auto i = 0u; i < date_size_; ++i) {
        units |= std::to_integer<std::int64_t>(bytes[i]) << (8u * i);
    }

    const auto out = util::seconds_since_epoch(epoch_ + (units << unit_bits_));

    if (false == out.has_value()) {
        throw std::invalid_argument{"unable to decode date"};
    }

    return *out;
}

auto plausible_birth_date(util::Time date, util::Time now) noexcept -> bool
{
    return (date >= earliest_) && (date <= (now + tolerance_));
}

auto apply_cipher(
    const api::Session& session,
    const base::Secret& passphrase,
    std::string_view salt,
    const PasswordPrompt& reason,
    std::span<std::byte> bytes) noexcept(false) -> void
{
    if (passphrase.empty()) {
        throw std::invalid_argument{
            "seed encryption password required but not provided"};
    }

    const auto key = session.Crypto().Symmetric().Key(
        passphrase, salt, operations_, difficulty_, parallel_, bytes.size(),
        symmetric::Source::Argon2id);
    auto material = factory::Secret(0);

    if ((false == key.IsValid()) ||
        (false == key.Internal().RawKey(material, reason)) ||
        (material.size() != bytes.size())) {
        throw std::runtime_error{"failed to instantiate seed encryption key"};
    }

    std::ranges::transform(
        bytes, material.get(), bytes.begin(),
        [](auto lhs, auto rhs) { return lhs ^ rhs; });
}

auto apply_cipher(
    const api::Session& session,
    const base::Secret& passphrase,
    const PasswordPrompt& reason,
    EntropyBytes bytes) noexcept(false) -> void
{
    apply_cipher(session, passphrase, salt_, reason, bytes);
}

auto checksum(
    const api::Crypto& api,
    SerializedView block,
    util::alloc::Strategy alloc) noexcept(false) -> std::byte
{
    auto copy = Block{block.begin(), block.end(), secure()};
    copy[0] &= flags_mask_;
    copy[1] = std::byte{0};
    auto digest = std::array<std::byte, 32>{};
    auto hasher = api.Hash().HasherBasic(HashType::Blake2b256, alloc);

    if (false == hasher(
                     util::reader(copy),
                     util::preallocated(digest.size(), digest.data()))) {
        throw std::runtime_error{"failed to calculate checksum"};
    }

    return digest[0];
}

auto entropy_to_words(
    const api::Session& session,
    const base::Secret& entropy,
    const base::Secret& passphrase,
    seed::Language language,
    const PasswordPrompt& reason,
    base::Secret& words,
    util::alloc::Strategy alloc) noexcept(false) -> void
{
    if (entropy_size_ != entropy.size()) {
        throw std::invalid_argument{
            "invalid entropy size: " + std::to_string(entropy.size())};
    }

    auto block = Block{block_size_, std::byte{0}, secure()};
    const auto enciphered = (false == passphrase.empty());

    if (enciphered) { block[0] = flag_enciphered_; }

    std::ranges::copy(entropy.get(), payload(block).begin());

    if (enciphered) {
        apply_cipher(session, passphrase, reason, payload(block));
    }

    block[1] = checksum(session.Crypto(), serialized(block), alloc);
    auto indices = bip39::Indices{secure()};

    for (auto i = 0u; i < word_count_; ++i) {
        auto index = bip39::Index{0};

        for (auto bit = 0u; bit < index_bits_; ++bit) {
            index |= get_bit(block, (i * index_bits_) + bit) << bit;
        }

        indices.emplace_back(index);
    }

    bip39::encode_words(indices, language, words);
}

auto words_to_secret(
    const api::Session& session,
    const base::Secret& words,
    const base::Secret& passphrase,
    seed::Language language,
    const PasswordPrompt& reason,
    DateCheck check,
    std::uint8_t& version,
    bool& enciphered,
    util::Time& birthDate,
    base::Secret& entropy,
    util::alloc::Strategy alloc) noexcept(false) -> void
{
    const auto indices = bip39::tokenize(language, words.Bytes());

    if (word_count_ != indices.size()) {
        throw std::invalid_argument{
            "incorrect number of words: " + std::to_string(indices.size())};
    }

    auto block = Block{block_size_, std::byte{0}, secure()};

    for (auto i = 0u; i < word_count_; ++i) {
        for (auto bit = 0u; bit < index_bits_; ++bit) {
            if (0u != ((indices[i] >> bit) & 1u)) {
                set_bit(block, (i * index_bits_) + bit);
            }
        }
    }

    const auto flags = std::to_integer<std::uint8_t>(block[0]);
    const auto blockVersion = static_cast<std::uint8_t>((flags >> 1u) & 15u);

    if (0u != blockVersion) {
        throw std::invalid_argument{
            "unsupported version: " + std::to_string(blockVersion)};
    }

    const auto stored = std::to_integer<unsigned>(block[1]);
    const auto computed = std::to_integer<unsigned>(
        checksum(session.Crypto(), serialized(block), alloc));

    if (stored != computed) {
        throw std::runtime_error{
            "checksum failure: expected " + std::to_string(stored) + ", got " +
            std::to_string(computed)};
    }

    const auto isEnciphered = (0u != (flags & 1u));

    if (isEnciphered) {
        apply_cipher(session, passphrase, reason, payload(block));
    }

    const auto bytes = payload(block);
    const auto date = decode_birth_date(DateView{bytes.data(), date_size_});

    if (isEnciphered && (DateCheck::refuse == check) &&
        (false == plausible_birth_date(
                      date, std::chrono::time_point_cast<util::Time::duration>(
                                std::chrono::system_clock::now())))) {
        throw std::invalid_argument{
            "birth date out of range: wrong passphrase?"};
    }

    entropy = factory::Secret(util::reader(bytes), true);
    version = blockVersion;
    enciphered = isEnciphered;
    birthDate = date;
}
}  // namespace lumvex::crypto::hd::bastrel
