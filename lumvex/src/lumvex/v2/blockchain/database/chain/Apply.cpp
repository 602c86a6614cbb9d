// HeaderPrivate::Apply: makes one decision of the header oracle persistent.
// The new header records go to the common database first, in transactions
// of their own; every change of this chain's tables then commits in one
// transaction, or none does.

#include <exception>
#include <stdexcept>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "lumvex/v2/blockchain/database/chain/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/node/headeroracle/Checkpoints.hpp"
#include "lumvex/v2/blockchain/node/headeroracle/Update.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database
{
auto HeaderPrivate::store_headers(
    const util::Logger& log,
    const node::headeroracle::NewHeaders& headers,
    util::alloc::Strategy alloc) const noexcept(false) -> void
{
    if (false ==
        common_.StoreBlockHeaders(
            log, headers.hashes_, headers.records_, headers.network_, alloc)) {
        throw std::runtime_error{"failed to store block headers"};
    }
}

auto HeaderPrivate::Apply(
    const util::Logger& log,
    std::string_view name,
    const node::headeroracle::Checkpoints& checkpoints,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    try {
        const auto headers = checkpoints.NewHeaders();
        store_headers(log, headers, alloc);
        auto tx = db_.TransactionRW();

        for (const auto& [hash, bytes] : checkpoints.UpdatedMetadata()) {
            write_metadata(hash, bytes, tx);
        }

        for (const auto& position : checkpoints.Best()) {
            log(name)(": adding position ")(position)(" to best chain").Flush();
            write_best_hash(position.height_, position.hash_, tx);
        }

        write_config(Key::BestHeight, checkpoints.Tip().Height(), tx);

        if (false == tx.Finalize(true)) {
            throw std::runtime_error{"database commit failure"};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(name)(": ")(e.what()).Flush();

        return false;
    }
}

auto HeaderPrivate::Apply(
    const util::Logger& log,
    std::string_view name,
    const node::headeroracle::Update& update,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    try {
        const auto headers = update.NewHeaders();
        store_headers(log, headers, alloc);
        auto tx = db_.TransactionRW();

        if (const auto checkpoint = update.Checkpoint(); checkpoint) {
            write_config(Key::CheckpointHeight, checkpoint->height_, tx);
            write_config(Key::CheckpointHash, checkpoint->hash_, tx);
            util::LogConsole()(print(chain_))(
                " block header checkpoint updated to ")(*checkpoint)
                .Flush();
        }

        for (const auto& [parent, child] : update.Disconnected()) {
            log(name)(": adding block ")(child.AsHex())(" to disconnected list")
                .Flush();
            write_disconnected(parent, child, tx);
        }

        for (const auto& [parent, child] : update.Connected()) {
            log(name)(": removing block ")(child.AsHex())(
                " from disconnected list")
                .Flush();
            erase_disconnected(parent, child, tx);
        }

        for (const auto& hash : update.NewSiblings()) {
            log(name)(": adding block ")(hash.AsHex())(" to sibling list")
                .Flush();
            write_sibling(hash, tx);
        }

        for (const auto& hash : update.RemovedSiblings()) {
            log(name)(": removing block ")(hash.AsHex())(" from sibling list")
                .Flush();
            erase_sibling(hash, tx);
        }

        for (const auto& [hash, bytes] : update.UpdatedMetadata()) {
            write_metadata(hash, bytes, tx);
        }

        for (const auto& position : update.Rewind()) {
            log(name)(": rolling back block ")(position)(" from best chain")
                .Flush();
            erase_best(position.height_, tx);
        }

        const auto best = update.Best();

        for (auto i = best.rbegin(); i != best.rend(); ++i) {
            log(name)(": adding position ") (*i)(" to best chain").Flush();
            write_best_hash(i->height_, i->hash_, tx);
        }

        write_config(Key::BestHeight, update.Tip().Height(), tx);

        if (false == tx.Finalize(true)) {
            throw std::runtime_error{"database commit failure"};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(name)(": ")(e.what()).Flush();

        return false;
    }
}
}  // namespace lumvex::blockchain::database
