#pragma once

// The implementation interface of chain nodes; an object of exactly this
// class is the null node, which answers false, zero and blank objects.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lumvex/blockchain/Node.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/node/Config.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/blockchain/node/Jobs.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain
{
class Block;
class Transaction;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::internal
{
class Node : virtual public util::pmr::Allocated
{
public:
    // The process-wide null node.
    [[nodiscard]] static auto Null() noexcept -> const std::shared_ptr<Node>&;

    using Txids = std::vector<transaction::Hash>;

    virtual auto AddBlock(
        const blockchain::Block& block,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto AddPeer(
        const network::blockchain::Address& address) const noexcept -> bool;
    [[nodiscard]] virtual auto BestChain() const noexcept -> block::Position;
    virtual auto BroadcastLocalTransaction(
        const blockchain::Transaction& tx,
        bool pushtx) const noexcept -> bool;
    [[nodiscard]] virtual auto Chain() const noexcept -> Type;
    [[nodiscard]] virtual auto Endpoints() const noexcept
        -> const node::Endpoints&;
    [[nodiscard]] virtual auto FeeRate() const noexcept -> base::Amount;
    [[nodiscard]] virtual auto GetConfig() const noexcept
        -> const node::Config&;
    // The shared pointer that owns the node; the null node's own pointer.
    [[nodiscard]] virtual auto GetShared() const noexcept
        -> std::shared_ptr<const Node>;
    [[nodiscard]] virtual auto GetTransactions() const noexcept -> Txids;
    [[nodiscard]] virtual auto GetTransactions(
        const base::identifier::Nym& account) const noexcept -> Txids;
    [[nodiscard]] virtual auto GetType() const noexcept -> Type;
    [[nodiscard]] virtual auto Instance() const noexcept -> std::int32_t;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    virtual auto Listen(
        const network::blockchain::Address& address) const noexcept -> bool;
    [[nodiscard]] virtual auto Mempool() const noexcept -> const node::Mempool&;
    // The profile field of GetConfig().
    [[nodiscard]] virtual auto Profile() const noexcept -> blockchain::Profile;
    virtual auto PropagateTransaction(
        const blockchain::Transaction& tx) const noexcept -> bool;
    [[nodiscard]] virtual auto ShuttingDown() const noexcept -> bool;
    [[nodiscard]] virtual auto Wallet() const noexcept -> const node::Wallet&;
    // The node's handle to itself; ends the process before Init.
    [[nodiscard]] auto Self() const noexcept -> const blockchain::Node&;
    virtual auto WaitForStartup() const noexcept -> void;

    // Stores self, the shared pointer that owns this node.
    virtual auto Init(std::shared_ptr<Node> self) noexcept -> void;
    virtual auto Shutdown() noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Node(allocator_type alloc) noexcept;
    Node() = delete;
    Node(const Node&) = delete;
    Node(Node&&) = delete;
    auto operator=(const Node&) -> Node& = delete;
    auto operator=(Node&&) -> Node& = delete;

    ~Node() override;

private:
    std::optional<blockchain::Node> self_;
};
}  // namespace lumvex::blockchain::internal
