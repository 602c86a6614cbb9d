#include "lumvex/v2/identity/Load.hpp"

#include <array>
#include <exception>
#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"

namespace lumvex::identity
{
namespace
{
// A nym's own path is the first two elements of a key's path of depth 5.
constexpr auto key_path_depth_ = 5U;
constexpr auto nym_path_depth_ = 2U;

auto extract_path(
    const api::Session& api,
    const protobuf::Credential& credential,
    std::optional<crypto::hd::Path>& path,
    util::alloc::Strategy alloc) noexcept -> void
{
    if (path.has_value()) { return; }

    for (const auto& key : credential.privatecredential().key()) {
        if (false == key.has_path()) { continue; }

        try {
            const auto full = factory::HDPath(api.Factory(), key.path(), alloc);
            path.emplace(full);

            if (false == full.IsValid()) {
                throw std::runtime_error{"unable to instantiate path"};
            }

            const auto children = full.Children();

            if (key_path_depth_ != children.size()) {
                throw std::runtime_error{
                    std::string{"wrong number of elements in path: "} +
                    std::to_string(children.size())};
            }

            path.emplace(factory::HDPath(
                full.DerivedFrom(), full.Type(),
                children.first(nym_path_depth_), alloc));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
            path.reset();
        }
    }
}

auto put(
    const api::Session& api,
    const protobuf::Credential& credential,
    std::optional<crypto::hd::Path>& path,
    CredentialMap& credentials,
    util::alloc::Strategy alloc) noexcept -> void
{
    extract_path(api, credential, path, alloc);
    auto id = api.Internal().SessionFactory().Identifier(credential.id());
    credentials.insert_or_assign(std::move(id), credential);
}

auto load(
    const api::Session& api,
    const protobuf::Identifier& record,
    std::optional<crypto::hd::Path>& path,
    CredentialMap& credentials,
    util::alloc::Strategy alloc) noexcept -> void
{
    auto id = api.Internal().SessionFactory().Identifier(record);
    auto credential = protobuf::Credential{};

    if (false == api.Internal().Storage().Load(
                     id, credential, util::storage::ErrorReporting::silent)) {
        return;
    }

    extract_path(api, credential, path, alloc);
    credentials.try_emplace(std::move(id), std::move(credential));
}

auto parse(
    const api::Session& api,
    const protobuf::Authority& authority,
    std::optional<crypto::hd::Path>& path,
    CredentialMap& credentials,
    util::alloc::Strategy alloc) noexcept -> void
{
    if (authority.has_masterid()) {
        load(api, authority.masterid(), path, credentials, alloc);
    }

    if (authority.has_mastercredential()) {
        put(api, authority.mastercredential(), path, credentials, alloc);
    }

    for (const auto& id : authority.activechildids()) {
        load(api, id, path, credentials, alloc);
    }

    for (const auto& id : authority.revokedchildids()) {
        load(api, id, path, credentials, alloc);
    }

    for (const auto& child : authority.activechildren()) {
        put(api, child, path, credentials, alloc);
    }

    for (const auto& child : authority.revokedchildren()) {
        put(api, child, path, credentials, alloc);
    }
}
}  // namespace

auto load_all(
    const api::Session& api,
    const base::identifier::Nym& id,
    util::storage::ErrorReporting reporting,
    std::string& alias,
    std::optional<crypto::hd::Path>& path,
    protobuf::Nym& record,
    CredentialMap& credentials,
    util::alloc::Strategy alloc) noexcept -> bool
{
    const auto loaded =
        api.Internal().Storage().Load(id, record, alias, reporting);

    if (loaded) {
        load_parse_credentials(api, record, path, credentials, alloc);
    }

    return loaded;
}

auto load_parse_credentials(
    const api::Session& api,
    const protobuf::Nym& record,
    std::optional<crypto::hd::Path>& path,
    CredentialMap& credentials,
    util::alloc::Strategy alloc) noexcept -> void
{
    for (const auto& authority : record.activecredentials()) {
        parse(api, authority, path, credentials, alloc);
    }

    for (const auto& authority : record.revokedcredentials()) {
        parse(api, authority, path, credentials, alloc);
    }
}
}  // namespace lumvex::identity
