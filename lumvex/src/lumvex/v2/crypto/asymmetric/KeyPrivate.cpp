#include "lumvex/v2/crypto/asymmetric/KeyPrivate.hpp"

#include <lumvex/protobuf/Enums.pb.h>
#include <lumvex/protobuf/HDPath.pb.h>
#include <lumvex/protobuf/Identifier.pb.h>
#include <lumvex/protobuf/Signature.pb.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <utility>

#include "crypto/symmetric/Key.internal.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/api/session/crypto/Symmetric.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/crypto/asymmetric/AuthorityTag.hpp"
#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "core/armored/Signature.hpp"
#include "lvx/common/String.internal.hpp"
#include "lvx/common/crypto/LVSignatureMetadata.hpp"

namespace lumvex::crypto::asymmetric
{
std::atomic<AuthorityTagLookup> authority_tag_key_{nullptr};

namespace
{
auto blank_secret() noexcept(false) -> base::Secret
{
    return factory::Secret(0);
}

auto plaintext(const KeyPrivate::PlaintextExtractor& get) noexcept(false)
    -> base::Secret
{
    if (get) { return get(); }

    return blank_secret();
}

auto sorted(
    std::span<const Capability> in,
    util::alloc::Default alloc) noexcept(false) -> std::pmr::vector<Capability>
{
    auto out = std::pmr::vector<Capability>{in.begin(), in.end(), alloc};
    std::sort(out.begin(), out.end());

    return out;
}

// The session key that a ciphertext (or the key record inside the encrypted
// private key) carries, rebuilt for decryption.
auto session_key(
    const api::Session& api,
    const protobuf::Ciphertext& ciphertext,
    std::pmr::memory_resource* resource) noexcept -> symmetric::Key
{
    const auto& symmetric = api.Crypto().Symmetric().InternalSymmetric();

    return symmetric.Key(
        ciphertext.key(), symmetric::Algorithm::ChaCha20Poly1305,
        util::alloc::Default{resource});
}

// Decrypts ciphertext with key into out; false when that fails.
auto decrypt(
    const symmetric::Key& key,
    const protobuf::Ciphertext& ciphertext,
    const PasswordPrompt& reason,
    base::Secret& out) noexcept -> bool
{
    try {
        auto plain = blank_secret();

        if (!key.Internal().Decrypt(
                ciphertext, plain.WriteInto(base::Secret::Mode::Bytes),
                reason)) {
            return false;
        }

        out = std::move(plain);

        return true;
    } catch (...) {
        return false;
    }
}

// The secret stored encrypted with the key record carried by keyHolder.
auto decrypt_with(
    const api::Session& api,
    const protobuf::Ciphertext& keyHolder,
    const protobuf::Ciphertext& ciphertext,
    const PasswordPrompt& reason,
    base::Secret& out,
    const char* noKey,
    const char* failed) noexcept(false) -> void
{
    auto buffer = std::array<std::byte, 512>{};
    auto arena = std::pmr::monotonic_buffer_resource{
        buffer.data(), buffer.size(), std::pmr::get_default_resource()};
    const auto key = session_key(api, keyHolder, &arena);

    if (!key.IsValid()) { throw std::runtime_error{noKey}; }

    if (!decrypt(key, ciphertext, reason, out)) {
        throw std::runtime_error{failed};
    }
}

// A witness or scalar, decrypted with the session key its own ciphertext
// carries and kept in plaintext.
auto decrypt_companion(
    const api::Session& api,
    const std::optional<protobuf::Ciphertext>& encrypted,
    base::Secret& plaintext,
    const PasswordPrompt& reason,
    const char* missing,
    const char* noKey,
    const char* failed) noexcept(false) -> const base::Secret&
{
    if (!plaintext.empty()) { return plaintext; }

    if (!encrypted) { throw std::out_of_range{missing}; }

    decrypt_with(api, *encrypted, *encrypted, reason, plaintext, noKey, failed);

    return plaintext;
}

// The bytes of the secret get() gives, or an empty view after logging why
// there is none.
template <typename Get>
auto view_or_log(Get&& get, const util::Logger& log) noexcept -> ReadView
{
    try {
        return get().Bytes();
    } catch (const std::exception& e) {
        log(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto encrypt(
    ReadView plaintext,
    bool attach,
    const symmetric::Key& key,
    const PasswordPrompt& reason) noexcept
    -> std::optional<protobuf::Ciphertext>
{
    auto out = protobuf::Ciphertext{};

    if (key.IsValid() &&
        key.Internal().Encrypt(plaintext, out, reason, attach)) {
        return out;
    }

    util::LogError()(LVX_LOC)("Failed to encrypt key").Flush();

    return std::nullopt;
}

auto copy_key(const KeyPrivate::EncryptedKey& in) noexcept(false)
    -> KeyPrivate::EncryptedKey
{
    if (!in) { return {}; }

    return std::make_unique<const protobuf::Ciphertext>(*in);
}

auto copy_path(
    const std::optional<hd::Path>& in,
    util::alloc::Default alloc) noexcept(false) -> std::optional<hd::Path>
{
    if (!in) { return std::nullopt; }

    return hd::Path{*in, alloc};
}

auto raise_version(VersionNumber version, asymmetric::Subtype subtype) noexcept
    -> VersionNumber
{
    constexpr auto subtypes = VersionNumber{3};

    if ((asymmetric::Subtype::none == subtype) || (version > subtypes)) {
        return version;
    }

    return subtypes;
}

// A legacy document is signed over its characters and one zero byte.
auto legacy_preimage(const lvx::String& text) noexcept(false) -> std::string
{
    auto out = std::string{text.Get(), text.GetLength()};
    out.push_back('\0');

    return out;
}

auto engaged(asymmetric::Subtype subtype) noexcept
    -> std::optional<asymmetric::Subtype>
{
    if (asymmetric::Subtype::none == subtype) { return std::nullopt; }

    return subtype;
}
}  // namespace

KeyPrivate::KeyPrivate(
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
    allocator_type alloc) noexcept(false)
    : internal::Key(alloc)
    , api_(api)
    , provider_(provider)
    , version_(version)
    , type_(type)
    , subtype_(subtype)
    , strength_(strength.value_or(0))
    , role_(role)
    , key_(std::move(publicKey))
    , plaintext_key_(plaintext(getPlaintextKey))
    , plaintext_witness_(plaintext(getPlaintextWitness))
    , plaintext_scalar_(plaintext(getPlaintextScalar))
    , plaintext_chaincode_(plaintext(getPlaintextChaincode))
    , lock_()
    , encrypted_key_(
          (hasPrivate && getEncrypted) ? getEncrypted(key_, plaintext_key_)
                                       : nullptr)
    , encrypted_witness_(
          (hasPrivate && getWitness) ? getWitness(plaintext_witness_)
                                     : std::nullopt)
    , encrypted_scalar_(
          (hasPrivate && getScalar) ? getScalar(plaintext_scalar_)
                                    : std::nullopt)
    , encrypted_chaincode_(
          getChaincode ? getChaincode(plaintext_chaincode_) : std::nullopt)
    , path_(copy_path(path, alloc))
    , parent_(parent)
    , supported_formats_(provider.SupportedSignatures(type))
    , capabilities_(sorted(capabilities, alloc))
    , has_public_(hasPublic)
    , metadata_(std::make_unique<const LVSignatureMetadata>(api))
    , has_private_(hasPrivate)
{
    // Records from peers reach these checks: a key that fails them is
    // refused with an exception, which the factories turn into a blank key.
    if (0 == version_) { throw std::invalid_argument{"invalid key version 0"}; }

    if (has_private_ && (!encrypted_key_) && plaintext_key_.empty()) {
        throw std::invalid_argument{"private key without its material"};
    }

    if (path_ &&
        (hd::Algorithm::invalid_algorithm == path_->Internal().Type())) {
        throw std::invalid_argument{"key path without an HD algorithm"};
    }
}

KeyPrivate::KeyPrivate(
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
    allocator_type alloc) noexcept(false)
    : KeyPrivate(
          api,
          provider,
          type,
          capabilities,
          subtype,
          strength,
          role,
          true,
          true,
          version,
          ByteArray{alloc},
          std::move(path),
          parent,
          std::move(getEncrypted),
          {},
          std::move(getWitness),
          {},
          std::move(getScalar),
          {},
          std::move(getChaincode),
          {},
          alloc)
{
}

KeyPrivate::KeyPrivate(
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
    allocator_type alloc) noexcept(false)
    : KeyPrivate(
          api,
          provider,
          protobuf::translate(record.type()),
          capabilities,
          record.has_subtype() ? std::optional{decode_subtype(record.subtype())}
                               : std::nullopt,
          record.has_strength() ? std::optional{record.strength()}
                                : std::nullopt,
          protobuf::translate(record.role()),
          true,
          // A private record without its encrypted private key reads as a
          // public key: nothing could ever decrypt its private half.
          (protobuf::KEYMODE_PRIVATE == record.mode()) &&
              record.has_encryptedkey(),
          record.version(),
          ByteArray{ReadView{record.key()}, alloc},
          std::move(path),
          parent,
          std::move(getEncrypted),
          {},
          std::move(getWitness),
          {},
          std::move(getScalar),
          {},
          std::move(getChaincode),
          {},
          alloc)
{
}

KeyPrivate::KeyPrivate(const KeyPrivate& rhs, allocator_type alloc) noexcept(
    false)
    : KeyPrivate(
          rhs.api_,
          rhs.provider_,
          rhs.type_,
          rhs.capabilities_,
          rhs.subtype_,
          rhs.strength_,
          rhs.role_,
          rhs.has_public_,
          rhs.has_private_,
          rhs.version_,
          ByteArray{rhs.key_.Bytes(), alloc},
          rhs.path_,
          rhs.parent_,
          [&](auto&, auto&) { return copy_key(rhs.encrypted_key_); },
          [&] { return rhs.plaintext_key_; },
          [&](auto&) { return rhs.encrypted_witness_; },
          [&] { return rhs.plaintext_witness_; },
          [&](auto&) { return rhs.encrypted_scalar_; },
          [&] { return rhs.plaintext_scalar_; },
          [&](auto&) { return rhs.encrypted_chaincode_; },
          [&] { return rhs.plaintext_chaincode_; },
          alloc)
{
}

KeyPrivate::KeyPrivate(
    const KeyPrivate& rhs,
    ReadView publicKey,
    allocator_type alloc) noexcept(false)
    : KeyPrivate(
          rhs.api_,
          rhs.provider_,
          rhs.type_,
          rhs.capabilities_,
          rhs.subtype_,
          rhs.strength_,
          rhs.role_,
          true,
          false,
          rhs.version_,
          ByteArray{publicKey, alloc},
          std::nullopt,
          std::nullopt,
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          alloc)
{
}

KeyPrivate::KeyPrivate(
    const KeyPrivate& rhs,
    asymmetric::Subtype subtype,
    ByteArray&& publicKey,
    Secret&& privateKey,
    Secret&& witness,
    Secret&& scalar,
    Secret&& chaincode,
    std::optional<hd::Path> path,
    std::optional<hd::Fingerprint> parent,
    allocator_type alloc) noexcept(false)
    : KeyPrivate(
          rhs.api_,
          rhs.api_.Crypto().Internal().AsymmetricProvider(rhs.type_, subtype),
          rhs.type_,
          rhs.capabilities_,
          engaged(subtype),
          rhs.strength_,
          rhs.role_,
          !publicKey.empty(),
          !privateKey.empty(),
          raise_version(rhs.version_, subtype),
          std::move(publicKey),
          std::move(path),
          parent,
          {},
          [&] { return std::move(privateKey); },
          {},
          [&] { return std::move(witness); },
          {},
          [&] { return std::move(scalar); },
          {},
          [&] { return std::move(chaincode); },
          alloc)
{
}

KeyPrivate::~KeyPrivate() = default;

auto KeyPrivate::AsPublic(allocator_type alloc) const noexcept
    -> asymmetric::Key
{
    auto copy = asymmetric::Key{clone(alloc), alloc};

    if (!copy.ErasePrivateData()) {
        util::LogError()(LVX_LOC)("failed to erase private data").Flush();

        return asymmetric::Key{alloc};
    }

    return copy;
}

auto KeyPrivate::CalculateHash(HashType type, const PasswordPrompt& reason)
    const noexcept -> ByteArray
{
    auto out = ByteArray{get_allocator()};

    try {
        auto strategy = util::alloc::Strategy{};
        auto hasher = api_.Crypto().Hash().HasherBasic(type, strategy);
        const auto lock = this->lock();
        const auto input = has_private(lock) ? private_key(lock, reason)
                                             : ReadView{key_.Bytes()};

        if (!hasher(input, out.WriteInto())) {
            throw std::runtime_error{"Failed to calculate hash"};
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return ByteArray{get_allocator()};
    }

    return out;
}

auto KeyPrivate::CalculateID(Identifier& out) const noexcept -> bool
{
    if (!has_public_) {
        util::LogError()(LVX_LOC)("Missing public key").Flush();

        return false;
    }

    out = api_.Factory().IdentifierFromPreimage(key_.Bytes());

    return !out.empty();
}

auto KeyPrivate::CalculateSessionPassword(
    const asymmetric::Key& remote,
    const PasswordPrompt& reason,
    Secret& out) const noexcept -> bool
{
    const auto lock = this->lock();

    if (!has_private(lock)) {
        util::LogError()(LVX_LOC)("Not a private key.").Flush();

        return false;
    }

    auto strategy = util::alloc::Strategy{};

    return provider_.SharedSecret(
        Subtype(), remote.PublicKey(), private_key(lock, reason),
        SecretStyle::Default, out, strategy);
}

auto KeyPrivate::CalculateTag(
    const asymmetric::Key& remote,
    const Identifier& id,
    const PasswordPrompt& reason,
    std::uint32_t& tag) const noexcept -> bool
{
    const auto lock = this->lock();

    if (!has_private(lock)) {
        util::LogError()(LVX_LOC)("Not a private key.").Flush();

        return false;
    }

    return get_tag(lock, remote, id, reason, tag);
}

auto KeyPrivate::CalculateTag(
    const identity::Authority& authority,
    Algorithm type,
    const PasswordPrompt& reason,
    std::uint32_t& tag,
    Secret& password) const noexcept -> bool
{
    const auto lock = this->lock();

    if (!has_private(lock)) {
        util::LogError()(LVX_LOC)("Not a private key.").Flush();

        return false;
    }

    // The remote half is the encryption key the other nym's authority
    // publishes for this algorithm; the tag binds the session key to that
    // authority's primary credential.
    const auto* remote = static_cast<const asymmetric::Key*>(nullptr);
    const auto* id = static_cast<const Identifier*>(nullptr);

    try {
        const auto lookup = authority_tag_key_.load();

        if (nullptr == lookup) {
            throw std::runtime_error{"authorities are not available"};
        }

        const auto found = lookup(authority, type);
        remote = std::addressof(found.key_);
        id = std::addressof(found.id_);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Invalid credential: ")(e.what()).Flush();

        return false;
    }

    if (!get_tag(lock, *remote, *id, reason, tag)) {
        util::LogError()(LVX_LOC)("Failed to calculate tag.").Flush();

        return false;
    }

    auto strategy = util::alloc::Strategy{};

    if (!provider_.SharedSecret(
            Subtype(), remote->PublicKey(), private_key(lock, reason),
            SecretStyle::Default, password, strategy)) {
        util::LogError()(LVX_LOC)("Failed to calculate session password.")
            .Flush();

        return false;
    }

    return true;
}

auto KeyPrivate::Capabilities() const noexcept -> std::span<const Capability>
{
    return capabilities_;
}

auto KeyPrivate::Chaincode(const PasswordPrompt& reason) const noexcept
    -> ReadView
{
    const auto lock = this->lock();

    return chaincode(lock, reason);
}

auto KeyPrivate::chaincode(const Lock& lock, const PasswordPrompt& reason)
    const noexcept -> ReadView
{
    return view_or_log(
        [&]() -> const Secret& { return get_chaincode(lock, reason); },
        util::LogVerbose());
}

auto KeyPrivate::create_key(
    const symmetric::Key& key,
    const provider::Asymmetric& provider,
    const crypto::Parameters& parameters,
    asymmetric::Subtype subtype,
    asymmetric::Role role,
    Writer&& publicKey,
    Writer&& privateKey,
    const Secret& privateSecret,
    Writer&& params,
    const PasswordPrompt& reason) noexcept(false) -> EncryptedKey
{
    generate_key(
        provider, parameters, subtype, role, std::move(publicKey),
        std::move(privateKey), std::move(params));
    auto out = encrypt_key(privateSecret.Bytes(), true, key, reason);

    if (!out) { throw std::runtime_error{"Failed to encrypt key"}; }

    return out;
}

auto KeyPrivate::DeEncapsulateKey(
    HashType hash,
    ReadView input,
    std::size_t size,
    ReadView second,
    const PasswordPrompt& reason,
    Secret& out,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    try {
        auto privateKey = [&] {
            const auto lock = this->lock();

            return Secret{get_private_key(lock, reason)};
        }();

        return provider_.DeEncapsulateKey(
            privateKey.Bytes(), hash, input, size, second,
            out.WriteInto(Secret::Mode::Bytes), alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto KeyPrivate::Depth() const noexcept -> int
{
    const auto lock = this->lock();

    try {
        return get_path(lock).Depth();
    } catch (...) {
        return -1;
    }
}

auto KeyPrivate::deserialize_chaincode(
    const protobuf::AsymmetricKey& record) noexcept -> std::optional<Ciphertext>
{
    if (record.has_chaincode()) { return record.chaincode(); }

    return std::nullopt;
}

auto KeyPrivate::deserialize_parent(
    const protobuf::AsymmetricKey& record,
    allocator_type) noexcept -> std::optional<hd::Fingerprint>
{
    if (record.has_bip32_parent()) { return record.bip32_parent(); }

    return std::nullopt;
}

auto KeyPrivate::deserialize_path(
    const api::Session& api,
    const protobuf::AsymmetricKey& record,
    allocator_type alloc) noexcept(false) -> std::optional<hd::Path>
{
    if (!record.has_path()) { return std::nullopt; }

    auto strategy = util::alloc::Strategy{alloc, {}};

    return factory::HDPath(api.Factory(), record.path(), strategy);
}

auto KeyPrivate::deserialize_scalar(
    const protobuf::AsymmetricKey& record) noexcept -> std::optional<Ciphertext>
{
    if (record.has_scalar()) { return record.scalar(); }

    return std::nullopt;
}

auto KeyPrivate::deserialize_witness(
    const protobuf::AsymmetricKey& record) noexcept -> std::optional<Ciphertext>
{
    if (record.has_witness()) { return record.witness(); }

    return std::nullopt;
}

auto KeyPrivate::EncapsulateKey(
    HashType hash,
    ReadView input,
    std::size_t size,
    Secret& first,
    Secret& second,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    try {
        return provider_.EncapsulateKey(
            key_.Bytes(), hash, input, size,
            first.WriteInto(Secret::Mode::Bytes),
            second.WriteInto(Secret::Mode::Bytes), alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto KeyPrivate::encrypt_chaincode(
    ReadView plaintext,
    bool attach,
    const symmetric::Key& key,
    const PasswordPrompt& reason) noexcept -> std::optional<Ciphertext>
{
    return encrypt(plaintext, attach, key, reason);
}

auto KeyPrivate::encrypt_key(
    ReadView plaintext,
    bool attach,
    const symmetric::Key& key,
    const PasswordPrompt& reason) noexcept -> EncryptedKey
{
    try {
        auto out = encrypt(plaintext, attach, key, reason);

        if (!out) { return {}; }

        return std::make_unique<const Ciphertext>(std::move(*out));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Failed to encrypt key").Flush();

        return {};
    }
}

auto KeyPrivate::encrypt_scalar(
    ReadView plaintext,
    bool attach,
    const symmetric::Key& key,
    const PasswordPrompt& reason) noexcept -> std::optional<Ciphertext>
{
    return encrypt(plaintext, attach, key, reason);
}

auto KeyPrivate::encrypt_witness(
    ReadView plaintext,
    bool attach,
    const symmetric::Key& key,
    const PasswordPrompt& reason) noexcept -> std::optional<Ciphertext>
{
    return encrypt(plaintext, attach, key, reason);
}

auto KeyPrivate::ErasePrivateData() noexcept -> bool
{
    const auto lock = this->lock();
    erase_private_data(lock);

    return true;
}

auto KeyPrivate::erase_private_data(const Lock&) -> void
{
    plaintext_key_.clear();
    encrypted_key_.reset();
    plaintext_witness_.clear();
    encrypted_witness_.reset();
    plaintext_scalar_.clear();
    encrypted_scalar_.reset();
    encrypted_chaincode_.reset();
    path_.reset();
    has_private_ = false;
}

auto KeyPrivate::Fingerprint() const noexcept -> hd::Fingerprint
{
    return CalculateFingerprint(api_.Crypto().Hash(), key_.Bytes());
}

auto KeyPrivate::generate_key(
    const provider::Asymmetric& provider,
    const crypto::Parameters& parameters,
    asymmetric::Subtype subtype,
    asymmetric::Role role,
    Writer&& publicKey,
    Writer&& privateKey,
    Writer&& params) noexcept(false) -> void
{
    auto strategy = util::alloc::Strategy{};

    if (!provider.RandomKeypair(
            subtype, std::move(privateKey), std::move(publicKey), role,
            parameters, strategy, std::move(params))) {
        throw std::runtime_error{
            std::string{provider.Name()} + " unable to generate random " +
            std::string{print(role)} + " key"};
    }
}

auto KeyPrivate::get_chaincode(const Lock&, const PasswordPrompt& reason) const
    noexcept(false) -> const Secret&
{
    if (!plaintext_chaincode_.empty()) { return plaintext_chaincode_; }

    if (!encrypted_key_) {
        throw std::runtime_error{"Missing encrypted private key"};
    }

    if (!encrypted_chaincode_) {
        throw std::runtime_error{"Missing encrypted chain code"};
    }

    decrypt_with(
        api_, *encrypted_key_, *encrypted_chaincode_, reason,
        plaintext_chaincode_, "Failed to extract session key",
        "Failed to decrypt chain code");

    return plaintext_chaincode_;
}

auto KeyPrivate::get_options(Algorithm type, KeyStrength strength) noexcept(
    false) -> crypto::Parameters
{
    return crypto::Parameters::HDKey(type, strength);
}

auto KeyPrivate::get_path(const Lock&) const noexcept(false) -> const hd::Path&
{
    if (!path_) { throw std::runtime_error{"no path set on key"}; }

    return *path_;
}

auto KeyPrivate::get_private_key(const Lock&, const PasswordPrompt& reason)
    const noexcept(false) -> const Secret&
{
    if (!plaintext_key_.empty()) { return plaintext_key_; }

    if (!encrypted_key_) {
        throw std::runtime_error{"Missing encrypted private key"};
    }

    decrypt_with(
        api_, *encrypted_key_, *encrypted_key_, reason, plaintext_key_,
        "Failed to extract private key session key",
        "Failed to decrypt private key");

    return plaintext_key_;
}

auto KeyPrivate::get_scalar(const Lock&, const PasswordPrompt& reason) const
    noexcept(false) -> const Secret&
{
    return decrypt_companion(
        api_, encrypted_scalar_, plaintext_scalar_, reason,
        "key is not associated with a scalar",
        "Failed to extract scalar session key",
        "Failed to decrypt scalare key");
}

auto KeyPrivate::get_tag(
    const Lock& lock,
    const asymmetric::Key& remote,
    const Identifier& id,
    const PasswordPrompt& reason,
    std::uint32_t& tag) const noexcept -> bool
{
    try {
        auto strategy = util::alloc::Strategy{};
        auto secret = blank_secret();

        if (!provider_.SharedSecret(
                Subtype(), remote.PublicKey(), private_key(lock, reason),
                SecretStyle::Default, secret, strategy)) {
            util::LogVerbose()(LVX_LOC)("Failed to calculate shared secret")
                .Flush();

            return false;
        }

        auto digest = blank_secret();

        if (!api_.Crypto().Hash().HMAC(
                HashType::Sha256, secret.Bytes(), id.Bytes(),
                digest.WriteInto(Secret::Mode::Bytes))) {
            util::LogError()(LVX_LOC)("Failed to hash shared secret").Flush();

            return false;
        }

        util::Expects(digest.size() >= sizeof(tag));
        const auto* p = static_cast<const unsigned char*>(digest.data());
        tag = static_cast<std::uint32_t>(p[0]) |
              (static_cast<std::uint32_t>(p[1]) << 8U) |
              (static_cast<std::uint32_t>(p[2]) << 16U) |
              (static_cast<std::uint32_t>(p[3]) << 24U);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto KeyPrivate::get_witness(const Lock&, const PasswordPrompt& reason) const
    noexcept(false) -> const Secret&
{
    return decrypt_companion(
        api_, encrypted_witness_, plaintext_witness_, reason,
        "key is not associated with a witness",
        "Failed to extract witness session key",
        "Failed to decrypt witnesse key");
}

auto KeyPrivate::GetMetadata() const noexcept -> const LVSignatureMetadata*
{
    return metadata_.get();
}

auto KeyPrivate::has_private(const Lock&) const noexcept -> bool
{
    return has_private_;
}

auto KeyPrivate::HasCapability(Capability capability) const noexcept -> bool
{
    return std::binary_search(
        capabilities_.begin(), capabilities_.end(), capability);
}

auto KeyPrivate::HasCapability(
    identity::NymCapability capability) const noexcept -> bool
{
    using enum identity::NymCapability;

    switch (capability) {
    case SignMessage:
    case SignCredential:
    case SignContract: {
        return HasCapability(Capability::Sign);
    }
    case EncryptMessage: {
        return HasCapability(Capability::Encrypt);
    }
    case AuthenticateConnection: {
        return (Algorithm::Legacy == type_) ||
               HasCapability(Capability::Authenticate);
    }
    }

    return false;
}

auto KeyPrivate::HasPrivate() const noexcept -> bool
{
    const auto lock = this->lock();

    return has_private(lock);
}

auto KeyPrivate::IsValid() const noexcept -> bool
{
    return has_public_ || HasPrivate();
}

auto KeyPrivate::lock() const noexcept -> Lock
{
    return Lock{lock_};
}

auto KeyPrivate::normalize_hash_sign(HashType hash) const noexcept -> HashType
{
    return hash;
}

auto KeyPrivate::normalize_hash_verify(HashType hash) const noexcept -> HashType
{
    return hash;
}

auto KeyPrivate::operator==(const protobuf::AsymmetricKey& rhs) const noexcept
    -> bool
{
    auto record = protobuf::AsymmetricKey{};

    if (!Serialize(record)) { return false; }

    return protobuf::to_string(record) == protobuf::to_string(rhs);
}

auto KeyPrivate::Parent() const noexcept -> hd::Fingerprint
{
    return parent_.value_or(0);
}

auto KeyPrivate::Path() const noexcept -> const hd::Path&
{
    const auto lock = this->lock();

    if (path_) { return *path_; }

    return hd::Path::Null();
}

auto KeyPrivate::PreferredHash() const noexcept -> HashType
{
    return HashType::Blake2b256;
}

auto KeyPrivate::private_key(const Lock& lock, const PasswordPrompt& reason)
    const noexcept -> ReadView
{
    return view_or_log(
        [&]() -> const Secret& { return get_private_key(lock, reason); },
        util::LogError());
}

auto KeyPrivate::PrivateKey(const PasswordPrompt& reason) const noexcept
    -> ReadView
{
    const auto lock = this->lock();

    return private_key(lock, reason);
}

auto KeyPrivate::PublicKey() const noexcept -> ReadView
{
    return key_.Bytes();
}

auto KeyPrivate::Scalar(const PasswordPrompt& reason) const noexcept -> ReadView
{
    const auto lock = this->lock();

    return scalar(lock, reason);
}

auto KeyPrivate::scalar(const Lock& lock, const PasswordPrompt& reason)
    const noexcept -> ReadView
{
    return view_or_log(
        [&]() -> const Secret& { return get_scalar(lock, reason); },
        util::LogVerbose());
}

auto KeyPrivate::Serialize(protobuf::AsymmetricKey& out) const noexcept -> bool
{
    const auto lock = this->lock();

    return serialize(lock, out);
}

auto KeyPrivate::serialize(const Lock& lock, protobuf::AsymmetricKey& out)
    const noexcept -> bool
{
    out.set_version(version_);
    out.set_role(translate(role_));
    out.set_type(translate(type_));
    out.set_key(std::string{key_.Bytes()});

    if ((version_ >= 2U) && parent_) { out.set_bip32_parent(*parent_); }

    if ((version_ >= 3U) && (0 != strength_)) { out.set_strength(strength_); }

    // A private record always carries the encrypted private key; a key that
    // holds only plaintext private material is written as public.
    if ((!has_private(lock)) || (!encrypted_key_)) {
        out.set_mode(translate(Mode::Public));

        return true;
    }

    out.set_mode(translate(Mode::Private));
    *out.mutable_encryptedkey() = *encrypted_key_;

    if (encrypted_chaincode_) {
        *out.mutable_chaincode() = *encrypted_chaincode_;
    }

    try {
        if (path_) {
            path_->Internal().Serialize(
                protobuf::AsymmetricKeyAllowedHDPath(), version_,
                "AsymmetricKey", *out.mutable_path());
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }

    if (version_ >= 3U) {
        if (encrypted_witness_) {
            *out.mutable_witness() = *encrypted_witness_;
        }

        if (encrypted_scalar_) { *out.mutable_scalar() = *encrypted_scalar_; }

        if (subtype_ && (asymmetric::Subtype::none != *subtype_)) {
            out.set_subtype(static_cast<std::uint32_t>(*subtype_));
        }
    }

    return true;
}

auto KeyPrivate::SharedSecret(
    SecretStyle style,
    const asymmetric::Key& remote,
    const PasswordPrompt& reason,
    Secret& out,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    if (remote.Type() != type_) {
        util::LogError()(LVX_LOC)("invalid remote key type").Flush();

        return false;
    }

    const auto lock = this->lock();

    return provider_.SharedSecret(
        Subtype(), remote.PublicKey(), private_key(lock, reason), style, out,
        alloc);
}

auto KeyPrivate::Sign(
    ReadView preimage,
    Writer&& output,
    HashType hash,
    SignatureFormat format,
    const PasswordPrompt& reason) const noexcept -> bool
{
    if (SignatureFormat::recoverable == format) {
        return sign_recoverable(preimage, std::move(output), hash, reason);
    }

    const auto lock = this->lock();

    if (!has_private(lock)) {
        util::LogError()(LVX_LOC)("Missing private key").Flush();

        return false;
    }

    auto strategy = util::alloc::Strategy{};

    if (!signer(format).Sign(
            Subtype(), preimage, private_key(lock, reason), key_.Bytes(), hash,
            format, std::move(output), strategy)) {
        util::LogError()(LVX_LOC)("Failed to sign preimage").Flush();

        return false;
    }

    return true;
}

auto KeyPrivate::Sign(
    GetPreimage preimage,
    SignatureRole role,
    protobuf::Signature& out,
    const Identifier& credential,
    HashType hash,
    SignatureFormat format,
    const PasswordPrompt& reason) const noexcept -> bool
{
    if (HashType::invalid == hash) { hash = PreferredHash(); }

    try {
        out =
            new_signature(credential, role, normalize_hash_sign(hash), format);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }

    try {
        const auto bytes = preimage();

        return Sign(
            bytes, util::writer(out.mutable_signature()), hash, format, reason);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto KeyPrivate::Sign(
    GetPreimage preimage,
    SignatureRole role,
    SignatureFormat format,
    protobuf::Signature& out,
    const Identifier& credential,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return Sign(
        std::move(preimage), role, out, credential, PreferredHash(), format,
        reason);
}

auto KeyPrivate::Sign(
    const lvx::String& plaintext,
    HashType hash,
    SignatureFormat format,
    Signature& out,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    try {
        auto signature = ByteArray{alloc.result};

        if (!Sign(
                legacy_preimage(plaintext), signature.WriteInto(), hash, format,
                reason)) {
            util::LogError()(LVX_LOC)("Failed to sign contract").Flush();

            return false;
        }

        return out.SetData(signature, true);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto KeyPrivate::new_signature(
    const Identifier& credential,
    SignatureRole role,
    HashType hash,
    SignatureFormat format) const noexcept(false) -> protobuf::Signature
{
    auto out = protobuf::Signature{};
    out.set_version(minimum_signature_version(role));
    credential.Internal().Serialize(*out.mutable_credentialid());
    out.set_role(translate(role));
    out.set_hashtype(
        translate((HashType::invalid == hash) ? PreferredHash() : hash));
    out.set_format(static_cast<std::uint32_t>(format));
    out.clear_signature();

    return out;
}

auto KeyPrivate::sign_recoverable(
    ReadView preimage,
    Writer&& output,
    HashType hash,
    const PasswordPrompt& reason) const noexcept -> bool
{
    if (!IsEC()) {
        util::LogError()(LVX_LOC)(
            "Recoverable signatures require an elliptic curve key")
            .Flush();

        return false;
    }

    try {
        auto r = std::string{};
        auto s = std::string{};
        auto id = std::string{};

        if (!AsEllipticCurve().SignRecoverable(
                hash, preimage, reason, util::writer(r), util::writer(s),
                util::writer(id))) {
            util::LogError()(LVX_LOC)("Failed to sign preimage").Flush();

            return false;
        }

        const auto signature = r + s + id;
        auto buffer = output.ReserveOrThrow(signature.size());
        std::memcpy(buffer.data(), signature.data(), signature.size());

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto KeyPrivate::signer(SignatureFormat format) const noexcept
    -> const provider::Asymmetric&
{
    if (std::binary_search(
            supported_formats_.begin(), supported_formats_.end(), format)) {
        return provider_;
    }

    return api_.Crypto().Internal().AsymmetricProvider(
        type_, Subtype(), format);
}

auto KeyPrivate::Subtype() const noexcept -> asymmetric::Subtype
{
    return subtype_.value_or(asymmetric::Subtype::none);
}

auto KeyPrivate::TransportKey(
    Data& publicOut,
    Secret& privateOut,
    const PasswordPrompt& reason) const noexcept -> bool
{
    const auto lock = this->lock();

    if (!has_private(lock)) { return false; }

    try {
        auto strategy = util::alloc::Strategy{};

        return provider_.SecretKeyToCurve25519(
            api_.Crypto(), Subtype(), private_key(lock, reason), key_.Bytes(),
            privateOut.WriteInto(Secret::Mode::Bytes), publicOut.WriteInto(),
            strategy);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto KeyPrivate::Verify(ReadView preimage, const protobuf::Signature& signature)
    const noexcept -> bool
{
    if (!has_public_) {
        util::LogError()(LVX_LOC)("Missing public key").Flush();

        return false;
    }

    const auto hash =
        normalize_hash_verify(protobuf::translate(signature.hashtype()));
    const auto format = signature.has_format()
                            ? decode_signature_format(signature.format())
                                  .value_or(SignatureFormat::invalid)
                            : SignatureFormat::legacy;
    auto strategy = util::alloc::Strategy{};
    const auto out = signer(format).Verify(
        preimage, key_.Bytes(), signature.signature(), hash, format, strategy);

    if (!out) { util::LogError()(LVX_LOC)("Invalid signature").Flush(); }

    return out;
}

auto KeyPrivate::Verify(
    ReadView preimage,
    HashType hash,
    SignatureFormat format,
    ReadView signature) const noexcept -> bool
{
    if (!has_public_) {
        util::LogError()(LVX_LOC)("Missing public key").Flush();

        return false;
    }

    auto strategy = util::alloc::Strategy{};

    return signer(format).Verify(
        preimage, key_.Bytes(), signature, hash, format, strategy);
}

auto KeyPrivate::Verify(
    const lvx::String& plaintext,
    const Signature& signature,
    HashType hash,
    SignatureFormat format,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    try {
        auto bytes = ByteArray{alloc.work};

        if (!signature.GetData(bytes, true)) { return false; }

        return signer(format).Verify(
            legacy_preimage(plaintext), key_.Bytes(), bytes.Bytes(),
            normalize_hash_verify(hash), format, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto KeyPrivate::Witness(const PasswordPrompt& reason) const noexcept
    -> ReadView
{
    const auto lock = this->lock();

    return witness(lock, reason);
}

auto KeyPrivate::witness(const Lock& lock, const PasswordPrompt& reason)
    const noexcept -> ReadView
{
    return view_or_log(
        [&]() -> const Secret& { return get_witness(lock, reason); },
        util::LogVerbose());
}
}  // namespace lumvex::crypto::asymmetric
