#include "lumvex/v2/blockchain/database/common/BlockPrivate.hpp"

#include <cstring>
#include <exception>
#include <vector>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/database/common/Bulk.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "lumvex/v2/util/storage/file/Index.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database::common
{
BlockPrivate::BlockPrivate(
    const util::storage::lmdb::Database& db,
    const Bulk& bulk) noexcept(false)
    : lmdb_(db)
    , bulk_(bulk)
{
    for (const auto chain : supported_chains()) { check_genesis(chain, {}); }
}

auto BlockPrivate::check_genesis(
    blockchain::Type chain,
    util::alloc::Strategy alloc) const noexcept(false) -> void
{
    const auto& genesis = params::get(chain).Genesis();
    const auto& hash = genesis.position_.hash_;
    auto index = util::storage::file::Index::Null();
    lmdb_.Load(table_, hash.Bytes(), [&](const auto bytes) {
        index = util::storage::file::Index::Deserialize(bytes);
    });

    if (false == index.empty()) { return; }

    const auto bytes = genesis.block_.Bytes();

    if (bytes.empty()) { return; }

    Store(util::LogTrace(), std::span{&hash, 1u}, std::span{&bytes, 1u}, alloc);
}

auto BlockPrivate::Exists(const block::Hash& block) const noexcept -> bool
{
    return lmdb_.Exists(table_, block.Bytes());
}

auto BlockPrivate::Forget(const block::Hash& block) const noexcept -> bool
{
    return lmdb_.Delete(table_, block.Bytes());
}

auto BlockPrivate::Load(
    blockchain::Type,
    std::span<const block::Hash> hashes,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::vector<ReadView>
{
    try {
        const auto tx = lmdb_.TransactionRO();

        return bulk_.LoadBytes(table_, hashes, tx, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::pmr::vector<ReadView>(hashes.size(), alloc.result);
    }
}

auto BlockPrivate::Store(
    const util::Logger& log,
    std::span<const block::Hash> hashes,
    std::span<const std::string_view> blocks,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::vector<ReadView>
{
    const auto count = hashes.size();

    if (blocks.size() != count) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    log(LVX_LOC)("saving ")(count)(" blocks").Flush();
    auto out = std::pmr::vector<ReadView>{alloc.result};

    try {
        auto keys = std::pmr::vector<const block::Hash*>{alloc.work};
        auto sizes = std::pmr::vector<std::size_t>{alloc.work};
        keys.reserve(count);
        sizes.reserve(count);
        out.reserve(count);

        for (auto i = std::size_t{0}; i < count; ++i) {
            keys.emplace_back(&hashes[i]);
            sizes.emplace_back(blocks[i].size());
        }

        const auto write = [&](std::size_t i, Writer&& writer) {
            const auto& block = blocks[i];

            if (block.empty()) { return true; }

            auto buffer = writer.Reserve(block.size());

            if (false == buffer.IsValid(block.size())) { return false; }

            std::memcpy(buffer.data(), block.data(), block.size());

            return true;
        };

        if (bulk_.Store<block::Hash>(
                log, table_, std::span<const block::Hash* const>{keys}, sizes,
                write, out, nullptr, alloc)) {
            if (out.size() != count) {
                util::LogAbort()(LVX_LOC)("assertion failure").Abort();
            }

            log(LVX_LOC)(count)(" blocks saved").Flush();

            return out;
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    util::LogError()(LVX_LOC)(" database error").Flush();

    return std::pmr::vector<ReadView>(count, alloc.result);
}

BlockPrivate::~BlockPrivate() = default;
}  // namespace lumvex::blockchain::database::common
