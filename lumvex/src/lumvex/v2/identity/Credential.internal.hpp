#pragma once

// The internal interfaces of the credential family. Each class here is also
// the blank credential of its kind: instantiable, every query empty, false,
// zero or null, every signature absent. Real credentials override them.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/identity/Credential.hpp"
#include "lumvex/identity/credential/Contact.hpp"
#include "lumvex/identity/credential/Key.hpp"
#include "lumvex/identity/credential/Primary.hpp"
#include "lumvex/identity/credential/Secondary.hpp"
#include "lumvex/identity/credential/Verification.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/Signable.internal.hpp"

namespace lumvex
{
class PasswordPrompt;
class Signature;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class Data;
class PaymentCode;
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric
{
class Key;
class Keypair;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::identity
{
class Source;
struct CreateVersions;
}  // namespace lumvex::identity

namespace lumvex::identity::credential::internal
{
class Key;
}  // namespace lumvex::identity::credential::internal

namespace lumvex::identity::internal
{
class Authority;
}  // namespace lumvex::identity::internal

namespace lumvex::protobuf
{
class ContactData;
class Credential;
class Signature;
class VerificationItem;
class VerificationSet;
}  // namespace lumvex::protobuf

namespace lumvex::base::web_of_trust::verification
{
class Data;
}  // namespace lumvex::base::web_of_trust::verification

namespace lumvex::identity::internal
{
class Credential : virtual public identity::Credential
{
public:
    // The blank credential's answers to the signed-record interface.
    [[nodiscard]] auto Alias() const noexcept -> std::string override;
    [[nodiscard]] auto Alias(util::alloc::Strategy alloc) const
        -> std::pmr::string override;
    [[nodiscard]] auto ID() const noexcept -> const base::Identifier& override;
    [[nodiscard]] auto Name() const noexcept -> std::string_view override;
    [[nodiscard]] auto Serialize(Writer&& destination) const noexcept
        -> bool override;
    [[nodiscard]] auto Signer() const noexcept -> const identity::Nym& override;
    [[nodiscard]] auto Terms() const noexcept -> std::string_view override;
    [[nodiscard]] auto Validate() const noexcept -> bool override;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber override;

    [[nodiscard]] auto AsString(bool asPrivate) const noexcept
        -> std::string override;
    [[nodiscard]] auto CredentialID() const noexcept
        -> const base::Identifier& override;
    [[nodiscard]] auto HasCapability(NymCapability capability) const noexcept
        -> bool override;
    [[nodiscard]] auto Internal() const noexcept
        -> const internal::Credential& final
    {
        return *this;
    }
    [[nodiscard]] auto Mode() const noexcept
        -> crypto::asymmetric::Mode override;
    [[nodiscard]] auto Role() const noexcept -> CredentialRole override;
    [[nodiscard]] auto Private() const noexcept -> bool override;
    [[nodiscard]] auto Save() const noexcept -> bool override;
    [[nodiscard]] auto Type() const noexcept -> CredentialType override;
    [[nodiscard]] auto Internal() noexcept -> internal::Credential& final
    {
        return *this;
    }

    // The key-credential side; the blank key credential unless this is one.
    [[nodiscard]] virtual auto AsKey() const noexcept
        -> const credential::internal::Key&;
    // A copy bound to another authority and source.
    [[nodiscard]] virtual auto CloneBase(
        internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<internal::Credential>;
    [[nodiscard]] virtual auto GetContactData(
        protobuf::ContactData& output) const noexcept -> bool;
    [[nodiscard]] virtual auto GetVerificationSet(
        protobuf::VerificationSet& output) const noexcept -> bool;
    // The master credential's signature of a child credential.
    [[nodiscard]] virtual auto MasterSignature() const noexcept
        -> contract::Signature;
    // The public (mode Public) or private (mode Private) self-signature.
    [[nodiscard]] virtual auto SelfSignature(
        crypto::asymmetric::Mode mode) const noexcept -> contract::Signature;
    // Writes the credential's record: with its private keys when asPrivate,
    // with its signatures when asSigned. Without signatures it is the form
    // that signatures are made over. False when the credential has no such
    // form (a private form of a credential without private keys).
    [[nodiscard]] virtual auto Serialize(
        protobuf::Credential& out,
        bool asPrivate,
        bool asSigned) const noexcept -> bool;
    // The nym id source's signature of a master credential.
    [[nodiscard]] virtual auto SourceSignature() const noexcept
        -> contract::Signature;
    // The key material of transport encryption; key credentials only.
    [[nodiscard]] virtual auto TransportKey(
        base::Data& publicKey,
        base::Secret& privateKey,
        const PasswordPrompt& reason) const noexcept -> bool;
    // Checks a signature over plaintext with the credential's key of role.
    [[nodiscard]] virtual auto Verify(
        std::string_view plaintext,
        const protobuf::Signature& signature,
        crypto::asymmetric::Role key) const noexcept -> bool;
    // Checks a child credential's master signature; master credentials only.
    [[nodiscard]] virtual auto Verify(
        const protobuf::Credential& credential,
        CredentialRole role,
        const base::Identifier& masterID,
        const protobuf::Signature& masterSignature) const noexcept -> bool;
    [[nodiscard]] virtual auto AsKey() noexcept -> credential::internal::Key&;

    Credential() = default;
    Credential(const Credential&) = delete;
    Credential(Credential&&) = delete;
    auto operator=(const Credential&) -> Credential& = delete;
    auto operator=(Credential&&) -> Credential& = delete;

    ~Credential() override = default;
};
}  // namespace lumvex::identity::internal

namespace lumvex::identity::credential::internal
{
class Key
    : virtual public identity::internal::Credential
    , virtual public credential::Key
{
public:
    using Keys = std::list<const crypto::asymmetric::Key*>;
    // Payment codes by their identifier.
    using PaymentCodes = std::pmr::
        unordered_map<base::identifier::PaymentCode, base::PaymentCode>;

    // One process-wide blank key credential.
    static auto Blank() noexcept -> Key&;

    // Derives the payment codes the parameters ask for from the credential's
    // signing key into codes, and adds their claims to the parameters.
    virtual auto DerivePaymentCodes(
        const api::Session& api,
        const identity::Source& source,
        const CreateVersions& versions,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        PaymentCodes& codes) noexcept(false) -> void;
    [[nodiscard]] auto GetKeypair(
        crypto::asymmetric::Algorithm type,
        crypto::asymmetric::Role role) const noexcept(false)
        -> const crypto::asymmetric::Keypair& override;
    [[nodiscard]] virtual auto GetKeypair(crypto::asymmetric::Role role) const
        noexcept(false) -> const crypto::asymmetric::Keypair&;
    // Appends the keys that may have made a legacy signature; the count.
    [[nodiscard]] virtual auto GetPublicKeysBySignature(
        Keys& out,
        const Signature& signature,
        char type) const noexcept -> std::int32_t;
    // Signs with the key pair of role key: fills signature's metadata, then
    // asks preimage for the bytes and writes the signature bytes.
    [[nodiscard]] virtual auto Sign(
        const std::function<std::string()>& preimage,
        crypto::SignatureRole role,
        protobuf::Signature& signature,
        const PasswordPrompt& reason,
        crypto::asymmetric::Role key,
        crypto::HashType hash) const noexcept -> bool;

    Key() = default;
    Key(const Key&) = delete;
    Key(Key&&) = delete;
    auto operator=(const Key&) -> Key& = delete;
    auto operator=(Key&&) -> Key& = delete;

    ~Key() override = default;
};

class Primary
    : virtual public Key
    , virtual public credential::Primary
{
public:
    // One process-wide blank master credential.
    static auto Blank() noexcept -> Primary&;

    // The signing key pair; the null pair, with the cause logged, when the
    // credential has none to give.
    [[nodiscard]] virtual auto Keypair() const noexcept
        -> const crypto::asymmetric::Keypair&;

    Primary() = default;
    Primary(const Primary&) = delete;
    Primary(Primary&&) = delete;
    auto operator=(const Primary&) -> Primary& = delete;
    auto operator=(Primary&&) -> Primary& = delete;

    ~Primary() override = default;
};

class Secondary
    : virtual public Key
    , virtual public credential::Secondary
{
public:
    // A copy bound to another authority and source.
    [[nodiscard]] virtual auto clone(
        identity::internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<Secondary>;
    // The key pair of role Auth, Encrypt or Sign; the null pair for any other
    // role, with "wrong key type" logged.
    [[nodiscard]] virtual auto Keypair(crypto::asymmetric::Role role)
        const noexcept -> const crypto::asymmetric::Keypair&;

    Secondary() = default;
    Secondary(const Secondary&) = delete;
    Secondary(Secondary&&) = delete;
    auto operator=(const Secondary&) -> Secondary& = delete;
    auto operator=(Secondary&&) -> Secondary& = delete;

    ~Secondary() override = default;
};

class Contact
    : virtual public identity::internal::Credential
    , virtual public credential::Contact
{
public:
    // A copy bound to another authority and source.
    [[nodiscard]] virtual auto clone(
        identity::internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<Contact>;

    Contact() = default;
    Contact(const Contact&) = delete;
    Contact(Contact&&) = delete;
    auto operator=(const Contact&) -> Contact& = delete;
    auto operator=(Contact&&) -> Contact& = delete;

    ~Contact() override = default;
};

class Verification
    : virtual public identity::internal::Credential
    , virtual public credential::Verification
{
public:
    // The item without its signature: the signature entry is dropped whole.
    // A verification's signature itself is made over the verification record
    // that holds the item with its signature entry minus the signature
    // bytes; see the authority's Verify of an item.
    [[nodiscard]] static auto SigningForm(
        const protobuf::VerificationItem& item) noexcept(false)
        -> protobuf::VerificationItem;

    // A copy bound to another authority and source.
    [[nodiscard]] virtual auto clone(
        identity::internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<Verification>;
    // The verifications the credential carries.
    [[nodiscard]] virtual auto Data() const noexcept
        -> const base::web_of_trust::verification::Data&;

    Verification() = default;
    Verification(const Verification&) = delete;
    Verification(Verification&&) = delete;
    auto operator=(const Verification&) -> Verification& = delete;
    auto operator=(Verification&&) -> Verification& = delete;

    ~Verification() override = default;
};
}  // namespace lumvex::identity::credential::internal
