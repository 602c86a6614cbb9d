#include "lumvex/v2/identity/source/Source.hpp"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/protobuf/MasterCredentialParameters.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/protobuf/SourceProof.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/base/paymentcode/Session.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/parameters/Parameters.internal.hpp"
#include "lumvex/v2/identity/CreateVersions.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "core/armored/Armored.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::identity
{
SourcePrivate::SourcePrivate(
    const api::Session& api,
    SourceType type,
    VersionNumber version,
    std::optional<crypto::hd::Path> path) noexcept
    : api_(api)
    , type_(type)
    , version_(version)
    , path_(std::move(path))
{
}

auto SourcePrivate::AsString(const api::Session& session) const noexcept
    -> util::Pimpl<lvx::String>
{
    auto out = lvx::String::Factory();

    try {
        auto record = protobuf::NymIDSource{};
        Serialize(false, record);
        const auto armored =
            session.Internal().SessionFactory().Armored(record);
        out->Set(armored.get());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto SourcePrivate::Path() const noexcept -> const crypto::hd::Path&
{
    if (path_.has_value()) { return *path_; }

    return crypto::hd::Path::Null();
}

auto SourcePrivate::Serialize(bool, protobuf::NymIDSource& output) const
    noexcept(false) -> void
{
    output.set_version(version_);
    output.set_type(translate(type_));
}

auto SourcePrivate::Type() const noexcept -> SourceType
{
    return type_;
}
}  // namespace lumvex::identity

namespace lumvex::identity::source
{
Pubkey::Pubkey(
    const api::Session& api,
    std::optional<crypto::hd::Path> path,
    const CreateVersions& versions,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Strategy alloc) noexcept(false)
    : SourcePrivate(
          api,
          SourceType::PubKey,
          versions.nym_id_source_,
          std::move(path))
    , key_([&] {
        auto key = construct_key(api, versions, reason, parameters, alloc);

        if (false == key.IsValid()) {
            throw std::runtime_error{"failed to create source key"};
        }

        return key;
    }())
    , id_(init_id())
    , description_(id_.AsBase58(api.Crypto()))
{
}

Pubkey::Pubkey(
    const api::Session& api,
    std::optional<crypto::hd::Path> path,
    const protobuf::NymIDSource& record,
    util::alloc::Strategy) noexcept(false)
    : SourcePrivate(
          api,
          protobuf::translate(record.type()),
          record.version(),
          std::move(path))
    , key_([&] {
        const auto& stored =
            record.has_key() ? record.key() : protobuf::AsymmetricKey{};
        auto key = api.Internal().SessionFactory().AsymmetricKey(stored);

        if (false == key.IsValid()) {
            throw std::runtime_error{"failed to deserialize source key"};
        }

        return key;
    }())
    , id_(init_id())
    , description_(id_.AsBase58(api.Crypto()))
{
}

auto Pubkey::construct_key(
    const api::Session& api,
    const CreateVersions& versions,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Strategy alloc) noexcept(false) -> crypto::asymmetric::Key
{
    using crypto::asymmetric::Role;
    const auto version = versions.asymmetric_key_;
    auto pair = [&] {
        switch (parameters.CredentialType()) {
        case CredentialType::Legacy: {
            return factory::KeypairRandom(
                api, version, Role::Sign, parameters, reason, alloc);
        }
        case CredentialType::HD: {
            return factory::KeypairHD(
                api, version, Role::Sign, parameters, reason, alloc);
        }
        case CredentialType::Error:
        default: {
            throw std::runtime_error{"unsupported credential type"};
        }
        }
    }();
    auto& slot = parameters.Internal().Keypair();
    slot = std::move(pair);

    return slot.PublicKey();
}

auto Pubkey::Description() const noexcept -> util::Pimpl<lvx::String>
{
    return lvx::String::Factory(description_);
}

auto Pubkey::init_id() const noexcept(false) -> base::identifier::Nym
{
    const auto& factory = api_.Internal().SessionFactory();

    if (version_ > 2U) { return factory.NymIDFromPreimage(key_.PublicKey()); }

    auto record = protobuf::NymIDSource{};
    Serialize(false, record);
    const auto bytes = factory.Data(record, {});

    return factory.NymIDFromPreimage(bytes.Bytes());
}

auto Pubkey::Key() const noexcept -> const crypto::asymmetric::Key&
{
    return key_;
}

auto Pubkey::NymID() const noexcept -> const base::identifier::Nym&
{
    return id_;
}

auto Pubkey::Serialize(bool asPrivate, protobuf::NymIDSource& output) const
    noexcept(false) -> void
{
    SourcePrivate::Serialize(asPrivate, output);
    auto& key = *output.mutable_key();

    if (false == key_.Internal().Serialize(key)) {
        throw std::runtime_error{"failed to serialize pubkey"};
    }

    key.set_role(protobuf::KEYROLE_SIGN);
}

auto Pubkey::Verify(
    const api::Session&,
    const protobuf::Credential& credential,
    const protobuf::Signature&) const noexcept -> bool
{
    if (false == key_.IsValid()) { return false; }

    const auto proof = credential.masterdata().sourceproof().type();

    if (protobuf::SOURCEPROOFTYPE_SELF_SIGNATURE != proof) {
        util::LogError()(LVX_LOC)("Not yet implemented").Flush();

        return false;
    }

    const auto* signing = [&]() -> const protobuf::AsymmetricKey* {
        const auto role = credential.role();

        if ((protobuf::CREDROLE_MASTERKEY != role) &&
            (protobuf::CREDROLE_CHILDKEY != role)) {
            return nullptr;
        }

        for (const auto& key : credential.publiccredential().key()) {
            if (protobuf::KEYROLE_SIGN == key.role()) { return &key; }
        }

        return nullptr;
    }();

    if (nullptr == signing) {
        util::LogError()(LVX_LOC)("Failed to extract signing key.").Flush();

        return false;
    }

    auto own = protobuf::AsymmetricKey{};

    if (false == key_.Internal().Serialize(own)) {
        util::LogError()(LVX_LOC)("Failed to serialize key").Flush();

        return false;
    }

    if (signing->key() == own.key()) { return true; }

    util::LogError()(LVX_LOC)(
        "Master credential was not derived from this source.")
        .Flush();

    return false;
}

Bip47::Bip47(
    const api::Session& api,
    std::optional<crypto::hd::Path> path,
    const CreateVersions& versions,
    const base::PaymentCode& code,
    util::alloc::Strategy alloc) noexcept(false)
    : SourcePrivate(
          api,
          SourceType::Bip47,
          versions.nym_id_source_,
          std::move(path))
    , code_([&] {
        if (false == code.IsValid()) {
            throw std::runtime_error{"failed to create source payment code"};
        }

        return base::PaymentCode{code, alloc.result};
    }())
{
}

Bip47::Bip47(
    const api::Session& api,
    std::optional<crypto::hd::Path> path,
    const protobuf::NymIDSource& record,
    util::alloc::Strategy alloc) noexcept(false)
    : SourcePrivate(
          api,
          protobuf::translate(record.type()),
          record.version(),
          std::move(path))
    , code_([&] {
        const auto& stored = record.has_paymentcode() ? record.paymentcode()
                                                      : protobuf::PaymentCode{};
        auto code = factory::PaymentCode(api, stored, alloc);

        if (false == code.IsValid()) {
            throw std::runtime_error{"failed to deserialize source key"};
        }

        return code;
    }())
{
}

auto Bip47::Description() const noexcept -> util::Pimpl<lvx::String>
{
    return lvx::String::Factory(std::string{code_.AsBase58()});
}

auto Bip47::Key() const noexcept -> const crypto::asymmetric::Key&
{
    return code_.Key();
}

auto Bip47::NymID() const noexcept -> const base::identifier::Nym&
{
    return code_.ID();
}

auto Bip47::PaymentCode() const noexcept -> const base::PaymentCode&
{
    return code_;
}

auto Bip47::Serialize(bool asPrivate, protobuf::NymIDSource& output) const
    noexcept(false) -> void
{
    SourcePrivate::Serialize(asPrivate, output);
    auto& code = *output.mutable_paymentcode();

    if (asPrivate) {
        static_cast<void>(code_.Internal().SerializePrivate(code));
    } else {
        static_cast<void>(code_.Internal().SerializePublic(code));
    }
}

auto Bip47::Sign(
    const identity::credential::Primary& credential,
    protobuf::Signature& signature,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return code_.Internal().Sign(credential, signature, reason);
}

auto Bip47::Verify(
    const api::Session& session,
    const protobuf::Credential& credential,
    const protobuf::Signature& signature) const noexcept -> bool
{
    return code_.Internal().Verify(session, credential, signature);
}
}  // namespace lumvex::identity::source

namespace lumvex::factory
{
auto NymIDSource(
    const api::Session& api,
    std::optional<crypto::hd::Path> path,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::unique_ptr<const identity::internal::Source>
{
    if (identity::SourceType::PubKey != parameters.SourceType()) {
        throw std::invalid_argument{"unsupported source type"};
    }

    if (identity::SourceProofType::Signature == parameters.SourceProofType()) {
        throw std::invalid_argument{
            "a public key source can not prove a master credential by "
            "signature"};
    }

    return std::make_unique<identity::source::Pubkey>(
        api, std::move(path), versions, reason, parameters, alloc);
}

auto NymIDSource(
    const api::Session& api,
    std::optional<crypto::hd::Path> path,
    const identity::CreateVersions& versions,
    const base::PaymentCode& code,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::unique_ptr<const identity::internal::Source>
{
    return std::make_unique<identity::source::Bip47>(
        api, std::move(path), versions, code, alloc);
}

auto NymIDSource(
    const api::Session& api,
    std::optional<crypto::hd::Path> path,
    const protobuf::NymIDSource& record,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::unique_ptr<const identity::internal::Source>
{
    switch (protobuf::translate(record.type())) {
    case identity::SourceType::PubKey: {
        return std::make_unique<identity::source::Pubkey>(
            api, std::move(path), record, alloc);
    }
    case identity::SourceType::Bip47: {
        return std::make_unique<identity::source::Bip47>(
            api, std::move(path), record, alloc);
    }
    case identity::SourceType::Error:
    default: {
        throw std::invalid_argument{"unsupported source type"};
    }
    }
}
}  // namespace lumvex::factory
