#include "lumvex/v2/crypto/hd/seed/Soft.internal.hpp"

#include <lumvex/protobuf/Identifier.pb.h>
#include <lumvex/protobuf/Seed.pb.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/api/session/crypto/Seed.internal.hpp"
#include "lumvex/v2/api/session/crypto/Symmetric.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"
#include "crypto/symmetric/Key.internal.hpp"

namespace lumvex::crypto::hd::internal
{
auto Seed::describe(
    seed::Style style,
    std::string_view name,
    bool isDefault,
    std::string& out) noexcept(false) -> void
{
    out.append(name.empty() ? std::string_view{"Unnamed seed"} : name);
    out.append(": ");
    out.append(seed::print(style));

    if (isDefault) { out.append(" (default)"); }
}
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::crypto::hd::seed
{
namespace
{
// The seed's ciphertexts use ChaCha20-Poly1305.
constexpr auto cipher_ = symmetric::Algorithm::ChaCha20Poly1305;

auto decrypt(
    const symmetric::Key& key,
    const protobuf::Ciphertext& input,
    base::Secret::Mode mode,
    const PasswordPrompt& reason) noexcept(false) -> base::Secret
{
    auto out = base::Secret::Blank(mode);

    if (false == key.Internal().Decrypt(input, out.WriteInto(mode), reason)) {
        throw std::runtime_error{"Failed to decrypt words"};
    }

    return out;
}

auto encrypt_one(
    const symmetric::Key& key,
    const base::Secret& plaintext,
    protobuf::Ciphertext& output,
    bool attachKey,
    const PasswordPrompt& reason,
    const char* error) noexcept(false) -> void
{
    if (false == key.Internal().Encrypt(
                     plaintext.Bytes(), cipher_, output, reason, attachKey)) {
        throw std::runtime_error{error};
    }
}
}  // namespace

Soft::Soft(
    const api::Session& api,
    Style style,
    Language language,
    util::Time created,
    base::identifier::HDSeed id,
    Secrets secrets,
    protobuf::Ciphertext encryptedEntropy,
    std::optional<protobuf::Ciphertext> encryptedWords,
    std::optional<protobuf::Ciphertext> encryptedPassphrase,
    std::string_view description,
    bool isDefault,
    allocator_type alloc) noexcept(false)
    : Soft(
          style,
          language,
          created,
          std::move(id),
          std::move(encryptedEntropy),
          std::move(encryptedWords),
          std::move(encryptedPassphrase),
          default_version_,
          0,
          description,
          isDefault,
          alloc)
{
    secrets_.emplace(std::move(secrets));
    auto lock = Lock{metadata_lock_};
    save(api, lock);
}

Soft::Soft(
    Style style,
    Language language,
    util::Time created,
    base::identifier::HDSeed id,
    protobuf::Ciphertext encryptedEntropy,
    std::optional<protobuf::Ciphertext> encryptedWords,
    std::optional<protobuf::Ciphertext> encryptedPassphrase,
    VersionNumber version,
    Index nextNym,
    std::string_view description,
    bool isDefault,
    allocator_type alloc) noexcept(false)
    : hd::internal::Seed(alloc)
    , style_(style)
    , language_(language)
    , created_(created)
    , id_(std::move(id))
    , encrypted_words_(std::move(encryptedWords))
    , encrypted_passphrase_(std::move(encryptedPassphrase))
    , encrypted_entropy_(std::move(encryptedEntropy))
    , metadata_lock_()
    , metadata_{version, nextNym, std::pmr::string{description, alloc}, isDefault}
    , secrets_lock_()
    , secrets_()
{
}

auto Soft::Description() const noexcept(false) -> std::string
{
    auto out = std::string{};
    auto lock = Lock{metadata_lock_};
    describe(style_, metadata_.description_, metadata_.default_, out);

    return out;
}

auto Soft::Description(util::alloc::Default alloc) const noexcept(false)
    -> std::pmr::string
{
    const auto text = Description();

    return std::pmr::string{text, alloc};
}

auto Soft::encrypt(
    const api::Session& api,
    const base::Secret& entropy,
    const base::Secret* words,
    const base::Secret* passphrase,
    protobuf::Ciphertext& encryptedEntropy,
    protobuf::Ciphertext* encryptedWords,
    protobuf::Ciphertext* encryptedPassphrase,
    const PasswordPrompt& reason) noexcept(false) -> void
{
    const auto key = api.Crypto().Symmetric().Key(cipher_, reason);

    if (false == key.IsValid()) {
        throw std::runtime_error{"failed to get encryption key"};
    }

    if (nullptr != words) {
        encrypt_one(
            key, *words, *encryptedWords, false, reason,
            "failed to encrypt word list");
    }

    if (nullptr != passphrase) {
        encrypt_one(
            key, *passphrase, *encryptedPassphrase, false, reason,
            "failed to encrypt password");
    }

    encrypt_one(
        key, entropy, encryptedEntropy, true, reason,
        "failed to encrypt entropy");
}

auto Soft::Entropy(
    const api::Session& api,
    const PasswordPrompt& reason,
    util::alloc::Strategy&) const noexcept -> const base::Secret&
{
    try {
        return get_secrets(api, reason).entropy_;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return null();
    }
}

auto Soft::get_secrets(const api::Session& api, const PasswordPrompt& reason)
    const noexcept(false) -> const Secrets&
{
    auto lock = std::lock_guard{secrets_lock_};

    if (secrets_.has_value()) { return *secrets_; }

    const auto key = api.Crypto().Symmetric().InternalSymmetric().Key(
        encrypted_entropy_.key(),
        protobuf::translate(encrypted_entropy_.mode()));

    if (false == key.IsValid()) {
        throw std::runtime_error{"failed to load decryption key"};
    }

    using Mode = base::Secret::Mode;
    auto out = Secrets{
        decrypt(key, encrypted_entropy_, Mode::Bytes, reason), std::nullopt,
        std::nullopt};

    if (encrypted_words_.has_value()) {
        out.words_.emplace(decrypt(key, *encrypted_words_, Mode::Text, reason));
    }

    if (encrypted_passphrase_.has_value()) {
        out.passphrase_.emplace(
            decrypt(key, *encrypted_passphrase_, Mode::Text, reason));
    }

    return secrets_.emplace(std::move(out));
}

auto Soft::GetNextNymIndex(const api::Session& api) noexcept(false) -> Index
{
    auto lock = Lock{metadata_lock_};
    const auto out = metadata_.next_nym_;

    if (static_cast<std::int32_t>(out) < 0) {
        throw std::runtime_error{"maximum number of nyms already generated"};
    }

    ++metadata_.next_nym_;

    if (0 == metadata_.version_) { metadata_.version_ = 1; }

    save(api, lock);

    return out;
}

auto Soft::NextNym() const noexcept -> Index
{
    auto lock = Lock{metadata_lock_};

    return metadata_.next_nym_;
}

auto Soft::Password(
    const api::Session& api,
    const PasswordPrompt& reason,
    util::alloc::Strategy&) const noexcept -> const base::Secret&
{
    if (false == encrypted_passphrase_.has_value()) { return null(); }

    try {
        const auto& secrets = get_secrets(api, reason);

        return secrets.passphrase_.has_value() ? *secrets.passphrase_ : null();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return null();
    }
}

auto Soft::save(const api::Session& api, const Lock& lock) const noexcept(false)
    -> void
{
    const auto record = serialize(lock);

    if (false == protobuf::check<protobuf::Seed>(util::LogError(), record)) {
        util::LogAbort()(LVX_LOC)("serialization logic error").Abort();
    }

    if (false ==
        api.Internal().Storage().Store(id_, record, metadata_.description_)) {
        throw std::runtime_error{"failed to store seed"};
    }

    api.Crypto().Seed().Internal().SeedUpdated(id_);
}

auto Soft::serialize(const Lock&) const noexcept(false) -> protobuf::Seed
{
    using namespace std::chrono;

    if (created_.time_since_epoch().count() < 0) {
        throw std::runtime_error{"seed created before the epoch"};
    }

    auto out = protobuf::Seed{};
    out.set_version(metadata_.version_);

    if (encrypted_words_.has_value()) {
        *out.mutable_words() = *encrypted_words_;
    }

    if (encrypted_passphrase_.has_value()) {
        *out.mutable_passphrase() = *encrypted_passphrase_;
    }

    id_.Internal().Serialize(*out.mutable_id());
    out.set_index(metadata_.next_nym_);
    *out.mutable_raw() = encrypted_entropy_;
    out.set_type(translate(style_));
    out.set_lang(translate(language_));
    out.set_created_time(static_cast<std::uint64_t>(
        duration_cast<seconds>(created_.time_since_epoch()).count()));

    return out;
}

auto Soft::SetDefault(bool value) noexcept -> void
{
    auto lock = Lock{metadata_lock_};
    metadata_.default_ = value;
}

auto Soft::SetDescription(
    const api::Session& api,
    std::string_view text) noexcept -> bool
{
    auto lock = Lock{metadata_lock_};
    auto old = std::pmr::string{text, metadata_.description_.get_allocator()};
    metadata_.description_.swap(old);

    try {
        save(api, lock);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        metadata_.description_.swap(old);

        return false;
    }
}

auto Soft::Words(
    const api::Session& api,
    const PasswordPrompt& reason,
    util::alloc::Strategy&) const noexcept -> const base::Secret&
{
    if (false == encrypted_words_.has_value()) { return null(); }

    try {
        const auto& secrets = get_secrets(api, reason);

        return secrets.words_.has_value() ? *secrets.words_ : null();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return null();
    }
}

Soft::~Soft() = default;
}  // namespace lumvex::crypto::hd::seed
