#include "lumvex/v2/identity/nym/AuthorityPrivate.hpp"
#include "lumvex/v2/identity/nym/Credentials.hpp"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/AuthorityTag.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Data.internal.hpp"
#include "lumvex/v2/crypto/parameters/Parameters.internal.hpp"
#include "lumvex/v2/identity/CreateVersions.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/identity/Source.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::identity
{
namespace
{
auto tag_key(
    const identity::Authority& authority,
    crypto::asymmetric::Algorithm type) noexcept(false)
    -> crypto::asymmetric::AuthorityTagKey
{
    using crypto::asymmetric::Role;

    return {
        authority.Internal()
            .GetTagCredential(type)
            .GetKeypair(type, Role::Encrypt)
            .PublicKey(),
        authority.PrimaryCredential().ID()};
}

// Every program that holds a real authority links this file, so keys can
// tag session keys towards authorities from the start.
[[maybe_unused]] const auto installed_ = [] {
    crypto::asymmetric::authority_tag_key_.store(&tag_key);

    return true;
}();
}  // namespace
}  // namespace lumvex::identity

namespace lumvex::factory
{
auto authority(
    const api::Session& api,
    const identity::internal::Nym& parent,
    const identity::Source& source,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::unique_ptr<identity::internal::Authority>
{
    const auto index = parameters.Authority();
    parameters.SetCredential(0);
    auto out = std::make_unique<identity::AuthorityPrivate>(
        api, parent, source, versions, reason, parameters, alloc);
    // Only an authority that exists takes up an index.
    parameters.SetAuthority(index + 1);

    return out;
}
}  // namespace lumvex::factory

namespace lumvex::identity
{
AuthorityPrivate::AuthorityPrivate(
    const api::Session& api,
    const identity::internal::Nym& parent,
    const identity::Source& source,
    const CreateVersions& versions,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Strategy& alloc) noexcept(false)
    : api_(api)
    , parent_(parent)
    , source_(source)
    , version_(versions.authority_)
    , index_(parameters.Credential())
    , master_(create_master(
          api,
          *this,
          source,
          versions,
          index_,
          reason,
          parameters,
          alloc))
    , payment_codes_()
    , key_credentials_()
    , contact_credentials_()
    , verification_credentials_()
    , revoked_credentials_()
    , mode_(protobuf::KEYMODE_PRIVATE)
{
    if (const auto& code = source_.PaymentCode(); code.IsValid()) {
        payment_codes_.try_emplace(code.Identifier(), code);
        const auto chain = base::PaymentCode::ReferenceChain(code.Version());
        auto& claims = parameters.Internal().GetClaims();

        if (false == claims.AddPaymentCode(
                         api_, code, blockchain::blockchain_to_unit(chain),
                         false, true)) {
            throw std::runtime_error{"failed to add source payment code claim"};
        }
    }

    key_credentials_ = create_child_credential(
        api_, source_, *master_, versions, *this, index_, reason, parameters,
        payment_codes_, alloc);
    contact_credentials_ = create_contact_credental(
        api_, source_, *master_, parameters, versions, *this, reason, alloc);
    verification_credentials_ = create_verification_credental(
        api_, source_, *master_, parameters, versions, *this, reason, alloc);

    if (false == static_cast<bool>(master_)) {
        throw std::runtime_error{"Invalid master credential"};
    }
}

template <typename Item>
auto AuthorityPrivate::add_child_credential(
    std::string_view kind,
    CredentialMap<Item>& out,
    const crypto::Parameters& parameters,
    const CreateVersions& versions,
    const PasswordPrompt& reason) -> bool
{
    util::LogDetail()(LVX_LOC)("Adding a ")(kind)(" credential.").Flush();

    try {
        auto alloc = util::alloc::Strategy{};
        auto copy = parameters;
        auto credential = nym::make_child<Item>(
            api_, *this, parent_.Source(), *master_, copy, versions, reason,
            alloc);
        const auto id = credential->ID();
        out.try_emplace(id, std::move(credential));
        version_ = versions.credential_;

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto AuthorityPrivate::AddContactCredential(
    const crypto::Parameters& parameters,
    const CreateVersions& versions,
    const PasswordPrompt& reason) -> bool
{
    return add_child_credential(
        "contact", contact_credentials_, parameters, versions, reason);
}

auto AuthorityPrivate::AddVerificationCredential(
    const crypto::Parameters& parameters,
    const CreateVersions& versions,
    const PasswordPrompt& reason) -> bool
{
    return add_child_credential(
        "verification", verification_credentials_, parameters, versions,
        reason);
}

auto AuthorityPrivate::ClaimCredentials(
    const std::function<void(const credential::Contact&)>& visitor)
    const noexcept -> void
{
    if (!visitor) { return; }

    for (const auto& [_, credential] : contact_credentials_) {
        util::Expects(static_cast<bool>(credential));
        visitor(*credential);
    }
}

auto AuthorityPrivate::ContactCredentialVersion() const noexcept
    -> VersionNumber
{
    try {
        return protobuf::highest_allowed_version(
            protobuf::AuthorityAllowedCredential(), version_, "Authority",
            "Credential");
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return 0U;
    }
}

auto AuthorityPrivate::create_child_credential(
    const api::Session& api,
    const identity::Source& source,
    const credential::internal::Primary& master,
    const CreateVersions& versions,
    internal::Authority& owner,
    std::uint32_t& index,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    PaymentCodeMap& paymentCodes,
    util::alloc::Strategy& alloc) noexcept(false) -> KeyCredentialMap
{
    auto out = KeyCredentialMap{};
    auto add = [&](crypto::Parameters& with) {
        auto [id, credential] = create_key_credential(
            api, source, master, versions, owner, index, reason, with,
            paymentCodes, alloc);
        // A credential whose id is already present adds nothing.
        out.try_emplace(std::move(id), std::move(credential));
    };

    if (parameters.NymVersion() > 6U) {
        for (const auto type : parameters.KeyCredentialTypes()) {
            if (false == api::crypto::HaveSupport(type)) { continue; }

            auto copy = parameters.ChangeType(type);
            add(copy);
            // Claims the credential added (its payment codes) survive in
            // the caller's parameters.
            const auto& from = std::as_const(copy).Internal();
            auto& to = parameters.Internal();
            to.InitClaims(from.GetClaims(), alloc);
            to.InitVerifications(from.GetVerifications(), alloc);
        }
    } else {
        add(parameters);
    }

    if (out.empty()) {
        throw std::runtime_error{"unable to generate child key credential"};
    }

    ++index;
    parameters.SetCredential(index);

    return out;
}

auto AuthorityPrivate::create_contact_credental(
    const api::Session& api,
    const identity::Source& source,
    const credential::internal::Primary& master,
    crypto::Parameters& parameters,
    const CreateVersions& versions,
    internal::Authority& owner,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> ContactCredentialMap
{
    auto out = ContactCredentialMap{};

    if (std::as_const(parameters).Internal().GetClaims().All().empty()) {
        return out;
    }

    auto& claims = parameters.Internal().GetClaims();

    auto credential = nym::make_child<credential::internal::Contact>(
        api, owner, source, master, parameters, versions, reason, alloc);
    const auto id = credential->ID();
    out.try_emplace(id, std::move(credential));
    claims.Internal().clear();

    return out;
}

auto AuthorityPrivate::create_key_credential(
    const api::Session& api,
    const identity::Source& source,
    const credential::internal::Primary& master,
    const CreateVersions& versions,
    internal::Authority& owner,
    std::uint32_t index,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    PaymentCodeMap& paymentCodes,
    util::alloc::Strategy& alloc) noexcept(false) -> KeyCredentialItem
{
    util::Expects(index == parameters.Credential());
    auto credential = nym::make_child<credential::internal::Secondary>(
        api, owner, source, master, parameters, versions, reason, alloc);
    util::Expects(static_cast<bool>(credential));
    auto id = credential->ID();

    if (versions.nym_ >= 7U) {
        credential->Internal().AsKey().DerivePaymentCodes(
            api, source, versions, reason, parameters, paymentCodes);
    }

    return {std::move(id), std::move(credential)};
}

auto AuthorityPrivate::create_master(
    const api::Session& api,
    internal::Authority& owner,
    const identity::Source& source,
    const CreateVersions& versions,
    std::uint32_t& index,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::unique_ptr<credential::internal::Primary>
{
    util::Expects(index == parameters.Credential());

    // HD keys are always available, so the master is the first credential.
    if (0U != index) {
        throw std::runtime_error{
            "the master credential must be the first credential created"};
    }

    auto out = factory::PrimaryCredential(
        api, owner, source, parameters, versions, reason, alloc);
    ++index;
    parameters.SetCredential(index);

    return out;
}

auto AuthorityPrivate::create_verification_credental(
    const api::Session& api,
    const identity::Source& source,
    const credential::internal::Primary& master,
    crypto::Parameters& parameters,
    const CreateVersions& versions,
    internal::Authority& owner,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> VerificationCredentialMap
{
    auto out = VerificationCredentialMap{};
    const auto& stored =
        std::as_const(parameters).Internal().GetVerifications();

    if (stored.Internal().IsEmpty()) { return out; }

    auto& verifications = parameters.Internal().GetVerifications();

    auto credential = nym::make_child<credential::internal::Verification>(
        api, owner, source, master, parameters, versions, reason, alloc);
    const auto id = credential->ID();
    out.try_emplace(id, std::move(credential));
    verifications.Internal().clear();

    return out;
}

auto AuthorityPrivate::KeyCredentials(
    const std::function<void(const credential::Key&)>& visitor) const noexcept
    -> void
{
    if (!visitor) { return; }

    for (const auto& [_, credential] : key_credentials_) {
        util::Expects(static_cast<bool>(credential));
        visitor(*credential);
    }
}

auto AuthorityPrivate::PrimaryCredential() const noexcept
    -> const credential::Primary&
{
    return *master_;
}

auto AuthorityPrivate::Source() const noexcept -> const identity::Source&
{
    return parent_.Source();
}

auto AuthorityPrivate::VerificationCredentials(
    const std::function<void(const credential::Verification&)>& visitor)
    const noexcept -> void
{
    if (!visitor) { return; }

    for (const auto& [_, credential] : verification_credentials_) {
        util::Expects(static_cast<bool>(credential));
        visitor(*credential);
    }
}

auto AuthorityPrivate::VerificationCredentialVersion() const noexcept
    -> VersionNumber
{
    return ContactCredentialVersion();
}

AuthorityPrivate::~AuthorityPrivate()
{
    revoked_credentials_.clear();
    verification_credentials_.clear();
    contact_credentials_.clear();
    key_credentials_.clear();
    payment_codes_.clear();
    master_.reset();
}
}  // namespace lumvex::identity
