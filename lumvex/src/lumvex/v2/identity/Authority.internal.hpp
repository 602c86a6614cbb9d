#pragma once

// The interface of a nym's authorities. This class itself is the blank
// authority: no credentials, null keys and key pairs, the blank master and
// key credential, the blank source, false or 0 everywhere, changes refused.
// GetPaymentCodePublic and GetPublicSignKey(id) throw std::invalid_argument
// "invalid authority".
//
// Credential maps are ordered by credential id, so "the first" credential of
// a map is the first in identifier order.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/identity/Authority.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"

namespace lumvex
{
class PasswordPrompt;
class Signature;
}  // namespace lumvex

namespace lumvex::base
{
class Data;
class PaymentCode;
class Secret;
}  // namespace lumvex::base

namespace lumvex::blockchain::type
{
enum class Type : std::uint32_t;
}  // namespace lumvex::blockchain::type

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric
{
class Key;
class Keypair;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::protobuf
{
class Authority;
class ContactData;
class Signature;
class VerificationItem;
class VerificationSet;
}  // namespace lumvex::protobuf

namespace lumvex::identity::internal
{
class Authority : virtual public identity::Authority
{
public:
    using Algorithm = crypto::asymmetric::Algorithm;
    using ContactCredentialMap = std::
        map<base::Identifier, std::unique_ptr<credential::internal::Contact>>;
    // True: identifiers only (the stored form); false: whole credentials.
    using CredentialIndexModeFlag = bool;
    using GetPreimage = std::function<std::string()>;
    using KeyCredentialMap = std::
        map<base::Identifier, std::unique_ptr<credential::internal::Secondary>>;
    using Keys = std::list<const crypto::asymmetric::Key*>;
    using RevokedCredentialMap =
        std::map<base::Identifier, std::unique_ptr<internal::Credential>>;
    // Base58 texts of credential ids a key lookup passes over.
    using SkipList = std::list<std::string>;
    using VerificationCredentialMap = std::map<
        base::Identifier,
        std::unique_ptr<credential::internal::Verification>>;

    auto ClaimCredentials(const std::function<void(const credential::Contact&)>&
                              visitor) const noexcept -> void override;
    [[nodiscard]] auto Internal() const noexcept
        -> const internal::Authority& final
    {
        return *this;
    }
    auto KeyCredentials(const std::function<void(const credential::Key&)>&
                            visitor) const noexcept -> void override;
    [[nodiscard]] auto PrimaryCredential() const noexcept
        -> const credential::Primary& override;
    [[nodiscard]] auto Source() const noexcept
        -> const identity::Source& override;
    auto VerificationCredentials(
        const std::function<void(const credential::Verification&)>& visitor)
        const noexcept -> void override;
    [[nodiscard]] auto Internal() noexcept -> internal::Authority& final
    {
        return *this;
    }

    [[nodiscard]] virtual auto ClaimCredentials() const noexcept
        -> const ContactCredentialMap&;
    [[nodiscard]] virtual auto ContactCredentialVersion() const noexcept
        -> VersionNumber;
    // The master credential's id and the algorithms of the encryption keys.
    [[nodiscard]] virtual auto EncryptionTargets() const noexcept
        -> AuthorityKeys;
    [[nodiscard]] virtual auto GetContactData(
        protobuf::ContactData& output) const noexcept -> bool;
    // The key getters throw std::out_of_range "no matching keypair" when no
    // key credential (outside skip) has such a key.
    [[nodiscard]] virtual auto GetPublicAuthKey(
        NymCapability capability,
        Algorithm type,
        const SkipList* skip = nullptr) const noexcept(false)
        -> const crypto::asymmetric::Key&;
    [[nodiscard]] virtual auto GetPublicEncrKey(
        Algorithm type,
        const SkipList* skip = nullptr) const noexcept(false)
        -> const crypto::asymmetric::Key&;
    [[nodiscard]] virtual auto GetPublicKeysBySignature(
        Keys& out,
        const Signature& signature,
        char type) const noexcept -> std::int32_t;
    [[nodiscard]] virtual auto GetPublicSignKey(
        Algorithm type,
        const SkipList* skip = nullptr) const noexcept(false)
        -> const crypto::asymmetric::Key&;
    // The signing key of the payment code or key credential id; throws
    // std::invalid_argument when the authority has none.
    [[nodiscard]] virtual auto GetPublicSignKey(const base::Identifier& id)
        const noexcept(false) -> const crypto::asymmetric::Key&;
    [[nodiscard]] virtual auto GetPrivateSignKey(
        Algorithm type,
        const SkipList* skip = nullptr) const noexcept(false)
        -> const crypto::asymmetric::Key&;
    [[nodiscard]] virtual auto GetPrivateEncrKey(
        Algorithm type,
        const SkipList* skip = nullptr) const noexcept(false)
        -> const crypto::asymmetric::Key&;
    [[nodiscard]] virtual auto GetPrivateAuthKey(
        NymCapability capability,
        Algorithm type,
        const SkipList* skip = nullptr) const noexcept(false)
        -> const crypto::asymmetric::Key&;
    [[nodiscard]] virtual auto GetAuthKeypair(
        NymCapability capability,
        Algorithm type,
        const SkipList* skip = nullptr) const noexcept(false)
        -> const crypto::asymmetric::Keypair&;
    [[nodiscard]] virtual auto GetEncrKeypair(
        Algorithm type,
        const SkipList* skip = nullptr) const noexcept(false)
        -> const crypto::asymmetric::Keypair&;
    // The stored payment code of id without deriving its private key;
    // throws std::invalid_argument when there is none.
    [[nodiscard]] virtual auto GetPaymentCodePublic(const base::Identifier& id)
        const noexcept(false) -> const base::PaymentCode&;
    [[nodiscard]] virtual auto GetSignKeypair(
        Algorithm type,
        const SkipList* skip = nullptr) const noexcept(false)
        -> const crypto::asymmetric::Keypair&;
    // The key credential that serves envelope tags for that algorithm;
    // throws std::out_of_range when the authority has none.
    [[nodiscard]] virtual auto GetTagCredential(Algorithm type) const
        noexcept(false) -> const credential::Key&;
    [[nodiscard]] virtual auto GetVerificationSet(
        protobuf::VerificationSet& output) const noexcept -> bool;
    [[nodiscard]] virtual auto HasCapability(
        NymCapability capability) const noexcept -> bool;
    [[nodiscard]] virtual auto HAsPaymentCode(
        const base::Identifier& id) const noexcept -> bool;
    [[nodiscard]] virtual auto HasSigingKey(
        const base::Identifier& id) const noexcept -> bool;
    [[nodiscard]] virtual auto KeyCredentials() const noexcept
        -> const KeyCredentialMap&;
    // The authority's Diffie-Hellman parameters for that algorithm; empty
    // when it has none.
    [[nodiscard]] virtual auto Params(Algorithm type) const noexcept
        -> ReadView;
    [[nodiscard]] virtual auto RevokedCredentials() const noexcept
        -> const RevokedCredentialMap&;
    [[nodiscard]] virtual auto Serialize(
        protobuf::Authority& output,
        CredentialIndexModeFlag mode) const noexcept -> bool;
    [[nodiscard]] virtual auto Sign(
        const GetPreimage& preimage,
        crypto::SignatureRole role,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool;
    [[nodiscard]] virtual auto Sign(
        const GetPreimage& preimage,
        crypto::SignatureRole role,
        crypto::HashType hash,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool;
    [[nodiscard]] virtual auto Sign(
        const GetPreimage& preimage,
        crypto::SignatureRole role,
        crypto::asymmetric::Role key,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool;
    [[nodiscard]] virtual auto Sign(
        const GetPreimage& preimage,
        crypto::SignatureRole role,
        crypto::asymmetric::Role key,
        crypto::HashType hash,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool;
    [[nodiscard]] virtual auto TransportKey(
        base::Data& publicKey,
        base::Secret& privateKey,
        const PasswordPrompt& reason) const noexcept -> bool;
    // Unlocks key with the session password one of the authority's
    // encryption keys of that algorithm shares with dh, when the tag says
    // the key was wrapped for it; the password is left in reason.
    [[nodiscard]] virtual auto Unlock(
        const crypto::asymmetric::Key& dh,
        std::uint32_t tag,
        Algorithm type,
        const crypto::symmetric::Key& key,
        PasswordPrompt& reason) const noexcept -> bool;
    [[nodiscard]] virtual auto VerificationCredentials() const noexcept
        -> const VerificationCredentialMap&;
    [[nodiscard]] virtual auto VerificationCredentialVersion() const noexcept
        -> VersionNumber;
    [[nodiscard]] virtual auto Verify(
        ReadView plaintext,
        const protobuf::Signature& signature) const noexcept -> bool;
    [[nodiscard]] virtual auto Verify(
        ReadView plaintext,
        const protobuf::Signature& signature,
        crypto::asymmetric::Role key) const noexcept -> bool;
    [[nodiscard]] virtual auto Verify(
        const protobuf::VerificationItem& item) const noexcept -> bool;
    [[nodiscard]] virtual auto VerifyInternally() const noexcept -> bool;
    // Saves every credential of the authority.
    [[nodiscard]] virtual auto WriteCredentials() const noexcept -> bool;

    virtual auto AddContactCredential(
        const crypto::Parameters& parameters,
        const CreateVersions& versions,
        const PasswordPrompt& reason) -> bool;
    virtual auto AddVerificationCredential(
        const crypto::Parameters& parameters,
        const CreateVersions& versions,
        const PasswordPrompt& reason) -> bool;
    // The payment code of id with its private keys; the null code when the
    // authority has none.
    [[nodiscard]] virtual auto GetPaymentCode(
        const base::identifier::PaymentCode& id,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) noexcept -> const base::PaymentCode&;
    // Appends the authority's payment codes usable on chain, with their
    // private keys.
    virtual auto GetPaymentCodes(
        blockchain::type::Type chain,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc,
        std::pmr::vector<base::PaymentCode>& out) noexcept(false) -> void;
    // Takes over the credentials of rhs that this authority lacks.
    virtual auto Merge(const internal::Authority& rhs) noexcept(false) -> void;
    // Appends the ids of the contact credentials to out and drops them.
    virtual auto RevokeContactCredentials(std::list<base::Identifier>& out)
        -> void;
    // Appends the ids of the verification credentials to out and drops
    // them.
    virtual auto RevokeVerificationCredentials(std::list<base::Identifier>& out)
        -> void;

    Authority() = default;
    Authority(const Authority&) = delete;
    Authority(Authority&&) = delete;
    auto operator=(const Authority&) -> Authority& = delete;
    auto operator=(Authority&&) -> Authority& = delete;

    ~Authority() override = default;
};
}  // namespace lumvex::identity::internal
