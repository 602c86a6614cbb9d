#include "lumvex/v2/identity/nym/NymPrivate.hpp"

#include <lumvex/protobuf/Nym.pb.h>
#include <lumvex/protobuf/NymIDSource.pb.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/identity/credential/Primary.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/display/Maps.hpp"
#include "core/armored/Armored.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/parameters/Parameters.internal.hpp"
#include "lumvex/v2/identity/CreateVersions.hpp"
#include "lumvex/v2/identity/Source.internal.hpp"
#include "lumvex/v2/identity/source/Source.hpp"
#include "lvx/common/String.internal.hpp"
#include "lvx/common/Tag.hpp"

namespace lumvex::factory
{
auto nym(
    const api::Session& api,
    const crypto::Parameters& parameters,
    identity::Type type,
    std::string_view name,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) noexcept
    -> std::shared_ptr<identity::internal::Nym>
{
    try {
        auto prepared =
            identity::NymPrivate::Prepare(api, parameters, reason, alloc);
        const auto versions = identity::CreateVersions{prepared.NymVersion()};
        auto strategy = util::alloc::Strategy{alloc};
        const auto path = [&]() -> std::optional<crypto::hd::Path> {
            if (identity::CredentialType::HD == prepared.CredentialType()) {
                return prepared.Internal().NymPath(
                    prepared.KeyAlgorithm(crypto::asymmetric::Role::Sign),
                    strategy);
            }

            return std::nullopt;
        }();
        auto source =
            nym_id_source(api, versions, path, reason, prepared, alloc);
        util::Expects(static_cast<bool>(source));
        prepared.Internal().InitClaims(
            factory::claim_data(
                source->NymID(), versions.contact_data_, strategy),
            strategy);
        // Key credentials verify the payment codes they claim into this set.
        prepared.Internal().InitVerifications(
            factory::verification_data(
                api, source->NymID(), versions.verification_set_, strategy),
            strategy);

        if ((identity::Type::invalid != type) && (false == name.empty())) {
            if (false == prepared.Internal().GetClaims().SetScope(
                             api, identity::NymToClaim(type), name)) {
                throw std::runtime_error{"failed to set name"};
            }
        }

        // A new nym starts with its first authority.
        util::Expects(0U == parameters.Authority());

        return std::allocate_shared<identity::NymPrivate>(
            alloc, api, versions, std::move(source), name, reason, prepared,
            alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Failed to create nym: ")(e.what()).Flush();

        return {};
    }
}

auto nym(
    const api::Session& api,
    const protobuf::Nym& serialized,
    std::string_view alias,
    const std::optional<crypto::hd::Path>& path,
    const identity::NymPrivate::CredentialRecords& credentials,
    util::alloc::Default alloc) noexcept
    -> std::shared_ptr<identity::internal::Nym>
{
    try {
        const auto& factory = api.Internal().SessionFactory();
        const auto id = factory.NymID(serialized.id());
        auto source = nym_id_source(api, id, serialized.source(), path, alloc);
        util::Expects(static_cast<bool>(source));

        return std::allocate_shared<identity::NymPrivate>(
            alloc, api, std::move(source), serialized, alias, credentials,
            alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Failed to instantiate nym: ")(e.what())
            .Flush();

        return {};
    }
}

auto nym_id_source(
    const api::Session& api,
    const identity::CreateVersions& versions,
    const std::optional<crypto::hd::Path>& path,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<const identity::Source>
{
    switch (parameters.SourceType()) {
    case identity::SourceType::PubKey: {
        return NymIDSource(
            api, path, versions, reason, parameters, {alloc, alloc});
    }
    case identity::SourceType::Bip47: {
        if (!path.has_value()) { throw std::runtime_error{"missing hd path"}; }

        const auto codes = parameters.PaymentCodes();

        if (codes.empty()) {
            throw std::invalid_argument{"no payment codes defined"};
        }

        const auto& [version, chains] = codes.front();

        if (chains.empty()) {
            throw std::invalid_argument{
                "no chains defined for version " + std::to_string(version) +
                " payment codes"};
        }

        const auto pcPath = crypto::hd::Path{
            path->Internal().PaymentCodeFromNym(chains.front(), version, alloc),
            alloc};
        auto code = factory::PaymentCode(
            api, parameters.Seed(), pcPath,
            static_cast<base::PaymentCode::VersionNumber>(version), false, 0, 0,
            reason, alloc);
        // A code already made for this nym path is the one to use.
        auto& map = parameters.Internal().PaymentCodes();
        const auto& mapped =
            map.try_emplace(*path, std::move(code)).first->second;

        return NymIDSource(api, path, versions, mapped, {alloc, alloc});
    }
    case identity::SourceType::Error:
    default: {
        throw std::invalid_argument{"unsupported source type"};
    }
    }
}

auto nym_id_source(
    const api::Session& api,
    const base::identifier::Nym& expected,
    const protobuf::NymIDSource& serialized,
    const std::optional<crypto::hd::Path>& path,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<const identity::Source>
{
    auto out = NymIDSource(api, path, serialized, {alloc, alloc});

    if (out->NymID() != expected) {
        throw std::runtime_error{
            "calculated nym id " + out->NymID().AsHex() +
            " does not match expected value " + expected.AsHex()};
    }

    return out;
}
}  // namespace lumvex::factory

namespace lumvex::identity
{
NymPrivate::NymPrivate(
    const api::Session& api,
    const CreateVersions& versions,
    std::unique_ptr<const identity::Source> source,
    std::string_view alias,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Default alloc) noexcept(false)
    : api_(api)
    , source_p_(std::move(source))
    , source_(*source_p_)
    , id_(source_.NymID())
    , mode_(protobuf::NYM_PRIVATE)
    , lock_()
    , data_([&] {
        auto strategy = util::alloc::Strategy{alloc};

        return std::make_unique<nym::Data>(
            api_, *this, source_, versions, alias, reason, parameters,
            strategy);
    }())
{
    util::Expects(static_cast<bool>(source_p_));
    util::Expects(base::identifier::Type::nym == id_.Type());
}

NymPrivate::NymPrivate(
    const api::Session& api,
    std::unique_ptr<const identity::Source> source,
    const protobuf::Nym& serialized,
    std::string_view alias,
    const CredentialRecords& credentials,
    util::alloc::Default) noexcept(false)
    : api_(api)
    , source_p_(std::move(source))
    , source_(*source_p_)
    , id_(source_.NymID())
    , mode_(serialized.mode())
    , lock_()
    , data_(std::make_unique<
            nym::Data>(api_, *this, source_, serialized, alias, credentials))
{
    util::Expects(static_cast<bool>(source_p_));
    util::Expects(base::identifier::Type::nym == id_.Type());
}

auto NymPrivate::Alias() const noexcept -> std::string
{
    const auto lock = Lock{lock_};

    return data_->alias_;
}

auto NymPrivate::Alias(util::alloc::Strategy alloc) const noexcept
    -> std::pmr::string
{
    const auto lock = Lock{lock_};

    return std::pmr::string{data_->alias_, alloc.result};
}

auto NymPrivate::Authorities(
    const std::function<void(const identity::Authority&)>& visitor)
    const noexcept -> void
{
    if (!visitor) { return; }

    const auto lock = Lock{lock_};

    for (const auto& [_, authority] : data_->active_) {
        util::Expects(static_cast<bool>(authority));
        visitor(*authority);
    }
}

auto NymPrivate::CompareID(const identity::Nym& rhs) const noexcept -> bool
{
    return rhs.CompareID(id_);
}

auto NymPrivate::CompareID(const base::identifier::Nym& rhs) const noexcept
    -> bool
{
    return id_ == rhs;
}

auto NymPrivate::GetIdentifier(lvx::String& out) const noexcept -> void
{
    const auto text = id_.AsBase58(api_.Crypto());
    out.Set(text.data(), static_cast<std::uint32_t>(text.size()));
}

auto NymPrivate::GetIdentifier(base::identifier::Nym& out) const noexcept
    -> void
{
    out = id_;
}

auto NymPrivate::Prepare(
    const api::Session& api,
    const crypto::Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) noexcept(false) -> crypto::Parameters
{
    if ((CredentialType::Legacy == parameters.CredentialType()) &&
        (SourceType::Bip47 == parameters.SourceType())) {
        throw std::invalid_argument{
            "bip47 nym id source requires hd credentials"};
    }

    // Such a source never signs its master credentials, so its nym would
    // never verify.
    if ((SourceType::PubKey == parameters.SourceType()) &&
        (SourceProofType::Signature == parameters.SourceProofType())) {
        throw std::invalid_argument{
            "a public key source can not prove a master credential by "
            "signature"};
    }

    auto out = parameters;

    if (CredentialType::HD == out.CredentialType()) {
        out.SetAuthority(0);
        auto strategy = util::alloc::Strategy{alloc};
        auto seed = out.Seed(api, reason, strategy);

        if (false == seed.IsValid()) {
            throw std::runtime_error{"failed to create or load HD seed"};
        }

        const auto index = [&] {
            if (out.UseAutoIndex()) {
                return seed.Internal().GetNextNymIndex(api);
            }

            util::LogDetail()(LVX_LOC)("Re-creating nym at specified path.")
                .Flush();

            return out.Nym();
        }();
        out.SetNym(index);
    }

    return out;
}

auto NymPrivate::Revision() const noexcept -> std::uint64_t
{
    return data_->revision_.load();
}

auto NymPrivate::Serialize(protobuf::Nym& out) const noexcept -> bool
{
    return SerializeCredentialIndex(out, Mode::Full);
}

auto NymPrivate::Serialize(Writer&& out) const noexcept -> bool
{
    return SerializeCredentialIndex(std::move(out), Mode::Full);
}

auto NymPrivate::SerializeCredentialIndex(Writer&& out, Mode mode)
    const noexcept -> bool
{
    auto record = protobuf::Nym{};

    if (false == SerializeCredentialIndex(record, mode)) { return false; }

    return protobuf::write(record, std::move(out));
}

auto NymPrivate::SerializeCredentialIndex(protobuf::Nym& out, Mode mode)
    const noexcept -> bool
{
    try {
        const auto lock = Lock{lock_};
        const auto& data = *data_;
        out.set_version(data.nym_version_);
        id_.Internal().Serialize(*out.mutable_id());
        auto asPrivate = false;

        switch (mode) {
        case Mode::Index: {
            out.set_mode(mode_);

            if (protobuf::NYM_PRIVATE == mode_) {
                out.set_index(data.authority_index_);
                asPrivate = true;
            }
        } break;
        case Mode::Full: {
            out.set_mode(protobuf::NYM_PUBLIC);
        } break;
        }

        out.set_revision(data.revision_.load());
        source_.Internal().Serialize(asPrivate, *out.mutable_source());
        const auto index = (Mode::Index == mode);

        for (const auto& [_, authority] : data.active_) {
            util::Expects(static_cast<bool>(authority));

            if (!authority->Serialize(*out.add_activecredentials(), index)) {
                return false;
            }
        }

        for (const auto& [_, authority] : data.revoked_) {
            util::Expects(static_cast<bool>(authority));

            if (!authority->Serialize(*out.add_revokedcredentials(), index)) {
                return false;
            }
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto NymPrivate::SerializeNymIDSource(Tag& parent) const noexcept -> void
{
    const auto source = source_.Internal().AsString(api_);
    auto tag = std::make_shared<Tag>("nymIDSource", source->Get());
    const auto description = source_.Internal().Description();

    if (description->Exists()) {
        const auto armored = api_.Internal().SessionFactory().Armored(
            std::string_view{description->Get(), description->GetLength()});
        tag->AddAttribute("Description", armored->Get());
    }

    parent.AddTag(tag);
}

auto NymPrivate::SetAlias(std::string_view alias) noexcept -> void
{
    const auto lock = Lock{lock_};
    auto& data = *data_;

    if (data.alias_ != alias) {
        data.alias_ = alias;
        ++data.revision_;
    }
}

auto NymPrivate::SetAliasStartup(std::string_view alias) noexcept -> void
{
    const auto lock = Lock{lock_};
    data_->alias_ = alias;
}

auto NymPrivate::UpdateVerified(const protobuf::Nym& serialized) noexcept
    -> bool
{
    const auto lock = Lock{lock_};

    return data_->UpdateVerified(api_, *this, source_, serialized);
}

auto NymPrivate::Version() const noexcept -> std::uint32_t
{
    const auto lock = Lock{lock_};

    return data_->nym_version_;
}

NymPrivate::~NymPrivate() = default;
}  // namespace lumvex::identity
