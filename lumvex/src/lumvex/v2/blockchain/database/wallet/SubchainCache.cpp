#include "lumvex/v2/blockchain/database/wallet/SubchainCache.hpp"

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database::wallet
{
namespace
{
constexpr auto small_ = std::size_t{1000};
// Reserved at the first pattern loaded, not before: a chain whose wallet
// never scans keeps its stores small.
constexpr auto reserved_patterns_ = std::size_t{1000000};
}  // namespace

SubchainCache::SubchainCache(
    const api::Session& api,
    const util::storage::lmdb::Database& lmdb) noexcept
    : api_(api)
    , lmdb_(lmdb)
{
    index_.reserve(small_);
    last_indexed_.reserve(small_);
    last_scanned_.reserve(small_);
    pattern_index_.reserve(small_);
}

auto SubchainCache::Clear() noexcept -> void
{
    {
        auto lock = std::scoped_lock{last_indexed_lock_};
        last_indexed_.clear();
    }
    {
        auto lock = std::scoped_lock{last_scanned_lock_};
        last_scanned_.clear();
    }
}

auto SubchainCache::DecodeIndex(const SubchainID& id) noexcept(false)
    -> const db::SubchainID&
{
    auto lock = std::scoped_lock{index_lock_};

    if (const auto* out = load_index(id); nullptr != out) { return *out; }

    throw std::out_of_range{"index " + id.AsHex() + " not found in database"};
}

auto SubchainCache::GetIndex(
    const base::identifier::Account& subaccount,
    crypto::Subchain subchain,
    filter::gcs::Type type,
    db::VersionNumber version,
    util::storage::lmdb::Transaction& tx) noexcept(false) -> SubchainID
{
    auto id = subchain_index(api_, subaccount, subchain, type, version);
    auto lock = std::scoped_lock{index_lock_};
    const auto* record = load_index(id);

    if (nullptr == record) {
        record =
            &index_
                 .emplace(
                     std::piecewise_construct, std::forward_as_tuple(id),
                     std::forward_as_tuple(subchain, type, version, subaccount))
                 .first->second;
    }

    // Checked on every call, so that a record whose transaction did not
    // commit (a full disk) is stored by the next one.
    if (false == lmdb_.Exists(chain::SubchainIDTable, id.Bytes(), tx)) {
        const auto stored = lmdb_.Store(
            chain::SubchainIDTable, id.Bytes(), record->Bytes(), tx);

        if (false == stored.first) {
            util::LogError()(LVX_LOC)("Failed to write index to database")
                .Flush();
        }
    }

    return id;
}

auto SubchainCache::GetLastIndexed(const SubchainID& id) noexcept
    -> std::optional<lumvex::crypto::hd::Index>
{
    auto lock = std::scoped_lock{last_indexed_lock_};

    if (const auto i = last_indexed_.find(id); last_indexed_.end() != i) {
        return i->second;
    }

    auto out = std::optional<lumvex::crypto::hd::Index>{};
    lmdb_.Load(chain::SubchainLastIndexed, id.Bytes(), [&](ReadView value) {
        if (sizeof(lumvex::crypto::hd::Index) != value.size()) {
            throw std::runtime_error{"invalid value in database"};
        }

        auto index = lumvex::crypto::hd::Index{0};

        for (auto i = std::size_t{0}; i < value.size(); ++i) {
            index |= static_cast<lumvex::crypto::hd::Index>(
                         static_cast<std::uint8_t>(value[i]))
                     << (8U * i);
        }

        out.emplace(index);
    });

    if (out.has_value()) {
        last_indexed_.emplace(id, *out);
    } else {
        util::LogTrace()(LVX_LOC)("last indexed for ")(id.AsHex())(
            " not found in database")
            .Flush();
    }

    return out;
}

auto SubchainCache::GetLastScanned(const SubchainID& id) noexcept
    -> block::Position
{
    auto lock = std::scoped_lock{last_scanned_lock_};

    if (const auto i = last_scanned_.find(id); last_scanned_.end() != i) {
        return i->second.Decode();
    }

    try {
        auto loaded = std::optional<encoded::Position>{};
        lmdb_.Load(chain::SubchainLastScanned, id.Bytes(), [&](ReadView value) {
            loaded.emplace(value);
        });

        if (loaded.has_value()) {
            const auto& position =
                last_scanned_.emplace(id, std::move(*loaded)).first->second;

            return position.Decode();
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    util::LogVerbose()(LVX_LOC)("last scanned for ")(id.AsHex())(
        " not found in database")
        .Flush();

    return block::Position::Null();
}

auto SubchainCache::GetPattern(const PatternID& id) noexcept -> const Patterns&
{
    auto lock = std::scoped_lock{patterns_lock_};

    if (const auto i = patterns_.find(id); patterns_.end() != i) {
        return i->second;
    }

    if (patterns_.empty()) { patterns_.reserve(reserved_patterns_); }

    auto& out = patterns_[id];
    lmdb_.Load(
        chain::WalletPatterns, id.Bytes(),
        [&](ReadView value) { out.emplace(value); },
        util::storage::lmdb::Mode::Multiple);

    return out;
}

auto SubchainCache::GetPatternIndex(const SubchainID& id) noexcept
    -> const PatternIndex&
{
    auto lock = std::scoped_lock{pattern_index_lock_};

    if (const auto i = pattern_index_.find(id); pattern_index_.end() != i) {
        return i->second;
    }

    auto& out = pattern_index_[id];
    lmdb_.Load(
        chain::SubchainPatterns, id.Bytes(),
        [&](ReadView value) {
            auto pattern = base::Identifier{base::Identifier::Null()};
            pattern.Assign(value);
            out.emplace(std::move(pattern));
        },
        util::storage::lmdb::Mode::Multiple);

    return out;
}

auto SubchainCache::load_index(const SubchainID& id) noexcept(false)
    -> const db::SubchainID*
{
    if (const auto i = index_.find(id); index_.end() != i) {
        return &i->second;
    }

    const db::SubchainID* out{nullptr};
    lmdb_.Load(chain::SubchainIDTable, id.Bytes(), [&](ReadView value) {
        out = &index_
                   .emplace(
                       std::piecewise_construct, std::forward_as_tuple(id),
                       std::forward_as_tuple(value))
                   .first->second;
    });

    return out;
}

auto SubchainCache::SetLastScanned(
    const SubchainID& id,
    const block::Position& position,
    util::storage::lmdb::Transaction& tx) noexcept -> bool
{
    try {
        auto lock = std::scoped_lock{last_scanned_lock_};
        last_scanned_.erase(id);
        const auto& encoded =
            last_scanned_.emplace(id, encoded::Position{position})
                .first->second;
        const auto stored = lmdb_.Store(
            chain::SubchainLastScanned, id.Bytes(), encoded.Encoded(), tx);

        if (stored.first) { return true; }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    util::LogError()(LVX_LOC)("failed to update database").Flush();

    return false;
}

SubchainCache::~SubchainCache() = default;
}  // namespace lumvex::blockchain::database::wallet
