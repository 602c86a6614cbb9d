#pragma once

// One header transaction of the header oracle: what a batch of headers or a
// reorganisation changes in a chain's header database. The header oracle
// decides it in memory; the chain's database makes it persistent.

#include <optional>
#include <span>
#include <utility>

#include "lumvex/util/Bytes.hpp"

namespace lumvex::blockchain::block
{
class Hash;
class Header;
class Position;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::node::headeroracle
{
// Parallel lists, one entry per header: its hash, its record (protobuf
// form, without the chain's own metadata) and its network form (the
// header's bytes and one zero byte). Either list of bytes may be empty.
struct NewHeaders
{
    std::span<const block::Hash> hashes_{};
    std::span<const ReadView> records_{};
    std::span<const ReadView> network_{};
};

// (block hash, encoded BlockchainBlockLocalData record).
using Metadata = std::pair<block::Hash, ReadView>;
// (parent hash, child hash).
using Link = std::pair<block::Hash, block::Hash>;

class Update
{
public:
    [[nodiscard]] virtual auto NewHeaders() const noexcept
        -> headeroracle::NewHeaders = 0;
    // Present only when the checkpoint changed.
    [[nodiscard]] virtual auto Checkpoint() const noexcept
        -> std::optional<block::Position> = 0;
    // Headers whose parent is not known, to remember.
    [[nodiscard]] virtual auto Disconnected() const noexcept
        -> std::span<const Link> = 0;
    // Disconnected headers whose parent arrived, to forget.
    [[nodiscard]] virtual auto Connected() const noexcept
        -> std::span<const Link> = 0;
    [[nodiscard]] virtual auto NewSiblings() const noexcept
        -> std::span<const block::Hash> = 0;
    [[nodiscard]] virtual auto RemovedSiblings() const noexcept
        -> std::span<const block::Hash> = 0;
    [[nodiscard]] virtual auto UpdatedMetadata() const noexcept
        -> std::span<const Metadata> = 0;
    // Positions leaving the best chain.
    [[nodiscard]] virtual auto Rewind() const noexcept
        -> std::span<const block::Position> = 0;
    // Positions entering the best chain.
    [[nodiscard]] virtual auto Best() const noexcept
        -> std::span<const block::Position> = 0;
    // The new best header; throws std::runtime_error("best tip not set")
    // when the update has none.
    [[nodiscard]] virtual auto Tip() const noexcept(false)
        -> const block::Header& = 0;

    Update() = default;
    Update(const Update&) = delete;
    Update(Update&&) = delete;
    auto operator=(const Update&) -> Update& = delete;
    auto operator=(Update&&) -> Update& = delete;
    virtual ~Update() = default;
};
}  // namespace lumvex::blockchain::node::headeroracle
