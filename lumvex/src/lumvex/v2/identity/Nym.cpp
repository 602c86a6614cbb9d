#include "lumvex/identity/Nym.hpp"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/v2/identity/Source.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::identity
{
Nym::Nym(std::shared_ptr<internal::Nym> imp) noexcept
    : imp_(std::move(imp))
{
    if (!imp_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }
}

Nym::Nym() noexcept(false)
    : Nym(std::make_shared<internal::Nym>())
{
}

Nym::Nym(const Nym& rhs) noexcept = default;

Nym::Nym(Nym&& rhs) noexcept = default;

auto Nym::operator=(const Nym& rhs) noexcept -> Nym& = default;

auto Nym::operator=(Nym&& rhs) noexcept -> Nym& = default;

auto Nym::MaxVersion() noexcept -> VersionNumber
{
    try {
        return protobuf::highest_defined_version(
            protobuf::NymAllowedNymIDSource(), "Nym");
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return 0;
    }
}

auto Nym::Null() noexcept -> const Nym&
{
    static const auto blank = Nym{};

    return blank;
}

auto Nym::Alias() const -> std::string
{
    return imp_->Alias();
}

auto Nym::Authorities(
    const std::function<void(const Authority&)>& visitor) const noexcept -> void
{
    imp_->Authorities(visitor);
}

auto Nym::Claims() const -> base::web_of_trust::claim::Data
{
    return imp_->Claims();
}

auto Nym::CompareID(const base::identifier::Nym& rhs) const noexcept -> bool
{
    return imp_->CompareID(rhs);
}

auto Nym::HasCapability(NymCapability capability) const noexcept -> bool
{
    return imp_->HasCapability(capability);
}

auto Nym::ID() const noexcept -> const base::identifier::Nym&
{
    return imp_->ID();
}

auto Nym::Internal() const noexcept -> const internal::Nym&
{
    return *imp_;
}

auto Nym::Internal() noexcept -> internal::Nym&
{
    return *imp_;
}

auto Nym::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Nym::Name() const -> std::string
{
    return imp_->Name();
}

auto Nym::PaymentCodeSecret(
    const base::identifier::PaymentCode& id,
    const PasswordPrompt& reason) const -> base::PaymentCode
{
    const auto system =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};

    return base::PaymentCode{imp_->PaymentCodeSecret(id, reason, system), {}};
}

auto Nym::PublicKey(
    NymCapability capability,
    std::optional<crypto::asymmetric::Algorithm> algorithm) const noexcept
    -> const crypto::asymmetric::Key&
{
    return imp_->PublicKey(capability, algorithm);
}

auto Nym::Revision() const noexcept -> std::uint64_t
{
    return imp_->Revision();
}

auto Nym::SecretKey(
    NymCapability capability,
    std::optional<crypto::asymmetric::Algorithm> algorithm) const noexcept
    -> const crypto::asymmetric::Key&
{
    return imp_->SecretKey(capability, algorithm);
}

auto Nym::SelectLocalPaymentCode(
    blockchain::type::Type chain,
    const base::PaymentCode& remote,
    const PasswordPrompt& reason) const noexcept(false) -> base::PaymentCode
{
    return imp_->SelectLocalPaymentCode(chain, remote, false, reason);
}

auto Nym::Serialize(Writer&& destination) const noexcept -> bool
{
    return imp_->Serialize(std::move(destination));
}

auto Nym::SignSerialized(
    ReadView preimage,
    Writer&& output,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    return imp_->SignProtobuf(preimage, std::move(output), reason, alloc);
}

auto Nym::Source() const noexcept -> const identity::Source&
{
    return imp_->Source();
}

auto Nym::Unlock(
    const crypto::asymmetric::Key& dh,
    std::uint32_t tag,
    crypto::asymmetric::Algorithm type,
    const crypto::symmetric::Key& key,
    PasswordPrompt& reason) const noexcept -> bool
{
    return imp_->Unlock(dh, tag, type, key, reason);
}

auto Nym::VerifyPseudonym() const noexcept -> bool
{
    return imp_->VerifyPseudonym();
}

auto Nym::operator<=>(const Nym& rhs) const noexcept -> std::strong_ordering
{
    return ID() <=> rhs.ID();
}

Nym::~Nym() = default;
}  // namespace lumvex::identity

namespace lumvex::identity::internal
{
auto Nym::Sign(
    const google::protobuf::MessageLite& input,
    crypto::SignatureRole role,
    protobuf::Signature& signature,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return Sign(input, role, signature, reason, crypto::HashType::invalid);
}

auto Nym::Verify(
    const google::protobuf::MessageLite& input,
    protobuf::Signature& signature) const noexcept -> bool
{
    try {
        const auto copy = signature;
        signature.clear_signature();
        auto preimage = std::string{};

        if (false == protobuf::write(input, util::writer(preimage))) {
            throw std::runtime_error{"failed to serialize signed record"};
        }

        return Verify(preimage, copy);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Nym::SelectLocalPaymentCode(
    blockchain::type::Type chain,
    const base::PaymentCode& remote,
    bool allowEqual,
    const PasswordPrompt& reason) const noexcept(false) -> base::PaymentCode
{
    return SelectLocalPaymentCode(
        chain, remote, allowEqual, reason,
        {util::alloc::System(), util::alloc::System()});
}

auto Nym::Alias() const -> std::string
{
    return {};
}

auto Nym::Alias(util::alloc::Strategy alloc) const -> std::pmr::string
{
    return std::pmr::string{alloc.result};
}

auto Nym::AlternateIDs() const noexcept -> AlternateNymIDs
{
    return {};
}

auto Nym::Authorities(const std::function<void(const identity::Authority&)>&)
    const noexcept -> void
{
}

auto Nym::BestEmail() const -> std::string
{
    return {};
}

auto Nym::BestPhoneNumber() const -> std::string
{
    return {};
}

auto Nym::BestSocialMediaProfile(ClaimType) const -> std::string
{
    return {};
}

auto Nym::Check(const Claim&, const VerificationItem&) const noexcept -> bool
{
    return false;
}

auto Nym::Claims() const -> base::web_of_trust::claim::Data
{
    return base::web_of_trust::claim::Data::Null();
}

auto Nym::CompareID(const identity::Nym&) const noexcept -> bool
{
    return false;
}

auto Nym::CompareID(const base::identifier::Nym&) const noexcept -> bool
{
    return false;
}

auto Nym::ContactCredentialVersion() const noexcept -> VersionNumber
{
    return 0;
}

auto Nym::ContactDataVersion() const noexcept -> VersionNumber
{
    return 0;
}

auto Nym::Contracts(UnitType, bool) const
    -> std::set<base::identifier::UnitDefinition>
{
    return {};
}

auto Nym::EmailAddresses(bool) const -> std::string
{
    return {};
}

auto Nym::EncryptionTargets() const noexcept -> NymKeys
{
    return {base::identifier::Nym::Null(), {}};
}

auto Nym::GetIdentifier(lvx::String&) const noexcept -> void {}

auto Nym::GetIdentifier(base::identifier::Nym&) const noexcept -> void {}

auto Nym::GetPublicKeysBySignature(Keys&, const Signature&, char) const noexcept
    -> std::int32_t
{
    return 0;
}

auto Nym::HasCapability(NymCapability) const noexcept -> bool
{
    return false;
}

auto Nym::ID() const noexcept -> const base::identifier::Nym&
{
    return base::identifier::Nym::Null();
}

auto Nym::IsValid() const noexcept -> bool
{
    return false;
}

auto Nym::LocalPaymentCodes(
    blockchain::type::Type,
    const PasswordPrompt&,
    util::alloc::Strategy alloc) const noexcept
    -> std::pmr::vector<base::PaymentCode>
{
    return std::pmr::vector<base::PaymentCode>{alloc.result};
}

auto Nym::Name() const -> std::string
{
    return {};
}

auto Nym::PaymentCodeSecret(
    const base::identifier::PaymentCode&,
    const PasswordPrompt&,
    util::alloc::Strategy) const noexcept -> const base::PaymentCode&
{
    return base::PaymentCode::Null();
}

auto Nym::PhoneNumbers(bool) const -> std::string
{
    return {};
}

auto Nym::PublicKey(NymCapability, std::optional<crypto::asymmetric::Algorithm>)
    const noexcept -> const crypto::asymmetric::Key&
{
    return crypto::asymmetric::Key::Null();
}

auto Nym::Revision() const noexcept -> std::uint64_t
{
    return 0;
}

auto Nym::SecretKey(NymCapability, std::optional<crypto::asymmetric::Algorithm>)
    const noexcept -> const crypto::asymmetric::Key&
{
    return crypto::asymmetric::Key::Null();
}

auto Nym::SelectLocalPaymentCode(
    blockchain::type::Type,
    const base::PaymentCode&,
    bool,
    const PasswordPrompt&,
    util::alloc::Strategy alloc) const noexcept(false) -> base::PaymentCode
{
    return base::PaymentCode{base::PaymentCode::Null(), alloc.result};
}

auto Nym::Serialize(protobuf::Nym&) const noexcept -> bool
{
    return false;
}

auto Nym::Serialize(Writer&&) const noexcept -> bool
{
    return false;
}

auto Nym::SerializeCredentialIndex(protobuf::Nym&, Mode) const noexcept -> bool
{
    return false;
}

auto Nym::SerializeCredentialIndex(Writer&&, Mode) const noexcept -> bool
{
    return false;
}

auto Nym::SerializeNymIDSource(Tag&) const noexcept -> void {}

auto Nym::Sign(
    const google::protobuf::MessageLite&,
    crypto::SignatureRole,
    protobuf::Signature&,
    const PasswordPrompt&,
    crypto::HashType) const noexcept -> bool
{
    return false;
}

auto Nym::SignProtobuf(
    ReadView,
    Writer&&,
    const PasswordPrompt&,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Nym::SocialMediaProfileTypes() const -> std::set<ClaimType>
{
    return {};
}

auto Nym::SocialMediaProfiles(ClaimType, bool) const -> std::string
{
    return {};
}

auto Nym::Source() const noexcept -> const identity::Source&
{
    return identity::Source::Blank();
}

auto Nym::TransportKey(base::Data&, const PasswordPrompt&) const noexcept
    -> base::Secret
{
    try {
        return factory::Secret(0);
    } catch (const std::exception& e) {
        util::LogAbort()(LVX_LOC)(e.what()).Abort();
    }
}

auto Nym::Unlock(
    const crypto::asymmetric::Key&,
    std::uint32_t,
    crypto::asymmetric::Algorithm,
    const crypto::symmetric::Key&,
    PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto Nym::Verify(ReadView, const protobuf::Signature&) const noexcept -> bool
{
    return false;
}

auto Nym::VerifyPseudonym() const noexcept -> bool
{
    return false;
}

auto Nym::Version() const noexcept -> VersionNumber
{
    return 0;
}

auto Nym::WriteCredentials() const noexcept -> bool
{
    return false;
}

auto Nym::AddClaim(const Claim&, const PasswordPrompt&) -> bool
{
    return false;
}

auto Nym::AddContract(
    const base::identifier::UnitDefinition&,
    UnitType,
    const PasswordPrompt&,
    bool,
    bool) -> bool
{
    return false;
}

auto Nym::AddEmail(std::string_view, const PasswordPrompt&, bool, bool) -> bool
{
    return false;
}

auto Nym::AddPaymentCode(
    const base::PaymentCode&,
    UnitType,
    const PasswordPrompt&,
    bool,
    bool) -> bool
{
    return false;
}

auto Nym::AddPhoneNumber(std::string_view, const PasswordPrompt&, bool, bool)
    -> bool
{
    return false;
}

auto Nym::AddPreferredLVServer(
    const base::identifier::Notary&,
    const PasswordPrompt&,
    bool) -> bool
{
    return false;
}

auto Nym::AddSocialMediaProfile(
    std::string_view,
    ClaimType,
    const PasswordPrompt&,
    bool,
    bool) -> bool
{
    return false;
}

auto Nym::AddVerification(
    const base::web_of_trust::Verification&,
    const PasswordPrompt&) -> bool
{
    return false;
}

auto Nym::DeleteClaim(const base::Identifier&, const PasswordPrompt&) -> bool
{
    return false;
}

auto Nym::SetAlias(std::string_view) -> void {}

auto Nym::SetAliasStartup(std::string_view) -> void {}

auto Nym::SetContactData(ReadView, const PasswordPrompt&) -> bool
{
    return false;
}

auto Nym::SetContactData(const protobuf::ContactData&, const PasswordPrompt&)
    -> bool
{
    return false;
}

auto Nym::SetScope(ClaimType, std::string_view, const PasswordPrompt&, bool)
    -> bool
{
    return false;
}

auto Nym::UpdateVerified(const protobuf::Nym&) -> bool
{
    return false;
}
}  // namespace lumvex::identity::internal
