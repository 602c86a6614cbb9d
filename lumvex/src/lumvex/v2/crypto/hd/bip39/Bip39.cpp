#include "lumvex/v2/crypto/hd/bip39/Bip39.hpp"

#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/hd/bip39/Words.hpp"

namespace lumvex::crypto::hd::bip39
{
namespace
{
constexpr std::size_t list_size_{2048};
constexpr auto salt_prefix_ = std::string_view{"mnemonic"};
constexpr std::size_t rounds_{2048};

auto secure() noexcept -> std::pmr::memory_resource*
{
    return util::alloc::Secure::get();
}

auto make_bits() -> Bits
{
    return Bits(Bits::allocator_type{secure()});
}

auto list_of(seed::Language language) noexcept(false)
    -> std::span<const std::string_view>
{
    const auto out = words(language);

    if (list_size_ != out.size()) {
        throw std::invalid_argument{
            "unsupported language " + std::string{seed::print(language)}};
    }

    return out;
}

auto is_ascii(ReadView text) noexcept -> bool
{
    return std::all_of(text.begin(), text.end(), [](auto c) {
        return 0 == (static_cast<unsigned char>(c) & 0x80u);
    });
}

[[noreturn]] auto normalise_failed() -> void
{
    throw std::runtime_error{"failed to normalise text"};
}

auto run_kdf(
    const api::Crypto& api,
    ReadView password,
    ReadView salt,
    base::Secret& out) noexcept(false) -> void
{
    const auto fail = [] {
        throw std::runtime_error{"failed to calculate word list hash"};
    };
    auto alloc = util::alloc::Strategy{};
    auto kdf = api.Hash().KDF(
        KDF::pkcs5_pbkdf2_hmac, HashType::Sha512, salt, seed_size_, rounds_,
        alloc);

    if (false == kdf.IsValid()) { fail(); }

    auto seed = factory::Secret(seed_size_);

    if (false == kdf(password, WriteBuffer{seed.data(), seed.size()})) {
        fail();
    }

    out = std::move(seed);
}
}  // namespace

auto checksum(const api::Crypto& api, ReadView entropy) noexcept(false)
    -> base::Secret
{
    auto alloc = util::alloc::Strategy{};
    auto hasher = api.Hash().HasherBasic(HashType::Sha256, alloc);
    auto out = factory::Secret(checksum_size_);

    if (false == hasher(entropy, WriteBuffer{out.data(), out.size()})) {
        throw std::runtime_error{"failed to calculate checksum"};
    }

    return out;
}

auto encode_words(const Bits& bits) noexcept(false) -> Indices
{
    const auto count = total_bits_to_word_count(bits.size());
    auto out = Indices(secure());
    out.reserve(count);

    for (auto word = std::size_t{0}; word < count; ++word) {
        auto index = Index{0};

        for (auto bit = std::size_t{0}; bit < bits_per_word_; ++bit) {
            index = static_cast<Index>(
                (index << 1u) | (bits[word * bits_per_word_ + bit] ? 1u : 0u));
        }

        out.emplace_back(index);
    }

    return out;
}

auto encode_words(
    std::span<const Index> indices,
    seed::Language language) noexcept(false)
    -> std::pmr::vector<std::string_view>
{
    const auto list = list_of(language);
    auto out = std::pmr::vector<std::string_view>(secure());
    out.reserve(indices.size());

    for (const auto index : indices) {
        if (list.size() <= index) {
            throw std::out_of_range{
                "invalid dictionary index " + std::to_string(index)};
        }

        out.emplace_back(list[index]);
    }

    return out;
}

auto encode_words(
    std::span<const Index> indices,
    seed::Language language,
    base::Secret& words) noexcept(false) -> void
{
    const auto found = encode_words(indices, language);
    auto text = std::pmr::string(secure());

    for (const auto word : found) {
        if (false == text.empty()) { text.push_back(' '); }

        text.append(word);
    }

    words.AssignText(text);
}

auto entropy_to_words(
    const api::Crypto& api,
    ReadView entropy,
    seed::Language language,
    base::Secret& words) noexcept(false) -> void
{
    const auto digest = checksum(api, entropy);
    entropy_to_words(entropy, digest.Bytes(), language, words);
}

auto entropy_to_words(
    ReadView entropy,
    ReadView checksum,
    seed::Language language,
    base::Secret& words) noexcept(false) -> void
{
    const auto size = entropy.size();
    const auto length = std::to_string(size);

    if (0u != size % 4u) {
        throw std::invalid_argument{
            "input entropy length is not a multiple of 32 bits: " + length};
    }

    if (max_entropy_ < size) {
        throw std::invalid_argument{
            "input entropy length too large: " + length};
    }

    if (min_entropy_ > size) {
        throw std::invalid_argument{
            "input entropy length too small: " + length};
    }

    if (checksum_size_ > checksum.size()) {
        throw std::invalid_argument{"checksum too short"};
    }

    auto bits = make_bits();
    bits.reserve(size * 8u + size / 4u);
    auto count = std::size_t{0};

    for (const auto c : entropy) {
        write(static_cast<std::byte>(c), size * 8u, count, bits);
    }

    count = 0u;

    for (const auto c : checksum) {
        write(static_cast<std::byte>(c), size / 4u, count, bits);
    }

    const auto indices = encode_words(bits);
    encode_words(indices, language, words);
}

auto normalize(ReadView text, base::Secret& out) noexcept(false) -> void
{
    if (is_ascii(text)) {
        out.AssignText(text);

        return;
    }

    if (static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) <
        text.size()) {
        normalise_failed();
    }

    auto status = U_ZERO_ERROR;
    const auto* nfkd = unorm2_getNFKDInstance(&status);

    if (U_FAILURE(status)) { normalise_failed(); }

    // Each conversion first asks for the size it needs, then writes into a
    // buffer of that size in secure memory.
    const auto input = static_cast<std::int32_t>(text.size());
    auto wide = std::int32_t{0};
    u_strFromUTF8WithSub(
        nullptr, 0, &wide, text.data(), input, 0xfffd, nullptr, &status);

    if (U_BUFFER_OVERFLOW_ERROR == status) { status = U_ZERO_ERROR; }

    if (U_FAILURE(status)) { normalise_failed(); }

    auto utf16 = std::pmr::vector<UChar>(
        static_cast<std::size_t>(wide) + 1u, UChar{0}, secure());
    u_strFromUTF8WithSub(
        utf16.data(), static_cast<std::int32_t>(utf16.size()), &wide,
        text.data(), input, 0xfffd, nullptr, &status);

    if (U_FAILURE(status)) { normalise_failed(); }

    const auto decomposed =
        unorm2_normalize(nfkd, utf16.data(), wide, nullptr, 0, &status);

    if (U_BUFFER_OVERFLOW_ERROR == status) { status = U_ZERO_ERROR; }

    if (U_FAILURE(status)) { normalise_failed(); }

    auto normal = std::pmr::vector<UChar>(
        static_cast<std::size_t>(decomposed) + 1u, UChar{0}, secure());
    const auto written = unorm2_normalize(
        nfkd, utf16.data(), wide, normal.data(),
        static_cast<std::int32_t>(normal.size()), &status);

    if (U_FAILURE(status)) { normalise_failed(); }

    auto bytes = std::int32_t{0};
    u_strToUTF8(nullptr, 0, &bytes, normal.data(), written, &status);

    if (U_BUFFER_OVERFLOW_ERROR == status) { status = U_ZERO_ERROR; }

    if (U_FAILURE(status)) { normalise_failed(); }

    auto utf8 =
        std::pmr::string(static_cast<std::size_t>(bytes) + 1u, '\0', secure());
    u_strToUTF8(
        utf8.data(), static_cast<std::int32_t>(utf8.size()), &bytes,
        normal.data(), written, &status);

    if (U_FAILURE(status)) { normalise_failed(); }

    utf8.resize(static_cast<std::size_t>(bytes));
    out.AssignText(utf8);
}

auto tokenize(seed::Language language, ReadView text) noexcept(false) -> Indices
{
    const auto list = list_of(language);
    auto normal = base::Secret::Blank(base::Secret::Mode::Text);
    normalize(text, normal);
    auto rest = normal.Bytes();
    auto out = Indices(secure());
    auto position = std::size_t{0};

    while (false == rest.empty()) {
        const auto start = rest.find_first_not_of(' ');

        if (ReadView::npos == start) { break; }

        rest.remove_prefix(start);
        const auto end = std::min(rest.find(' '), rest.size());
        const auto word = rest.substr(0u, end);
        rest.remove_prefix(end);
        ++position;
        const auto found = std::find(list.begin(), list.end(), word);

        if (list.end() == found) {
            throw std::invalid_argument{
                "unknown word at position " + std::to_string(position)};
        }

        out.emplace_back(static_cast<Index>(found - list.begin()));
    }

    return out;
}

auto total_bits_to_word_count(std::size_t bits) noexcept(false) -> std::size_t
{
    if (0u != bits % bits_per_word_) {
        throw std::invalid_argument{
            "bit count not multiple of 11: " + std::to_string(bits)};
    }

    return bits / bits_per_word_;
}

auto words_to_root(
    const api::Crypto& api,
    ReadView words,
    ReadView passphrase,
    base::Secret& seed) noexcept(false) -> void
{
    auto password = base::Secret::Blank(base::Secret::Mode::Text);
    normalize(words, password);
    auto normal = base::Secret::Blank(base::Secret::Mode::Text);
    normalize(passphrase, normal);
    auto salt = std::pmr::string(secure());
    salt.reserve(salt_prefix_.size() + normal.size());
    salt.append(salt_prefix_);
    salt.append(normal.Bytes());
    run_kdf(api, password.Bytes(), salt, seed);
}

auto words_to_secret(
    const api::Crypto& api,
    ReadView words,
    seed::Language language,
    base::Secret& entropy) noexcept(false) -> void
{
    const auto indices = tokenize(language, words);
    const auto count = indices.size();

    if (0u == count) { throw std::invalid_argument{"no words"}; }

    const auto checked = count / 3u;

    if ((0u != count % 3u) || ((checksum_size_ * 8u) < checked)) {
        throw std::invalid_argument{"invalid word count"};
    }

    auto bits = make_bits();
    bits.reserve(count * bits_per_word_);

    for (const auto index : indices) { write_index(index, bits); }

    const auto given =
        Bits(bits.end() - checked, bits.end(), Bits::allocator_type{secure()});
    bits.resize(bits.size() - checked);
    auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
    write(bits, out);
    const auto digest = checksum(api, out.Bytes());
    auto expected = make_bits();
    auto written = std::size_t{0};

    for (const auto c : digest.Bytes()) {
        write(static_cast<std::byte>(c), checked, written, expected);
    }

    if (expected != given) { throw std::invalid_argument{"invalid checksum"}; }

    entropy = std::move(out);
}

auto write(
    std::byte value,
    std::size_t budget,
    std::size_t& count,
    Bits& bits) noexcept(false) -> void
{
    const auto byte = std::to_integer<unsigned>(value);

    for (auto shift = 8; (shift > 0) && (count < budget); ++count) {
        --shift;
        bits.push_back(0u != ((byte >> static_cast<unsigned>(shift)) & 1u));
    }
}

auto write_index(Index index, Bits& bits) noexcept(false) -> void
{
    for (auto shift = bits_per_word_; shift > 0u;) {
        --shift;
        bits.push_back(0u != ((index >> shift) & 1u));
    }
}

auto write(const Bits& bits, base::Secret& out) noexcept(false) -> void
{
    if (0u != bits.size() % 8u) {
        throw std::invalid_argument{
            "unable to write non-byte-aligned bit sequence of length: " +
            std::to_string(bits.size())};
    }

    auto bytes = factory::Secret(bits.size() / 8u);
    auto* data = static_cast<std::byte*>(bytes.data());
    std::fill_n(data, bytes.size(), std::byte{0});

    for (auto i = std::size_t{0}; i < bits.size(); ++i) {
        if (bits[i]) {
            data[i / 8u] |=
                std::byte{static_cast<unsigned char>(0x80u >> (i % 8u))};
        }
    }

    out = std::move(bytes);
}
}  // namespace lumvex::crypto::hd::bip39
