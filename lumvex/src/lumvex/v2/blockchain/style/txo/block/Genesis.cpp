// The first block of each Bitcoin-family chain, built once from the built-in
// genesis checkpoint by the block parser.

#include <map>
#include <mutex>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/ChainDataPrivate.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"

namespace lumvex::blockchain::params
{
namespace
{
// A std::map keeps every block at one address while others are added, so
// the references handed out stay valid.
struct GenesisBlocks {
    std::mutex lock_{};
    std::map<Type, blockchain::Block> blocks_{};
};

auto genesis_blocks() noexcept -> GenesisBlocks&
{
    static auto blocks = GenesisBlocks{};

    return blocks;
}
}  // namespace

auto ChainData::GenesisBlock(const api::Session& api) const noexcept
    -> const blockchain::Block&
{
    const auto chain = imp_->chain_;
    auto& cache = genesis_blocks();
    auto lock = std::lock_guard{cache.lock_};

    if (const auto i = cache.blocks_.find(chain); cache.blocks_.end() != i) {
        return i->second;
    }

    const auto& genesis = Genesis();

    if (genesis.block_.empty()) { return blockchain::Block::Blank(); }

    auto block = blockchain::Block{};
    const auto built = style::txo::block::Parser::Construct(
        api.Crypto(), chain, genesis.block_.Bytes(), block, {});

    if (false == built) {
        util::LogError()(LVX_LOC)("the first block of ")(print(chain))(
            " could not be built")
            .Flush();

        return blockchain::Block::Blank();
    }

    if (block.ID() != genesis.position_.hash_) {
        util::LogError()(LVX_LOC)("the first block of ")(print(chain))(
            " does not have the hash of its checkpoint")
            .Flush();

        return blockchain::Block::Blank();
    }

    return cache.blocks_.emplace(chain, std::move(block)).first->second;
}
}  // namespace lumvex::blockchain::params
