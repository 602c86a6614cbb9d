#pragma once

// The software seed: its entropy, words and passphrase are held encrypted
// under one symmetric key of the session, decrypted on first use with the
// password a prompt yields and then kept in memory; it stores itself as a
// Seed record through the session's storage.

#include <lumvex/protobuf/Ciphertext.pb.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/v2/crypto/hd/Root.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"

namespace lumvex::crypto::hd::internal
{
class Node;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::protobuf
{
class Seed;
}  // namespace lumvex::protobuf

namespace lumvex::crypto::hd::seed
{
// What the seed keeps beside its secrets; guarded by the seed's metadata
// mutex.
struct Metadata
{
    VersionNumber version_;
    Index next_nym_;
    std::pmr::string description_;
    bool default_;
};

// The decrypted secrets: the entropy, and the words (separated by single
// spaces) and the passphrase when the seed has them.
struct Secrets
{
    base::Secret entropy_;
    std::optional<base::Secret> words_;
    std::optional<base::Secret> passphrase_;
};

class Soft final : public hd::internal::Seed
{
public:
    // The record version new seeds are written with.
    static constexpr auto default_version_ = VersionNumber{1};

    // New entropy for a seed of style and strength made at time; a seed
    // that gets a passphrase is enciphered. Throws std::invalid_argument
    // for a style without words or a strength the style refuses, and
    // std::runtime_error when no random bytes can be had or the result is
    // shorter than 16 or longer than 64 bytes.
    static auto make_entropy(
        const api::Session& api,
        Style style,
        Strength strength,
        util::Time time,
        bool enciphered,
        const PasswordPrompt& reason) noexcept(false) -> base::Secret;
    // strength / 8 random bytes: 128 to 519 bits.
    static auto make_entropy_bip39(Strength strength) noexcept(false)
        -> base::Secret;

    // Encrypts the secrets under one new key of the session: the words and
    // passphrase without the key, the entropy with it. words and
    // encryptedWords, passphrase and encryptedPassphrase go together.
    static auto encrypt(
        const api::Session& api,
        const base::Secret& entropy,
        const base::Secret* words,
        const base::Secret* passphrase,
        protobuf::Ciphertext& encryptedEntropy,
        protobuf::Ciphertext* encryptedWords,
        protobuf::Ciphertext* encryptedPassphrase,
        const PasswordPrompt& reason) noexcept(false) -> void;

    [[nodiscard]] auto CreatedTime() const noexcept -> util::Time final
    {
        return created_;
    }
    [[nodiscard]] auto DeriveKey(
        const api::Session& api,
        const hd::Seed& seed,
        const crypto::Parameters& options,
        Algorithm algorithm,
        std::span<const Index> children,
        asymmetric::Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> asymmetric::Key final;
    [[nodiscard]] auto DeriveKey(
        const api::session::Crypto& crypto,
        const hd::Node& parent,
        Index index,
        asymmetric::Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false)
        -> asymmetric::Key final;
    [[nodiscard]] auto DerivePaymentCode(
        const api::Session& api,
        const hd::Seed& seed,
        const hd::Path& path,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept
        -> asymmetric::key::HD final;
    [[nodiscard]] auto DeriveStorageKey(
        const api::Session& api,
        const hd::Seed& seed,
        Algorithm algorithm,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> symmetric::Key final;
    [[nodiscard]] auto Description() const noexcept(false) -> std::string final;
    [[nodiscard]] auto Description(util::alloc::Default alloc) const
        noexcept(false) -> std::pmr::string final;
    [[nodiscard]] auto Entropy(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept
        -> const base::Secret& final;
    [[nodiscard]] auto ID() const noexcept
        -> const base::identifier::HDSeed& final
    {
        return id_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto NextNym() const noexcept -> Index final;
    [[nodiscard]] auto Password(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept
        -> const base::Secret& final;
    // Throws std::runtime_error when the seed's secrets cannot be
    // decrypted, and every error of the node factory (a root that gives no
    // valid master key included).
    [[nodiscard]] auto Root(
        const api::Session& api,
        const hd::Seed& seed,
        const crypto::Parameters& options,
        Algorithm algorithm,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false) -> hd::Node final;
    [[nodiscard]] auto Type() const noexcept -> Style final { return style_; }
    [[nodiscard]] auto Words(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept
        -> const base::Secret& final;

    [[nodiscard]] auto GetNextNymIndex(const api::Session& api) noexcept(false)
        -> Index final;
    auto SetDefault(bool value) noexcept -> void final;
    [[nodiscard]] auto SetDescription(
        const api::Session& api,
        std::string_view text) noexcept -> bool final;

    // A seed made now or imported: its secrets are known and it saves
    // itself at once; a failed save throws.
    Soft(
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
        allocator_type alloc) noexcept(false);
    // A seed loaded from its record: its secrets are decrypted when first
    // asked for; nothing is saved.
    Soft(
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
        allocator_type alloc) noexcept(false);
    Soft(const Soft&) = delete;
    Soft(Soft&&) = delete;
    auto operator=(const Soft&) -> Soft& = delete;
    auto operator=(Soft&&) -> Soft& = delete;

    ~Soft() final;

private:
    using Lock = std::unique_lock<std::mutex>;

    const Style style_;
    const Language language_;
    const util::Time created_;
    const base::identifier::HDSeed id_;
    const std::optional<protobuf::Ciphertext> encrypted_words_;
    const std::optional<protobuf::Ciphertext> encrypted_passphrase_;
    const protobuf::Ciphertext encrypted_entropy_;
    mutable std::mutex metadata_lock_;  // guards metadata_
    Metadata metadata_;
    mutable std::mutex secrets_lock_;  // guards secrets_ and root_
    mutable std::optional<Secrets> secrets_;
    // What the secrets make for a root node: made once, as the secrets are
    // decrypted once (for a BIP-39 seed, its PBKDF2).
    mutable std::optional<seed::Root> root_;
    mutable std::mutex key_lock_;  // guards session_key_ until it is made
    // The session key the private material of every key this seed derives
    // is encrypted under, made with the first such key: one password
    // stretch for a whole scan instead of one a key.
    mutable std::optional<symmetric::Key> session_key_;

    // The cached secrets, decrypted first when needed; throws
    // std::runtime_error when they cannot be.
    auto get_secrets(const api::Session& api, const PasswordPrompt& reason)
        const noexcept(false) -> const Secrets&;
    // The root the secrets make, made first when needed; throws as
    // get_secrets and expand_entropy.
    auto get_root(const api::Session& api, const PasswordPrompt& reason) const
        noexcept(false) -> const seed::Root&;
    // A key of the node, its material encrypted under the seed's session
    // key.
    auto make_key(
        const api::Session& api,
        const hd::internal::Node& node,
        asymmetric::Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false) -> asymmetric::Key;
    // Writes the record and stores it; metadata_lock_ must be held.
    auto save(const api::Session& api, const Lock& lock) const noexcept(false)
        -> void;
    auto serialize(const Lock& lock) const noexcept(false) -> protobuf::Seed;
};
}  // namespace lumvex::crypto::hd::seed
