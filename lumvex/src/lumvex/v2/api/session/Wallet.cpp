#include "lumvex/v2/api/session/Wallet.internal.hpp"

#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Notary.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"

namespace lumvex::api::session::wallet
{
auto Shared::Init(const api::session::Notary&) noexcept -> void {}

auto Shared::LoadCredential(
    const api::Session& api,
    const base::Identifier& id,
    protobuf::Credential& output) const noexcept -> bool
{
    return api.Internal().Storage().Load(
        id, output, util::storage::ErrorReporting::silent);
}

auto Shared::SaveCredential(
    const api::Session& api,
    const protobuf::Credential& credential) const noexcept -> bool
{
    return api.Internal().Storage().Store(credential);
}

auto Shared::SetNymAlias(
    const api::Session& api,
    const base::identifier::Nym& id,
    std::string_view alias) const noexcept -> bool
{
    return api.Internal().Storage().SetNymAlias(id, alias);
}
}  // namespace lumvex::api::session::wallet

namespace lumvex::api::session::internal
{
auto Wallet::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Wallet::Init(const api::session::Notary&) noexcept -> void {}

auto Wallet::Start() noexcept -> void {}
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
WalletPrivate::WalletPrivate(
    const api::Session& api,
    const api::session::Client* client,
    std::shared_ptr<wallet::Shared> shared,
    allocator_type alloc) noexcept
    : internal::Wallet(alloc)
    , api_(api)
    , client_(client)
    , shared_(std::move(shared))
{
    if (!shared_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }
}

auto WalletPrivate::Init(const api::session::Notary& notary) noexcept -> void
{
    shared_->Init(notary);
}

auto WalletPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

WalletPrivate::~WalletPrivate() = default;

Wallet::Wallet(
    util::pmr::unique_ptr<internal::Wallet> imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(std::move(imp))
{
    if (!imp_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }
}

auto Wallet::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Wallet::Internal() const noexcept -> const internal::Wallet&
{
    return *imp_;
}

auto Wallet::Internal() noexcept -> internal::Wallet&
{
    return *imp_;
}

Wallet::~Wallet() = default;
}  // namespace lumvex::api::session

namespace lumvex::factory
{
namespace
{
// A wallet over a shared state of its own; client is null in a notary
// session.
auto make_wallet(
    const api::Session& session,
    const api::session::Client* client,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::session::internal::Wallet>
{
    auto shared = std::allocate_shared<api::session::wallet::Shared>(
        std::pmr::polymorphic_allocator<api::session::wallet::Shared>{
            alloc.result.resource()});

    return util::pmr::unique_ptr<api::session::internal::Wallet>{
        util::pmr::construct<api::session::WalletPrivate>(
            alloc.result, session, client, std::move(shared), alloc.result)};
}
}  // namespace

auto WalletAPI(
    const api::session::Client& client,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::session::internal::Wallet>
{
    return make_wallet(client, &client, alloc);
}

auto WalletAPI(
    const api::session::Notary& notary,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::session::internal::Wallet>
{
    return make_wallet(notary, nullptr, alloc);
}
}  // namespace lumvex::factory
