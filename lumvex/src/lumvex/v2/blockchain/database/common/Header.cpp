#include "lumvex/v2/blockchain/database/common/Header.hpp"

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/database/common/Bulk.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database::common
{
Header::Header(
    const util::storage::lmdb::Database& db,
    const Bulk& net,
    bool server) noexcept
    : server_(server)
    , db_(db)
    , net_(net)
{
}

auto Header::CheckNetwork(
    std::span<const block::Hash> hashes,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::vector<block::Hash>
{
    auto out = std::pmr::vector<block::Hash>{alloc.result};

    try {
        const auto tx = db_.TransactionRO();

        for (const auto& hash : hashes) {
            if (false == db_.Exists(NetworkBlockHeaders, hash.Bytes(), tx)) {
                out.emplace_back(hash);
            }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto Header::Exists(const block::Hash& hash) const noexcept -> bool
{
    return db_.Exists(BlockHeaders, hash.Bytes());
}

auto Header::Load(const block::Hash& hash) const noexcept(false)
    -> protobuf::BlockchainBlockHeader
{
    auto out = protobuf::BlockchainBlockHeader{};
    auto loaded = false;
    db_.Load(BlockHeaders, hash.Bytes(), [&](ReadView bytes) {
        // An empty record counts as none.
        if (bytes.empty()) { return; }

        out = protobuf::Factory<protobuf::BlockchainBlockHeader>(
            bytes.data(), bytes.size());
        loaded = true;
    });

    if (false == loaded) {
        throw std::out_of_range{
            "failed to load serialized block header " + hash.AsHex()};
    }

    return out;
}

auto Header::LoadNetwork(
    std::span<const block::Hash> hashes,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::vector<ReadView>
{
    try {
        const auto tx = db_.TransactionRO();

        return net_.LoadBytes(NetworkBlockHeaders, hashes, tx, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::pmr::vector<ReadView>(hashes.size(), alloc.result);
    }
}

auto Header::Store(
    const util::Logger& log,
    std::span<const block::Hash> hashes,
    std::span<const std::string_view> records,
    std::span<const std::string_view> network,
    util::alloc::Strategy alloc) const noexcept(false) -> void
{
    const auto count = hashes.size();
    const auto withNetwork = server_ && (false == network.empty());

    if ((false == records.empty()) && (records.size() != count)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    if (withNetwork && (network.size() != count)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    for (auto first = std::size_t{0}; first < count; first += batch_) {
        const auto size = std::min(batch_, count - first);
        const auto batch = hashes.subspan(first, size);
        auto tx = db_.TransactionRW();

        if (false == records.empty()) {
            const auto stored = records.subspan(first, size);

            for (auto i = std::size_t{0}; i < size; ++i) {
                const auto& hash = batch[i];
                const auto result =
                    db_.Store(BlockHeaders, hash.Bytes(), stored[i], tx);

                if (false == result.first) {
                    // No space between the hash and "in": the text as the
                    // log readers know it.
                    throw std::runtime_error{
                        "failed to store block header " + hash.AsHex() +
                        "in protobuf format: " +
                        std::string{util::storage::lmdb::print(result)}};
                }

                log("saved block header ")(hash.AsHex())(" in protobuf format")
                    .Flush();
            }
        }

        if (withNetwork) {
            const auto bytes = network.subspan(first, size);
            auto keys = std::vector<const block::Hash*>{};
            auto sizes = std::vector<std::size_t>{};
            keys.reserve(size);
            sizes.reserve(size);

            for (auto i = std::size_t{0}; i < size; ++i) {
                keys.emplace_back(&batch[i]);
                sizes.emplace_back(bytes[i].size());
            }

            auto views = Bulk::Vector<ReadView>{alloc.work};
            const auto stored = net_.Store<block::Hash>(
                log, NetworkBlockHeaders, keys, sizes,
                [&](std::size_t i, Writer&& out) {
                    const auto copied = util::copy(bytes[i], std::move(out));

                    if (copied) {
                        log("saved block header ")(batch[i].AsHex())(
                            " in network format")
                            .Flush();
                    }

                    return copied;
                },
                views, &tx, alloc);
            // A header whose network form was not written fails its batch:
            // nothing of it may claim to be stored.
            const auto missing = std::ranges::any_of(
                std::views::iota(std::size_t{0}, size), [&](auto i) {
                    return views.size() <= i ||
                           (views[i].empty() && (false == bytes[i].empty()));
                });

            if ((false == stored) || missing) {
                throw std::runtime_error{
                    "failed to save network format block headers"};
            }
        }

        if (false == tx.Finalize(true)) {
            throw std::runtime_error{"database update error"};
        }
    }
}
}  // namespace lumvex::blockchain::database::common
