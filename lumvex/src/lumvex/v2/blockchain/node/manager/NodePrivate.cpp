#include "lumvex/v2/blockchain/node/manager/NodePrivate.hpp"

#include <exception>
#include <limits>
#include <utility>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

namespace lumvex::blockchain
{
namespace
{
auto instance_of(const api::session::internal::Client* api) noexcept
    -> std::int32_t
{
    if (nullptr == api) { return std::numeric_limits<std::int32_t>::min(); }

    return static_cast<std::int32_t>(api->Instance());
}

auto unit_of(const api::session::internal::Client* api, Type chain) noexcept
    -> base::identifier::UnitDefinition
{
    if (nullptr == api) { return base::identifier::UnitDefinition{}; }

    return get_unit(api->AsClientPublic(), chain);
}

// What send answers with the client session while it lives; false once it
// is gone.
template <typename Send>
auto while_alive(
    const std::weak_ptr<const api::session::internal::Client>& api,
    const Send& send) noexcept -> bool
{
    const auto session = api.lock();

    if (false == static_cast<bool>(session)) { return false; }

    return send(session->AsClientPublic());
}
}  // namespace

NodePrivate::NodePrivate(
    std::shared_ptr<const api::session::internal::Client> api,
    std::shared_ptr<node::Shared> shared,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , internal::Node(alloc)
    , instance_(instance_of(api.get()))
    , unit_([&] {
        if (false == static_cast<bool>(shared)) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        return unit_of(api.get(), shared->Chain());
    }())
    , api_(api)
    , shared_(std::move(shared))
{
}

auto NodePrivate::AddBlock(
    const blockchain::Block& block,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    return while_alive(api_, [&](const auto& session) {
        return shared_->AddBlock(session, block, alloc);
    });
}

auto NodePrivate::AddPeer(
    const network::blockchain::Address& address) const noexcept -> bool
{
    return shared_->AddPeer(address);
}

auto NodePrivate::api() const noexcept
    -> std::shared_ptr<const api::session::internal::Client>
{
    return api_.lock();
}

auto NodePrivate::BestChain() const noexcept -> block::Position
{
    return shared_->BestChain();
}

auto NodePrivate::BlockOracle() const noexcept -> const node::BlockOracle&
{
    return std::as_const(*shared_).BlockOracle();
}

auto NodePrivate::BlockOracle() noexcept -> node::BlockOracle&
{
    return shared_->BlockOracle();
}

auto NodePrivate::BroadcastLocalTransaction(
    const blockchain::Transaction& tx,
    bool pushtx) const noexcept -> bool
{
    return while_alive(api_, [&](const auto& session) {
        return shared_->BroadcastLocalTransaction(session, tx, pushtx);
    });
}

auto NodePrivate::Chain() const noexcept -> Type
{
    return shared_->Chain();
}

auto NodePrivate::Endpoints() const noexcept -> const node::Endpoints&
{
    return shared_->Endpoints();
}

auto NodePrivate::FeeRate() const noexcept -> base::Amount
{
    return shared_->FeeRate();
}

auto NodePrivate::FilterOracle() const noexcept -> const node::FilterOracle&
{
    return std::as_const(*shared_).FilterOracle();
}

auto NodePrivate::FilterOracle() noexcept -> node::FilterOracle&
{
    return shared_->FilterOracle();
}

auto NodePrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto NodePrivate::GetBlockHeaderWork(const util::Logger& log) noexcept
    -> node::job::Header
{
    return shared_->HeaderOracle().Internal().GetJob(log);
}

auto NodePrivate::GetBlockWork(const util::Logger& log) const noexcept
    -> node::job::Block
{
    return std::as_const(*shared_).BlockOracle().Internal().GetWork(log);
}

auto NodePrivate::GetCfheaderWork(
    filter::gcs::Type type,
    util::alloc::Strategy alloc) noexcept -> node::job::Cfheader
{
    return shared_->FilterOracle().Internal().GetCfheaderWork(type, alloc);
}

auto NodePrivate::GetCfilterWork(
    filter::gcs::Type type,
    util::alloc::Strategy alloc) noexcept -> node::job::Cfilter
{
    return shared_->FilterOracle().Internal().GetCfilterWork(type, alloc);
}

auto NodePrivate::GetConfig() const noexcept -> const node::Config&
{
    return shared_->GetConfig();
}

auto NodePrivate::GetShared() const noexcept
    -> std::shared_ptr<const internal::Node>
{
    try {
        return shared_->GetShared();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Null();
    }
}

auto NodePrivate::GetTransactions() const noexcept -> Txids
{
    return shared_->GetTransactions();
}

auto NodePrivate::GetTransactions(
    const base::identifier::Nym& account) const noexcept -> Txids
{
    return shared_->GetTransactions(account);
}

auto NodePrivate::GetType() const noexcept -> Type
{
    return shared_->Chain();
}

auto NodePrivate::HeaderOracle() const noexcept -> const node::HeaderOracle&
{
    return std::as_const(*shared_).HeaderOracle();
}

auto NodePrivate::HeaderOracle() noexcept -> node::HeaderOracle&
{
    return shared_->HeaderOracle();
}

auto NodePrivate::Init(
    std::shared_ptr<const api::session::internal::Client> api,
    std::shared_ptr<internal::Node> self) noexcept -> void
{
    internal::Node::Init(api, self);
    shared_->Init(std::move(api), std::move(self), shared_);
}

auto NodePrivate::InitDB(util::alloc::Strategy alloc) noexcept -> void
{
    shared_->InitDB(alloc);
}

auto NodePrivate::Instance() const noexcept -> std::int32_t
{
    return instance_;
}

auto NodePrivate::Listen(
    const network::blockchain::Address& address) const noexcept -> bool
{
    return shared_->Listen(address);
}

auto NodePrivate::Mempool() const noexcept -> const node::Mempool&
{
    return shared_->Mempool();
}

auto NodePrivate::Profile() const noexcept -> blockchain::Profile
{
    return shared_->Profile();
}

auto NodePrivate::PropagateTransaction(
    const blockchain::Transaction& tx) const noexcept -> bool
{
    return while_alive(api_, [&](const auto& session) {
        return shared_->PropagateTransaction(session, tx);
    });
}

auto NodePrivate::shared() const noexcept -> node::Shared&
{
    return *shared_;
}

auto NodePrivate::Shutdown() noexcept -> void
{
    shared_->Shutdown();
}

auto NodePrivate::ShuttingDown() const noexcept -> bool
{
    return shared_->ShuttingDown();
}

auto NodePrivate::StartBlockchainEventLoop(
    const EventLoopBuilder& builder,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    try {
        auto session = api();

        if (false == static_cast<bool>(session)) { return false; }

        return shared_->StartEventLoop(std::move(session), builder, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto NodePrivate::StartLVDHT() noexcept -> void
{
    shared_->StartLVDHT();
}

auto NodePrivate::StartMempool() noexcept -> void
{
    shared_->StartMempool();
}

auto NodePrivate::StartNode() noexcept -> void
{
    shared_->StartNode();
}

auto NodePrivate::StartPeerManager() noexcept -> void
{
    shared_->StartPeerManager();
}

auto NodePrivate::StartWallet(util::alloc::Strategy alloc) noexcept -> void
{
    shared_->StartWallet(alloc);
}

auto NodePrivate::Unit() const noexcept
    -> const base::identifier::UnitDefinition&
{
    return unit_;
}

auto NodePrivate::WaitForStartup() const noexcept -> void
{
    shared_->WaitForStartup();
}

auto NodePrivate::Wallet() const noexcept -> const node::Wallet&
{
    return shared_->Wallet();
}

NodePrivate::~NodePrivate()
{
    shared_->Shutdown();
    shared_.reset();
    api_.reset();
}
}  // namespace lumvex::blockchain
