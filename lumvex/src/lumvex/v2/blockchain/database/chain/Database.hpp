#pragma once

// The one object through which a chain's node reaches its storage: the
// chain's own stores (Data) and, with the chain filled in, the common
// database. Building it opens the chain's environment; no call gets
// through until Init has run (callers before then wait), so the node can
// hand the database out while its start is still under way.

#include <memory_resource>
#include <span>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/database/Block.hpp"
#include "lumvex/v2/blockchain/database/Filter.hpp"
#include "lumvex/v2/blockchain/database/Header.hpp"
#include "lumvex/v2/blockchain/database/Peer.hpp"
#include "lumvex/v2/blockchain/database/chain/Data.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain::node
{
struct Endpoints;
}  // namespace lumvex::blockchain::node

namespace lumvex::blockchain
{
class Database final
    : public database::Block
    , public database::Filter
    , public database::Header
    , public database::Peer
    , public util::pmr::Allocated
    , private util::AsyncInit
{
public:
    auto BlockDelete(const block::Hash& hash) const noexcept -> bool final;
    auto BlockExists(const block::Hash& hash) const noexcept -> bool final;
    auto BlockLoad(
        std::span<const block::Hash> hashes,
        util::alloc::Strategy alloc) const noexcept -> BlockViews final;
    auto BlockTip() const noexcept -> block::Position final;
    auto BlockStore(
        const util::Logger& log,
        std::span<const block::Hash> hashes,
        std::span<const std::string_view> blocks,
        util::alloc::Strategy alloc) const noexcept -> BlockViews final;
    auto SetBlockTip(const block::Position& position) const noexcept
        -> bool final;

    auto BestBlock(block::Height height) const noexcept(false)
        -> block::Hash final;
    auto BestChain(util::alloc::Strategy alloc) const noexcept(false)
        -> Positions final;
    auto CurrentBest(util::alloc::Strategy alloc) const noexcept(false)
        -> block::Header final;
    auto CurrentCheckpoint() const noexcept -> block::Position final;
    auto DisconnectedHashes(util::alloc::Strategy alloc) const noexcept(false)
        -> DisconnectedList final;
    auto HeaderExists(const block::Hash& hash) const noexcept -> bool final;
    auto LoadHeader(const block::Hash& hash, util::alloc::Strategy alloc) const
        noexcept(false) -> block::Header final;
    auto LoadNetworkHeaders(
        std::span<const block::Hash> hashes,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<ReadView> final;
    auto RecentPositions(util::alloc::Strategy alloc) const noexcept
        -> Positions final;
    auto SiblingHashes(util::alloc::Strategy alloc) const noexcept(false)
        -> Hashes final;
    auto TryLoadHeader(const block::Hash& hash, util::alloc::Strategy alloc)
        const noexcept -> block::Header final;
    auto Apply(
        const util::Logger& log,
        std::string_view name,
        const node::headeroracle::Checkpoints& checkpoints,
        util::alloc::Strategy alloc) const noexcept -> bool final;
    auto Apply(
        const util::Logger& log,
        std::string_view name,
        const node::headeroracle::Update& update,
        util::alloc::Strategy alloc) const noexcept -> bool final;
    auto InitHeader(
        const util::Logger& log,
        std::string_view name,
        const api::Session& api,
        util::alloc::Strategy alloc) const noexcept(false) -> void final;

    auto Good(util::alloc::Default alloc, util::alloc::Default monotonic)
        const noexcept -> std::pmr::vector<Address> final;
    auto AddOrUpdate(Address address) const noexcept -> bool final;
    auto AddOrUpdate(std::span<const Address> addresses) const noexcept
        -> bool final;
    auto Confirm(const base::Identifier& id) const noexcept -> void final;
    auto Fail(const base::Identifier& id) const noexcept -> void final;
    auto Get(
        Protocol protocol,
        const std::set<Transport>& transports,
        const std::set<Service>& services,
        const std::set<base::Identifier>& exclude) const noexcept
        -> Address final;
    auto Import(std::vector<Address> peers) const noexcept -> bool final;
    auto InitPeer(const api::Session& api, util::alloc::Default alloc)
        const noexcept -> void final;
    auto Release(const base::Identifier& id) const noexcept -> void final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // Opens the gate. Called once, by the node when its header oracle
    // starts; a second call ends the process.
    auto Init(util::alloc::Strategy alloc) noexcept -> void;
    // Whether the chain's database could be opened in the format this
    // program reads; does not wait.
    auto InService() const noexcept -> bool;

    Database(
        const api::Session& api,
        const node::Endpoints& endpoints,
        database::Common& common,
        Type chain,
        filter::gcs::Type filter,
        allocator_type alloc) noexcept;
    Database(const Database&) = delete;
    Database(Database&&) = delete;
    auto operator=(const Database&) -> Database& = delete;
    auto operator=(Database&&) -> Database& = delete;
    ~Database() final;

private:
    // The memory of Data and everything it allocates; safe to use from any
    // thread.
    mutable std::pmr::synchronized_pool_resource children_;
    database::Data data_;
};
}  // namespace lumvex::blockchain
