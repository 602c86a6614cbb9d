#include "lumvex/v2/identity/Authority.internal.hpp"

#include <stdexcept>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/identity/Source.hpp"

namespace lumvex::identity::internal
{
auto Authority::AddContactCredential(
    const crypto::Parameters&,
    const CreateVersions&,
    const PasswordPrompt&) -> bool
{
    return false;
}

auto Authority::AddVerificationCredential(
    const crypto::Parameters&,
    const CreateVersions&,
    const PasswordPrompt&) -> bool
{
    return false;
}

auto Authority::ClaimCredentials(
    const std::function<void(const credential::Contact&)>&) const noexcept
    -> void
{
}

auto Authority::ClaimCredentials() const noexcept -> const ContactCredentialMap&
{
    static const auto blank = ContactCredentialMap{};

    return blank;
}

auto Authority::ContactCredentialVersion() const noexcept -> VersionNumber
{
    return 0;
}

auto Authority::EncryptionTargets() const noexcept -> AuthorityKeys
{
    return AuthorityKeys{base::Identifier{}, {}};
}

auto Authority::GetAuthKeypair(NymCapability, Algorithm, const SkipList*) const
    noexcept(false) -> const crypto::asymmetric::Keypair&
{
    return crypto::asymmetric::Keypair::Null();
}

auto Authority::GetContactData(protobuf::ContactData&) const noexcept -> bool
{
    return false;
}

auto Authority::GetEncrKeypair(Algorithm, const SkipList*) const noexcept(false)
    -> const crypto::asymmetric::Keypair&
{
    return crypto::asymmetric::Keypair::Null();
}

auto Authority::GetPaymentCode(
    const base::identifier::PaymentCode&,
    const PasswordPrompt&,
    util::alloc::Strategy) noexcept -> const base::PaymentCode&
{
    return base::PaymentCode::Null();
}

auto Authority::GetPaymentCodePublic(const base::Identifier&) const
    noexcept(false) -> const base::PaymentCode&
{
    throw std::invalid_argument{"invalid authority"};
}

auto Authority::GetPaymentCodes(
    blockchain::type::Type,
    const PasswordPrompt&,
    util::alloc::Strategy,
    std::pmr::vector<base::PaymentCode>&) noexcept(false) -> void
{
}

auto Authority::GetPrivateAuthKey(NymCapability, Algorithm, const SkipList*)
    const noexcept(false) -> const crypto::asymmetric::Key&
{
    return crypto::asymmetric::Key::Null();
}

auto Authority::GetPrivateEncrKey(Algorithm, const SkipList*) const
    noexcept(false) -> const crypto::asymmetric::Key&
{
    return crypto::asymmetric::Key::Null();
}

auto Authority::GetPrivateSignKey(Algorithm, const SkipList*) const
    noexcept(false) -> const crypto::asymmetric::Key&
{
    return crypto::asymmetric::Key::Null();
}

auto Authority::GetPublicAuthKey(NymCapability, Algorithm, const SkipList*)
    const noexcept(false) -> const crypto::asymmetric::Key&
{
    return crypto::asymmetric::Key::Null();
}

auto Authority::GetPublicEncrKey(Algorithm, const SkipList*) const
    noexcept(false) -> const crypto::asymmetric::Key&
{
    return crypto::asymmetric::Key::Null();
}

auto Authority::GetPublicKeysBySignature(Keys&, const Signature&, char)
    const noexcept -> std::int32_t
{
    return 0;
}

auto Authority::GetPublicSignKey(Algorithm, const SkipList*) const
    noexcept(false) -> const crypto::asymmetric::Key&
{
    return crypto::asymmetric::Key::Null();
}

auto Authority::GetPublicSignKey(const base::Identifier&) const noexcept(false)
    -> const crypto::asymmetric::Key&
{
    throw std::invalid_argument{"invalid authority"};
}

auto Authority::GetSignKeypair(Algorithm, const SkipList*) const noexcept(false)
    -> const crypto::asymmetric::Keypair&
{
    return crypto::asymmetric::Keypair::Null();
}

auto Authority::GetTagCredential(Algorithm) const noexcept(false)
    -> const credential::Key&
{
    return credential::Key::Blank();
}

auto Authority::GetVerificationSet(protobuf::VerificationSet&) const noexcept
    -> bool
{
    return false;
}

auto Authority::HasCapability(NymCapability) const noexcept -> bool
{
    return false;
}

auto Authority::HAsPaymentCode(const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Authority::HasSigingKey(const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Authority::KeyCredentials(
    const std::function<void(const credential::Key&)>&) const noexcept -> void
{
}

auto Authority::KeyCredentials() const noexcept -> const KeyCredentialMap&
{
    static const auto blank = KeyCredentialMap{};

    return blank;
}

auto Authority::Merge(const internal::Authority&) noexcept(false) -> void {}

auto Authority::Params(Algorithm) const noexcept -> ReadView
{
    return {};
}

auto Authority::PrimaryCredential() const noexcept -> const credential::Primary&
{
    return credential::Primary::Blank();
}

auto Authority::RevokeContactCredentials(std::list<base::Identifier>&) -> void
{
}

auto Authority::RevokedCredentials() const noexcept
    -> const RevokedCredentialMap&
{
    static const auto blank = RevokedCredentialMap{};

    return blank;
}

auto Authority::RevokeVerificationCredentials(std::list<base::Identifier>&)
    -> void
{
}

auto Authority::Serialize(protobuf::Authority&, CredentialIndexModeFlag)
    const noexcept -> bool
{
    return false;
}

auto Authority::Sign(
    const GetPreimage&,
    crypto::SignatureRole,
    protobuf::Signature&,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto Authority::Sign(
    const GetPreimage&,
    crypto::SignatureRole,
    crypto::HashType,
    protobuf::Signature&,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto Authority::Sign(
    const GetPreimage&,
    crypto::SignatureRole,
    crypto::asymmetric::Role,
    protobuf::Signature&,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto Authority::Sign(
    const GetPreimage&,
    crypto::SignatureRole,
    crypto::asymmetric::Role,
    crypto::HashType,
    protobuf::Signature&,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto Authority::Source() const noexcept -> const identity::Source&
{
    return identity::Source::Blank();
}

auto Authority::TransportKey(base::Data&, base::Secret&, const PasswordPrompt&)
    const noexcept -> bool
{
    return false;
}

auto Authority::Unlock(
    const crypto::asymmetric::Key&,
    std::uint32_t,
    Algorithm,
    const crypto::symmetric::Key&,
    PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto Authority::VerificationCredentials(
    const std::function<void(const credential::Verification&)>&) const noexcept
    -> void
{
}

auto Authority::VerificationCredentials() const noexcept
    -> const VerificationCredentialMap&
{
    static const auto blank = VerificationCredentialMap{};

    return blank;
}

auto Authority::VerificationCredentialVersion() const noexcept -> VersionNumber
{
    return 0;
}

auto Authority::Verify(ReadView, const protobuf::Signature&) const noexcept
    -> bool
{
    return false;
}

auto Authority::Verify(
    ReadView,
    const protobuf::Signature&,
    crypto::asymmetric::Role) const noexcept -> bool
{
    return false;
}

auto Authority::Verify(const protobuf::VerificationItem&) const noexcept -> bool
{
    return false;
}

auto Authority::VerifyInternally() const noexcept -> bool
{
    return false;
}

auto Authority::WriteCredentials() const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::identity::internal
