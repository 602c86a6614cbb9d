#pragma once

// What every asymmetric key implementation shares: algorithm, subtype, role,
// version, strength, the public key, the private key and its witness, scalar
// and chain code (encrypted, and in plaintext once decrypted), the HD path
// and parent, the capabilities and the provider that does the arithmetic.
// The concrete key classes build on it through the hooks below.

#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Ciphertext.pb.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::provider
{
class Asymmetric;
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::crypto::asymmetric
{
using KeyStrength = std::int32_t;

class KeyPrivate : virtual public internal::Key
{
public:
    using Ciphertext = protobuf::Ciphertext;
    using EncryptedKey = std::unique_ptr<const Ciphertext>;
    using Lock = std::unique_lock<std::mutex>;
    // Gives the encrypted private key; a generating extractor also fills
    // the public key and the plaintext private key it is handed.
    using EncryptedExtractor =
        std::function<EncryptedKey(base::Data& publicKey, Secret& privateKey)>;
    using WitnessExtractor =
        std::function<std::optional<Ciphertext>(Secret& witness)>;
    using ScalarExtractor =
        std::function<std::optional<Ciphertext>(Secret& scalar)>;
    using ChaincodeExtractor =
        std::function<std::optional<Ciphertext>(Secret& chaincode)>;
    using PlaintextExtractor = std::function<Secret()>;

    // The HD path of a stored key, when the record has one.
    static auto deserialize_path(
        const api::Session& api,
        const protobuf::AsymmetricKey& record,
        allocator_type alloc) noexcept(false) -> std::optional<hd::Path>;
    static auto deserialize_parent(
        const protobuf::AsymmetricKey& record,
        allocator_type alloc) noexcept -> std::optional<hd::Fingerprint>;
    static auto deserialize_witness(
        const protobuf::AsymmetricKey& record) noexcept
        -> std::optional<Ciphertext>;
    static auto deserialize_scalar(
        const protobuf::AsymmetricKey& record) noexcept
        -> std::optional<Ciphertext>;
    static auto deserialize_chaincode(
        const protobuf::AsymmetricKey& record) noexcept
        -> std::optional<Ciphertext>;
    // Each encrypts plaintext under key; attach stores the password-protected
    // key inside the ciphertext. A failure is logged and gives nothing.
    static auto encrypt_key(
        ReadView plaintext,
        bool attach,
        const symmetric::Key& key,
        const PasswordPrompt& reason) noexcept -> EncryptedKey;
    static auto encrypt_witness(
        ReadView plaintext,
        bool attach,
        const symmetric::Key& key,
        const PasswordPrompt& reason) noexcept -> std::optional<Ciphertext>;
    static auto encrypt_scalar(
        ReadView plaintext,
        bool attach,
        const symmetric::Key& key,
        const PasswordPrompt& reason) noexcept -> std::optional<Ciphertext>;
    static auto encrypt_chaincode(
        ReadView plaintext,
        bool attach,
        const symmetric::Key& key,
        const PasswordPrompt& reason) noexcept -> std::optional<Ciphertext>;
    // A random key pair from the provider; throws std::runtime_error naming
    // the provider and the role when it fails.
    static auto generate_key(
        const provider::Asymmetric& provider,
        const crypto::Parameters& parameters,
        asymmetric::Subtype subtype,
        asymmetric::Role role,
        Writer&& publicKey,
        Writer&& privateKey,
        Writer&& params) noexcept(false) -> void;
    // generate_key, then the private key encrypted under key with the key
    // attached; throws std::runtime_error "Failed to encrypt key".
    static auto create_key(
        const symmetric::Key& key,
        const provider::Asymmetric& provider,
        const crypto::Parameters& parameters,
        asymmetric::Subtype subtype,
        asymmetric::Role role,
        Writer&& publicKey,
        Writer&& privateKey,
        const Secret& privateSecret,
        Writer&& params,
        const PasswordPrompt& reason) noexcept(false) -> EncryptedKey;

    [[nodiscard]] auto AsPublic(allocator_type alloc) const noexcept
        -> asymmetric::Key override;
    [[nodiscard]] auto CalculateHash(
        HashType type,
        const PasswordPrompt& reason) const noexcept -> ByteArray override;
    auto CalculateID(Identifier& out) const noexcept -> bool override;
    auto CalculateSessionPassword(
        const asymmetric::Key& remote,
        const PasswordPrompt& reason,
        Secret& out) const noexcept -> bool override;
    auto CalculateTag(
        const asymmetric::Key& remote,
        const Identifier& id,
        const PasswordPrompt& reason,
        std::uint32_t& tag) const noexcept -> bool override;
    auto CalculateTag(
        const identity::Authority& authority,
        Algorithm type,
        const PasswordPrompt& reason,
        std::uint32_t& tag,
        Secret& password) const noexcept -> bool override;
    [[nodiscard]] auto Capabilities() const noexcept
        -> std::span<const Capability> override;
    [[nodiscard]] auto Chaincode(const PasswordPrompt& reason) const noexcept
        -> ReadView override;
    auto DeEncapsulateKey(
        HashType hash,
        ReadView input,
        std::size_t size,
        ReadView second,
        const PasswordPrompt& reason,
        Secret& out,
        util::alloc::Strategy& alloc) const noexcept -> bool override;
    [[nodiscard]] auto Depth() const noexcept -> int override;
    auto EncapsulateKey(
        HashType hash,
        ReadView input,
        std::size_t size,
        Secret& first,
        Secret& second,
        util::alloc::Strategy& alloc) const noexcept -> bool override;
    [[nodiscard]] auto Fingerprint() const noexcept -> hd::Fingerprint override;
    [[nodiscard]] auto GetMetadata() const noexcept
        -> const LVSignatureMetadata* override;
    [[nodiscard]] auto HasCapability(Capability capability) const noexcept
        -> bool override;
    [[nodiscard]] auto HasCapability(
        identity::NymCapability capability) const noexcept -> bool override;
    [[nodiscard]] auto HasPrivate() const noexcept -> bool override;
    [[nodiscard]] auto HasPublic() const noexcept -> bool override
    {
        return has_public_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool override;
    [[nodiscard]] auto operator==(
        const protobuf::AsymmetricKey& rhs) const noexcept -> bool override;
    [[nodiscard]] auto Parent() const noexcept -> hd::Fingerprint override;
    [[nodiscard]] auto Path() const noexcept -> const hd::Path& override;
    [[nodiscard]] auto PreferredHash() const noexcept -> HashType override;
    [[nodiscard]] auto PrivateKey(const PasswordPrompt& reason) const noexcept
        -> ReadView override;
    [[nodiscard]] auto PublicKey() const noexcept -> ReadView override;
    [[nodiscard]] auto Role() const noexcept -> asymmetric::Role override
    {
        return role_;
    }
    [[nodiscard]] auto Scalar(const PasswordPrompt& reason) const noexcept
        -> ReadView override;
    auto Serialize(protobuf::AsymmetricKey& out) const noexcept
        -> bool override;
    auto SharedSecret(
        SecretStyle style,
        const asymmetric::Key& remote,
        const PasswordPrompt& reason,
        Secret& out,
        util::alloc::Strategy& alloc) const noexcept -> bool override;
    auto Sign(
        ReadView preimage,
        Writer&& output,
        HashType hash,
        SignatureFormat format,
        const PasswordPrompt& reason) const noexcept -> bool override;
    auto Sign(
        GetPreimage preimage,
        SignatureRole role,
        protobuf::Signature& out,
        const Identifier& credential,
        HashType hash,
        SignatureFormat format,
        const PasswordPrompt& reason) const noexcept -> bool override;
    auto Sign(
        GetPreimage preimage,
        SignatureRole role,
        SignatureFormat format,
        protobuf::Signature& out,
        const Identifier& credential,
        const PasswordPrompt& reason) const noexcept -> bool override;
    auto Sign(
        const lvx::String& plaintext,
        HashType hash,
        SignatureFormat format,
        Signature& out,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> bool override;
    [[nodiscard]] auto Subtype() const noexcept -> asymmetric::Subtype override;
    auto TransportKey(
        Data& publicOut,
        Secret& privateOut,
        const PasswordPrompt& reason) const noexcept -> bool override;
    [[nodiscard]] auto Type() const noexcept -> Algorithm override
    {
        return type_;
    }
    [[nodiscard]] auto Verify(
        ReadView preimage,
        const protobuf::Signature& signature) const noexcept -> bool override;
    [[nodiscard]] auto Verify(
        ReadView preimage,
        HashType hash,
        SignatureFormat format,
        ReadView signature) const noexcept -> bool override;
    [[nodiscard]] auto Verify(
        const lvx::String& plaintext,
        const Signature& signature,
        HashType hash,
        SignatureFormat format,
        util::alloc::Strategy& alloc) const noexcept -> bool override;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber override
    {
        return version_;
    }
    [[nodiscard]] auto Witness(const PasswordPrompt& reason) const noexcept
        -> ReadView override;

    auto ErasePrivateData() noexcept -> bool override;

    KeyPrivate() = delete;
    KeyPrivate(const KeyPrivate&) = delete;
    KeyPrivate(KeyPrivate&&) = delete;
    auto operator=(const KeyPrivate&) -> KeyPrivate& = delete;
    auto operator=(KeyPrivate&&) -> KeyPrivate& = delete;
    ~KeyPrivate() override;

protected:
    const api::Session& api_;
    const provider::Asymmetric& provider_;

    // The key strength; 0 when the key has none.
    [[nodiscard]] auto strength() const noexcept -> KeyStrength
    {
        return strength_;
    }

    // The options a new key of the algorithm and strength is made with.
    [[nodiscard]] static auto get_options(
        Algorithm type,
        KeyStrength strength) noexcept(false) -> crypto::Parameters;

    // Each throws when the material is missing or cannot be decrypted;
    // the caller holds lock.
    auto get_chaincode(const Lock& lock, const PasswordPrompt& reason) const
        noexcept(false) -> const Secret&;
    auto get_path(const Lock& lock) const noexcept(false) -> const hd::Path&;
    auto get_private_key(const Lock& lock, const PasswordPrompt& reason) const
        noexcept(false) -> const Secret&;
    auto get_scalar(const Lock& lock, const PasswordPrompt& reason) const
        noexcept(false) -> const Secret&;
    auto get_witness(const Lock& lock, const PasswordPrompt& reason) const
        noexcept(false) -> const Secret&;
    auto has_private(const Lock& lock) const noexcept -> bool;
    auto lock() const noexcept -> Lock;
    // Each logs a failure and answers an empty view.
    auto chaincode(const Lock& lock, const PasswordPrompt& reason)
        const noexcept -> ReadView;
    auto private_key(const Lock& lock, const PasswordPrompt& reason)
        const noexcept -> ReadView;
    auto witness(const Lock& lock, const PasswordPrompt& reason) const noexcept
        -> ReadView;

    // Hooks of the concrete classes.
    virtual auto scalar(const Lock& lock, const PasswordPrompt& reason)
        const noexcept -> ReadView;
    virtual auto serialize(const Lock& lock, protobuf::AsymmetricKey& out)
        const noexcept -> bool;
    virtual auto erase_private_data(const Lock& lock) -> void;
    [[nodiscard]] virtual auto normalize_hash_sign(HashType hash) const noexcept
        -> HashType;
    [[nodiscard]] virtual auto normalize_hash_verify(
        HashType hash) const noexcept -> HashType;

    // Everything given.
    KeyPrivate(
        const api::Session& api,
        const provider::Asymmetric& provider,
        Algorithm type,
        std::span<const Capability> capabilities,
        std::optional<asymmetric::Subtype> subtype,
        std::optional<KeyStrength> strength,
        asymmetric::Role role,
        bool hasPublic,
        bool hasPrivate,
        VersionNumber version,
        ByteArray&& publicKey,
        std::optional<hd::Path> path,
        std::optional<hd::Fingerprint> parent,
        EncryptedExtractor getEncrypted,
        PlaintextExtractor getPlaintextKey,
        WitnessExtractor getWitness,
        PlaintextExtractor getPlaintextWitness,
        ScalarExtractor getScalar,
        PlaintextExtractor getPlaintextScalar,
        ChaincodeExtractor getChaincode,
        PlaintextExtractor getPlaintextChaincode,
        allocator_type alloc) noexcept(false);
    // A new key: public and private, the extractors make the material.
    KeyPrivate(
        const api::Session& api,
        const provider::Asymmetric& provider,
        Algorithm type,
        std::span<const Capability> capabilities,
        asymmetric::Subtype subtype,
        KeyStrength strength,
        asymmetric::Role role,
        VersionNumber version,
        std::optional<hd::Path> path,
        std::optional<hd::Fingerprint> parent,
        EncryptedExtractor getEncrypted,
        WitnessExtractor getWitness,
        ScalarExtractor getScalar,
        ChaincodeExtractor getChaincode,
        allocator_type alloc) noexcept(false);
    // A stored key.
    KeyPrivate(
        const api::Session& api,
        const provider::Asymmetric& provider,
        const protobuf::AsymmetricKey& record,
        std::span<const Capability> capabilities,
        std::optional<hd::Path> path,
        std::optional<hd::Fingerprint> parent,
        EncryptedExtractor getEncrypted,
        WitnessExtractor getWitness,
        ScalarExtractor getScalar,
        ChaincodeExtractor getChaincode,
        allocator_type alloc) noexcept(false);
    // A copy; reads rhs's material without its lock.
    KeyPrivate(const KeyPrivate& rhs, allocator_type alloc) noexcept(false);
    // The same key with only the given public key.
    KeyPrivate(
        const KeyPrivate& rhs,
        ReadView publicKey,
        allocator_type alloc) noexcept(false);
    // The same key under another subtype with new material and no encrypted
    // forms; version 3 at least when the subtype is not none.
    KeyPrivate(
        const KeyPrivate& rhs,
        asymmetric::Subtype subtype,
        ByteArray&& publicKey,
        Secret&& privateKey,
        Secret&& witness,
        Secret&& scalar,
        Secret&& chaincode,
        std::optional<hd::Path> path,
        std::optional<hd::Fingerprint> parent,
        allocator_type alloc) noexcept(false);

private:
    const VersionNumber version_;
    const Algorithm type_;
    const std::optional<asymmetric::Subtype> subtype_;
    const KeyStrength strength_;
    const asymmetric::Role role_;
    ByteArray key_;
    // lock_ guards the plaintexts, the encrypted forms, the path and
    // has_private_.
    mutable Secret plaintext_key_;
    mutable Secret plaintext_witness_;
    mutable Secret plaintext_scalar_;
    mutable Secret plaintext_chaincode_;
    mutable std::mutex lock_;
    EncryptedKey encrypted_key_;
    std::optional<Ciphertext> encrypted_witness_;
    std::optional<Ciphertext> encrypted_scalar_;
    std::optional<Ciphertext> encrypted_chaincode_;
    std::optional<hd::Path> path_;
    const std::optional<hd::Fingerprint> parent_;
    const std::span<const SignatureFormat> supported_formats_;
    const std::pmr::vector<Capability> capabilities_;
    const bool has_public_;
    const std::unique_ptr<const LVSignatureMetadata> metadata_;
    bool has_private_;

    auto get_tag(
        const Lock& lock,
        const asymmetric::Key& remote,
        const Identifier& id,
        const PasswordPrompt& reason,
        std::uint32_t& tag) const noexcept -> bool;
    auto new_signature(
        const Identifier& credential,
        SignatureRole role,
        HashType hash,
        SignatureFormat format) const noexcept(false) -> protobuf::Signature;
    auto sign_recoverable(
        ReadView preimage,
        Writer&& output,
        HashType hash,
        const PasswordPrompt& reason) const noexcept -> bool;
    // The key's own provider when it serves format, else the session's.
    auto signer(SignatureFormat format) const noexcept
        -> const provider::Asymmetric&;
};
}  // namespace lumvex::crypto::asymmetric
