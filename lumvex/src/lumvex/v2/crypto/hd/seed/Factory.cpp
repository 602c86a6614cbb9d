#include "lumvex/v2/crypto/hd/seed/Factory.hpp"

#include <lumvex/protobuf/Seed.pb.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/hd/seed/Soft.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Words.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"

namespace lumvex::crypto::hd::seed
{
namespace
{
// Stored times are whole seconds; microsecond ticks hold about 292,000
// years of them.
auto from_seconds(std::uint64_t value) noexcept -> std::optional<util::Time>
{
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    using std::chrono::seconds;
    constexpr auto limit = static_cast<std::uint64_t>(
        duration_cast<seconds>(microseconds::max()).count());

    if (value > limit) { return std::nullopt; }

    return util::Time{
        duration_cast<microseconds>(seconds{static_cast<std::int64_t>(value)})};
}
}  // namespace

// The identifier of a seed: a hash of its entropy, its style and, for
// BIP-39 seeds, its language; the words and passphrase never enter it.
auto seed_id(
    const api::Session& api,
    const base::Secret& entropy,
    Style style,
    Language language) noexcept(false) -> base::identifier::HDSeed
{
    auto alloc = util::alloc::Strategy{};
    auto out =
        api.Crypto().HD().SeedID(style, language, entropy.Bytes(), alloc);

    if (out.empty()) {
        throw std::runtime_error{"failed to calculate seed id"};
    }

    return out;
}
}  // namespace lumvex::crypto::hd::seed

namespace lumvex::crypto::hd::seed
{
namespace
{
auto make_seed(
    const api::Session& api,
    Style style,
    Language language,
    util::Time created,
    base::Secret entropy,
    base::Secret words,
    const base::Secret& passphrase,
    std::string_view description,
    bool isDefault,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<hd::internal::Seed>
{
    const auto hasPassphrase = (false == passphrase.empty());
    auto id = seed_id(api, entropy, style, language);
    auto encryptedEntropy = protobuf::Ciphertext{};
    auto encryptedWords = std::make_optional<protobuf::Ciphertext>();
    auto encryptedPassphrase = std::optional<protobuf::Ciphertext>{};

    if (hasPassphrase) { encryptedPassphrase.emplace(); }

    Soft::encrypt(
        api, entropy, &words, hasPassphrase ? &passphrase : nullptr,
        encryptedEntropy, &*encryptedWords,
        hasPassphrase ? &*encryptedPassphrase : nullptr, reason);
    auto secrets = Secrets{
        std::move(entropy), std::move(words),
        hasPassphrase ? std::make_optional(passphrase) : std::nullopt};

    return std::allocate_shared<Soft>(
        std::pmr::polymorphic_allocator<Soft>{alloc.result}, api, style,
        language, created, std::move(id), std::move(secrets),
        std::move(encryptedEntropy), std::move(encryptedWords),
        std::move(encryptedPassphrase), description, isDefault);
}
}  // namespace
}  // namespace lumvex::crypto::hd::seed

namespace lumvex::factory
{
using namespace crypto::hd::seed;

auto SoftwareSeed(
    const api::Session& api,
    Style style,
    Language language,
    Strength strength,
    std::string_view description,
    bool isDefault,
    const base::Secret& passphrase,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<crypto::hd::internal::Seed>
{
    const auto created =
        std::chrono::time_point_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now());
    auto entropy = Soft::make_entropy(
        api, style, strength, created, false == passphrase.empty(), reason);
    auto words = base::Secret::Blank(base::Secret::Mode::Text);

    if (false ==
        secret_to_words(
            api, entropy, passphrase, style, language, reason, words, alloc)) {
        throw std::runtime_error{"Unable to convert entropy to word list"};
    }

    return make_seed(
        api, style, language, created, std::move(entropy), std::move(words),
        passphrase, description, isDefault, reason, alloc);
}

auto SoftwareSeed(
    const api::Session& api,
    Style style,
    Language language,
    const base::Secret& words,
    const base::Secret& passphrase,
    util::Time created,
    std::string_view description,
    bool isDefault,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<crypto::hd::internal::Seed>
{
    auto entropy = base::Secret::Blank(base::Secret::Mode::Bytes);
    auto birth = std::optional<util::Time>{};
    words_to_secret(
        api, words, passphrase, style, language, reason, entropy, birth, alloc);
    // A BIP-39 seed keeps the sentence its entropy gives, so a sentence
    // typed with other spaces or composed accents is stored in the list's
    // form. The bastrel and quantum words are kept as read: whether they
    // were enciphered is theirs to say.
    auto sentence = words;

    if (Style::BIP39 == style) {
        sentence = base::Secret::Blank(base::Secret::Mode::Text);

        if (false == secret_to_words(
                         api, entropy, passphrase, style, language, reason,
                         sentence, alloc)) {
            throw std::runtime_error{"Unable to convert entropy to word list"};
        }
    }

    return make_seed(
        api, style, language, birth.value_or(created), std::move(entropy),
        std::move(sentence), passphrase, description, isDefault, reason, alloc);
}

auto SoftwareSeed(
    const api::Session& api,
    const base::Secret& entropy,
    util::Time created,
    std::string_view description,
    bool isDefault,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<crypto::hd::internal::Seed>
{
    auto id = seed_id(api, entropy, Style::BIP32, Language::none);
    auto encrypted = protobuf::Ciphertext{};
    Soft::encrypt(
        api, entropy, nullptr, nullptr, encrypted, nullptr, nullptr, reason);

    return std::allocate_shared<Soft>(
        std::pmr::polymorphic_allocator<Soft>{alloc.result}, api, Style::BIP32,
        Language::none, created, std::move(id),
        Secrets{entropy, std::nullopt, std::nullopt}, std::move(encrypted),
        std::nullopt, std::nullopt, description, isDefault);
}

auto SoftwareSeed(
    const api::Session& api,
    const protobuf::Seed& record,
    std::string_view description,
    bool isDefault,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<crypto::hd::internal::Seed>
{
    if (false == protobuf::check<protobuf::Seed>(util::LogError(), record)) {
        throw std::invalid_argument{"invalid serialized seed"};
    }

    const auto created = from_seconds(record.created_time());

    if (false == created.has_value()) {
        throw std::invalid_argument{"invalid serialized seed"};
    }

    auto id = api.Internal().SessionFactory().SeedID(record.id());

    if (id.empty()) { throw std::invalid_argument{"invalid serialized seed"}; }

    auto words = std::optional<protobuf::Ciphertext>{};
    auto passphrase = std::optional<protobuf::Ciphertext>{};

    if (record.has_words()) { words.emplace(record.words()); }

    if (record.has_passphrase()) { passphrase.emplace(record.passphrase()); }

    return std::allocate_shared<Soft>(
        std::pmr::polymorphic_allocator<Soft>{alloc.result},
        protobuf::translate(record.type()), protobuf::translate(record.lang()),
        *created, std::move(id), record.raw(), std::move(words),
        std::move(passphrase), record.version(), record.index(), description,
        isDefault);
}
}  // namespace lumvex::factory
