#include "lumvex/v2/blockchain/database/common/Filter.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/api/Session.hpp"
#include "lumvex/blockchain/Serialization.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/protobuf/BlockchainFilterHeader.pb.h"
#include "lumvex/protobuf/GCS.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/database/common/Bulk.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/blockchain/filter/Factory.hpp"
#include "lumvex/v2/blockchain/filter/Functions.hpp"
#include "lumvex/v2/blockchain/filter/GCS.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database::common
{
namespace
{
using filter::gcs::Type;

// The chain's filter type code and the block hash.
constexpr auto prefix_size_ = std::size_t{33};

auto translate_filter_main(Type type) noexcept(false) -> Table
{
    switch (type) {
    case Type::Basic_BIP158:
        return BlockFiltersBasicV2;
    case Type::Basic_BCHVariant:
        return BlockFiltersBCHV2;
    case Type::ES:
        return BlockFiltersLumvexV2;
    default:
        throw std::runtime_error{"Unsupported filter type"};
    }
}

auto translate_header(Type type) noexcept(false) -> Table
{
    switch (type) {
    case Type::Basic_BIP158:
        return BlockFilterHeadersBasic;
    case Type::Basic_BCHVariant:
        return BlockFilterHeadersBCH;
    case Type::ES:
        return BlockFilterHeadersLumvex;
    default:
        throw std::runtime_error{"Unsupported filter type"};
    }
}

auto translate_filter_network(Type type) noexcept(false) -> Table
{
    switch (type) {
    case Type::Basic_BIP158:
        return NetworkCfilterBasic;
    case Type::Basic_BCHVariant:
        return NetworkCfilterBCH;
    case Type::ES:
        return NetworkCfilterLumvex;
    default:
        throw std::runtime_error{"Unsupported filter type"};
    }
}

auto copy_into(std::string_view bytes, Writer&& out) noexcept -> bool
{
    auto buffer = out.Reserve(bytes.size());

    if (false == buffer.IsValid(bytes.size())) { return false; }

    if (false == bytes.empty()) {
        std::memcpy(buffer.data(), bytes.data(), bytes.size());
    }

    return true;
}
// Whether the table that translate picks for type holds the block(s).
using Translate = auto(*)(Type) noexcept(false) -> Table;

auto exists(
    const util::storage::lmdb::Database& lmdb,
    Translate translate,
    Type type,
    ReadView block) noexcept -> bool
{
    try {
        return lmdb.Exists(translate(type), block);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto exists(
    const util::storage::lmdb::Database& lmdb,
    Translate translate,
    Type type,
    std::span<const block::Hash> blocks,
    util::alloc::Strategy alloc) noexcept -> Filter::Vector<bool>
{
    auto out = Filter::Vector<bool>(blocks.size(), false, alloc.result);

    try {
        const auto tx = lmdb.TransactionRO();
        auto i = std::size_t{0};

        for (const auto& hash : blocks) {
            try {
                out[i] = lmdb.Exists(translate(type), hash.Bytes(), tx);
            } catch (...) {
            }

            ++i;
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

}  // namespace

Filter::Filter(
    const api::Session& api,
    const util::storage::lmdb::Database& db,
    const Bulk& blk,
    const Bulk& net,
    bool server) noexcept
    : api_(api)
    , lmdb_(db)
    , blk_(blk)
    , net_(net)
    , server_(server)
{
}

auto Filter::CheckNetwork(
    Type type,
    std::span<const block::Hash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<block::Hash>
{
    auto out = Vector<block::Hash>{alloc.result};

    try {
        const auto table = translate_filter_network(type);
        const auto tx = lmdb_.TransactionRO();

        for (const auto& hash : blocks) {
            if (false == lmdb_.Exists(table, hash.Bytes(), tx)) {
                out.emplace_back(hash);
            }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto Filter::HaveCfheader(Type type, ReadView block) const noexcept -> bool
{
    return exists(lmdb_, translate_header, type, block);
}

auto Filter::HaveCfheaders(
    Type type,
    std::span<const block::Hash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<bool>
{
    return exists(lmdb_, translate_header, type, blocks, alloc);
}

auto Filter::HaveCfilter(Type type, ReadView block) const noexcept -> bool
{
    return exists(lmdb_, translate_filter_main, type, block);
}

auto Filter::HaveCfilters(
    Type type,
    std::span<const block::Hash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<bool>
{
    return exists(lmdb_, translate_filter_main, type, blocks, alloc);
}

auto Filter::LoadCfheader(Type type, ReadView block, Writer&& out)
    const noexcept -> bool
{
    try {
        auto done = false;
        lmdb_.Load(translate_header(type), block, [&](const auto bytes) {
            if (bytes.empty()) { return; }

            auto record = protobuf::BlockchainFilterHeader{};
            record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
            done = copy_into(record.header(), std::move(out));
        });

        return done;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Filter::LoadCfilter(Type type, ReadView block, util::alloc::Strategy alloc)
    const noexcept -> filter::GCS
{
    try {
        const auto hash = block::Hash{block};
        auto filters = LoadCfilters(type, {&hash, 1u}, alloc);

        if (filters.empty()) {
            throw std::runtime_error{"failed to load cfilter"};
        }

        return std::move(filters.front());
    } catch (const std::exception& e) {
        util::LogVerbose()(LVX_LOC)(e.what()).Flush();

        return filter::GCS{alloc.result};
    }
}

auto Filter::LoadCfilterHash(Type type, ReadView block, Writer&& out)
    const noexcept -> bool
{
    try {
        auto done = false;
        lmdb_.Load(translate_header(type), block, [&](const auto bytes) {
            if (bytes.empty()) { return; }

            auto record = protobuf::BlockchainFilterHeader{};
            record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
            done = copy_into(record.hash(), std::move(out));
        });

        return done;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Filter::LoadCfilters(
    Type type,
    std::span<const block::Hash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<filter::GCS>
{
    try {
        const auto table = translate_filter_main(type);
        const auto tx = lmdb_.TransactionRO();
        // Built on the caller's allocator, as the list is.
        const auto read = [&](ReadView bytes) -> filter::GCS {
            auto record = protobuf::GCS{};
            record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
            auto out = factory::GCS(api_, record, alloc.result);

            if (false == out.IsValid()) {
                util::LogError()(LVX_LOC)("stored cfilter is not valid")
                    .Flush();
            }

            return out;
        };
        auto views = blk_.LoadBytes<block::Hash>(table, blocks, tx, alloc);
        auto out = Vector<filter::GCS>{alloc.result};
        out.reserve(views.size());

        for (const auto& view : views) {
            if (view.empty()) {
                out.emplace_back();
            } else {
                out.emplace_back(read(view));
            }
        }

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Vector<filter::GCS>{alloc.result};
    }
}

auto Filter::LoadNetwork(
    Type type,
    std::span<const block::Hash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>
{
    try {
        const auto table = translate_filter_network(type);
        const auto tx = lmdb_.TransactionRO();

        return net_.LoadBytes<block::Hash>(table, blocks, tx, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Vector<ReadView>(blocks.size(), alloc.result);
    }
}

auto Filter::save_network(
    const util::Logger& log,
    blockchain::Type chain,
    Type type,
    std::span<const CFilterParams> filters,
    util::storage::lmdb::Transaction* parent,
    util::alloc::Strategy alloc) const noexcept(false) -> void
{
    const auto code = filter::internal::Serialize(chain, type);
    auto keys = std::vector<const block::Hash*>{};
    auto sizes = std::vector<std::size_t>{};
    keys.reserve(filters.size());
    sizes.reserve(filters.size());

    for (const auto& [hash, filter] : filters) {
        keys.emplace_back(&hash);
        sizes.emplace_back(
            prefix_size_ + filter.SerializedSize(Serialization::Network));
    }

    const auto write = [&](std::size_t i, Writer&& out) -> bool {
        try {
            if ((i >= filters.size()) || (sizes[i] < prefix_size_)) {
                util::LogAbort()(LVX_LOC)("assertion failure").Abort();
            }

            const auto& [hash, filter] = filters[i];
            auto buffer = out.Reserve(sizes[i]);

            if (false == buffer.IsValid(sizes[i])) {
                throw std::runtime_error{"failed to allocate output bytes"};
            }

            std::memcpy(buffer.data(), &code, sizeof(code));
            std::memcpy(buffer.data() + sizeof(code), hash.data(), hash.size());
            if (false == buffer.RemovePrefix(prefix_size_)) {
                throw std::runtime_error{"range update error"};
            }

            return filter.Serialize(Serialization::Network, Writer{buffer});
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    };

    auto views = Bulk::Vector<ReadView>{alloc.work};

    // A record that failed alone fails the batch too: nothing may point at
    // a filter that is not there.
    if ((false == net_.Store<block::Hash>(
                      log, translate_filter_network(type), keys, sizes, write,
                      views, parent, alloc)) ||
        std::ranges::any_of(views, [](auto v) { return v.empty(); })) {
        throw std::runtime_error{"failed to save network format cfilters"};
    }
}

auto Filter::Store(
    const util::Logger& log,
    blockchain::Type chain,
    Type type,
    const block::Hash& block,
    const filter::GCS& filter,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    try {
        const auto one = CFilterParams{block, filter};
        save_network(log, chain, type, {&one, 1u}, nullptr, alloc);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Filter::store_cfheaders(
    Type type,
    std::span<const CFHeaderParams> headers,
    util::storage::lmdb::Transaction& tx) const noexcept -> bool
{
    try {
        const auto table = translate_header(type);

        for (const auto& [block, header, hash] : headers) {
            auto record = protobuf::BlockchainFilterHeader{};
            record.set_version(1);
            record.set_header(std::string{header.Bytes()});
            record.set_hash(std::string{hash.Bytes()});
            const auto bytes = record.SerializeAsString();

            if (false == lmdb_.Store(table, block.Bytes(), bytes, tx).first) {
                return false;
            }
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Filter::StoreCfheaders(
    Type type,
    std::span<const CFHeaderParams> headers,
    util::alloc::Strategy) const noexcept -> bool
{
    try {
        auto tx = lmdb_.TransactionRW();

        if (false == store_cfheaders(type, headers, tx)) { return false; }

        return tx.Finalize(true);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Filter::StoreCfilters(
    const util::Logger& log,
    blockchain::Type chain,
    Type type,
    std::span<const CFilterParams> filters,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    return StoreCfilters(log, chain, type, {}, filters, alloc);
}

auto Filter::StoreCfilters(
    const util::Logger& log,
    blockchain::Type chain,
    Type type,
    std::span<const CFHeaderParams> headers,
    std::span<const CFilterParams> filters,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    try {
        if ((false == headers.empty()) && (headers.size() != filters.size())) {
            throw std::runtime_error{
                "wrong number of filters compared to headers"};
        }

        auto records = std::vector<protobuf::GCS>(filters.size());
        auto keys = std::vector<const block::Hash*>{};
        auto sizes = std::vector<std::size_t>{};
        keys.reserve(filters.size());
        sizes.reserve(filters.size());
        auto i = std::size_t{0};

        for (const auto& [hash, filter] : filters) {
            if (false == filter.IsValid()) {
                throw std::runtime_error{"invalid cfilter"};
            }

            if (false == filter.Internal().Serialize(records[i])) {
                throw std::runtime_error{"Failed to serialize gcs"};
            }

            keys.emplace_back(&hash);
            sizes.emplace_back(records[i].ByteSizeLong());
            ++i;
        }

        auto tx = lmdb_.TransactionRW();

        if ((false == headers.empty()) &&
            (false == store_cfheaders(type, headers, tx))) {
            throw std::runtime_error{"failed to save cfheaders"};
        }

        const auto write = [&](std::size_t n, Writer&& out) -> bool {
            if (n >= records.size()) { return false; }

            const auto size = sizes[n];
            auto buffer = out.Reserve(size);

            if (false == buffer.IsValid(size)) { return false; }

            return records[n].SerializeToArray(
                buffer.data(), static_cast<int>(size));
        };

        auto views = Bulk::Vector<ReadView>{alloc.work};

        // A filter that failed alone fails the whole batch: the caller
        // moves its tips on it.
        if (false == blk_.Store<block::Hash>(
                         log, translate_filter_main(type), keys, sizes, write,
                         views, &tx, alloc)) {
            return false;
        }

        if (std::ranges::any_of(views, [](auto v) { return v.empty(); })) {
            throw std::runtime_error{"failed to save cfilters"};
        }

        if (server_ && (params::get(chain).DefaultCfilterType() == type)) {
            try {
                save_network(log, chain, type, filters, &tx, alloc);
            } catch (...) {
                throw std::runtime_error{
                    "failed to save network format cfilters"};
            }
        }

        return tx.Finalize(true);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

Filter::~Filter() = default;
}  // namespace lumvex::blockchain::database::common
