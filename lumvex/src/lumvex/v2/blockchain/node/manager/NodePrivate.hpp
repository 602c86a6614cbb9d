#pragma once

// The chain node: the node interface over the per-chain shared state, to
// which it forwards nearly everything. Operations that need the client
// session answer false once the session is gone.

#include <cstdint>
#include <memory>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/v2/blockchain/block/Node.internal.hpp"
#include "lumvex/v2/blockchain/node/manager/Shared.hpp"

namespace lumvex::api::session::internal
{
class Client;
}  // namespace lumvex::api::session::internal

namespace lumvex::blockchain
{
class NodePrivate : public internal::Node
{
public:
    // The client session while it lives; empty once it is gone.
    [[nodiscard]] auto api() const noexcept
        -> std::shared_ptr<const api::session::internal::Client>;
    [[nodiscard]] auto shared() const noexcept -> node::Shared&;

    auto AddBlock(const blockchain::Block& block, util::alloc::Strategy alloc)
        const noexcept -> bool override;
    auto AddPeer(const network::blockchain::Address& address) const noexcept
        -> bool final;
    [[nodiscard]] auto BestChain() const noexcept -> block::Position final;
    [[nodiscard]] auto BlockOracle() const noexcept
        -> const node::BlockOracle& final;
    auto BroadcastLocalTransaction(
        const blockchain::Transaction& tx,
        bool pushtx) const noexcept -> bool final;
    [[nodiscard]] auto Chain() const noexcept -> Type final;
    [[nodiscard]] auto Endpoints() const noexcept
        -> const node::Endpoints& final;
    [[nodiscard]] auto FeeRate() const noexcept -> base::Amount final;
    [[nodiscard]] auto FilterOracle() const noexcept
        -> const node::FilterOracle& final;
    [[nodiscard]] auto GetConfig() const noexcept -> const node::Config& final;
    // The null node's pointer (after an error line) before Init.
    [[nodiscard]] auto GetShared() const noexcept
        -> std::shared_ptr<const internal::Node> final;
    [[nodiscard]] auto GetTransactions() const noexcept -> Txids final;
    [[nodiscard]] auto GetTransactions(
        const base::identifier::Nym& account) const noexcept -> Txids final;
    [[nodiscard]] auto GetType() const noexcept -> Type final;
    [[nodiscard]] auto HeaderOracle() const noexcept
        -> const node::HeaderOracle& final;
    [[nodiscard]] auto Instance() const noexcept -> std::int32_t final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto Listen(const network::blockchain::Address& address) const noexcept
        -> bool final;
    [[nodiscard]] auto Mempool() const noexcept -> const node::Mempool& final;
    [[nodiscard]] auto Profile() const noexcept -> blockchain::Profile final;
    auto PropagateTransaction(const blockchain::Transaction& tx) const noexcept
        -> bool final;
    [[nodiscard]] auto ShuttingDown() const noexcept -> bool final;
    auto StartBlockchainEventLoop(
        const EventLoopBuilder& builder,
        util::alloc::Strategy alloc) const noexcept -> bool final;
    [[nodiscard]] auto Unit() const noexcept
        -> const base::identifier::UnitDefinition& final;
    auto WaitForStartup() const noexcept -> void final;
    [[nodiscard]] auto Wallet() const noexcept -> const node::Wallet& final;

    auto BlockOracle() noexcept -> node::BlockOracle& final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    auto FilterOracle() noexcept -> node::FilterOracle& final;
    [[nodiscard]] auto GetBlockHeaderWork(const util::Logger& log) noexcept
        -> node::job::Header final;
    [[nodiscard]] auto GetBlockWork(const util::Logger& log) const noexcept
        -> node::job::Block final;
    [[nodiscard]] auto GetCfheaderWork(
        filter::gcs::Type type,
        util::alloc::Strategy alloc) noexcept -> node::job::Cfheader final;
    [[nodiscard]] auto GetCfilterWork(
        filter::gcs::Type type,
        util::alloc::Strategy alloc) noexcept -> node::job::Cfilter final;
    auto HeaderOracle() noexcept -> node::HeaderOracle& final;
    auto Init(
        std::shared_ptr<const api::session::internal::Client> api,
        std::shared_ptr<internal::Node> self) noexcept -> void final;
    auto InitDB(util::alloc::Strategy alloc) noexcept -> void final;
    auto Shutdown() noexcept -> void final;
    auto StartLVDHT() noexcept -> void final;
    auto StartMempool() noexcept -> void final;
    auto StartNode() noexcept -> void final;
    auto StartPeerManager() noexcept -> void final;
    auto StartWallet(util::alloc::Strategy alloc) noexcept -> void final;

    // The node of shared's chain working for api; neither may be null.
    NodePrivate(
        std::shared_ptr<const api::session::internal::Client> api,
        std::shared_ptr<node::Shared> shared,
        allocator_type alloc) noexcept;
    NodePrivate() = delete;
    NodePrivate(const NodePrivate&) = delete;
    NodePrivate(NodePrivate&&) = delete;
    auto operator=(const NodePrivate&) -> NodePrivate& = delete;
    auto operator=(NodePrivate&&) -> NodePrivate& = delete;

    // Shuts the shared state down first.
    ~NodePrivate() override;

private:
    const std::int32_t instance_;
    const base::identifier::UnitDefinition unit_;
    std::weak_ptr<const api::session::internal::Client> api_;
    std::shared_ptr<node::Shared> shared_;
};
}  // namespace lumvex::blockchain
