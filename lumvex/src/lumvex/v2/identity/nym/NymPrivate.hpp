#pragma once

// The implementation behind every real nym: its id source and id (fixed
// for life), its mode, and its changing data (versions, alias, revision,
// claims, authorities) under one data lock. Creation, loading and the
// record forms are in NymPrivate.cpp, keys, signatures and payment codes in
// NymPrivate.keys.cpp, claims in NymPrivate.claims.cpp.
//
// The data lock is not recursive and is held for the whole of every
// operation that reads or changes the data, including the authorities'
// cryptographic work: no operation calls another locking operation of the
// same nym while it holds it.

#include <lumvex/protobuf/Enums.pb.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/util/Allocator.hpp"
#include <set>
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/v2/identity/nym/Data.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::identity
{
class NymPrivate final : virtual public internal::Nym
{
public:
    using CredentialRecords = nym::Data::CredentialRecords;

    // A copy of parameters ready for a new nym: an HD nym gets its seed and
    // its nym index (the seed's next free one unless the parameters name
    // one). Throws what cannot be done.
    static auto Prepare(
        const api::Session& api,
        const crypto::Parameters& parameters,
        const PasswordPrompt& reason,
        util::alloc::Default alloc) noexcept(false) -> crypto::Parameters;

    // internal::Nym: see Nym.internal.hpp for each operation's contract.
    [[nodiscard]] auto Alias() const noexcept -> std::string final;
    [[nodiscard]] auto Alias(util::alloc::Strategy alloc) const noexcept
        -> std::pmr::string final;
    [[nodiscard]] auto AlternateIDs() const noexcept -> AlternateNymIDs final;
    auto Authorities(const std::function<void(const identity::Authority&)>&
                         visitor) const noexcept -> void final;
    [[nodiscard]] auto BestEmail() const noexcept -> std::string final;
    [[nodiscard]] auto BestPhoneNumber() const noexcept -> std::string final;
    [[nodiscard]] auto BestSocialMediaProfile(
        base::web_of_trust::claim::Type type) const noexcept
        -> std::string final;
    [[nodiscard]] auto Check(
        const base::web_of_trust::Claim& claim,
        const base::web_of_trust::verification::Item& item) const noexcept
        -> bool final;
    [[nodiscard]] auto Claims() const noexcept
        -> base::web_of_trust::claim::Data final;
    [[nodiscard]] auto CompareID(const identity::Nym& rhs) const noexcept
        -> bool final;
    [[nodiscard]] auto CompareID(
        const base::identifier::Nym& rhs) const noexcept -> bool final;
    [[nodiscard]] auto ContactCredentialVersion() const noexcept
        -> std::uint32_t final;
    [[nodiscard]] auto ContactDataVersion() const noexcept
        -> std::uint32_t final;
    [[nodiscard]] auto Contracts(UnitType currency, bool onlyActive)
        const noexcept -> std::set<base::identifier::UnitDefinition> final;
    [[nodiscard]] auto EmailAddresses(bool active) const noexcept
        -> std::string final;
    [[nodiscard]] auto EncryptionTargets() const noexcept -> NymKeys final;
    auto GetIdentifier(lvx::String& out) const noexcept -> void final;
    auto GetIdentifier(base::identifier::Nym& out) const noexcept -> void final;
    auto GetPublicKeysBySignature(
        Keys& out,
        const Signature& signature,
        char type) const noexcept -> std::int32_t final;
    [[nodiscard]] auto HasCapability(NymCapability capability) const noexcept
        -> bool final;
    [[nodiscard]] auto ID() const noexcept -> const base::identifier::Nym& final
    {
        return id_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto LocalPaymentCodes(
        blockchain::type::Type chain,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<base::PaymentCode> final;
    [[nodiscard]] auto Name() const noexcept -> std::string final;
    [[nodiscard]] auto PaymentCodeSecret(
        const base::identifier::PaymentCode& id,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept
        -> const base::PaymentCode& final;
    [[nodiscard]] auto PhoneNumbers(bool active) const noexcept
        -> std::string final;
    [[nodiscard]] auto PublicKey(
        NymCapability capability,
        std::optional<crypto::asymmetric::Algorithm> type) const noexcept
        -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto Revision() const noexcept -> std::uint64_t final;
    [[nodiscard]] auto SecretKey(
        NymCapability capability,
        std::optional<crypto::asymmetric::Algorithm> type) const noexcept
        -> const crypto::asymmetric::Key& final;
    [[nodiscard]] auto SelectLocalPaymentCode(
        blockchain::type::Type chain,
        const base::PaymentCode& remote,
        bool allowEqual,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept(false)
        -> base::PaymentCode final;
    [[nodiscard]] auto Serialize(protobuf::Nym& out) const noexcept
        -> bool final;
    [[nodiscard]] auto Serialize(Writer&& out) const noexcept -> bool final;
    [[nodiscard]] auto SerializeCredentialIndex(protobuf::Nym& out, Mode mode)
        const noexcept -> bool final;
    [[nodiscard]] auto SerializeCredentialIndex(Writer&& out, Mode mode)
        const noexcept -> bool final;
    auto SerializeNymIDSource(Tag& parent) const noexcept -> void final;
    [[nodiscard]] auto Sign(
        const google::protobuf::MessageLite& input,
        crypto::SignatureRole role,
        protobuf::Signature& signature,
        const PasswordPrompt& reason,
        crypto::HashType hash) const noexcept -> bool final;
    [[nodiscard]] auto SignProtobuf(
        ReadView preimage,
        Writer&& output,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept -> bool final;
    [[nodiscard]] auto SocialMediaProfileTypes() const noexcept
        -> std::set<base::web_of_trust::claim::Type> final;
    [[nodiscard]] auto SocialMediaProfiles(
        base::web_of_trust::claim::Type type,
        bool active) const noexcept -> std::string final;
    [[nodiscard]] auto Source() const noexcept -> const identity::Source& final
    {
        return source_;
    }
    [[nodiscard]] auto TransportKey(
        base::Data& publicKey,
        const PasswordPrompt& reason) const noexcept -> base::Secret final;
    [[nodiscard]] auto Unlock(
        const crypto::asymmetric::Key& dh,
        std::uint32_t tag,
        crypto::asymmetric::Algorithm type,
        const crypto::symmetric::Key& key,
        PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto Verify(
        ReadView preimage,
        const protobuf::Signature& signature) const noexcept -> bool final;
    [[nodiscard]] auto VerifyPseudonym() const noexcept -> bool final;
    [[nodiscard]] auto Version() const noexcept -> std::uint32_t final;
    [[nodiscard]] auto WriteCredentials() const noexcept -> bool final;

    auto AddClaim(
        const base::web_of_trust::Claim& claim,
        const PasswordPrompt& reason) noexcept -> bool final;
    auto AddContract(
        const base::identifier::UnitDefinition& id,
        UnitType currency,
        const PasswordPrompt& reason,
        bool primary,
        bool active) noexcept -> bool final;
    auto AddEmail(
        std::string_view value,
        const PasswordPrompt& reason,
        bool primary,
        bool active) noexcept -> bool final;
    auto AddPaymentCode(
        const base::PaymentCode& code,
        UnitType currency,
        const PasswordPrompt& reason,
        bool primary,
        bool active) noexcept -> bool final;
    auto AddPhoneNumber(
        std::string_view value,
        const PasswordPrompt& reason,
        bool primary,
        bool active) noexcept -> bool final;
    auto AddPreferredLVServer(
        const base::identifier::Notary& id,
        const PasswordPrompt& reason,
        bool primary) noexcept -> bool final;
    auto AddSocialMediaProfile(
        std::string_view value,
        base::web_of_trust::claim::Type type,
        const PasswordPrompt& reason,
        bool primary,
        bool active) noexcept -> bool final;
    auto AddVerification(
        const base::web_of_trust::Verification& verification,
        const PasswordPrompt& reason) noexcept -> bool final;
    auto DeleteClaim(
        const base::Identifier& id,
        const PasswordPrompt& reason) noexcept -> bool final;
    auto SetAlias(std::string_view alias) noexcept -> void final;
    auto SetAliasStartup(std::string_view alias) noexcept -> void final;
    auto SetContactData(ReadView data, const PasswordPrompt& reason) noexcept
        -> bool final;
    auto SetContactData(
        const protobuf::ContactData& data,
        const PasswordPrompt& reason) noexcept -> bool final;
    auto SetScope(
        base::web_of_trust::claim::Type type,
        std::string_view name,
        const PasswordPrompt& reason,
        bool primary) noexcept -> bool final;
    auto UpdateVerified(const protobuf::Nym& serialized) noexcept -> bool final;

    // A new nym; parameters must come from Prepare.
    NymPrivate(
        const api::Session& api,
        const CreateVersions& versions,
        std::unique_ptr<const identity::Source> source,
        std::string_view alias,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        util::alloc::Default alloc) noexcept(false);
    // A known nym from its record; credentials holds its credential
    // records by id.
    NymPrivate(
        const api::Session& api,
        std::unique_ptr<const identity::Source> source,
        const protobuf::Nym& serialized,
        std::string_view alias,
        const CredentialRecords& credentials,
        util::alloc::Default alloc) noexcept(false);
    NymPrivate() = delete;
    NymPrivate(const NymPrivate&) = delete;
    NymPrivate(NymPrivate&&) = delete;
    auto operator=(const NymPrivate&) -> NymPrivate& = delete;
    auto operator=(NymPrivate&&) -> NymPrivate& = delete;

    ~NymPrivate() final;

private:
    using Lock = std::unique_lock<std::mutex>;

    const api::Session& api_;
    const std::unique_ptr<const identity::Source> source_p_;
    const identity::Source& source_;
    const base::identifier::Nym id_;
    const protobuf::NymMode mode_;
    // Guards *data_.
    mutable std::mutex lock_;
    const std::unique_ptr<nym::Data> data_;

    auto add_claim(
        const Lock& lock,
        const std::function<bool(base::web_of_trust::claim::Data&)>& change,
        const PasswordPrompt& reason) noexcept -> bool;
    auto claims(const Lock& lock) const noexcept(false)
        -> const base::web_of_trust::claim::Data&;
    auto contact_data_version(const Lock& lock) const noexcept(false)
        -> std::uint32_t;
    auto key(
        NymCapability capability,
        std::optional<crypto::asymmetric::Algorithm> type,
        bool secret) const noexcept -> const crypto::asymmetric::Key&;
    auto set_contact_data(
        const Lock& lock,
        const protobuf::ContactData& data,
        const PasswordPrompt& reason) noexcept -> bool;
    auto signing_key(const base::Identifier& id) const noexcept(false)
        -> const crypto::asymmetric::Key&;
    auto public_payment_code(const base::Identifier& id) const noexcept(false)
        -> const base::PaymentCode&;
    auto update_claims(
        const Lock& lock,
        base::web_of_trust::claim::Data&& changed,
        const PasswordPrompt& reason) noexcept -> bool;
    auto verify_pseudonym(const Lock& lock) const noexcept -> bool;
};
}  // namespace lumvex::identity

namespace lumvex::factory
{
// A new nym; empty (with the reason logged) when anything fails.
auto nym(
    const api::Session& api,
    const crypto::Parameters& parameters,
    identity::Type type,
    std::string_view name,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) noexcept
    -> std::shared_ptr<identity::internal::Nym>;
// A known nym from its record; empty (with the reason logged) when its
// source, id or authorities do not hold.
auto nym(
    const api::Session& api,
    const protobuf::Nym& serialized,
    std::string_view alias,
    const std::optional<crypto::hd::Path>& path,
    const identity::NymPrivate::CredentialRecords& credentials,
    util::alloc::Default alloc) noexcept
    -> std::shared_ptr<identity::internal::Nym>;
// The id source of a new nym.
auto nym_id_source(
    const api::Session& api,
    const identity::CreateVersions& versions,
    const std::optional<crypto::hd::Path>& path,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<const identity::Source>;
// The id source from its record; std::runtime_error when the id it gives
// is not expected.
auto nym_id_source(
    const api::Session& api,
    const base::identifier::Nym& expected,
    const protobuf::NymIDSource& serialized,
    const std::optional<crypto::hd::Path>& path,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<const identity::Source>;
}  // namespace lumvex::factory
