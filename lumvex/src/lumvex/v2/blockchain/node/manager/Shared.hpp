#pragma once

// The state one chain node shares with the parts it runs. The node
// implementation forwards to it. This class answers as a node of its chain
// and configuration that has not started: nothing is added, broadcast or
// found, its oracles are the blank ones, and only its event loops run.

#include <memory>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/node/Config.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/blockchain/node/Jobs.hpp"
#include "lumvex/blockchain/node/Oracles.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/block/Node.internal.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::api::session::internal
{
class Client;
}  // namespace lumvex::api::session::internal

namespace lumvex::util
{
class Singleton;
}  // namespace lumvex::util

namespace lumvex::blockchain::node
{
class Shared : public std::enable_shared_from_this<Shared>
{
public:
    using Txids = std::vector<transaction::Hash>;

    virtual auto AddBlock(
        const api::Session& session,
        const blockchain::Block& block,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto AddPeer(
        const network::blockchain::Address& address) const noexcept -> bool;
    [[nodiscard]] virtual auto BestChain() const noexcept -> block::Position;
    [[nodiscard]] virtual auto BlockOracle() const noexcept
        -> const node::BlockOracle&;
    virtual auto BroadcastLocalTransaction(
        const api::Session& session,
        const blockchain::Transaction& tx,
        bool pushtx) const noexcept -> bool;
    [[nodiscard]] virtual auto Chain() const noexcept -> Type;
    [[nodiscard]] virtual auto Endpoints() const noexcept
        -> const node::Endpoints&;
    [[nodiscard]] virtual auto FeeRate() const noexcept -> base::Amount;
    [[nodiscard]] virtual auto FilterOracle() const noexcept
        -> const node::FilterOracle&;
    [[nodiscard]] virtual auto GetConfig() const noexcept -> const Config&;
    // The node's owning pointer; throws std::runtime_error
    // "initialization error" before Init.
    [[nodiscard]] auto GetShared() const noexcept(false)
        -> std::shared_ptr<blockchain::internal::Node>;
    [[nodiscard]] virtual auto GetTransactions() const noexcept -> Txids;
    [[nodiscard]] virtual auto GetTransactions(
        const base::identifier::Nym& account) const noexcept -> Txids;
    [[nodiscard]] virtual auto HeaderOracle() const noexcept
        -> const node::HeaderOracle&;
    virtual auto Listen(
        const network::blockchain::Address& address) const noexcept -> bool;
    [[nodiscard]] virtual auto Mempool() const noexcept -> const node::Mempool&;
    [[nodiscard]] virtual auto Profile() const noexcept -> blockchain::Profile;
    virtual auto PropagateTransaction(
        const api::Session& session,
        const blockchain::Transaction& tx) const noexcept -> bool;
    [[nodiscard]] virtual auto ShuttingDown() const noexcept -> bool;
    [[nodiscard]] virtual auto Wallet() const noexcept -> const node::Wallet&;
    virtual auto WaitForStartup() const noexcept -> void;

    virtual auto BlockOracle() noexcept -> node::BlockOracle&;
    virtual auto FilterOracle() noexcept -> node::FilterOracle&;
    virtual auto HeaderOracle() noexcept -> node::HeaderOracle&;
    // Records the node that owns this state (never keeping it alive); api
    // is the client session the node works for and shared this state's own
    // pointer.
    virtual auto Init(
        std::shared_ptr<const api::session::internal::Client> api,
        std::shared_ptr<blockchain::internal::Node> node,
        std::shared_ptr<Shared> shared) noexcept -> void;
    virtual auto InitDB(util::alloc::Strategy alloc) noexcept -> void;
    virtual auto Shutdown() noexcept -> void;
    // Builds a loop with builder and runs it on a ZeroMQ batch of its own,
    // with the sockets of api's network, until the session or the node
    // announces its shutdown. Throws std::runtime_error "node not
    // initialized" before Init or once the node is gone, "invalid builder"
    // for an empty builder or loop, "asynchronous I/O service is not
    // running" when api's network has none; false when the engine could not
    // set the loop's sockets up.
    virtual auto StartEventLoop(
        std::shared_ptr<const api::session::internal::Client> api,
        const EventLoopBuilder& builder,
        util::alloc::Strategy alloc) const noexcept(false) -> bool;
    virtual auto StartLVDHT() noexcept -> void;
    virtual auto StartMempool() noexcept -> void;
    virtual auto StartNode() noexcept -> void;
    virtual auto StartPeerManager() noexcept -> void;
    virtual auto StartWallet(util::alloc::Strategy alloc) noexcept -> void;

    // A state of no chain, with the blank configuration.
    Shared() noexcept;
    // The state of chain with config; singleton is the process's token
    // that the nodes of all chains share.
    Shared(
        Type chain,
        const Config& config,
        std::shared_ptr<util::Singleton> singleton) noexcept;
    Shared(const Shared&) = delete;
    Shared(Shared&&) = delete;
    auto operator=(const Shared&) -> Shared& = delete;
    auto operator=(Shared&&) -> Shared& = delete;

    virtual ~Shared();

private:
    const Type chain_;
    const Config config_;
    const std::shared_ptr<util::Singleton> singleton_;
    std::weak_ptr<blockchain::internal::Node> node_;
    bool initialized_;
};
}  // namespace lumvex::blockchain::node
