#pragma once

// What the header oracle asks of a chain's database: the best header chain,
// the checkpoint, the side branches and the headers waiting for their
// parent, each header joined with the chain's own metadata.

#include <map>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain::block
{
class Hash;
class Header;
class Position;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::node::headeroracle
{
class Checkpoints;
class Update;
}  // namespace lumvex::blockchain::node::headeroracle

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::database
{
class Header
{
public:
    using Hashes = std::pmr::vector<block::Hash>;
    // Parent hash to child hash, one entry per disconnected header.
    using DisconnectedList = std::pmr::multimap<block::Hash, block::Hash>;
    using Positions = std::pmr::vector<block::Position>;

    // The best-chain hash at the height. Throws std::out_of_range for a
    // negative height, std::runtime_error when the height has no row.
    [[nodiscard]] virtual auto BestBlock(block::Height height) const
        noexcept(false) -> block::Hash = 0;
    // Every best-chain position from genesis up. Throws std::runtime_error
    // when the chain was never started or has a gap.
    [[nodiscard]] virtual auto BestChain(util::alloc::Strategy alloc) const
        noexcept(false) -> Positions = 0;
    // The header at the best height. Throws when it does not load.
    [[nodiscard]] virtual auto CurrentBest(util::alloc::Strategy alloc) const
        noexcept(false) -> block::Header = 0;
    // The null position until an update sets a checkpoint.
    [[nodiscard]] virtual auto CurrentCheckpoint() const noexcept
        -> block::Position = 0;
    [[nodiscard]] virtual auto DisconnectedHashes(util::alloc::Strategy alloc)
        const noexcept(false) -> DisconnectedList = 0;
    // Both the shared header record and this chain's metadata are stored.
    [[nodiscard]] virtual auto HeaderExists(
        const block::Hash& hash) const noexcept -> bool = 0;
    // Throws when the header record or its metadata is missing.
    [[nodiscard]] virtual auto LoadHeader(
        const block::Hash& hash,
        util::alloc::Strategy alloc) const noexcept(false) -> block::Header = 0;
    // The network form of each header, an empty view for those without.
    [[nodiscard]] virtual auto LoadNetworkHeaders(
        std::span<const block::Hash> hashes,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<ReadView> = 0;
    // Best-chain positions from the tip down at growing distances: tip,
    // tip - 1, tip - 3, tip - 7, ... while not negative.
    [[nodiscard]] virtual auto RecentPositions(
        util::alloc::Strategy alloc) const noexcept -> Positions = 0;
    [[nodiscard]] virtual auto SiblingHashes(util::alloc::Strategy alloc) const
        noexcept(false) -> Hashes = 0;
    // A blank header when it does not load.
    [[nodiscard]] virtual auto TryLoadHeader(
        const block::Hash& hash,
        util::alloc::Strategy alloc) const noexcept -> block::Header = 0;
    // Make one decision of the header oracle persistent: true when all of
    // it committed; false (logged) when nothing of the chain's tables
    // changed.
    virtual auto Apply(
        const util::Logger& log,
        std::string_view name,
        const node::headeroracle::Checkpoints& checkpoints,
        util::alloc::Strategy alloc) const noexcept -> bool = 0;
    virtual auto Apply(
        const util::Logger& log,
        std::string_view name,
        const node::headeroracle::Update& update,
        util::alloc::Strategy alloc) const noexcept -> bool = 0;
    // Stores the genesis header when the chain has none and checks that the
    // best header loads. Throws when it does not.
    virtual auto InitHeader(
        const util::Logger& log,
        std::string_view name,
        const api::Session& api,
        util::alloc::Strategy alloc) const noexcept(false) -> void = 0;

    Header(const Header&) = delete;
    Header(Header&&) = delete;
    auto operator=(const Header&) -> Header& = delete;
    auto operator=(Header&&) -> Header& = delete;
    virtual ~Header() = default;

protected:
    Header() = default;
};
}  // namespace lumvex::blockchain::database
