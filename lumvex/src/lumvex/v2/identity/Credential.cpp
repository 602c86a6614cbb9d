#include "lumvex/v2/identity/Credential.internal.hpp"

#include <lumvex/protobuf/VerificationItem.pb.h>

#include <exception>

#include "lumvex/base/Data.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::identity::credential
{
auto Key::Blank() noexcept -> const Key&
{
    return internal::Key::Blank();
}

auto Primary::Blank() noexcept -> const Primary&
{
    return internal::Primary::Blank();
}
}  // namespace lumvex::identity::credential

namespace lumvex::identity::credential::internal
{
auto Key::Blank() noexcept -> Key&
{
    // Never destroyed: authorities that outlive static destruction may still
    // hand it out.
    static auto* const blank = new Key{};

    return *blank;
}

auto Key::DerivePaymentCodes(
    const api::Session&,
    const identity::Source&,
    const CreateVersions&,
    const PasswordPrompt&,
    crypto::Parameters&,
    PaymentCodes&) noexcept(false) -> void
{
}

auto Key::GetKeypair(crypto::asymmetric::Algorithm, crypto::asymmetric::Role)
    const noexcept(false) -> const crypto::asymmetric::Keypair&
{
    return crypto::asymmetric::Keypair::Null();
}

auto Key::GetKeypair(crypto::asymmetric::Role) const noexcept(false)
    -> const crypto::asymmetric::Keypair&
{
    return crypto::asymmetric::Keypair::Null();
}

auto Key::GetPublicKeysBySignature(Keys&, const Signature&, char) const noexcept
    -> std::int32_t
{
    return 0;
}

auto Key::Sign(
    const std::function<std::string()>&,
    crypto::SignatureRole,
    protobuf::Signature&,
    const PasswordPrompt&,
    crypto::asymmetric::Role,
    crypto::HashType) const noexcept -> bool
{
    return false;
}

namespace
{
auto keypair_of(const Key& key, crypto::asymmetric::Role role) noexcept
    -> const crypto::asymmetric::Keypair&
{
    try {
        return key.GetKeypair(role);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return crypto::asymmetric::Keypair::Null();
    }
}
}  // namespace

auto Primary::Blank() noexcept -> Primary&
{
    static auto* const blank = new Primary{};

    return *blank;
}

auto Primary::Keypair() const noexcept -> const crypto::asymmetric::Keypair&
{
    return keypair_of(AsKey(), crypto::asymmetric::Role::Sign);
}

auto Secondary::clone(identity::internal::Authority&, const identity::Source&)
    const noexcept(false) -> std::unique_ptr<Secondary>
{
    return std::make_unique<Secondary>();
}

auto Secondary::Keypair(crypto::asymmetric::Role role) const noexcept
    -> const crypto::asymmetric::Keypair&
{
    return keypair_of(AsKey(), role);
}

auto Contact::clone(identity::internal::Authority&, const identity::Source&)
    const noexcept(false) -> std::unique_ptr<Contact>
{
    return std::make_unique<Contact>();
}

auto Verification::clone(
    identity::internal::Authority&,
    const identity::Source&) const noexcept(false)
    -> std::unique_ptr<Verification>
{
    return std::make_unique<Verification>();
}

auto Verification::Data() const noexcept
    -> const base::web_of_trust::verification::Data&
{
    return base::web_of_trust::verification::Data::Null();
}

auto Verification::SigningForm(const protobuf::VerificationItem& item) noexcept(
    false) -> protobuf::VerificationItem
{
    auto out = item;
    out.clear_sig();

    return out;
}
}  // namespace lumvex::identity::credential::internal

namespace lumvex::identity::internal
{
auto Credential::Alias() const noexcept -> std::string
{
    return {};
}

auto Credential::Alias(util::alloc::Strategy alloc) const -> std::pmr::string
{
    return std::pmr::string{alloc.result};
}

auto Credential::AsKey() const noexcept -> const credential::internal::Key&
{
    return credential::internal::Key::Blank();
}

auto Credential::AsKey() noexcept -> credential::internal::Key&
{
    return credential::internal::Key::Blank();
}

auto Credential::AsString(bool) const noexcept -> std::string
{
    return {};
}

auto Credential::CloneBase(internal::Authority&, const identity::Source&) const
    noexcept(false) -> std::unique_ptr<internal::Credential>
{
    return std::make_unique<internal::Credential>();
}

auto Credential::CredentialID() const noexcept -> const base::Identifier&
{
    return base::Identifier::Null();
}

auto Credential::GetContactData(protobuf::ContactData&) const noexcept -> bool
{
    return false;
}

auto Credential::GetVerificationSet(protobuf::VerificationSet&) const noexcept
    -> bool
{
    return false;
}

auto Credential::HasCapability(NymCapability) const noexcept -> bool
{
    return false;
}

auto Credential::ID() const noexcept -> const base::Identifier&
{
    return base::Identifier::Null();
}

auto Credential::MasterSignature() const noexcept -> contract::Signature
{
    return {};
}

auto Credential::Mode() const noexcept -> crypto::asymmetric::Mode
{
    return crypto::asymmetric::Mode::Error;
}

auto Credential::Name() const noexcept -> std::string_view
{
    return {};
}

auto Credential::Private() const noexcept -> bool
{
    return false;
}

auto Credential::Role() const noexcept -> CredentialRole
{
    return CredentialRole::Error;
}

auto Credential::Save() const noexcept -> bool
{
    return false;
}

auto Credential::SelfSignature(crypto::asymmetric::Mode) const noexcept
    -> contract::Signature
{
    return {};
}

auto Credential::Serialize(Writer&&) const noexcept -> bool
{
    return false;
}

auto Credential::Serialize(protobuf::Credential&, bool, bool) const noexcept
    -> bool
{
    return false;
}

auto Credential::Signer() const noexcept -> const identity::Nym&
{
    return identity::Nym::Null();
}

auto Credential::SourceSignature() const noexcept -> contract::Signature
{
    return {};
}

auto Credential::Terms() const noexcept -> std::string_view
{
    return {};
}

auto Credential::TransportKey(base::Data&, base::Secret&, const PasswordPrompt&)
    const noexcept -> bool
{
    return false;
}

auto Credential::Type() const noexcept -> CredentialType
{
    return CredentialType::Error;
}

auto Credential::Validate() const noexcept -> bool
{
    return false;
}

auto Credential::Verify(
    std::string_view,
    const protobuf::Signature&,
    crypto::asymmetric::Role) const noexcept -> bool
{
    return false;
}

auto Credential::Verify(
    const protobuf::Credential&,
    CredentialRole,
    const base::Identifier&,
    const protobuf::Signature&) const noexcept -> bool
{
    return false;
}

auto Credential::Version() const noexcept -> VersionNumber
{
    return 0;
}
}  // namespace lumvex::identity::internal
