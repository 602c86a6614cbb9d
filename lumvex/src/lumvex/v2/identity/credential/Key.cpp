#include "lumvex/v2/identity/credential/Credential.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/identity/Source.hpp"
#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/protobuf/MasterCredentialParameters.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Data.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Keypair.internal.hpp"
#include "lumvex/v2/crypto/parameters/Parameters.internal.hpp"
#include "lumvex/v2/crypto/provider/AsymmetricPrivate.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/v2/identity/CreateVersions.hpp"
#include "lumvex/v2/identity/Source.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"

namespace lumvex::identity::credential
{
using AsymmetricRole = crypto::asymmetric::Role;

namespace
{
using crypto::asymmetric::Keypair;

auto key_role(AsymmetricRole role) noexcept -> protobuf::KeyRole
{
    return static_cast<protobuf::KeyRole>(role);
}

auto new_key(
    const api::Session& api,
    AsymmetricRole role,
    crypto::Parameters& parameters,
    const CreateVersions& versions,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept(false) -> Keypair
{
    const auto algorithm = parameters.KeyAlgorithm(role);

    if (false ==
        crypto::provider::AsymmetricPrivate::CheckRole(algorithm, role)) {
        return Keypair{};
    }

    switch (parameters.CredentialType()) {
    case CredentialType::HD: {
        return factory::KeypairHD(
            api, versions.asymmetric_key_, role, parameters, reason, alloc);
    }
    case CredentialType::Legacy: {
        auto copy = parameters;
        copy.SetDHParams("");

        return factory::KeypairRandom(
            api, versions.asymmetric_key_, role, copy, reason, alloc);
    }
    case CredentialType::Error:
    default: {
        throw std::runtime_error{"Unsupported credential type"};
    }
    }
}

auto provided_key(crypto::Parameters& parameters) noexcept(false) -> Keypair
{
    const auto& provided = std::as_const(parameters).Internal().Keypair();

    if (provided.IsNull()) {
        throw std::runtime_error{"Invalid provided keypair"};
    }

    return provided;
}

auto deserialize_key(
    const api::Session& api,
    AsymmetricRole role,
    const protobuf::Credential& record) noexcept(false) -> Keypair
{
    const auto wanted = key_role(role);
    const auto first = [&](const protobuf::KeyCredential& keys)
        -> const protobuf::AsymmetricKey* {
        for (const auto& key : keys.key()) {
            if (wanted == key.role()) { return &key; }
        }

        return nullptr;
    };
    const auto* pub = first(record.publiccredential());

    if (nullptr == pub) { return Keypair{}; }

    const auto& factory = api.Internal().SessionFactory();
    auto alloc = util::alloc::Strategy{};

    // Only a private record gives the private half: a public record never
    // reads key material beyond the public keys.
    if (protobuf::KEYMODE_PRIVATE != record.mode()) {
        return factory.Keypair(*pub, alloc);
    }

    const auto* priv = first(record.privatecredential());

    if (nullptr == priv) { return Keypair{}; }

    return factory.Keypair(*pub, *priv, alloc);
}

auto subversion(const protobuf::Credential& record) noexcept -> VersionNumber
{
    auto out = VersionNumber{0};

    if (record.has_publiccredential()) {
        out = std::max(out, record.publiccredential().version());
    }

    if (record.has_privatecredential()) {
        out = std::max(out, record.privatecredential().version());
    }

    return out;
}

auto check_version(const CreateVersions& versions) noexcept(false)
    -> const CreateVersions&
{
    if (0U == versions.credential_) {
        throw std::runtime_error{"Invalid version"};
    }

    return versions;
}
}  // namespace

KeyPrivate::KeyPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    CredentialRole role,
    const base::Identifier& masterID,
    crypto::Parameters& parameters,
    const CreateVersions& versions,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc,
    bool useProvided) noexcept(false)
    : CredentialPrivate(
          api,
          parent,
          source,
          role,
          crypto::asymmetric::Mode::Private,
          masterID,
          parameters,
          check_version(versions))
    , subversion_(versions.key_credential_)
    , signing_key_(
          useProvided ? provided_key(parameters)
                      : new_key(
                            api,
                            AsymmetricRole::Sign,
                            parameters,
                            versions,
                            reason,
                            alloc))
    , authentication_key_(new_key(
          api,
          AsymmetricRole::Auth,
          parameters,
          versions,
          reason,
          alloc))
    , encryption_key_(new_key(
          api,
          AsymmetricRole::Encrypt,
          parameters,
          versions,
          reason,
          alloc))
{
}

KeyPrivate::KeyPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const protobuf::Credential& record,
    const base::Identifier& masterID) noexcept(false)
    : CredentialPrivate(api, parent, source, record, masterID)
    , subversion_(subversion(record))
    , signing_key_(deserialize_key(api, AsymmetricRole::Sign, record))
    , authentication_key_(deserialize_key(api, AsymmetricRole::Auth, record))
    , encryption_key_(deserialize_key(api, AsymmetricRole::Encrypt, record))
{
}

KeyPrivate::KeyPrivate(
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const KeyPrivate& rhs) noexcept(false)
    : CredentialPrivate(parent, source, rhs)
    , subversion_(rhs.subversion_)
    , signing_key_(rhs.signing_key_)
    , authentication_key_(rhs.authentication_key_)
    , encryption_key_(rhs.encryption_key_)
{
}

auto KeyPrivate::add_keys(protobuf::Credential& record, bool asPrivate)
    const noexcept -> bool
{
    try {
        auto keys = protobuf::KeyCredential{};
        keys.set_version(subversion_);

        for (const auto& [role, pair] :
             {std::make_pair(AsymmetricRole::Auth, &authentication_key_),
              std::make_pair(AsymmetricRole::Encrypt, &encryption_key_),
              std::make_pair(AsymmetricRole::Sign, &signing_key_)}) {
            if (pair->IsNull()) { continue; }

            auto key = protobuf::AsymmetricKey{};

            if (false == pair->Internal().Serialize(key, asPrivate)) {
                throw std::runtime_error{
                    std::string{"failed to serialize "} +
                    std::string{crypto::asymmetric::print(role)} + " key"};
            }

            key.set_role(key_role(role));
            *keys.add_key() = std::move(key);
        }

        if (asPrivate) {
            keys.set_mode(protobuf::KEYMODE_PRIVATE);
            *record.mutable_privatecredential() = std::move(keys);
        } else {
            keys.set_mode(protobuf::KEYMODE_PUBLIC);
            *record.mutable_publiccredential() = std::move(keys);
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto KeyPrivate::DerivePaymentCodes(
    const api::Session& api,
    const identity::Source& source,
    const CreateVersions& versions,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    PaymentCodes& codes) noexcept(false) -> void
{
    namespace wot = base::web_of_trust;

    if (CredentialType::HD != type_) { return; }

    const auto algorithm = signing_key_.PublicKey().Type();
    auto alloc = util::alloc::Strategy{};
    const auto nymPath =
        std::as_const(parameters).Internal().NymPath(algorithm, alloc);
    const auto& nym = source.NymID();
    auto& claims = parameters.Internal().GetClaims().Internal();
    auto& verifications = parameters.Internal().GetVerifications().Internal();
    const auto verify = [&](const wot::ClaimID& id,
                            const base::PaymentCode& code) {
        const auto item = factory::verification_item(
            api, nym, claims.get(id), code, reason, versions.verification_item_,
            alloc);

        if (false == verifications.AddItem(api, nym, nym, item, alloc)) {
            throw std::runtime_error{
                "failed to verify claim for payment code " +
                std::string{code.AsBase58()}};
        }
    };
    const auto one = [](const wot::claim::internal::Data::IDs& ids) {
        if (1U != ids.size()) {
            throw std::runtime_error{
                "wrong number of procedure claim ids: " +
                std::to_string(ids.size())};
        }

        return ids.front();
    };

    for (const auto& [version, chains] : parameters.PaymentCodes()) {
        for (const auto chain : chains) {
            const auto allowed = blockchain::allowed_keys(chain);

            if (allowed.end() ==
                std::find(allowed.begin(), allowed.end(), algorithm)) {
                continue;
            }

            const auto path = crypto::hd::Path{
                nymPath.Internal().PaymentCodeFromNym(chain, version, {}),
                {}};
            const auto& prepared =
                std::as_const(parameters).Internal().PaymentCodes();
            auto made = [&] {
                if (const auto i = prepared.find(path); prepared.end() != i) {
                    return i->second;
                }

                return factory::PaymentCode(
                    api, parameters.Seed(), path,
                    static_cast<base::PaymentCode::VersionNumber>(version),
                    false, 0, 0, reason);
            }();
            const auto [entry, added] =
                codes.try_emplace(made.Identifier(), std::move(made));
            const auto& code = entry->second;
            auto ids = wot::claim::internal::Data::IDs{};
            claims.AddPaymentCode(
                api, code, blockchain::blockchain_to_unit(chain), false, true,
                ids);
            verify(one(ids), code);

            // A code shared by several chains is the nym's alias once: its
            // alias claim, and the nym's verification of it, exist already.
            if ((false == added) ||
                (source.PaymentCode().Identifier() == code.Identifier())) {
                continue;
            }

            // Any other code is also claimed as an alias of the nym.
            constexpr auto alias = wot::claim::Type{80};
            auto aliases = wot::claim::internal::Data::IDs{};
            claims.AddItem(
                api, wot::claim::SectionType::Relationship, alias,
                code.ID().AsBase58(api.Crypto()), false, true, {}, {}, {},
                aliases);
            verify(one(aliases), code);
        }
    }
}

auto KeyPrivate::GetKeypair(AsymmetricRole role) const noexcept(false)
    -> const crypto::asymmetric::Keypair&
{
    return pair(role);
}

auto KeyPrivate::GetKeypair(
    crypto::asymmetric::Algorithm type,
    AsymmetricRole role) const noexcept(false)
    -> const crypto::asymmetric::Keypair&
{
    const auto& out = pair(role);

    if ((crypto::asymmetric::Algorithm::Null != type) &&
        (out.PublicKey().Type() != type)) {
        throw std::out_of_range{"wrong key type"};
    }

    return out;
}

auto KeyPrivate::GetPublicKeysBySignature(
    Keys& out,
    const Signature& signature,
    char type) const noexcept -> std::int32_t
{
    switch (type) {
    case 'A': {
        return authentication_key_.Internal().GetPublicKeyBySignature(
            out, signature, true);
    }
    case 'E': {
        return encryption_key_.Internal().GetPublicKeyBySignature(
            out, signature, true);
    }
    case 'S': {
        return signing_key_.Internal().GetPublicKeyBySignature(
            out, signature, true);
    }
    default: {
        util::LogError()(LVX_LOC)(
            "Unexpected value for cKeyType (should be 0, A, E, or S): ")(
            static_cast<int>(type))(".")
            .Flush();

        return 0;
    }
    }
}

auto KeyPrivate::HasCapability(NymCapability capability) const noexcept -> bool
{
    switch (capability) {
    case NymCapability::SignMessage: {
        return signing_key_.HasCapability(capability);
    }
    case NymCapability::EncryptMessage: {
        return encryption_key_.HasCapability(capability);
    }
    case NymCapability::AuthenticateConnection:
    case NymCapability::SignContract: {
        return authentication_key_.HasCapability(capability);
    }
    case NymCapability::SignCredential:
    default: {
        return false;
    }
    }
}

auto KeyPrivate::id_form() const noexcept -> Record
{
    auto out = CredentialPrivate::id_form();

    if (!out || (false == add_keys(*out, false))) { return {}; }

    return out;
}

auto KeyPrivate::pair(AsymmetricRole role) const noexcept(false)
    -> const crypto::asymmetric::Keypair&
{
    switch (role) {
    case AsymmetricRole::Auth: {
        return authentication_key_;
    }
    case AsymmetricRole::Encrypt: {
        return encryption_key_;
    }
    case AsymmetricRole::Sign: {
        return signing_key_;
    }
    case AsymmetricRole::Error:
    case AsymmetricRole::Unspecified:
    default: {
        throw std::out_of_range{"wrong key type"};
    }
    }
}

auto KeyPrivate::serialize(bool asPrivate, bool asSigned) const noexcept
    -> Record
{
    auto out = CredentialPrivate::serialize(asPrivate, asSigned);

    if (!out) { return {}; }

    if (asPrivate && (false == add_keys(*out, true))) { return {}; }

    return out;
}

auto KeyPrivate::Sign(
    const std::function<std::string()>& preimage,
    crypto::SignatureRole role,
    protobuf::Signature& signature,
    const PasswordPrompt& reason,
    AsymmetricRole key,
    crypto::HashType hash) const noexcept -> bool
{
    if ((AsymmetricRole::Auth != key) && (AsymmetricRole::Sign != key)) {
        util::LogError()(LVX_LOC)(
            "credential does not contain a signing key suitable for role ")(
            crypto::asymmetric::print(key))
            .Flush();

        return false;
    }

    const auto& secret = pair(key).SecretKey();

    return secret.Internal().Sign(
        preimage, role, signature, ID(), hash, secret.DefaultSignature(),
        reason);
}

auto KeyPrivate::sign(
    const credential::internal::Primary& master,
    const PasswordPrompt& reason,
    Signatures& out) noexcept(false) -> void
{
    CredentialPrivate::sign(master, reason, out);
    const auto self = [&](bool asPrivate, crypto::SignatureRole role) {
        auto record = serialize(asPrivate, false);

        if (!record) { return false; }

        auto& entry = *record->add_signature();
        const auto signed_ = Sign(
            [&] { return bytes(*record); }, role, entry, reason,
            AsymmetricRole::Sign, crypto::HashType::invalid);

        if (signed_) {
            out.emplace_back(std::make_shared<protobuf::Signature>(entry));
        }

        return signed_;
    };

    if ((false == self(false, crypto::SignatureRole::PublicCredential)) ||
        (false == self(true, crypto::SignatureRole::PrivateCredential))) {
        throw std::runtime_error{"Failed to obtain self signature"};
    }
}

auto KeyPrivate::TransportKey(
    base::Data& publicKey,
    base::Secret& privateKey,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return authentication_key_.Internal().GetTransportKey(
        publicKey, privateKey, reason);
}

auto KeyPrivate::Verify(
    std::string_view plaintext,
    const protobuf::Signature& signature,
    AsymmetricRole key) const noexcept -> bool
{
    if ((AsymmetricRole::Auth != key) && (AsymmetricRole::Sign != key)) {
        util::LogError()(LVX_LOC)(
            "Can not verify signatures with the specified key.")
            .Flush();

        return false;
    }

    return pair(key).PublicKey().Internal().Verify(plaintext, signature);
}

auto KeyPrivate::verify_internally() const noexcept -> bool
{
    if (false == CredentialPrivate::verify_internally()) { return false; }

    // The self signature of one form is there and verifies.
    const auto verifies = [&](crypto::asymmetric::Mode mode, bool asPrivate,
                              std::string_view form) {
        const auto signature = SelfSignature(mode);

        if (!signature) {
            util::LogError()(LVX_LOC)("Could not find ")(
                form)(" self signature.")
                .Flush();

            return false;
        }

        if (false == verify_sig(*signature, asPrivate)) {
            util::LogError()(LVX_LOC)("Could not verify ")(
                form)(" self signature.")
                .Flush();

            return false;
        }

        return true;
    };
    const auto signedBySelf =
        verifies(crypto::asymmetric::Mode::Public, false, "public") &&
        ((false == Private()) ||
         verifies(crypto::asymmetric::Mode::Private, true, "private"));

    if (false == signedBySelf) {
        util::LogError()(LVX_LOC)(
            "Failed verifying key credential: it's not signed by itself (its "
            "own signing key).")
            .Flush();
    }

    return signedBySelf;
}

auto KeyPrivate::verify_sig(
    const protobuf::Signature& signature,
    bool asPrivate) const noexcept -> bool
{
    try {
        if (asPrivate && (false == Private())) {
            util::LogError()(LVX_LOC)(
                "Can not serialize a public credential as a private "
                "credential.")
                .Flush();

            return false;
        }

        auto record = serialize(asPrivate, false);

        if (!record) { return false; }

        auto& copy = *record->add_signature();
        copy = signature;
        copy.clear_signature();

        return signing_key_.PublicKey().Internal().Verify(
            bytes(*record), signature);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

PrimaryPrivate::PrimaryPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    crypto::Parameters& parameters,
    const CreateVersions& versions,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept(false)
    : KeyPrivate(
          api,
          parent,
          source,
          CredentialRole::MasterKey,
          base::Identifier{},
          parameters,
          versions,
          reason,
          alloc,
          SourceType::PubKey == parameters.SourceType())
    , source_proof_([&] {
        auto out = protobuf::SourceProof{};
        out.set_version(1);
        out.set_type(translate(parameters.SourceProofType()));

        return out;
    }())
{
    first_time_init(SetNameFromID);
    init(*this, reason);
}

PrimaryPrivate::PrimaryPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const protobuf::Credential& record) noexcept(false)
    : KeyPrivate(api, parent, source, record, base::Identifier{})
    , source_proof_(record.masterdata().sourceproof())
{
    init_serialized();
}

PrimaryPrivate::PrimaryPrivate(
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const PrimaryPrivate& rhs) noexcept(false)
    : KeyPrivate(parent, source, rhs)
    , source_proof_(rhs.source_proof_)
{
}

auto PrimaryPrivate::CloneBase(
    identity::internal::Authority& authority,
    const identity::Source& source) const noexcept(false)
    -> std::unique_ptr<identity::internal::Credential>
{
    return std::make_unique<PrimaryPrivate>(authority, source, *this);
}

auto PrimaryPrivate::HasCapability(NymCapability capability) const noexcept
    -> bool
{
    if (NymCapability::SignCredential != capability) { return false; }

    return signing_key_.HasCapability(capability);
}

auto PrimaryPrivate::serialize(bool asPrivate, bool asSigned) const noexcept
    -> Record
{
    try {
        auto out = KeyPrivate::serialize(asPrivate, asSigned);

        if (!out) { return {}; }

        out->set_role(protobuf::CREDROLE_MASTERKEY);
        auto& master = *out->mutable_masterdata();
        master.set_version(protobuf::highest_allowed_version(
            protobuf::CredentialAllowedMasterCredentialParameters(), Version(),
            "Credential", "MasterCredentialParameters"));
        source_.Internal().Serialize(asPrivate, *master.mutable_source());
        *master.mutable_sourceproof() = source_proof_;

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto PrimaryPrivate::sign(
    const credential::internal::Primary& master,
    const PasswordPrompt& reason,
    Signatures& out) noexcept(false) -> void
{
    KeyPrivate::sign(master, reason, out);

    if (protobuf::SOURCEPROOFTYPE_SELF_SIGNATURE == source_proof_.type()) {
        return;
    }

    auto signature = protobuf::Signature{};

    if (false == source_.Internal().Sign(*this, signature, reason)) {
        throw std::runtime_error{"Failed to obtain source signature"};
    }

    out.emplace_back(std::make_shared<protobuf::Signature>(signature));
}

auto PrimaryPrivate::Verify(
    const protobuf::Credential& credential,
    CredentialRole role,
    const base::Identifier& masterID,
    const protobuf::Signature& masterSignature) const noexcept -> bool
{
    try {
        const auto mode = ((CredentialRole::Contact == role) ||
                           (CredentialRole::Verify == role))
                              ? protobuf::KEYMODE_NULL
                              : protobuf::KEYMODE_PUBLIC;

        if (false ==
            protobuf::check(
                util::LogError(), credential, mode, translate(role), false)) {
            util::LogError()(LVX_LOC)("Invalid credential syntax.").Flush();

            return false;
        }

        if (ID() != masterID) {
            util::LogError()(LVX_LOC)(
                "Credential does not designate this credential as its "
                "master.")
                .Flush();

            return false;
        }

        auto record = credential;
        auto& copy = *record.add_signature();
        copy = masterSignature;
        copy.clear_signature();

        return KeyPrivate::Verify(
            bytes(record), masterSignature, AsymmetricRole::Sign);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto PrimaryPrivate::verify_against_source() const noexcept -> bool
{
    auto record = Record{};
    auto signature = contract::Signature{};

    switch (source_.Type()) {
    case SourceType::Bip47: {
        record = serialize(false, false);
        signature = SourceSignature();
    } break;
    case SourceType::PubKey: {
        record = serialize(false, true);
        signature = SelfSignature(crypto::asymmetric::Mode::Public);
    } break;
    case SourceType::Error:
    default: {
        return false;
    }
    }

    if (!record) {
        util::LogError()(LVX_LOC)("Failed to serialize credentials").Flush();

        return false;
    }

    if (!signature) {
        util::LogError()(LVX_LOC)("Master credential not signed by its source.")
            .Flush();

        return false;
    }

    return source_.Internal().Verify(api_, *record, *signature);
}

auto PrimaryPrivate::verify_internally() const noexcept -> bool
{
    if (false == KeyPrivate::verify_internally()) { return false; }

    if (false == verify_against_source()) {
        util::LogConsole()(LVX_LOC)(
            "Failed verifying master credential against nym id source.")
            .Flush();

        return false;
    }

    return true;
}

SecondaryPrivate::SecondaryPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const internal::Primary& master,
    crypto::Parameters& parameters,
    const CreateVersions& versions,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept(false)
    : KeyPrivate(
          api,
          parent,
          source,
          CredentialRole::ChildKey,
          master.ID(),
          parameters,
          versions,
          reason,
          alloc,
          false)
{
    first_time_init(SetNameFromID);
    init(master, reason);
}

SecondaryPrivate::SecondaryPrivate(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const internal::Primary& master,
    const protobuf::Credential& record) noexcept(false)
    : KeyPrivate(api, parent, source, record, get_master_id(record, master))
{
    init_serialized();
}

SecondaryPrivate::SecondaryPrivate(
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const SecondaryPrivate& rhs) noexcept(false)
    : KeyPrivate(parent, source, rhs)
{
}

auto SecondaryPrivate::CloneBase(
    identity::internal::Authority& authority,
    const identity::Source& source) const noexcept(false)
    -> std::unique_ptr<identity::internal::Credential>
{
    return std::make_unique<SecondaryPrivate>(authority, source, *this);
}

auto SecondaryPrivate::clone(
    identity::internal::Authority& authority,
    const identity::Source& source) const noexcept(false)
    -> std::unique_ptr<internal::Secondary>
{
    return std::make_unique<SecondaryPrivate>(authority, source, *this);
}

auto SecondaryPrivate::id_form() const noexcept -> Record
{
    return KeyPrivate::id_form();
}

auto SecondaryPrivate::serialize(bool asPrivate, bool asSigned) const noexcept
    -> Record
{
    auto out = KeyPrivate::serialize(asPrivate, asSigned);

    if (!out || (false == asSigned)) { return out; }

    return append_master(std::move(out), MasterSignature());
}
}  // namespace lumvex::identity::credential

namespace lumvex::factory
{
auto PrimaryCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    crypto::Parameters& parameters,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::unique_ptr<identity::credential::internal::Primary>
{
    return identity::credential::create_credential<
        identity::credential::PrimaryPrivate>(
        "master", api, parent, source, parameters, versions, reason, alloc);
}

auto PrimaryCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const protobuf::Credential& record) noexcept
    -> std::unique_ptr<identity::credential::internal::Primary>
{
    return identity::credential::load_credential<
        identity::credential::PrimaryPrivate>(api, parent, source, record);
}

auto SecondaryCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    crypto::Parameters& parameters,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::unique_ptr<identity::credential::internal::Secondary>
{
    return identity::credential::create_credential<
        identity::credential::SecondaryPrivate>(
        "secondary", api, parent, source, master, parameters, versions, reason,
        alloc);
}

auto SecondaryCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    const protobuf::Credential& record) noexcept
    -> std::unique_ptr<identity::credential::internal::Secondary>
{
    return identity::credential::load_credential<
        identity::credential::SecondaryPrivate>(
        api, parent, source, master, record);
}
}  // namespace lumvex::factory
