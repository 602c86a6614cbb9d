#pragma once

// An authority of a real nym: its master credential, the key, contact and
// verification credentials the master signs, the credentials it revoked by
// merging and the payment codes it holds. Created from crypto parameters
// (AuthorityPrivate.cpp), loaded from its record and written back, saved
// and merged (AuthorityPrivate.load.cpp); keys, signatures, payment codes
// and revocation are in AuthorityPrivate.keys.cpp.
//
// An authority has no lock of its own: the nym that owns it holds its data
// lock around every call, so the changing operations (adding and revoking
// credentials, merging, deriving payment codes) never run beside another.

#include <lumvex/protobuf/Enums.pb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/identity/Load.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::identity::credential::internal
{
class Primary;
}  // namespace lumvex::identity::credential::internal

namespace lumvex::identity::internal
{
class Nym;
}  // namespace lumvex::identity::internal

namespace lumvex::protobuf
{
class Credential;
}  // namespace lumvex::protobuf

namespace lumvex::identity
{
class AuthorityPrivate final : virtual public internal::Authority
{
public:
    using Serialized = protobuf::Authority;
    using PaymentCodeMap = credential::internal::Key::PaymentCodes;
    using KeyCredentialItem = std::pair<
        base::Identifier,
        std::unique_ptr<credential::internal::Secondary>>;
    using CredentialRecords = identity::CredentialMap;

    auto ClaimCredentials(const std::function<void(const credential::Contact&)>&
                              visitor) const noexcept -> void final;
    auto KeyCredentials(const std::function<void(const credential::Key&)>&
                            visitor) const noexcept -> void final;
    [[nodiscard]] auto PrimaryCredential() const noexcept
        -> const credential::Primary& final;
    [[nodiscard]] auto Source() const noexcept -> const identity::Source& final;
    auto VerificationCredentials(
        const std::function<void(const credential::Verification&)>& visitor)
        const noexcept -> void final;

    [[nodiscard]] auto ClaimCredentials() const noexcept
        -> const ContactCredentialMap& final
    {
        return contact_credentials_;
    }
    [[nodiscard]] auto ContactCredentialVersion() const noexcept
        -> VersionNumber final;
    [[nodiscard]] auto EncryptionTargets() const noexcept
        -> AuthorityKeys final;
    [[nodiscard]] auto GetContactData(protobuf::ContactData& out) const noexcept
        -> bool final;
    [[nodiscard]] auto GetPublicAuthKey(
        NymCapability capability,
        crypto::asymmetric::Algorithm type,
        const SkipList* skip) const noexcept(false)
        -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto GetPublicEncrKey(
        crypto::asymmetric::Algorithm type,
        const SkipList* skip) const noexcept(false)
        -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto GetPublicKeysBySignature(
        Keys& out,
        const Signature& signature,
        char type) const noexcept -> std::int32_t final;
    [[nodiscard]] auto GetPublicSignKey(
        crypto::asymmetric::Algorithm type,
        const SkipList* skip) const noexcept(false)
        -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto GetPublicSignKey(const base::Identifier& id) const
        noexcept(false) -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto GetPrivateSignKey(
        crypto::asymmetric::Algorithm type,
        const SkipList* skip) const noexcept(false)
        -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto GetPrivateEncrKey(
        crypto::asymmetric::Algorithm type,
        const SkipList* skip) const noexcept(false)
        -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto GetPrivateAuthKey(
        NymCapability capability,
        crypto::asymmetric::Algorithm type,
        const SkipList* skip) const noexcept(false)
        -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto GetAuthKeypair(
        NymCapability capability,
        crypto::asymmetric::Algorithm type,
        const SkipList* skip) const noexcept(false)
        -> const crypto::asymmetric::Keypair& final;
    [[nodiscard]] auto GetEncrKeypair(
        crypto::asymmetric::Algorithm type,
        const SkipList* skip) const noexcept(false)
        -> const crypto::asymmetric::Keypair& final;
    [[nodiscard]] auto GetPaymentCodePublic(const base::Identifier& id) const
        noexcept(false) -> const base::PaymentCode& final;
    [[nodiscard]] auto GetSignKeypair(
        crypto::asymmetric::Algorithm type,
        const SkipList* skip) const noexcept(false)
        -> const crypto::asymmetric::Keypair& final;
    [[nodiscard]] auto GetTagCredential(crypto::asymmetric::Algorithm type)
        const noexcept(false) -> const credential::Key& final;
    [[nodiscard]] auto GetVerificationSet(
        protobuf::VerificationSet& out) const noexcept -> bool final;
    [[nodiscard]] auto HasCapability(NymCapability capability) const noexcept
        -> bool final;
    [[nodiscard]] auto HAsPaymentCode(const base::Identifier& id) const noexcept
        -> bool final;
    [[nodiscard]] auto HasSigingKey(const base::Identifier& id) const noexcept
        -> bool final;
    [[nodiscard]] auto KeyCredentials() const noexcept
        -> const KeyCredentialMap& final
    {
        return key_credentials_;
    }
    [[nodiscard]] auto Params(crypto::asymmetric::Algorithm type) const noexcept
        -> ReadView final;
    [[nodiscard]] auto RevokedCredentials() const noexcept
        -> const RevokedCredentialMap& final
    {
        return revoked_credentials_;
    }
    [[nodiscard]] auto Serialize(Serialized& out, CredentialIndexModeFlag mode)
        const noexcept -> bool final;
    [[nodiscard]] auto Sign(
        const GetPreimage& preimage,
        crypto::SignatureRole role,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto Sign(
        const GetPreimage& preimage,
        crypto::SignatureRole role,
        crypto::HashType hash,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto Sign(
        const GetPreimage& preimage,
        crypto::SignatureRole role,
        crypto::asymmetric::Role key,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto Sign(
        const GetPreimage& preimage,
        crypto::SignatureRole role,
        crypto::asymmetric::Role key,
        crypto::HashType hash,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto TransportKey(
        base::Data& publicKey,
        base::Secret& privateKey,
        const PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto Unlock(
        const crypto::asymmetric::Key& dh,
        std::uint32_t tag,
        crypto::asymmetric::Algorithm type,
        const crypto::symmetric::Key& key,
        PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto VerificationCredentials() const noexcept
        -> const VerificationCredentialMap& final
    {
        return verification_credentials_;
    }
    [[nodiscard]] auto VerificationCredentialVersion() const noexcept
        -> VersionNumber final;
    [[nodiscard]] auto Verify(
        ReadView plaintext,
        const protobuf::Signature& sig) const noexcept -> bool final;
    [[nodiscard]] auto Verify(
        ReadView plaintext,
        const protobuf::Signature& sig,
        crypto::asymmetric::Role key) const noexcept -> bool final;
    [[nodiscard]] auto Verify(
        const protobuf::VerificationItem& item) const noexcept -> bool final;
    [[nodiscard]] auto VerifyInternally() const noexcept -> bool final;
    [[nodiscard]] auto WriteCredentials() const noexcept -> bool final;

    auto AddContactCredential(
        const crypto::Parameters& parameters,
        const CreateVersions& versions,
        const PasswordPrompt& reason) -> bool final;
    auto AddVerificationCredential(
        const crypto::Parameters& parameters,
        const CreateVersions& versions,
        const PasswordPrompt& reason) -> bool final;
    [[nodiscard]] auto GetPaymentCode(
        const base::identifier::PaymentCode& id,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) noexcept -> const base::PaymentCode& final;
    auto GetPaymentCodes(
        blockchain::type::Type chain,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc,
        std::pmr::vector<base::PaymentCode>& out) noexcept(false) -> void final;
    // An authority of another master changes nothing (an error line).
    auto Merge(const internal::Authority& other) noexcept(false) -> void final;
    auto RevokeContactCredentials(std::list<base::Identifier>& out)
        -> void final;
    auto RevokeVerificationCredentials(std::list<base::Identifier>& out)
        -> void final;

    // A new authority: its master, its key credentials (one per key type
    // from nym version 7 on) and, when the parameters carry claims or
    // verifications, a contact and a verification credential. Throws what
    // the credential makers throw.
    AuthorityPrivate(
        const api::Session& api,
        const identity::internal::Nym& parent,
        const identity::Source& source,
        const CreateVersions& versions,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        util::alloc::Strategy& alloc) noexcept(false);
    // An authority from its record, with every credential taken from
    // credentials by id. Throws std::runtime_error with what is missing.
    AuthorityPrivate(
        const api::Session& api,
        const identity::internal::Nym& parent,
        const identity::Source& source,
        protobuf::KeyMode mode,
        const Serialized& serialized,
        const CredentialRecords& credentials) noexcept(false);
    AuthorityPrivate() = delete;
    AuthorityPrivate(const AuthorityPrivate&) = delete;
    AuthorityPrivate(AuthorityPrivate&&) = delete;
    auto operator=(const AuthorityPrivate&) -> AuthorityPrivate& = delete;
    auto operator=(AuthorityPrivate&&) -> AuthorityPrivate& = delete;

    ~AuthorityPrivate() final;

private:
    const api::Session& api_;
    const identity::internal::Nym& parent_;
    const identity::Source& source_;
    std::uint32_t version_;
    std::uint32_t index_;
    std::unique_ptr<credential::internal::Primary> master_;
    PaymentCodeMap payment_codes_;
    KeyCredentialMap key_credentials_;
    ContactCredentialMap contact_credentials_;
    VerificationCredentialMap verification_credentials_;
    RevokedCredentialMap revoked_credentials_;
    protobuf::KeyMode mode_;

    static auto create_child_credential(
        const api::Session& api,
        const identity::Source& source,
        const credential::internal::Primary& master,
        const CreateVersions& versions,
        internal::Authority& owner,
        std::uint32_t& index,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        PaymentCodeMap& paymentCodes,
        util::alloc::Strategy& alloc) noexcept(false) -> KeyCredentialMap;
    static auto create_contact_credental(
        const api::Session& api,
        const identity::Source& source,
        const credential::internal::Primary& master,
        crypto::Parameters& parameters,
        const CreateVersions& versions,
        internal::Authority& owner,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) noexcept(false) -> ContactCredentialMap;
    static auto create_key_credential(
        const api::Session& api,
        const identity::Source& source,
        const credential::internal::Primary& master,
        const CreateVersions& versions,
        internal::Authority& owner,
        std::uint32_t index,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        PaymentCodeMap& paymentCodes,
        util::alloc::Strategy& alloc) noexcept(false) -> KeyCredentialItem;
    static auto create_master(
        const api::Session& api,
        internal::Authority& owner,
        const identity::Source& source,
        const CreateVersions& versions,
        std::uint32_t& index,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        util::alloc::Strategy& alloc) noexcept(false)
        -> std::unique_ptr<credential::internal::Primary>;
    static auto create_verification_credental(
        const api::Session& api,
        const identity::Source& source,
        const credential::internal::Primary& master,
        crypto::Parameters& parameters,
        const CreateVersions& versions,
        internal::Authority& owner,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) noexcept(false)
        -> VerificationCredentialMap;
    static auto load_master(
        const api::Session& api,
        internal::Authority& owner,
        const identity::Source& source,
        const Serialized& serialized,
        const CredentialRecords& credentials) noexcept(false)
        -> std::unique_ptr<credential::internal::Primary>;
    template <typename Item>
    using CredentialMap = std::map<base::Identifier, std::unique_ptr<Item>>;

    // Adds a child credential of the parameters to out; false, with the
    // cause logged, when it cannot be made.
    template <typename Item>
    auto add_child_credential(
        std::string_view kind,
        CredentialMap<Item>& out,
        const crypto::Parameters& parameters,
        const CreateVersions& versions,
        const PasswordPrompt& reason) -> bool;

    template <typename Item>
    static auto load_child(
        const api::Session& api,
        const identity::Source& source,
        internal::Authority& owner,
        const credential::internal::Primary& master,
        const Serialized& serialized,
        const CredentialRecords& credentials,
        protobuf::KeyMode mode,
        protobuf::CredentialRole role) noexcept(false) -> CredentialMap<Item>;
    template <typename Item>
    static auto extract_child(
        const api::Session& api,
        const identity::Source& source,
        internal::Authority& owner,
        const credential::internal::Primary& master,
        const protobuf::Credential& serialized,
        protobuf::KeyMode mode,
        protobuf::CredentialRole role,
        CredentialMap<Item>& out) noexcept(false) -> void;

    auto get_keypair(
        crypto::asymmetric::Algorithm type,
        protobuf::KeyRole role,
        const SkipList* skip,
        const NymCapability* capability = nullptr) const noexcept(false)
        -> const crypto::asymmetric::Keypair&;
    auto is_revoked(const base::Identifier& id, const SkipList* skip)
        const noexcept -> bool;
    auto private_payment_code(
        const base::identifier::PaymentCode& id,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) noexcept(false) -> base::PaymentCode&;
    auto validate_credential(
        const base::Identifier& id,
        const identity::internal::Credential* credential) const noexcept
        -> bool;
};
}  // namespace lumvex::identity

namespace lumvex::factory
{
// A new authority of parent; the parameters' credential index ends at the
// authority's and their authority index grows by one, but only when the
// authority was made. What the credential makers throw reaches the caller.
auto authority(
    const api::Session& api,
    const identity::internal::Nym& parent,
    const identity::Source& source,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::unique_ptr<identity::internal::Authority>;
// An authority from its record; null (with the reason logged) when any
// credential is missing or refused, or the record names another nym.
auto authority(
    const api::Session& api,
    const identity::internal::Nym& parent,
    const identity::Source& source,
    protobuf::KeyMode mode,
    const protobuf::Authority& serialized,
    const identity::AuthorityPrivate::CredentialRecords& credentials) noexcept
    -> std::unique_ptr<identity::internal::Authority>;
}  // namespace lumvex::factory
