// The nym's claims: built from its authorities' contact credentials on
// first use, read, and changed by replacing every contact credential with
// one that carries the new claims (the revision then rises by one).

#include <lumvex/protobuf/ContactData.pb.h>
#include <lumvex/protobuf/Enums.pb.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/v2/crypto/parameters/Parameters.internal.hpp"
#include "lumvex/v2/identity/CreateVersions.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactData.hpp"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::identity
{
namespace claim = base::web_of_trust::claim;

namespace
{
// The record's CITEMTYPE_ALIAS and CITEMTYPE_UNKNOWN (the scope of a nym
// without one).
constexpr auto alias_type_ = static_cast<claim::Type>(80);
constexpr auto unknown_type_ = static_cast<claim::Type>(180);

auto join(const auto& values) noexcept -> std::string
{
    auto out = std::string{};

    for (const auto& value : values) {
        if (false == out.empty()) { out.append(","); }

        out.append(value);
    }

    return out;
}
}  // namespace

auto NymPrivate::AddClaim(
    const base::web_of_trust::Claim& claim,
    const PasswordPrompt& reason) noexcept -> bool
{
    const auto lock = Lock{lock_};

    return add_claim(
        lock, [&](claim::Data& data) { return data.AddItem(claim); }, reason);
}

auto NymPrivate::add_claim(
    const Lock& lock,
    const std::function<bool(claim::Data&)>& change,
    const PasswordPrompt& reason) noexcept -> bool
{
    try {
        auto copy = claims(lock);

        if (false == change(copy)) { return false; }

        return update_claims(lock, std::move(copy), reason);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto NymPrivate::AddContract(
    const base::identifier::UnitDefinition& id,
    UnitType currency,
    const PasswordPrompt& reason,
    bool primary,
    bool active) noexcept -> bool
{
    if (id.empty()) { return false; }

    const auto lock = Lock{lock_};

    return add_claim(
        lock,
        [&](claim::Data& data) {
            return data.AddContract(api_, id, currency, primary, active);
        },
        reason);
}

auto NymPrivate::AddEmail(
    std::string_view value,
    const PasswordPrompt& reason,
    bool primary,
    bool active) noexcept -> bool
{
    if (value.empty()) { return false; }

    const auto lock = Lock{lock_};

    return add_claim(
        lock,
        [&](claim::Data& data) {
            return data.AddEmail(api_, value, primary, active);
        },
        reason);
}

auto NymPrivate::AddPaymentCode(
    const base::PaymentCode& code,
    UnitType currency,
    const PasswordPrompt& reason,
    bool primary,
    bool active) noexcept -> bool
{
    if (false == code.IsValid()) { return false; }

    const auto lock = Lock{lock_};

    return add_claim(
        lock,
        [&](claim::Data& data) {
            return data.AddPaymentCode(api_, code, currency, primary, active);
        },
        reason);
}

auto NymPrivate::AddPhoneNumber(
    std::string_view value,
    const PasswordPrompt& reason,
    bool primary,
    bool active) noexcept -> bool
{
    if (value.empty()) { return false; }

    const auto lock = Lock{lock_};

    return add_claim(
        lock,
        [&](claim::Data& data) {
            return data.AddPhoneNumber(api_, value, primary, active);
        },
        reason);
}

auto NymPrivate::AddPreferredLVServer(
    const base::identifier::Notary& id,
    const PasswordPrompt& reason,
    bool primary) noexcept -> bool
{
    if (id.empty()) { return false; }

    const auto lock = Lock{lock_};

    return add_claim(
        lock,
        [&](claim::Data& data) {
            return data.AddPreferredNotary(api_, id, primary, true);
        },
        reason);
}

auto NymPrivate::AddSocialMediaProfile(
    std::string_view value,
    claim::Type type,
    const PasswordPrompt& reason,
    bool primary,
    bool active) noexcept -> bool
{
    if (value.empty()) { return false; }

    const auto lock = Lock{lock_};

    return add_claim(
        lock,
        [&](claim::Data& data) {
            return data.AddSocialMediaProfile(
                api_, value, type, primary, active);
        },
        reason);
}

auto NymPrivate::AddVerification(
    const base::web_of_trust::Verification&,
    const PasswordPrompt&) noexcept -> bool
{
    return false;
}

auto NymPrivate::AlternateIDs() const noexcept -> AlternateNymIDs
{
    auto out = AlternateNymIDs{};

    try {
        const auto lock = Lock{lock_};
        const auto& group =
            claims(lock).get(claim::SectionType::Relationship, alias_type_);

        for (const auto& item : group.All()) {
            auto id = api_.Factory().NymIDFromBase58(item.Value());

            if (false == id.empty()) { out.emplace(std::move(id)); }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto NymPrivate::BestEmail() const noexcept -> std::string
{
    const auto lock = Lock{lock_};

    return std::string{claims(lock).BestEmail()};
}

auto NymPrivate::BestPhoneNumber() const noexcept -> std::string
{
    const auto lock = Lock{lock_};

    return std::string{claims(lock).BestPhoneNumber()};
}

auto NymPrivate::BestSocialMediaProfile(claim::Type type) const noexcept
    -> std::string
{
    const auto lock = Lock{lock_};

    return std::string{claims(lock).BestSocialMediaProfile(type)};
}

auto NymPrivate::Check(
    const base::web_of_trust::Claim& claim,
    const base::web_of_trust::verification::Item& item) const noexcept -> bool
{
    try {
        const auto lock = Lock{lock_};

        if (claim.ID() != item.Claim()) {
            throw std::runtime_error{
                "verification item does not apply to supplied claim"};
        }

        const auto signer = item.Internal().SigningCredential(api_, {});
        item.Internal().Verify(id_, signing_key(signer), {});
        const auto relationship =
            (claim::SectionType::Relationship == claim.Section()) &&
            (alias_type_ == claim.Type());

        if (relationship &&
            (base::identifier::Type::paymentcode == signer.Type())) {
            const auto& code = public_payment_code(signer);
            const auto alias = api_.Factory().NymIDFromBase58(
                std::string_view{claim.Value().data(), claim.Value().size()});

            if (alias != code.ID()) {
                throw std::runtime_error{
                    "alias relationship claim signed by incorrect payment "
                    "code"};
            }
        }

        if (claim::SectionType::Procedure == claim.Section()) {
            const auto& code = public_payment_code(signer);

            if (code.Identifier() != signer) {
                throw std::runtime_error{
                    "wrong payment code used to sign claim"};
            }
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto NymPrivate::Claims() const noexcept -> claim::Data
{
    try {
        const auto lock = Lock{lock_};

        return claims(lock);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return claim::Data::Null();
    }
}

auto NymPrivate::claims(const Lock& lock) const noexcept(false)
    -> const claim::Data&
{
    auto& cache = data_->claims_;

    if (cache.has_value()) { return *cache; }

    auto strategy = util::alloc::Strategy{};
    auto out = factory::claim_data(id_, contact_data_version(lock), strategy);

    for (const auto& [_, authority] : data_->active_) {
        util::Expects(static_cast<bool>(authority));
        auto record = protobuf::ContactData{};

        if (false == authority->GetContactData(record)) { continue; }

        util::Expects(protobuf::check(
            util::LogError(), record,
            protobuf::syntax::ClaimCheckType::WithoutId));
        out.Merge(factory::claim_data(api_, id_, record, strategy));
    }

    cache.emplace(std::move(out));

    return *cache;
}

auto NymPrivate::ContactCredentialVersion() const noexcept -> std::uint32_t
{
    const auto lock = Lock{lock_};

    if (data_->active_.empty()) { return 0U; }

    return data_->active_.begin()->second->ContactCredentialVersion();
}

auto NymPrivate::contact_data_version(const Lock&) const noexcept(false)
    -> std::uint32_t
{
    util::Expects(false == data_->active_.empty());
    const auto credential =
        data_->active_.begin()->second->ContactCredentialVersion();

    return protobuf::highest_allowed_version(
        protobuf::CredentialAllowedContactData(), credential, "Credential",
        "ContactData");
}

auto NymPrivate::ContactDataVersion() const noexcept -> std::uint32_t
{
    try {
        const auto lock = Lock{lock_};

        return contact_data_version(lock);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return 0U;
    }
}

auto NymPrivate::Contracts(UnitType currency, bool onlyActive) const noexcept
    -> std::set<base::identifier::UnitDefinition>
{
    try {
        const auto lock = Lock{lock_};

        return claims(lock).Contracts(api_, currency, onlyActive);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto NymPrivate::DeleteClaim(
    const base::Identifier& id,
    const PasswordPrompt& reason) noexcept -> bool
{
    const auto lock = Lock{lock_};

    return add_claim(
        lock, [&](claim::Data& data) { return data.Erase(id); }, reason);
}

auto NymPrivate::EmailAddresses(bool active) const noexcept -> std::string
{
    const auto lock = Lock{lock_};

    return join(claims(lock).EmailAddresses(active));
}

auto NymPrivate::Name() const noexcept -> std::string
{
    const auto lock = Lock{lock_};

    return std::string{claims(lock).Name()};
}

auto NymPrivate::PhoneNumbers(bool active) const noexcept -> std::string
{
    const auto lock = Lock{lock_};

    return join(claims(lock).PhoneNumbers(active));
}

auto NymPrivate::public_payment_code(const base::Identifier& id) const
    noexcept(false) -> const base::PaymentCode&
{
    for (auto* set : {&data_->active_, &data_->revoked_, &data_->unlisted_}) {
        for (const auto& [_, authority] : *set) {
            if (authority->HAsPaymentCode(id)) {
                return authority->GetPaymentCodePublic(id);
            }
        }
    }

    throw std::invalid_argument{"payment code not found"};
}

auto NymPrivate::set_contact_data(
    const Lock& lock,
    const protobuf::ContactData& data,
    const PasswordPrompt& reason) noexcept -> bool
{
    try {
        if (false == protobuf::check(
                         util::LogError(), data,
                         protobuf::syntax::ClaimCheckType::WithoutId)) {
            util::LogError()(LVX_LOC)("Invalid contact data.").Flush();

            return false;
        }

        auto strategy = util::alloc::Strategy{};
        auto changed = factory::claim_data(api_, id_, data, strategy);

        return update_claims(lock, std::move(changed), reason);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto NymPrivate::SetContactData(
    ReadView data,
    const PasswordPrompt& reason) noexcept -> bool
{
    const auto lock = Lock{lock_};

    return set_contact_data(
        lock,
        protobuf::Factory<protobuf::ContactData>(data.data(), data.size()),
        reason);
}

auto NymPrivate::SetContactData(
    const protobuf::ContactData& data,
    const PasswordPrompt& reason) noexcept -> bool
{
    const auto lock = Lock{lock_};

    return set_contact_data(lock, data, reason);
}

auto NymPrivate::SetScope(
    claim::Type type,
    std::string_view name,
    const PasswordPrompt& reason,
    bool primary) noexcept -> bool
{
    const auto lock = Lock{lock_};

    return add_claim(
        lock,
        [&](claim::Data& data) {
            if (unknown_type_ == data.Scope()) {
                return data.SetScope(api_, type, name);
            }

            return data.SetName(api_, name, primary);
        },
        reason);
}

auto NymPrivate::signing_key(const base::Identifier& id) const noexcept(false)
    -> const crypto::asymmetric::Key&
{
    for (auto* set : {&data_->active_, &data_->revoked_, &data_->unlisted_}) {
        for (const auto& [_, authority] : *set) {
            if (authority->HasSigingKey(id)) {
                return authority->GetPublicSignKey(id);
            }
        }
    }

    throw std::invalid_argument{"signing key not found"};
}

auto NymPrivate::SocialMediaProfiles(claim::Type type, bool active)
    const noexcept -> std::string
{
    const auto lock = Lock{lock_};

    return join(claims(lock).SocialMediaProfiles(type, active));
}

auto NymPrivate::SocialMediaProfileTypes() const noexcept
    -> std::set<claim::Type>
{
    return claim::Data::AllowedSocialMediaProfileTypes();
}

auto NymPrivate::update_claims(
    const Lock& lock,
    claim::Data&& changed,
    const PasswordPrompt& reason) noexcept -> bool
{
    try {
        if (changed == claims(lock)) { return true; }

        auto record = protobuf::ContactData{};
        changed.Internal().Serialize(false, record);
        const auto version = record.version();
        const auto required = protobuf::NymRequiredVersion(version);

        if (0U == required) {
            throw std::invalid_argument{
                "contact data version " + std::to_string(version) +
                " is not allowed for any known version of nym"};
        }

        if (const auto max = identity::Nym::MaxVersion(); max < required) {
            throw std::invalid_argument{
                "contact data version " + std::to_string(version) +
                " requires nym version " + std::to_string(required) +
                " which exceeds maximum allowed version " +
                std::to_string(max)};
        }

        auto& data = *data_;
        auto capable = false;

        for (const auto& [_, authority] : data.active_) {
            capable |= authority->HasCapability(NymCapability::SignCredential);
        }

        if (false == capable) {
            throw std::invalid_argument{"This nym can not be modified."};
        }

        data.claims_.emplace(std::move(changed));

        for (const auto& [_, authority] : data.active_) {
            auto ids = std::list<base::Identifier>{};
            authority->RevokeContactCredentials(ids);

            for (const auto& id : ids) {
                data.revoked_ids_.emplace_back(id.AsBase58(api_.Crypto()));
            }
        }

        auto parameters = crypto::Parameters{
            crypto::Parameters::DefaultType(),
            crypto::Parameters::DefaultCredential(),
            crypto::Parameters::DefaultSource(),
            crypto::Parameters::DefaultPaymentCodesV3()};
        auto strategy = util::alloc::Strategy{};
        parameters.Internal().InitClaims(*data.claims_, strategy);
        const auto versions = CreateVersions{data.nym_version_};
        auto added = false;

        for (const auto& [_, authority] : data.active_) {
            if (false ==
                authority->HasCapability(NymCapability::SignCredential)) {
                continue;
            }

            if (authority->AddContactCredential(parameters, versions, reason)) {
                added = true;

                break;
            }
        }

        if (false == added) {
            throw std::runtime_error{"failed to update contact credential"};
        }

        if (false == verify_pseudonym(lock)) { return false; }

        data.nym_version_ = std::max(data.nym_version_, required);
        ++data.revision_;

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}
}  // namespace lumvex::identity
