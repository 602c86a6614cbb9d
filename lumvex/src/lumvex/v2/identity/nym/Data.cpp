#include "lumvex/v2/identity/nym/Data.hpp"

#include <lumvex/protobuf/Nym.pb.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/identity/credential/Primary.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/identity/CreateVersions.hpp"
#include "lumvex/v2/identity/Load.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"

namespace lumvex::identity::nym
{
namespace
{
auto key_mode(const protobuf::Nym& serialized) noexcept -> protobuf::KeyMode
{
    return (protobuf::NYM_PRIVATE == serialized.mode())
               ? protobuf::KEYMODE_PRIVATE
               : protobuf::KEYMODE_PUBLIC;
}

auto add_authority(
    const api::Session& api,
    const identity::internal::Nym& nym,
    const identity::Source& source,
    protobuf::KeyMode mode,
    const protobuf::Authority& serialized,
    const Data::CredentialRecords& credentials,
    Data::AuthorityMap& out) noexcept(false) -> const base::Identifier&
{
    auto authority =
        factory::authority(api, nym, source, mode, serialized, credentials);

    if (!authority) {
        throw std::runtime_error{"Failed to instantiate authority"};
    }

    const auto id = authority->PrimaryCredential().ID();
    // A second authority with the same master is dropped; the first stays.
    const auto [i, _] = out.try_emplace(id, std::move(authority));

    return i->first;
}
}  // namespace

Data::Data(
    const api::Session& api,
    const identity::internal::Nym& nym,
    const identity::Source& source,
    const CreateVersions& versions,
    std::string_view alias,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    util::alloc::Strategy& alloc) noexcept(false)
    : nym_version_(versions.nym_)
    , authority_index_(parameters.Authority())
    , alias_(alias)
    , revision_(1U)
    , claims_()
    , active_(create_authority(
          api,
          nym,
          source,
          versions,
          reason,
          parameters,
          authority_index_,
          alloc))
    , revoked_()
    , unlisted_()
    , revoked_ids_()
{
    util::Expects(1U == authority_index_);
}

Data::Data(
    const api::Session& api,
    const identity::internal::Nym& nym,
    const identity::Source& source,
    const protobuf::Nym& serialized,
    std::string_view alias,
    const CredentialRecords& credentials) noexcept(false)
    : nym_version_(serialized.version())
    , authority_index_(serialized.index())
    , alias_(alias)
    , revision_(serialized.revision())
    , claims_()
    , active_(load_authorities(api, nym, source, serialized, credentials))
    , revoked_()
    , unlisted_()
    , revoked_ids_(
          load_revoked(api, nym, source, serialized, credentials, revoked_))
{
}

auto Data::create_authority(
    const api::Session& api,
    const identity::internal::Nym& nym,
    const identity::Source& source,
    const CreateVersions& versions,
    const PasswordPrompt& reason,
    crypto::Parameters& parameters,
    std::uint32_t& index,
    util::alloc::Strategy& alloc) noexcept(false) -> AuthorityMap
{
    auto out = AuthorityMap{};
    auto authority = factory::authority(
        api, nym, source, versions, reason, parameters, alloc);

    if (!authority) {
        throw std::runtime_error{"failed to create nym authority"};
    }

    const auto id = authority->PrimaryCredential().ID();
    out.try_emplace(id, std::move(authority));
    ++index;
    parameters.SetAuthority(index);

    return out;
}

auto Data::load_authorities(
    const api::Session& api,
    const identity::internal::Nym& nym,
    const identity::Source& source,
    const protobuf::Nym& serialized,
    const CredentialRecords& credentials) noexcept(false) -> AuthorityMap
{
    if (!protobuf::check(util::LogError(), serialized)) {
        throw std::runtime_error{"Invalid serialized nym"};
    }

    const auto mode = key_mode(serialized);
    auto out = AuthorityMap{};

    for (const auto& item : serialized.activecredentials()) {
        add_authority(api, nym, source, mode, item, credentials, out);
    }

    return out;
}

auto Data::load_revoked(
    const api::Session& api,
    const identity::internal::Nym& nym,
    const identity::Source& source,
    const protobuf::Nym& serialized,
    const CredentialRecords& credentials,
    AuthorityMap& out) noexcept(false) -> internal::Authority::SkipList
{
    auto ids = internal::Authority::SkipList{};

    if (0 == serialized.ByteSizeLong()) { return ids; }

    const auto mode = key_mode(serialized);

    for (const auto& item : serialized.revokedcredentials()) {
        const auto& id =
            add_authority(api, nym, source, mode, item, credentials, out);
        ids.emplace_back(id.AsBase58(api.Crypto()));
    }

    return ids;
}

auto Data::UpdateVerified(
    const api::Session& api,
    const identity::internal::Nym& nym,
    const identity::Source& source,
    const protobuf::Nym& serialized) noexcept -> bool
{
    const auto current = revision_.load();

    if (serialized.revision() <= current) {
        util::LogError()(LVX_LOC)("ignoring incoming revision ")(
            serialized.revision())(
            " since it is not better than existing revision ")(current)
            .Flush();

        return false;
    }

    auto incomingActive = AuthorityMap{};
    auto incomingRevoked = AuthorityMap{};
    auto ids = internal::Authority::SkipList{};

    // Everything that can fail happens before the nym changes.
    try {
        auto credentials = CredentialRecords{};
        auto path = std::optional<crypto::hd::Path>{};
        identity::load_parse_credentials(
            api, serialized, path, credentials, {});
        incomingActive =
            load_authorities(api, nym, source, serialized, credentials);
        ids = load_revoked(
            api, nym, source, serialized, credentials, incomingRevoked);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }

    revoked_ids_ = std::move(ids);
    auto active = AuthorityMap{};
    auto revoked = AuthorityMap{};
    auto unlisted = AuthorityMap{};
    auto place = [&](AuthorityMap::node_type node, AuthorityMap& to) {
        // A duplicate id in the target set destroys the moving entry.
        to.insert(std::move(node));
    };
    auto reconcile = [&](AuthorityMap& from) {
        while (false == from.empty()) {
            auto node = from.extract(from.begin());
            auto& held = *node.mapped();
            const auto& id = node.key();

            if (auto i = incomingActive.find(id); incomingActive.end() != i) {
                held.Merge(*i->second);
                incomingActive.erase(i);
                place(std::move(node), active);
            } else if (auto j = incomingRevoked.find(id);
                       incomingRevoked.end() != j) {
                held.Merge(*j->second);
                incomingRevoked.erase(j);
                place(std::move(node), revoked);
            } else {
                place(std::move(node), unlisted);
            }
        }
    };
    reconcile(unlisted_);
    reconcile(active_);
    reconcile(revoked_);
    active_ = std::move(active);
    revoked_ = std::move(revoked);
    unlisted_ = std::move(unlisted);
    nym_version_ = serialized.version();

    // A public record carries no authority index; taking its 0 would make
    // the next authority re-derive the first one's keys.
    if (protobuf::NYM_PRIVATE == serialized.mode()) {
        authority_index_ = serialized.index();
    }

    revision_.store(serialized.revision());
    claims_.reset();

    for (auto& [id, authority] : incomingActive) {
        active_.try_emplace(id, std::move(authority));
    }

    for (auto& [id, authority] : incomingRevoked) {
        revoked_.try_emplace(id, std::move(authority));
    }

    return true;
}

Data::~Data()
{
    claims_.reset();
    unlisted_.clear();
    revoked_.clear();
    active_.clear();
}
}  // namespace lumvex::identity::nym
