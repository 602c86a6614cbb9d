// The session wallet's nym operations, which need the nym implementation.
// The wallet keeps no nyms of its own yet: every call reads the session's
// storage and builds the nym again, so two handles of one nym are two
// objects. Edits of one nym still exclude each other through one lock per
// nym id for the life of the process.

#include <lumvex/protobuf/Nym.pb.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "lumvex/NymData.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/api/session/Wallet.internal.hpp"
#include "lumvex/v2/identity/Load.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"

namespace lumvex::api::session::wallet
{
namespace
{
auto load(const api::Session& api, const base::identifier::Nym& id) noexcept
    -> std::shared_ptr<identity::internal::Nym>
{
    auto alias = std::string{};
    auto path = std::optional<lumvex::crypto::hd::Path>{};
    auto record = protobuf::Nym{};
    auto credentials = identity::CredentialMap{};

    if (false == identity::load_all(
                     api, id, util::storage::ErrorReporting::silent, alias,
                     path, record, credentials, {})) {
        return {};
    }

    return factory::nym(api, record, alias, path, credentials, {});
}

// One lock per nym id, never released: held by a nym's editor for its life.
auto nym_lock(const base::identifier::Nym& id) noexcept -> std::mutex&
{
    static auto guard = std::mutex{};
    static auto locks = std::map<base::identifier::Nym, std::mutex>{};
    const auto lock = std::lock_guard{guard};

    return locks[id];
}
}  // namespace

auto Shared::MutableNym(
    const api::Session& api,
    const base::identifier::Nym& id,
    const PasswordPrompt&) const noexcept(false) -> NymData
{
    auto nym = load(api, id);

    if (!nym) {
        util::LogError()(LVX_LOC)("Nym ")(id, api.Crypto())(" not found.")
            .Flush();

        throw std::out_of_range{"nym not found"};
    }

    return NymData{
        api, nym_lock(id), nym, [&api](NymData* editor, NymData::Lock& lock) {
            if ((nullptr == editor) || (false == lock.owns_lock())) {
                util::LogAbort()(LVX_LOC)("assertion failure").Abort();
            }

            const auto& handle = editor->Nym();

            if (false == api.Internal().Storage().Store(
                             handle, handle.Internal().Alias())) {
                util::LogError()(LVX_LOC)("failed to save nym ")(
                    handle.ID(), api.Crypto())
                    .Flush();
            }
        }};
}

auto Shared::Nym(
    const api::Session& api,
    const base::identifier::Nym& id,
    std::chrono::milliseconds) const noexcept -> identity::Nym
{
    // There is no network search for nyms yet, so there is nothing to wait
    // for.
    if (auto nym = load(api, id); nym) { return lumvex::identity::Nym{nym}; }

    return lumvex::identity::Nym{};
}

auto Shared::Nym(const api::Session& api, const protobuf::Nym& record)
    const noexcept -> identity::Nym
{
    auto path = std::optional<lumvex::crypto::hd::Path>{};
    auto credentials = identity::CredentialMap{};
    identity::load_parse_credentials(api, record, path, credentials, {});
    auto fresh = factory::nym(api, record, {}, path, credentials, {});

    if ((!fresh) || (false == fresh->VerifyPseudonym())) {
        return lumvex::identity::Nym{};
    }

    const auto& id = fresh->ID();

    if (auto held = load(api, id); held) {
        if (record.revision() <= held->Revision()) {
            util::LogError()(LVX_LOC)("incoming revision ")(record.revision())(
                " is not better than existing revision ")(held->Revision())(
                " for ")(id, api.Crypto())
                .Flush();

            return lumvex::identity::Nym{held};
        }

        if (false == held->UpdateVerified(record)) {
            return lumvex::identity::Nym{held};
        }

        fresh = std::move(held);
    }

    auto out = lumvex::identity::Nym{fresh};

    if ((false == fresh->WriteCredentials()) ||
        (false == api.Internal().Storage().Store(out, fresh->Alias()))) {
        util::LogError()(LVX_LOC)("failed to save nym ")(id, api.Crypto())
            .Flush();
    }

    return out;
}
}  // namespace lumvex::api::session::wallet
