// An authority read back from its record, written to its two record forms
// (credential ids for local storage, whole public credentials for
// publishing), its credentials saved, and merged with another copy of it.

#include <lumvex/protobuf/Authority.pb.h>
#include <lumvex/protobuf/Credential.pb.h>
#include <lumvex/protobuf/PaymentCode.pb.h>

#include <algorithm>
#include <exception>
#include <vector>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include <lumvex/protobuf/Identifier.pb.h>
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/identity/Source.internal.hpp"
#include "lumvex/v2/identity/nym/AuthorityPrivate.hpp"
#include "lumvex/v2/identity/nym/Credentials.hpp"
#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"

namespace lumvex::factory
{
auto authority(
    const api::Session& api,
    const identity::internal::Nym& parent,
    const identity::Source& source,
    protobuf::KeyMode mode,
    const protobuf::Authority& serialized,
    const identity::AuthorityPrivate::CredentialRecords& credentials) noexcept
    -> std::unique_ptr<identity::internal::Authority>
{
    try {
        return std::make_unique<identity::AuthorityPrivate>(
            api, parent, source, mode, serialized, credentials);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Failed to create authority: ")(e.what())
            .Flush();

        return {};
    }
}
}  // namespace lumvex::factory

namespace lumvex::identity
{
namespace
{
template <typename Item>
auto make_child(
    const api::Session& api,
    internal::Authority& owner,
    const identity::Source& source,
    const credential::internal::Primary& master,
    const protobuf::Credential& serialized,
    protobuf::KeyMode mode,
    protobuf::CredentialRole role) noexcept(false) -> std::unique_ptr<Item>
{
    return factory::Credential<Item>(
        api, owner, source, master, serialized, mode, role);
}
}  // namespace

AuthorityPrivate::AuthorityPrivate(
    const api::Session& api,
    const identity::internal::Nym& parent,
    const identity::Source& source,
    protobuf::KeyMode mode,
    const Serialized& serialized,
    const CredentialRecords& credentials) noexcept(false)
    : api_(api)
    , parent_(parent)
    , source_(source)
    , version_(serialized.version())
    , index_(serialized.index())
    , master_(load_master(api, *this, source, serialized, credentials))
    , payment_codes_()
    , key_credentials_()
    , contact_credentials_()
    , verification_credentials_()
    , revoked_credentials_()
    , mode_(protobuf::KEYMODE_ERROR)
{
    const auto& factory = api_.Internal().SessionFactory();

    for (const auto& record : serialized.payment_code()) {
        auto strategy = util::alloc::Strategy{};
        auto code = factory.PaymentCode(record, strategy);
        const auto id = code.Identifier();
        payment_codes_.try_emplace(id, std::move(code));
    }

    if (const auto& code = source_.PaymentCode(); code.IsValid()) {
        payment_codes_.try_emplace(code.Identifier(), code);
    }

    if (!master_) {
        throw std::runtime_error{"Failed to create master credential"};
    }

    key_credentials_ = load_child<credential::internal::Secondary>(
        api_, source_, *this, *master_, serialized, credentials, mode,
        protobuf::CREDROLE_CHILDKEY);
    contact_credentials_ = load_child<credential::internal::Contact>(
        api_, source_, *this, *master_, serialized, credentials, mode,
        protobuf::CREDROLE_CONTACT);
    verification_credentials_ = load_child<credential::internal::Verification>(
        api_, source_, *this, *master_, serialized, credentials, mode,
        protobuf::CREDROLE_VERIFY);
    mode_ = mode;
    const auto nym = factory.NymID(serialized.nymid());

    if (nym != parent_.Source().NymID()) {
        throw std::runtime_error{"Invalid nym ID"};
    }
}

template <typename Item>
auto AuthorityPrivate::extract_child(
    const api::Session& api,
    const identity::Source& source,
    internal::Authority& owner,
    const credential::internal::Primary& master,
    const protobuf::Credential& serialized,
    protobuf::KeyMode mode,
    protobuf::CredentialRole role,
    CredentialMap<Item>& out) noexcept(false) -> void
{
    // Each pass over the id list picks the children of its own role.
    if (role != serialized.role()) { return; }

    if (!protobuf::check(util::LogError(), serialized, mode, role, true)) {
        throw std::runtime_error{"Invalid serialized credential"};
    }

    auto child =
        make_child<Item>(api, owner, source, master, serialized, mode, role);

    if (!child) {
        throw std::runtime_error{"Failed to instantiate credential"};
    }

    const auto id = child->ID();
    out.try_emplace(id, std::move(child));
}

template <typename Item>
auto AuthorityPrivate::load_child(
    const api::Session& api,
    const identity::Source& source,
    internal::Authority& owner,
    const credential::internal::Primary& master,
    const Serialized& serialized,
    const CredentialRecords& credentials,
    protobuf::KeyMode mode,
    protobuf::CredentialRole role) noexcept(false) -> CredentialMap<Item>
{
    auto out = CredentialMap<Item>{};
    const auto& factory = api.Internal().SessionFactory();
    const auto index = (protobuf::AUTHORITYMODE_INDEX == serialized.mode());
    auto load = [&](const protobuf::Identifier& raw) {
        const auto id = factory.Identifier(raw);

        try {
            const auto i = credentials.find(id);

            if (credentials.end() == i) { throw std::out_of_range{"missing"}; }

            extract_child<Item>(
                api, source, owner, master, i->second, mode, role, out);
        } catch (...) {
            throw std::runtime_error{
                "serialized child credential " + id.AsBase58(api.Crypto()) +
                " not found"};
        }
    };

    if (index) {
        for (const auto& raw : serialized.activechildids()) { load(raw); }
    } else {
        for (const auto& child : serialized.activechildren()) {
            load(child.id());
        }
    }

    return out;
}

auto AuthorityPrivate::load_master(
    const api::Session& api,
    internal::Authority& owner,
    const identity::Source& source,
    const Serialized& serialized,
    const CredentialRecords& credentials) noexcept(false)
    -> std::unique_ptr<credential::internal::Primary>
{
    const auto& factory = api.Internal().SessionFactory();
    const auto id = factory.Identifier(
        (protobuf::AUTHORITYMODE_INDEX == serialized.mode())
            ? serialized.masterid()
            : serialized.mastercredential().id());
    const auto text = id.AsBase58(api.Crypto());
    auto out = std::unique_ptr<credential::internal::Primary>{};

    try {
        const auto i = credentials.find(id);

        if (credentials.end() == i) { throw std::out_of_range{"missing"}; }

        out = factory::PrimaryCredential(api, owner, source, i->second);
    } catch (...) {
        throw std::runtime_error{
            "serialized master credential " + text + " not found"};
    }

    if (!out) {
        throw std::runtime_error{
            "failed to instantiate serialized master credential " + text};
    }

    return out;
}

auto AuthorityPrivate::Merge(const internal::Authority& other) noexcept(false)
    -> void
{
    if (master_->ID() != other.PrimaryCredential().ID()) {
        util::LogError()(LVX_LOC)("Unable to merge unrelated authorities.")
            .Flush();

        return;
    }

    auto merge = [&](auto& ours, const auto& theirs) {
        for (auto i = ours.begin(); i != ours.end();) {
            util::Expects(static_cast<bool>(i->second));

            if (theirs.contains(i->first)) {
                ++i;

                continue;
            }

            // revoked_credentials_ keeps the first copy of an id.
            revoked_credentials_.try_emplace(i->first, std::move(i->second));
            i = ours.erase(i);
        }

        for (const auto& [id, credential] : theirs) {
            util::Expects(static_cast<bool>(credential));

            if (ours.contains(id)) { continue; }

            ours.try_emplace(id, nym::clone_child(*credential, *this, source_));
        }
    };
    merge(key_credentials_, other.KeyCredentials());
    merge(contact_credentials_, other.ClaimCredentials());
    merge(verification_credentials_, other.VerificationCredentials());

    for (const auto& [id, credential] : other.RevokedCredentials()) {
        util::Expects(static_cast<bool>(credential));

        if (revoked_credentials_.contains(id)) { continue; }

        revoked_credentials_.try_emplace(
            id, credential->CloneBase(*this, source_));
    }
}

auto AuthorityPrivate::Serialize(Serialized& out, CredentialIndexModeFlag mode)
    const noexcept -> bool
{
    try {
        const auto& crypto = api_.Crypto();
        out.set_version(version_);
        parent_.ID().Internal().Serialize(*out.mutable_nymid());
        master_->ID().Internal().Serialize(*out.mutable_masterid());

        if (mode) {
            if (protobuf::KEYMODE_PRIVATE == mode_) {
                out.set_index(index_);

                if (version_ > 6U) {
                    // In identifier order, so that the record's bytes do
                    // not depend on the hash map's order.
                    auto codes =
                        std::vector<const PaymentCodeMap::value_type*>{};

                    for (const auto& item : payment_codes_) {
                        codes.emplace_back(&item);
                    }

                    std::sort(
                        codes.begin(), codes.end(),
                        [](const auto* lhs, const auto* rhs) {
                            return lhs->first < rhs->first;
                        });

                    for (const auto* item : codes) {
                        item->second.Internal().SerializePrivate(
                            *out.add_payment_code());
                    }
                }
            }

            out.set_mode(protobuf::AUTHORITYMODE_INDEX);
            auto ids = [&](const auto& map) {
                for (const auto& [id, _] : map) {
                    id.Internal().Serialize(*out.add_activechildids());
                }
            };
            ids(key_credentials_);
            ids(contact_credentials_);
            ids(verification_credentials_);

            for (const auto& [id, _] : revoked_credentials_) {
                id.Internal().Serialize(*out.add_revokedchildids());
            }
        } else {
            out.set_mode(protobuf::AUTHORITYMODE_FULL);

            if (!master_->Serialize(
                    *out.mutable_mastercredential(), false, true)) {
                throw std::runtime_error{
                    "failed to serialize master credential"};
            }

            auto whole = [&](const auto& map) {
                for (const auto& [_, credential] : map) {
                    if (!credential->Serialize(
                            *out.add_activechildren(), false, true)) {
                        throw std::runtime_error{
                            "failed to serialize activechildren"};
                    }
                }
            };
            whole(key_credentials_);
            whole(contact_credentials_);
            whole(verification_credentials_);

            for (const auto& [_, credential] : revoked_credentials_) {
                if (!credential->Serialize(
                        *out.add_revokedchildren(), false, true)) {
                    throw std::runtime_error{
                        "failed to serialize revokedchildren"};
                }
            }
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto AuthorityPrivate::WriteCredentials() const noexcept -> bool
{
    if (!master_->Save()) {
        util::LogError()(LVX_LOC)("Failed to save master credential.").Flush();

        return false;
    }

    auto good = true;
    auto save = [&](const auto& map) {
        for (const auto& [_, credential] : map) { good &= credential->Save(); }
    };
    save(key_credentials_);
    save(contact_credentials_);
    save(verification_credentials_);

    if (!good) {
        util::LogError()(LVX_LOC)("Failed to save child credential.").Flush();
    }

    return good;
}
}  // namespace lumvex::identity
