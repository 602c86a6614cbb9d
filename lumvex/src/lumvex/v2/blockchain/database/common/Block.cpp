#include "lumvex/v2/blockchain/database/common/Block.hpp"

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/v2/blockchain/database/common/BlockPrivate.hpp"

namespace lumvex::blockchain::database::common
{
Block::Block(
    const util::storage::lmdb::Database& db,
    const Bulk& bulk) noexcept(false)
    : imp_(std::make_unique<BlockPrivate>(db, bulk))
{
}

auto Block::Exists(const block::Hash& block) const noexcept -> bool
{
    return imp_->Exists(block);
}

auto Block::Forget(const block::Hash& block) const noexcept -> bool
{
    return imp_->Forget(block);
}

auto Block::Load(
    blockchain::Type chain,
    std::span<const block::Hash> hashes,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::vector<ReadView>
{
    return imp_->Load(chain, hashes, alloc);
}

auto Block::Store(
    const util::Logger& log,
    std::span<const block::Hash> hashes,
    std::span<const std::string_view> blocks,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::vector<ReadView>
{
    return imp_->Store(log, hashes, blocks, alloc);
}

Block::~Block() = default;
}  // namespace lumvex::blockchain::database::common
