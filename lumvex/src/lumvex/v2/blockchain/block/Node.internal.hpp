#pragma once

// The implementation interface of chain nodes; an object of exactly this
// class is the null node, which answers false, zero and blank objects.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "lumvex/blockchain/Node.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/node/Config.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/blockchain/node/Jobs.hpp"
#include "lumvex/blockchain/node/Oracles.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::api::session::internal
{
class Client;
}  // namespace lumvex::api::session::internal

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain
{
class Block;
class EventLoop;
class Transaction;

// Builds an event loop of a node, given the client session and the node's
// handle; the strategy's result allocator is the one the loop should live
// on. An empty answer starts nothing.
using EventLoopBuilder = std::function<std::shared_ptr<EventLoop>(
    const api::session::Client&,
    const Node&,
    util::alloc::Strategy&)>;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::internal
{
class Node : virtual public util::pmr::Allocated
{
public:
    // The process-wide null node.
    [[nodiscard]] static auto Null() noexcept -> const std::shared_ptr<Node>&;

    using Txids = std::vector<transaction::Hash>;
    // One output of a generation transaction: its amount, its script and
    // the wallet keys it pays.
    using GenerationOutput =
        std::tuple<base::Amount, style::txo::Script, std::set<crypto::Key>>;

    virtual auto AddBlock(
        const blockchain::Block& block,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto AddPeer(
        const network::blockchain::Address& address) const noexcept -> bool;
    [[nodiscard]] virtual auto BestChain() const noexcept -> block::Position;
    [[nodiscard]] virtual auto BlockOracle() const noexcept
        -> const node::BlockOracle&;
    virtual auto BroadcastLocalTransaction(
        const blockchain::Transaction& tx,
        bool pushtx) const noexcept -> bool;
    [[nodiscard]] virtual auto Chain() const noexcept -> Type;
    [[nodiscard]] virtual auto Endpoints() const noexcept
        -> const node::Endpoints&;
    [[nodiscard]] virtual auto FeeRate() const noexcept -> base::Amount;
    [[nodiscard]] virtual auto FilterOracle() const noexcept
        -> const node::FilterOracle&;
    // Mines a block on previous whose generation transaction has version
    // and pays outputs with memo as its coinbase data, followed by
    // transactions, searching the nonce for at most limit, and adds it to
    // the node's chain. Nothing when any step fails (after an error line).
    [[nodiscard]] virtual auto GenerateBlock(
        const block::Header& previous,
        std::int32_t version,
        std::span<const GenerationOutput> outputs,
        std::string_view memo,
        std::span<const blockchain::Transaction> transactions,
        std::chrono::seconds limit,
        util::alloc::Strategy alloc) const noexcept
        -> std::optional<blockchain::Block>;
    [[nodiscard]] virtual auto GetConfig() const noexcept
        -> const node::Config&;
    // The shared pointer that owns the node; the null node's own pointer.
    [[nodiscard]] virtual auto GetShared() const noexcept
        -> std::shared_ptr<const Node>;
    [[nodiscard]] virtual auto GetTransactions() const noexcept -> Txids;
    [[nodiscard]] virtual auto GetTransactions(
        const base::identifier::Nym& account) const noexcept -> Txids;
    [[nodiscard]] virtual auto GetType() const noexcept -> Type;
    [[nodiscard]] virtual auto HeaderOracle() const noexcept
        -> const node::HeaderOracle&;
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
    // Runs the loop that builder makes on the node's behalf until the
    // session or the node shuts down; false when it did not start.
    virtual auto StartBlockchainEventLoop(
        const EventLoopBuilder& builder,
        util::alloc::Strategy alloc) const noexcept -> bool;
    // The unit definition of the node's chain.
    [[nodiscard]] virtual auto Unit() const noexcept
        -> const base::identifier::UnitDefinition&;
    [[nodiscard]] virtual auto Wallet() const noexcept -> const node::Wallet&;
    // The node's handle to itself; ends the process before Init.
    [[nodiscard]] auto Self() const noexcept -> const blockchain::Node&;
    virtual auto WaitForStartup() const noexcept -> void;

    virtual auto BlockOracle() noexcept -> node::BlockOracle&;
    virtual auto FilterOracle() noexcept -> node::FilterOracle&;
    // The oracles' next download jobs.
    [[nodiscard]] virtual auto GetBlockHeaderWork(
        const util::Logger& log) noexcept -> node::job::Header;
    [[nodiscard]] virtual auto GetBlockWork(
        const util::Logger& log) const noexcept -> node::job::Block;
    [[nodiscard]] virtual auto GetCfheaderWork(
        filter::gcs::Type type,
        util::alloc::Strategy alloc) noexcept -> node::job::Cfheader;
    [[nodiscard]] virtual auto GetCfilterWork(
        filter::gcs::Type type,
        util::alloc::Strategy alloc) noexcept -> node::job::Cfilter;
    virtual auto HeaderOracle() noexcept -> node::HeaderOracle&;
    // Stores self, the shared pointer that owns this node; api is the
    // client session the node works for.
    virtual auto Init(
        std::shared_ptr<const api::session::internal::Client> api,
        std::shared_ptr<Node> self) noexcept -> void;
    virtual auto InitDB(util::alloc::Strategy alloc) noexcept -> void;
    virtual auto Shutdown() noexcept -> void;
    virtual auto StartLVDHT() noexcept -> void;
    virtual auto StartMempool() noexcept -> void;
    virtual auto StartNode() noexcept -> void;
    virtual auto StartPeerManager() noexcept -> void;
    virtual auto StartWallet(util::alloc::Strategy alloc) noexcept -> void;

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
