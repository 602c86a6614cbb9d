#pragma once

#include <memory_resource>
#include <span>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"

namespace lumvex::blockchain::block
{
class Hash;
}  // namespace lumvex::blockchain::block

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::storage::lmdb
{
class Database;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database::common
{
class Bulk;

class BlockPrivate
{
public:
    auto Exists(const block::Hash& block) const noexcept -> bool;
    auto Forget(const block::Hash& block) const noexcept -> bool;
    auto Load(
        blockchain::Type chain,
        std::span<const block::Hash> hashes,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<ReadView>;
    auto Store(
        const util::Logger& log,
        std::span<const block::Hash> hashes,
        std::span<const std::string_view> blocks,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<ReadView>;

    // Stores the genesis block of every supported chain that has none.
    BlockPrivate(
        const util::storage::lmdb::Database& db,
        const Bulk& bulk) noexcept(false);
    BlockPrivate(const BlockPrivate&) = delete;
    BlockPrivate(BlockPrivate&&) = delete;
    auto operator=(const BlockPrivate&) -> BlockPrivate& = delete;
    auto operator=(BlockPrivate&&) -> BlockPrivate& = delete;
    ~BlockPrivate();

private:
    static constexpr auto table_ = Table::Blocks;

    const util::storage::lmdb::Database& lmdb_;
    const Bulk& bulk_;

    auto check_genesis(blockchain::Type chain, util::alloc::Strategy alloc)
        const noexcept(false) -> void;
};
}  // namespace lumvex::blockchain::database::common
