#include "lumvex/v2/blockchain/database/chain/HeaderPrivate.hpp"

#include <array>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/protobuf/BlockchainBlockLocalData.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "lumvex/v2/blockchain/node/headeroracle/Checkpoints.hpp"
#include "lumvex/v2/blockchain/node/headeroracle/Update.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database
{
namespace
{
using Integer = std::array<char, sizeof(std::uint64_t)>;

auto integer(std::uint64_t value) noexcept -> Integer
{
    auto out = Integer{};
    std::memcpy(out.data(), &value, out.size());

    return out;
}

auto view(const Integer& bytes) noexcept -> ReadView
{
    return {bytes.data(), bytes.size()};
}

auto key_of(Key key) noexcept -> std::size_t
{
    return static_cast<std::size_t>(key);
}

auto height_key(block::Height height) noexcept -> Integer
{
    return integer(static_cast<std::uint64_t>(normalize(height)));
}

auto decode(ReadView bytes, block::Height& out) noexcept(false) -> void
{
    if (sizeof(out) != bytes.size()) {
        throw std::out_of_range{"database value is not a block height"};
    }

    std::memcpy(&out, bytes.data(), sizeof(out));
}

auto decode(ReadView bytes, block::Hash& out) noexcept(false) -> void
{
    if (false == out.Assign(bytes)) {
        throw std::out_of_range{"failed to read block hash from database"};
    }
}

auto decode(ReadView bytes, protobuf::BlockchainBlockLocalData& out) noexcept
    -> void
{
    out = protobuf::Factory<protobuf::BlockchainBlockLocalData>(
        bytes.data(), bytes.size());
}
}  // namespace

auto normalize(block::Height height) noexcept -> block::Height
{
    return (0 > height) ? block::Height{-1} : height;
}

HeaderPrivate::HeaderPrivate(
    const api::Session& api,
    [[maybe_unused]] const node::Endpoints& endpoints,
    Common& common,
    const util::storage::lmdb::Database& db,
    Type chain) noexcept
    : api_(api)
    , chain_(chain)
    , common_(common)
    , db_(db)
{
}

auto HeaderPrivate::best_block(block::Height height, const Transaction& tx)
    const noexcept(false) -> block::Hash
{
    if (false == block::is_valid_height(height)) {
        throw std::out_of_range{"invalid height: " + std::to_string(height)};
    }

    auto position = block::Position{height, block::Hash{}};
    read_best_position(position, tx);

    return position.hash_;
}

auto HeaderPrivate::BestBlock(block::Height height) const noexcept(false)
    -> block::Hash
{
    const auto tx = db_.TransactionRO();

    return best_block(height, tx);
}

auto HeaderPrivate::BestChain(util::alloc::Strategy alloc) const noexcept(false)
    -> Positions
{
    auto out = Positions{alloc.result};
    const auto tx = db_.TransactionRO();
    db_.Read(
        chain::BestHeaderChain,
        [&](ReadView key, ReadView value) {
            auto height = block::Height{};
            auto hash = block::Hash{};
            decode(key, height);
            decode(value, hash);
            out.emplace_back(height, std::move(hash));

            return true;
        },
        util::storage::lmdb::Dir::Forward, tx);

    if (out.empty()) {
        throw std::runtime_error{"best chain is not initialized"};
    }

    if (0 != out.front().height_) {
        throw std::runtime_error{
            "best chain does not begin with genesis position"};
    }

    const auto next = out.back().height_ + 1;

    if ((0 > next) || (static_cast<std::size_t>(next) != out.size())) {
        throw std::runtime_error{"best chain is not contiguous"};
    }

    return out;
}

auto HeaderPrivate::CurrentBest(util::alloc::Strategy alloc) const
    noexcept(false) -> block::Header
{
    const auto tx = db_.TransactionRO();
    auto best = read_config(Key::BestHeight, tx);
    read_best_position(best, tx);

    return load_header(best.hash_, tx, alloc);
}

auto HeaderPrivate::CurrentCheckpoint() const noexcept -> block::Position
{
    try {
        const auto tx = db_.TransactionRO();
        auto out = read_config(Key::CheckpointHeight, tx);
        read_config(Key::CheckpointHash, out, tx);

        return out;
    } catch (...) {
        return block::Position::Null();
    }
}

auto HeaderPrivate::DisconnectedHashes(util::alloc::Strategy alloc) const
    noexcept(false) -> DisconnectedList
{
    auto out = DisconnectedList{alloc.result};
    const auto tx = db_.TransactionRO();
    db_.Read(
        chain::DisconnectedBlockHeaders,
        [&](ReadView key, ReadView value) {
            auto parent = block::Hash{};
            auto child = block::Hash{};
            decode(key, parent);
            decode(value, child);
            out.emplace(std::move(parent), std::move(child));

            return true;
        },
        util::storage::lmdb::Dir::Forward, tx);

    return out;
}

auto HeaderPrivate::erase_best(block::Height height, Transaction& tx) const
    noexcept(false) -> void
{
    const auto key = height_key(height);

    if (false == db_.Delete(chain::BestHeaderChain, view(key), tx)) {
        throw std::runtime_error{
            "failed to erase best hash for height " + std::to_string(height)};
    }
}

auto HeaderPrivate::erase_disconnected(
    const block::Hash& parent,
    const block::Hash& child,
    Transaction& tx) const noexcept(false) -> void
{
    if (false == db_.Delete(
                     chain::DisconnectedBlockHeaders, parent.Bytes(),
                     child.Bytes(), tx)) {
        throw std::runtime_error{
            "failed to erase disconnected hash " + child.AsHex()};
    }
}

auto HeaderPrivate::erase_sibling(const block::Hash& hash, Transaction& tx)
    const noexcept(false) -> void
{
    if (false == db_.Delete(chain::BlockSiblings, hash.Bytes(), tx)) {
        throw std::runtime_error{
            "failed to erase sibling hash " + hash.AsHex()};
    }
}

auto HeaderPrivate::HeaderExists(const block::Hash& hash) const noexcept -> bool
{
    return common_.BlockHeaderExists(hash) &&
           db_.Exists(chain::BlockHeaderMetadata, hash.Bytes());
}

auto HeaderPrivate::import_genesis(
    const util::Logger& log,
    Transaction& tx,
    util::alloc::Strategy alloc) const noexcept(false) -> void
{
    const auto& block = params::get(chain_).GenesisBlock(api_);
    const auto& header = block.Header();
    const auto& hash = header.Hash();

    if (common_.BlockHeaderExists(hash) &&
        db_.Exists(chain::BlockHeaderMetadata, hash.Bytes(), tx)) {
        return;
    }

    auto network = std::string{};

    if (false ==
        header.Serialize(api_, Serialization::Network, util::writer(network))) {
        throw std::out_of_range{
            "failed to serialize genesis block header to network format: " +
            hash.AsHex()};
    }

    auto record = protobuf::BlockchainBlockHeader{};

    if (false == header.Internal().Serialize(api_, record)) {
        throw std::out_of_range{
            "failed to serialize genesis block header to protobuf: " +
            hash.AsHex()};
    }

    const auto metadata = protobuf::to_string(record.local());
    record.clear_local();
    const auto bytes = protobuf::to_string(record);
    const auto hashes = std::array<block::Hash, 1>{hash};
    const auto records = std::array<ReadView, 1>{bytes};
    const auto networks = std::array<ReadView, 1>{network};
    if (false ==
        common_.StoreBlockHeaders(log, hashes, records, networks, alloc)) {
        throw std::runtime_error{"failed to store block headers"};
    }

    write_metadata(hash, metadata, tx);
    write_best_hash(0, hash, tx);
    write_config(Key::BestHeight, 0, tx);
}

auto HeaderPrivate::Init(
    const util::Logger& log,
    [[maybe_unused]] std::string_view name,
    [[maybe_unused]] const api::Session& api,
    util::alloc::Strategy alloc) const noexcept(false) -> void
{
    auto tx = db_.TransactionRW();
    import_genesis(log, tx, alloc);
    auto best = read_config(Key::BestHeight, tx);
    read_best_position(best, tx);
    load_header(best.hash_, tx, alloc);

    if (false == tx.Finalize(true)) {
        throw std::runtime_error{"database commit failure"};
    }
}

auto HeaderPrivate::load_header(
    const block::Hash& hash,
    const Transaction& tx,
    util::alloc::Strategy alloc) const noexcept(false) -> block::Header
{
    auto record = common_.LoadBlockHeader(hash);
    read_metadata(hash, record, tx);
    auto out =
        api_.Internal().SessionFactory().BlockHeader(record, alloc.result);

    if (false == out.IsValid()) {
        throw std::runtime_error{
            "failed to instantiate header for block " + hash.AsHex()};
    }

    return out;
}

auto HeaderPrivate::LoadHeader(
    const block::Hash& hash,
    util::alloc::Strategy alloc) const noexcept(false) -> block::Header
{
    const auto tx = db_.TransactionRO();

    return load_header(hash, tx, alloc);
}

auto HeaderPrivate::LoadNetwork(
    std::span<const block::Hash> hashes,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::vector<ReadView>
{
    return common_.LoadNetworkHeaders(hashes, alloc);
}

auto HeaderPrivate::read_best_position(
    block::Position& position,
    const Transaction& tx) const noexcept(false) -> void
{
    const auto key = height_key(position.height_);
    auto assigned = false;
    const auto found = db_.Load(
        chain::BestHeaderChain, view(key),
        [&](ReadView bytes) { assigned = position.hash_.Assign(bytes); }, tx);

    if (false == found) {
        throw std::runtime_error{
            "best block hash for height " + std::to_string(position.height_) +
            " not recorded in database"};
    }

    if (false == assigned) {
        throw std::runtime_error{
            "failed to assign block hash for block " +
            std::to_string(position.height_)};
    }
}

auto HeaderPrivate::read_config(Key key, const Transaction& tx) const
    noexcept(false) -> block::Position
{
    auto out = block::Position{};
    const auto bytes = integer(key_of(key));
    auto error = std::exception_ptr{};
    const auto found = db_.Load(
        chain::BlockHeaderData, view(bytes),
        [&](ReadView value) {
            try {
                decode(value, out.height_);
            } catch (...) {
                error = std::current_exception();
            }
        },
        tx);

    if (error) { std::rethrow_exception(error); }

    if (false == found) {
        throw std::runtime_error{
            "requested key " + std::to_string(key_of(key)) +
            " not recorded in database"};
    }

    return out;
}

auto HeaderPrivate::read_config(
    Key key,
    block::Position& position,
    const Transaction& tx) const noexcept(false) -> void
{
    const auto bytes = integer(key_of(key));
    auto error = std::exception_ptr{};
    const auto found = db_.Load(
        chain::BlockHeaderData, view(bytes),
        [&](ReadView value) {
            try {
                decode(value, position.hash_);
            } catch (...) {
                error = std::current_exception();
            }
        },
        tx);

    if (error) { std::rethrow_exception(error); }

    if (false == found) {
        throw std::runtime_error{
            "requested key " + std::to_string(key_of(key)) +
            " not recorded in database"};
    }
}

auto HeaderPrivate::read_metadata(
    const block::Hash& hash,
    protobuf::BlockchainBlockHeader& record,
    const Transaction& tx) const noexcept(false) -> void
{
    const auto found = db_.Load(
        chain::BlockHeaderMetadata, hash.Bytes(),
        [&](ReadView bytes) { decode(bytes, *record.mutable_local()); }, tx);

    if (false == found) {
        throw std::runtime_error{
            "metadata for block " + hash.AsHex() +
            " not available in database"};
    }
}

auto HeaderPrivate::RecentPositions(util::alloc::Strategy alloc) const noexcept
    -> Positions
{
    auto out = Positions{alloc.result};
    const auto& log = util::LogTrace();
    log(LVX_LOC)(" collecting recent ")(print(chain_))(
        " positions for blocks:\n");
    auto tx = Transaction{};
    auto tip = block::Height{};

    try {
        tx = db_.TransactionRO();
        auto best = read_config(Key::BestHeight, tx);
        read_best_position(best, tx);
        tip = best.height_;
    } catch (const std::exception& e) {
        util::LogAbort()(LVX_LOC)(e.what()).Abort();
    }

    try {
        for (auto height = tip, step = block::Height{1}; 0 <= height;
             height -= step, step *= 2) {
            log(" * ")(height)("\n");
            out.emplace_back(height, best_block(height, tx));
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    log.Flush();

    return out;
}

auto HeaderPrivate::SiblingHashes(util::alloc::Strategy alloc) const
    noexcept(false) -> Hashes
{
    auto out = Hashes{alloc.result};
    const auto tx = db_.TransactionRO();
    db_.Read(
        chain::BlockSiblings,
        [&](ReadView, ReadView value) {
            auto hash = block::Hash{};
            decode(value, hash);
            out.emplace_back(std::move(hash));

            return true;
        },
        util::storage::lmdb::Dir::Forward, tx);

    return out;
}

auto HeaderPrivate::TryLoadHeader(
    const block::Hash& hash,
    util::alloc::Strategy alloc) const noexcept -> block::Header
{
    try {
        return LoadHeader(hash, alloc);
    } catch (...) {
        return block::Header{alloc.result};
    }
}

auto HeaderPrivate::write_best_hash(
    block::Height height,
    const block::Hash& hash,
    Transaction& tx) const noexcept(false) -> void
{
    const auto key = height_key(height);

    if (false ==
        db_.Store(chain::BestHeaderChain, view(key), hash.Bytes(), tx).first) {
        throw std::runtime_error{
            "failed to add best hash " + hash.AsHex() + " at position " +
            std::to_string(height)};
    }
}

auto HeaderPrivate::write_config(Key key, block::Height height, Transaction& tx)
    const noexcept(false) -> void
{
    const auto value = integer(static_cast<std::uint64_t>(normalize(height)));

    if (false ==
        db_.Store(chain::BlockHeaderData, key_of(key), view(value), tx).first) {
        throw std::runtime_error{
            "failed to set key " + std::to_string(key_of(key)) + " to value " +
            std::to_string(height)};
    }
}

auto HeaderPrivate::write_config(
    Key key,
    const block::Hash& hash,
    Transaction& tx) const noexcept(false) -> void
{
    if (false ==
        db_.Store(chain::BlockHeaderData, key_of(key), hash.Bytes(), tx)
            .first) {
        throw std::runtime_error{
            "failed to set key " + std::to_string(key_of(key)) + " to value " +
            hash.AsHex()};
    }
}

auto HeaderPrivate::write_disconnected(
    const block::Hash& parent,
    const block::Hash& child,
    Transaction& tx) const noexcept(false) -> void
{
    if (false == db_.Store(
                        chain::DisconnectedBlockHeaders, parent.Bytes(),
                        child.Bytes(), tx)
                     .first) {
        throw std::runtime_error{
            "failed to add disconnected hash " + child.AsHex()};
    }
}

auto HeaderPrivate::write_metadata(
    const block::Hash& hash,
    ReadView bytes,
    Transaction& tx) const noexcept(false) -> void
{
    if (false ==
        db_.Store(chain::BlockHeaderMetadata, hash.Bytes(), bytes, tx).first) {
        throw std::runtime_error{
            "failed to add metatada for block " + hash.AsHex()};
    }
}

auto HeaderPrivate::write_sibling(const block::Hash& hash, Transaction& tx)
    const noexcept(false) -> void
{
    if (false ==
        db_.Store(chain::BlockSiblings, hash.Bytes(), hash.Bytes(), tx).first) {
        throw std::runtime_error{"failed to add sibling hash " + hash.AsHex()};
    }
}
}  // namespace lumvex::blockchain::database
