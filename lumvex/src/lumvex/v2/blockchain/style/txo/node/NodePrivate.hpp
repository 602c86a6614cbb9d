#pragma once

// The chain node of Bitcoin-family chains: the chain node, which mines
// blocks on request.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/node/Config.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/node/manager/NodePrivate.hpp"

namespace lumvex::util
{
class Singleton;
}  // namespace lumvex::util

namespace lumvex::blockchain::style::txo
{
class NodePrivate final : public blockchain::NodePrivate
{
public:
    // Fails with an error line and nothing when the session is gone
    // ("shutting down"), previous is blank ("invalid ancestor
    // transaction"), the generation transaction cannot be built ("failed to
    // construct generation transaction"), no header met previous's target
    // before limit ran out or the transactions were refused ("failed to
    // generate block proof of work"), or the node's shared state refused the
    // block ("failed to add generated block"). The new block keeps
    // previous's target bits and block version. Blocks the calling thread
    // while it searches.
    [[nodiscard]] auto GenerateBlock(
        const blockchain::block::Header& previous,
        std::int32_t version,
        std::span<const GenerationOutput> outputs,
        std::string_view memo,
        std::span<const blockchain::Transaction> transactions,
        std::chrono::seconds limit,
        util::alloc::Strategy alloc) const noexcept
        -> std::optional<blockchain::Block> final;

    auto get_deleter() noexcept -> util::alloc::Delete final;

    NodePrivate(
        std::shared_ptr<const api::session::internal::Client> api,
        std::shared_ptr<node::Shared> shared,
        allocator_type alloc) noexcept;
    NodePrivate() = delete;
    NodePrivate(const NodePrivate&) = delete;
    NodePrivate(NodePrivate&&) = delete;
    auto operator=(const NodePrivate&) -> NodePrivate& = delete;
    auto operator=(NodePrivate&&) -> NodePrivate& = delete;

    ~NodePrivate() final;
};
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::factory
{
// The node of chain for api, with config, on alloc's result allocator; it
// still needs Init with the pointer returned. Null (after an error line)
// when api is null.
auto BlockchainNodeStyleTXO(
    std::shared_ptr<const api::session::internal::Client> api,
    blockchain::Type chain,
    const blockchain::node::Config& config,
    std::shared_ptr<util::Singleton> singleton,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<blockchain::internal::Node>;
}  // namespace lumvex::factory
