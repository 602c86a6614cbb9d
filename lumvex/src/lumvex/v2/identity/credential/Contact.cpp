#include "lumvex/v2/identity/credential/Credential.hpp"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/identity/Source.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/VerificationGroup.pb.h"
#include "lumvex/protobuf/VerificationIdentity.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Data.internal.hpp"
#include "lumvex/v2/crypto/parameters/Parameters.internal.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/v2/identity/CreateVersions.hpp"

namespace lumvex::identity::credential
{
namespace
{
auto contact_record(const base::web_of_trust::claim::Data& data) noexcept(false)
    -> std::shared_ptr<const protobuf::ContactData>
{
    auto out = std::make_shared<protobuf::ContactData>();

    data.Internal().Serialize(false, *out);

    return out;
}

auto verification_record(
    const base::web_of_trust::verification::Data& data) noexcept(false)
    -> std::shared_ptr<const protobuf::VerificationSet>
{
    auto out = std::make_shared<protobuf::VerificationSet>();

    data.Internal().Serialize(false, *out);

    return out;
}

}  // namespace

ContactPrivate::ContactPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const internal::Primary& master,
    crypto::Parameters& parameters,
    const CreateVersions& versions,
    const PasswordPrompt& reason) noexcept(false)
    : CredentialPrivate(
          api,
          parent,
          source,
          CredentialRole::Contact,
          crypto::asymmetric::Mode::Null,
          master.ID(),
          parameters,
          versions)
    , data_(std::as_const(parameters).Internal().GetClaims())
    , record_(contact_record(data_))
{
    first_time_init(SetNameFromID);
    init(master, reason);
}

ContactPrivate::ContactPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const internal::Primary& master,
    const protobuf::Credential& record) noexcept(false)
    : CredentialPrivate(
          api,
          parent,
          source,
          record,
          get_master_id(record, master))
    , data_(factory::claim_data(
          api,
          base::web_of_trust::Claimant{source.NymID()},
          record.contactdata(),
          {}))
    , record_(std::make_shared<protobuf::ContactData>(record.contactdata()))
{
    init_serialized();
}

ContactPrivate::ContactPrivate(
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const ContactPrivate& rhs) noexcept(false)
    : CredentialPrivate(parent, source, rhs)
    , data_(rhs.data_)
    , record_(rhs.record_)
{
}

auto ContactPrivate::CloneBase(
    identity::internal::Authority& authority,
    const identity::Source& source) const noexcept(false)
    -> std::unique_ptr<identity::internal::Credential>
{
    return std::make_unique<ContactPrivate>(authority, source, *this);
}

auto ContactPrivate::clone(
    identity::internal::Authority& authority,
    const identity::Source& source) const noexcept(false)
    -> std::unique_ptr<internal::Contact>
{
    return std::make_unique<ContactPrivate>(authority, source, *this);
}

auto ContactPrivate::GetContactData(
    protobuf::ContactData& output) const noexcept -> bool
{
    output = *record_;

    return true;
}

auto ContactPrivate::id_form() const noexcept -> Record
{
    auto out = CredentialPrivate::id_form();

    if (!out) { return {}; }

    out->set_mode(protobuf::KEYMODE_NULL);
    *out->mutable_contactdata() = *record_;

    return out;
}

auto ContactPrivate::serialize(bool asPrivate, bool asSigned) const noexcept
    -> Record
{
    auto out = CredentialPrivate::serialize(asPrivate, asSigned);

    if (!out || (false == asSigned)) { return out; }

    return append_master(std::move(out), MasterSignature());
}

VerificationPrivate::VerificationPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const internal::Primary& master,
    crypto::Parameters& parameters,
    const CreateVersions& versions,
    const PasswordPrompt& reason) noexcept(false)
    : CredentialPrivate(
          api,
          parent,
          source,
          CredentialRole::Verify,
          crypto::asymmetric::Mode::Null,
          master.ID(),
          parameters,
          versions)
    , data_(std::as_const(parameters).Internal().GetVerifications())
    , record_(verification_record(data_))
{
    first_time_init(SetNameFromID);
    init(master, reason);
}

VerificationPrivate::VerificationPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const internal::Primary& master,
    const protobuf::Credential& record) noexcept(false)
    : CredentialPrivate(
          api,
          parent,
          source,
          record,
          get_master_id(record, master))
    , data_([&] {
        auto alloc = util::alloc::Strategy{};

        return factory::verification_data(
            api, source.NymID(), record.verification(), alloc);
    }())
    , record_(
          std::make_shared<protobuf::VerificationSet>(record.verification()))
{
    init_serialized();
}

VerificationPrivate::VerificationPrivate(
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const VerificationPrivate& rhs) noexcept(false)
    : CredentialPrivate(parent, source, rhs)
    , data_(rhs.data_)
    , record_(rhs.record_)
{
}

auto VerificationPrivate::CloneBase(
    identity::internal::Authority& authority,
    const identity::Source& source) const noexcept(false)
    -> std::unique_ptr<identity::internal::Credential>
{
    return std::make_unique<VerificationPrivate>(authority, source, *this);
}

auto VerificationPrivate::clone(
    identity::internal::Authority& authority,
    const identity::Source& source) const noexcept(false)
    -> std::unique_ptr<internal::Verification>
{
    return std::make_unique<VerificationPrivate>(authority, source, *this);
}

auto VerificationPrivate::Data() const noexcept
    -> const base::web_of_trust::verification::Data&
{
    return data_;
}

auto VerificationPrivate::GetVerificationSet(
    protobuf::VerificationSet& output) const noexcept -> bool
{
    output = *record_;

    return true;
}

auto VerificationPrivate::id_form() const noexcept -> Record
{
    auto out = CredentialPrivate::id_form();

    if (!out) { return {}; }

    out->set_mode(protobuf::KEYMODE_NULL);
    *out->mutable_verification() = *record_;

    return out;
}

auto VerificationPrivate::serialize(bool asPrivate, bool asSigned)
    const noexcept -> Record
{
    auto out = CredentialPrivate::serialize(asPrivate, asSigned);

    if (!out || (false == asSigned)) { return out; }

    return append_master(std::move(out), MasterSignature());
}

auto VerificationPrivate::verify_internally() const noexcept -> bool
{
    if (false == CredentialPrivate::verify_internally()) { return false; }

    for (const auto& identity : record_->internal().identity()) {
        for (const auto& item : identity.verification()) {
            if (false == parent_.Verify(item)) {
                util::LogError()(LVX_LOC)("Invalid claim verification.")
                    .Flush();

                return false;
            }
        }
    }

    return true;
}
}  // namespace lumvex::identity::credential

namespace lumvex::factory
{
auto ContactCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    crypto::Parameters& parameters,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason) noexcept(false)
    -> std::unique_ptr<identity::credential::internal::Contact>
{
    return identity::credential::create_credential<
        identity::credential::ContactPrivate>(
        "contact", api, parent, source, master, parameters, versions, reason);
}

auto ContactCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    const protobuf::Credential& record) noexcept
    -> std::unique_ptr<identity::credential::internal::Contact>
{
    return identity::credential::load_credential<
        identity::credential::ContactPrivate>(
        api, parent, source, master, record);
}

auto VerificationCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    crypto::Parameters& parameters,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason) noexcept(false)
    -> std::unique_ptr<identity::credential::internal::Verification>
{
    return identity::credential::create_credential<
        identity::credential::VerificationPrivate>(
        "verification", api, parent, source, master, parameters, versions,
        reason);
}

auto VerificationCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    const protobuf::Credential& record) noexcept
    -> std::unique_ptr<identity::credential::internal::Verification>
{
    return identity::credential::load_credential<
        identity::credential::VerificationPrivate>(
        api, parent, source, master, record);
}
}  // namespace lumvex::factory
