#pragma once

// The interface behind the nym handle. This class itself is the blank nym
// (an instance of it is what a default-built handle points to): every query
// answers empty, false, zero or a process-wide null object, every change is
// refused, and the real nym overrides all of them.

#include <cstdint>
#include <functional>
#include <list>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/identity/AlternateNymIDs.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace google::protobuf
{
class MessageLite;
}  // namespace google::protobuf

namespace lumvex
{
class PasswordPrompt;
class Signature;
class Tag;
}  // namespace lumvex

namespace lumvex::base
{
class Data;
class PaymentCode;
class Secret;
}  // namespace lumvex::base

namespace lumvex::base::web_of_trust
{
class Claim;
class Verification;
}  // namespace lumvex::base::web_of_trust

namespace lumvex::base::web_of_trust::claim
{
class Data;
enum class Type : std::uint32_t;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::base::web_of_trust::verification
{
class Item;
}  // namespace lumvex::base::web_of_trust::verification

namespace lumvex::blockchain::type
{
enum class Type : std::uint32_t;
}  // namespace lumvex::blockchain::type

namespace lumvex::contract::unittype
{
enum class UnitType : std::uint32_t;
}  // namespace lumvex::contract::unittype

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::lvx
{
class String;
}  // namespace lumvex::lvx

namespace lumvex::protobuf
{
class ContactData;
class Nym;
class Signature;
}  // namespace lumvex::protobuf

namespace lumvex::identity
{
class Authority;
class Source;

// Per authority that can encrypt: its primary credential's identifier and
// the algorithms of its encryption keys, ascending and without duplicates.
using AuthorityKeys =
    std::pair<base::Identifier, std::vector<crypto::asymmetric::Algorithm>>;
// A nym's identifier and its authorities' encryption keys.
using NymKeys = std::pair<base::identifier::Nym, std::vector<AuthorityKeys>>;
}  // namespace lumvex::identity

namespace lumvex::identity::internal
{
class Nym
{
public:
    using Claim = base::web_of_trust::Claim;
    using ClaimType = base::web_of_trust::claim::Type;
    using Keys = std::list<const crypto::asymmetric::Key*>;
    using UnitType = contract::unittype::UnitType;
    using VerificationItem = base::web_of_trust::verification::Item;

    // Calls the virtual Sign with the default hash type.
    auto Sign(
        const google::protobuf::MessageLite& input,
        crypto::SignatureRole role,
        protobuf::Signature& signature,
        const PasswordPrompt& reason) const noexcept -> bool;
    // Verifies the signature that input carries in signature: clears the
    // signature bytes of that record (they stay cleared), serialises input
    // as it then is and checks the bytes against a copy of the signature.
    auto Verify(
        const google::protobuf::MessageLite& input,
        protobuf::Signature& signature) const noexcept -> bool;
    // The virtual SelectLocalPaymentCode on the system allocator.
    auto SelectLocalPaymentCode(
        blockchain::type::Type chain,
        const base::PaymentCode& remote,
        bool allowEqual,
        const PasswordPrompt& reason) const noexcept(false)
        -> base::PaymentCode;

    [[nodiscard]] virtual auto Alias() const -> std::string;
    [[nodiscard]] virtual auto Alias(util::alloc::Strategy alloc) const
        -> std::pmr::string;
    // The other ids the nym is known under.
    [[nodiscard]] virtual auto AlternateIDs() const noexcept -> AlternateNymIDs;
    // Calls visitor for each active authority.
    virtual auto Authorities(
        const std::function<void(const identity::Authority&)>& visitor)
        const noexcept -> void;
    [[nodiscard]] virtual auto BestEmail() const -> std::string;
    [[nodiscard]] virtual auto BestPhoneNumber() const -> std::string;
    [[nodiscard]] virtual auto BestSocialMediaProfile(ClaimType type) const
        -> std::string;
    // Whether verification is a valid signature by this nym over claim.
    [[nodiscard]] virtual auto Check(
        const Claim& claim,
        const VerificationItem& verification) const noexcept -> bool;
    [[nodiscard]] virtual auto Claims() const
        -> base::web_of_trust::claim::Data;
    [[nodiscard]] virtual auto CompareID(
        const identity::Nym& rhs) const noexcept -> bool;
    [[nodiscard]] virtual auto CompareID(
        const base::identifier::Nym& rhs) const noexcept -> bool;
    [[nodiscard]] virtual auto ContactCredentialVersion() const noexcept
        -> VersionNumber;
    [[nodiscard]] virtual auto ContactDataVersion() const noexcept
        -> VersionNumber;
    [[nodiscard]] virtual auto Contracts(UnitType type, bool onlyActive) const
        -> std::set<base::identifier::UnitDefinition>;
    [[nodiscard]] virtual auto EmailAddresses(bool onlyActive) const
        -> std::string;
    [[nodiscard]] virtual auto EncryptionTargets() const noexcept -> NymKeys;
    virtual auto GetIdentifier(lvx::String& out) const noexcept -> void;
    virtual auto GetIdentifier(base::identifier::Nym& out) const noexcept
        -> void;
    // Appends the keys that may have made a legacy signature; the count
    // added.
    virtual auto GetPublicKeysBySignature(
        Keys& out,
        const Signature& signature,
        char type) const noexcept -> std::int32_t;
    [[nodiscard]] virtual auto HasCapability(
        NymCapability capability) const noexcept -> bool;
    [[nodiscard]] virtual auto ID() const noexcept
        -> const base::identifier::Nym&;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    // The nym's own payment codes usable on chain.
    [[nodiscard]] virtual auto LocalPaymentCodes(
        blockchain::type::Type chain,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<base::PaymentCode>;
    [[nodiscard]] virtual auto Name() const -> std::string;
    [[nodiscard]] virtual auto PaymentCodeSecret(
        const base::identifier::PaymentCode& id,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept -> const base::PaymentCode&;
    [[nodiscard]] virtual auto PhoneNumbers(bool onlyActive) const
        -> std::string;
    [[nodiscard]] virtual auto PublicKey(
        NymCapability capability,
        std::optional<crypto::asymmetric::Algorithm> algorithm) const noexcept
        -> const crypto::asymmetric::Key&;
    [[nodiscard]] virtual auto Revision() const noexcept -> std::uint64_t;
    [[nodiscard]] virtual auto SecretKey(
        NymCapability capability,
        std::optional<crypto::asymmetric::Algorithm> algorithm) const noexcept
        -> const crypto::asymmetric::Key&;
    [[nodiscard]] virtual auto SelectLocalPaymentCode(
        blockchain::type::Type chain,
        const base::PaymentCode& remote,
        bool allowEqual,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept(false) -> base::PaymentCode;
    // The full record: every authority in full.
    [[nodiscard]] virtual auto Serialize(protobuf::Nym& output) const noexcept
        -> bool;
    [[nodiscard]] virtual auto Serialize(Writer&& destination) const noexcept
        -> bool;
    // The nym's record in form mode into output; false, with output in no
    // particular state, unless a nym can write itself.
    [[nodiscard]] virtual auto SerializeCredentialIndex(
        protobuf::Nym& output,
        Mode mode) const noexcept -> bool;
    [[nodiscard]] virtual auto SerializeCredentialIndex(
        Writer&& destination,
        Mode mode) const noexcept -> bool;
    // Adds the id source's legacy element to parent.
    virtual auto SerializeNymIDSource(Tag& parent) const noexcept -> void;
    // Appends a new signature entry for role to input's own signature
    // record and signs input's bytes as they then are.
    [[nodiscard]] virtual auto Sign(
        const google::protobuf::MessageLite& input,
        crypto::SignatureRole role,
        protobuf::Signature& signature,
        const PasswordPrompt& reason,
        crypto::HashType hash) const noexcept -> bool;
    // Signs preimage and writes the signature record's bytes into output.
    [[nodiscard]] virtual auto SignProtobuf(
        ReadView preimage,
        Writer&& output,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept -> bool;
    [[nodiscard]] virtual auto SocialMediaProfileTypes() const
        -> std::set<ClaimType>;
    [[nodiscard]] virtual auto SocialMediaProfiles(
        ClaimType type,
        bool onlyActive) const -> std::string;
    [[nodiscard]] virtual auto Source() const noexcept
        -> const identity::Source&;
    // A secret shared with the nym's transport key; its public key goes to
    // pubkey.
    [[nodiscard]] virtual auto TransportKey(
        base::Data& pubkey,
        const PasswordPrompt& reason) const noexcept -> base::Secret;
    virtual auto Unlock(
        const crypto::asymmetric::Key& dh,
        std::uint32_t tag,
        crypto::asymmetric::Algorithm type,
        const crypto::symmetric::Key& key,
        PasswordPrompt& reason) const noexcept -> bool;
    // Checks a signature over preimage; signature's own signature bytes are
    // what is checked.
    [[nodiscard]] virtual auto Verify(
        ReadView preimage,
        const protobuf::Signature& signature) const noexcept -> bool;
    [[nodiscard]] virtual auto VerifyPseudonym() const noexcept -> bool;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    // Saves every credential of the nym.
    [[nodiscard]] virtual auto WriteCredentials() const noexcept -> bool;

    virtual auto AddClaim(const Claim& claim, const PasswordPrompt& reason)
        -> bool;
    virtual auto AddContract(
        const base::identifier::UnitDefinition& id,
        UnitType currency,
        const PasswordPrompt& reason,
        bool primary,
        bool active) -> bool;
    virtual auto AddEmail(
        std::string_view value,
        const PasswordPrompt& reason,
        bool primary,
        bool active) -> bool;
    virtual auto AddPaymentCode(
        const base::PaymentCode& code,
        UnitType currency,
        const PasswordPrompt& reason,
        bool primary,
        bool active) -> bool;
    virtual auto AddPhoneNumber(
        std::string_view value,
        const PasswordPrompt& reason,
        bool primary,
        bool active) -> bool;
    virtual auto AddPreferredLVServer(
        const base::identifier::Notary& id,
        const PasswordPrompt& reason,
        bool primary) -> bool;
    virtual auto AddSocialMediaProfile(
        std::string_view value,
        ClaimType type,
        const PasswordPrompt& reason,
        bool primary,
        bool active) -> bool;
    virtual auto AddVerification(
        const base::web_of_trust::Verification& verification,
        const PasswordPrompt& reason) -> bool;
    virtual auto DeleteClaim(
        const base::Identifier& id,
        const PasswordPrompt& reason) -> bool;
    virtual auto SetAlias(std::string_view alias) -> void;
    // As SetAlias, while the nym is being loaded: no revision change.
    virtual auto SetAliasStartup(std::string_view alias) -> void;
    virtual auto SetContactData(ReadView protobuf, const PasswordPrompt& reason)
        -> bool;
    virtual auto SetContactData(
        const protobuf::ContactData& data,
        const PasswordPrompt& reason) -> bool;
    virtual auto SetScope(
        ClaimType type,
        std::string_view name,
        const PasswordPrompt& reason,
        bool primary) -> bool;
    // Takes a newer record of the same nym.
    virtual auto UpdateVerified(const protobuf::Nym& record) -> bool;

    Nym() = default;
    Nym(const Nym&) = delete;
    Nym(Nym&&) = delete;
    auto operator=(const Nym&) -> Nym& = delete;
    auto operator=(Nym&&) -> Nym& = delete;

    virtual ~Nym() = default;
};
}  // namespace lumvex::identity::internal
