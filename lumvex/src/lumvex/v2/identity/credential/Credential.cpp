#include "lumvex/v2/identity/credential/Credential.hpp"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/identity/Source.hpp"
#include "lumvex/protobuf/ChildCredentialParameters.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/v2/identity/CreateVersions.hpp"
#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"
#include "core/armored/Armored.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::identity
{
namespace
{
auto copy_signatures(const protobuf::Credential& record)
    -> CredentialPrivate::Signatures
{
    auto out = CredentialPrivate::Signatures{};

    for (const auto& signature : record.signature()) {
        out.emplace_back(std::make_shared<protobuf::Signature>(signature));
    }

    return out;
}

auto key_mode(crypto::asymmetric::Mode mode) noexcept -> protobuf::KeyMode
{
    return static_cast<protobuf::KeyMode>(mode);
}
}  // namespace

CredentialPrivate::CredentialPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    CredentialRole role,
    crypto::asymmetric::Mode mode,
    const base::Identifier& masterID,
    const crypto::Parameters& parameters,
    const CreateVersions& versions) noexcept(false)
    : Signable(api, identity::Nym::Null(), versions.credential_, {}, {})
    , parent_(parent)
    , source_(source)
    , nym_id_(source.NymID())
    , master_id_(masterID)
    , type_(parameters.CredentialType())
    , role_(role)
    , mode_(mode)
{
}

CredentialPrivate::CredentialPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const protobuf::Credential& record,
    const base::Identifier& masterID) noexcept(false)
    : Signable(
          api,
          identity::Nym::Null(),
          record.version(),
          {},
          {},
          api.Internal().SessionFactory().Identifier(record.id()),
          copy_signatures(record))
    , parent_(parent)
    , source_(source)
    , nym_id_(source.NymID())
    , master_id_(masterID)
    , type_(protobuf::translate(record.type()))
    , role_(protobuf::translate(record.role()))
    , mode_(static_cast<crypto::asymmetric::Mode>(record.mode()))
{
    const auto nym = api.Internal().SessionFactory().NymID(record.nymid());

    if (nym != nym_id_) {
        throw std::runtime_error{
            "Attempting to load credential for incorrect nym - expected: " +
            nym.AsHex() + ", actual: " + nym_id_.AsHex()};
    }
}

CredentialPrivate::CredentialPrivate(
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const CredentialPrivate& rhs) noexcept(false)
    : Signable(rhs)
    , parent_(parent)
    , source_(source)
    , nym_id_(rhs.nym_id_)
    , master_id_(rhs.master_id_)
    , type_(rhs.type_)
    , role_(rhs.role_)
    , mode_(rhs.mode_)
{
}

auto CredentialPrivate::add_master_signature(
    const credential::internal::Primary& master,
    const PasswordPrompt& reason,
    Signatures& out) const noexcept(false) -> void
{
    auto record = serialize(false, false);

    if (!record) {
        throw std::runtime_error{"Attempting to obtain master signature"};
    }

    auto& entry = *record->add_signature();
    const auto signed_ = master.Sign(
        [&] { return bytes(*record); }, crypto::SignatureRole::PublicCredential,
        entry, reason, crypto::asymmetric::Role::Sign,
        crypto::HashType::invalid);

    if (false == signed_) {
        throw std::runtime_error{"Attempting to obtain master signature"};
    }

    out.emplace_back(std::make_shared<protobuf::Signature>(entry));
}

auto CredentialPrivate::Alias() const noexcept -> std::string
{
    return Signable::Alias();
}

auto CredentialPrivate::Alias(util::alloc::Strategy alloc) const
    -> std::pmr::string
{
    return Signable::Alias(alloc);
}

auto CredentialPrivate::AsString(bool asPrivate) const noexcept -> std::string
{
    try {
        const auto record = serialize(asPrivate, true);

        if (!record) { return {}; }

        const auto& factory = api_.Internal().SessionFactory();
        const auto armored = factory.Armored(*record);
        auto out = lvx::String::Factory();

        if (false == armored->WriteArmoredString(out, "Credential", false)) {
            return {};
        }

        return out->Get();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto CredentialPrivate::bytes(const protobuf::Credential& record) const
    noexcept(false) -> std::string
{
    auto out = std::string{};

    if (false == protobuf::write(record, util::writer(out))) {
        throw std::runtime_error{"failed to serialize credential"};
    }

    return out;
}

auto CredentialPrivate::calculate_id() const -> base::Identifier
{
    const auto form = id_form();

    if (!form) { return base::Identifier{}; }

    return api_.Internal().SessionFactory().IdentifierFromPreimage(
        bytes(*form));
}

auto CredentialPrivate::CredentialID() const noexcept -> const base::Identifier&
{
    return ID();
}

auto CredentialPrivate::find(
    protobuf::SignatureRole role,
    const base::Identifier& credential) const noexcept -> contract::Signature
{
    if (false == has_signatures()) { return {}; }

    const auto& factory = api_.Internal().SessionFactory();

    for (const auto& signature : signatures()) {
        if (!signature || (role != signature->role())) { continue; }

        if (factory.Identifier(signature->credentialid()) == credential) {
            return signature;
        }
    }

    return {};
}

auto CredentialPrivate::get_master_id(
    const protobuf::Credential& record,
    const credential::internal::Primary& master) noexcept(false)
    -> const base::Identifier&
{
    auto stored = protobuf::Identifier{};
    master.ID().Internal().Serialize(stored);

    if (record.childdata().masterid().SerializeAsString() !=
        stored.SerializeAsString()) {
        throw std::runtime_error{
            "Attempting to load credential for incorrect authority"};
    }

    return master.ID();
}

auto CredentialPrivate::ID() const noexcept -> const base::Identifier&
{
    return Signable::ID();
}

auto CredentialPrivate::id_form() const noexcept -> Record
{
    try {
        auto out = std::make_shared<protobuf::Credential>();
        out->set_version(Version());
        out->set_type(translate(type_));
        out->set_role(translate(role_));

        if (CredentialRole::MasterKey != role_) {
            auto& child = *out->mutable_childdata();
            child.set_version(1);
            master_id_.Internal().Serialize(*child.mutable_masterid());
        }

        out->set_mode(protobuf::KEYMODE_PUBLIC);
        nym_id_.Internal().Serialize(*out->mutable_nymid());

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto CredentialPrivate::init(
    const credential::internal::Primary& master,
    const PasswordPrompt& reason) noexcept(false) -> void
{
    auto list = Signatures{};
    sign(master, reason, list);
    add_signatures(std::move(list));

    if (false == Save()) {
        throw std::runtime_error{"Failed to save master credential"};
    }
}

auto CredentialPrivate::is_valid(Record& out) const noexcept -> bool
{
    out = serialize(Private(), true);

    if (!out) { return false; }

    return protobuf::check(
        util::LogError(), *out, key_mode(mode_), translate(role_), true);
}

auto CredentialPrivate::MasterSignature() const noexcept -> contract::Signature
{
    return find(protobuf::SIGROLE_PUBCREDENTIAL, master_id_);
}

auto CredentialPrivate::Mode() const noexcept -> crypto::asymmetric::Mode
{
    return mode_;
}

auto CredentialPrivate::Name() const noexcept -> std::string_view
{
    return Signable::Name();
}

auto CredentialPrivate::Private() const noexcept -> bool
{
    return crypto::asymmetric::Mode::Private == mode_;
}

auto CredentialPrivate::Role() const noexcept -> CredentialRole
{
    return role_;
}

auto CredentialPrivate::Save() const noexcept -> bool
{
    auto record = Record{};

    if (false == is_valid(record)) {
        util::LogError()(LVX_LOC)(
            "Unable to save serialized credential. Type (")(
            static_cast<std::uint32_t>(role_))("), version ")(Version())
            .Flush();

        return false;
    }

    // What the session wallet's SaveCredential does: the session's storage
    // files the signed record.
    if (false == api_.Internal().Storage().Store(*record)) {
        util::LogError()(LVX_LOC)("Error saving credential.").Flush();

        return false;
    }

    return true;
}

auto CredentialPrivate::SelfSignature(
    crypto::asymmetric::Mode mode) const noexcept -> contract::Signature
{
    const auto role = (crypto::asymmetric::Mode::Private == mode)
                          ? protobuf::SIGROLE_PRIVCREDENTIAL
                          : protobuf::SIGROLE_PUBCREDENTIAL;

    return find(role, ID());
}

auto CredentialPrivate::serialize(bool asPrivate, bool asSigned) const noexcept
    -> Record
{
    try {
        auto out = id_form();

        if (!out) { return {}; }

        if (asPrivate) {
            if (false == Private()) {
                util::LogError()(LVX_LOC)(
                    "Can't serialize a public credential as a private "
                    "credential.")
                    .Flush();

                return {};
            }

            out->set_mode(protobuf::KEYMODE_PRIVATE);

            if (asSigned) {
                const auto self =
                    SelfSignature(crypto::asymmetric::Mode::Private);

                if (self) { *out->add_signature() = *self; }
            }
        }

        if (asSigned) {
            const auto self = SelfSignature(crypto::asymmetric::Mode::Public);

            if (self) { *out->add_signature() = *self; }

            const auto source = SourceSignature();

            if (source) { *out->add_signature() = *source; }
        }

        ID().Internal().Serialize(*out->mutable_id());

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto CredentialPrivate::Serialize(Writer&& destination) const noexcept -> bool
{
    const auto record = serialize(Private(), true);

    if (!record) { return false; }

    return protobuf::write(*record, std::move(destination));
}

auto CredentialPrivate::Serialize(
    protobuf::Credential& out,
    bool asPrivate,
    bool asSigned) const noexcept -> bool
{
    const auto record = serialize(asPrivate, asSigned);

    if (!record) { return false; }

    out = *record;

    return true;
}

auto CredentialPrivate::sign(
    const credential::internal::Primary& master,
    const PasswordPrompt& reason,
    Signatures& out) noexcept(false) -> void
{
    if (CredentialRole::MasterKey != role_) {
        add_master_signature(master, reason, out);
    }
}

auto CredentialPrivate::Signer() const noexcept -> const identity::Nym&
{
    return Signable::Signer();
}

auto CredentialPrivate::SourceSignature() const noexcept -> contract::Signature
{
    return find(protobuf::SIGROLE_NYMIDSOURCE, nym_id_);
}

auto CredentialPrivate::Terms() const noexcept -> std::string_view
{
    return Signable::Terms();
}

auto CredentialPrivate::TransportKey(
    base::Data&,
    base::Secret&,
    const PasswordPrompt&) const noexcept -> bool
{
    util::LogAbort()(LVX_LOC)("This method was called on the wrong credential.")
        .Abort();
}

auto CredentialPrivate::Type() const noexcept -> CredentialType
{
    return type_;
}

auto CredentialPrivate::validate() const noexcept -> bool
{
    auto record = Record{};

    return is_valid(record) && verify_internally();
}

auto CredentialPrivate::Validate() const noexcept -> bool
{
    return validate();
}

auto CredentialPrivate::Verify(
    const protobuf::Credential&,
    CredentialRole,
    const base::Identifier&,
    const protobuf::Signature&) const noexcept -> bool
{
    util::LogError()(LVX_LOC)(
        "Non-key credentials are not able to verify signatures")
        .Flush();

    return false;
}

auto CredentialPrivate::verify_internally() const noexcept -> bool
{
    if (false == check_id()) {
        util::LogError()(LVX_LOC)(
            "Purported ID for this credential does not match its actual "
            "contents.")
            .Flush();

        return false;
    }

    if (CredentialRole::MasterKey == role_) { return true; }

    if (false == verify_master_signature()) {
        util::LogError()(LVX_LOC)(
            "This credential hasn't been signed by its master credential.")
            .Flush();

        return false;
    }

    return true;
}

auto CredentialPrivate::verify_master_signature() const noexcept -> bool
{
    const auto record = serialize(false, false);
    const auto signature = MasterSignature();

    if (!signature) {
        util::LogError()(LVX_LOC)("Missing master signature.").Flush();

        return false;
    }

    if (!record) { return false; }

    const auto& master = parent_.PrimaryCredential();

    return master.Internal().Verify(*record, role_, master.ID(), *signature);
}

auto CredentialPrivate::Version() const noexcept -> VersionNumber
{
    return Signable::Version();
}
}  // namespace lumvex::identity

namespace lumvex::identity::credential
{
auto append_master(
    CredentialPrivate::Record out,
    const contract::Signature& master) noexcept -> CredentialPrivate::Record
{
    if (master) {
        *out->add_signature() = *master;
    } else {
        util::LogError()(LVX_LOC)("Failed to get master signature.").Flush();
    }

    return out;
}
}  // namespace lumvex::identity::credential
