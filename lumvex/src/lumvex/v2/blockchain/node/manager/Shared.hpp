#pragma once

// The state one chain node shares with the parts it runs. The node
// implementation forwards to it. This class answers as a node that has
// not started: nothing is added, broadcast or found.

#include <memory>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/node/Config.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/blockchain/node/Jobs.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain
{
class Block;
class Transaction;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::internal
{
class Node;
}  // namespace lumvex::blockchain::internal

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
    [[nodiscard]] virtual auto BestChain() const noexcept -> block::Position;
    virtual auto BroadcastLocalTransaction(
        const api::Session& session,
        const blockchain::Transaction& tx,
        bool pushtx) const noexcept -> bool;
    [[nodiscard]] virtual auto Chain() const noexcept -> Type;
    [[nodiscard]] virtual auto Endpoints() const noexcept
        -> const node::Endpoints&;
    [[nodiscard]] virtual auto FeeRate() const noexcept -> base::Amount;
    [[nodiscard]] virtual auto GetConfig() const noexcept -> const Config&;
    // The node's owning pointer; throws std::runtime_error
    // "initialization error" before Init.
    [[nodiscard]] auto GetShared() const noexcept(false)
        -> std::shared_ptr<blockchain::internal::Node>;
    [[nodiscard]] virtual auto GetTransactions() const noexcept -> Txids;
    [[nodiscard]] virtual auto GetTransactions(
        const base::identifier::Nym& account) const noexcept -> Txids;
    [[nodiscard]] virtual auto Mempool() const noexcept -> const node::Mempool&;
    [[nodiscard]] virtual auto Profile() const noexcept -> blockchain::Profile;
    virtual auto PropagateTransaction(
        const api::Session& session,
        const blockchain::Transaction& tx) const noexcept -> bool;
    [[nodiscard]] virtual auto ShuttingDown() const noexcept -> bool;
    [[nodiscard]] virtual auto Wallet() const noexcept -> const node::Wallet&;
    virtual auto WaitForStartup() const noexcept -> void;

    // Records the node that owns this state.
    virtual auto Init(std::shared_ptr<blockchain::internal::Node> node) noexcept -> void;
    virtual auto Shutdown() noexcept -> void;

    Shared() noexcept;
    Shared(const Shared&) = delete;
    Shared(Shared&&) = delete;
    auto operator=(const Shared&) -> Shared& = delete;
    auto operator=(Shared&&) -> Shared& = delete;

    virtual ~Shared();

private:
    std::weak_ptr<blockchain::internal::Node> node_;
    bool initialized_;
};
}  // namespace lumvex::blockchain::node
