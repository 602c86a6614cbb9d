#include "lumvex/v2/blockchain/database/wallet/Subchain.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/blockchain/database/wallet/SubchainCache.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database::wallet
{
SubchainPrivate::SubchainPrivate(
    const api::Session& api,
    const util::storage::lmdb::Database& lmdb,
    filter::gcs::Type filter) noexcept
    : api_(api)
    , lmdb_(lmdb)
    , filter_(filter)
    , lock_()
    , cache_(std::make_unique<SubchainCache>(api_, lmdb_))
    , version_(0)
{
}

auto SubchainPrivate::GetPatterns(
    const SubchainID& id,
    util::alloc::Default alloc) noexcept -> block::Patterns
{
    wait_for_init();
    auto out = block::Patterns{alloc};

    try {
        auto lock = std::shared_lock{lock_};
        const auto& record = cache_->DecodeIndex(id);
        const auto& subaccount = record.SubaccountID(api_);
        const auto subchain = block::SubchainIndex{record.Type(), subaccount};

        for (const auto& patternID : cache_->GetPatternIndex(id)) {
            for (const auto& pattern : cache_->GetPattern(patternID)) {
                out.emplace_back(
                    block::ElementIndex{pattern.Index(), subchain},
                    db::to_element(pattern, alloc));
            }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        out.clear();
    }

    return out;
}

auto SubchainPrivate::GetSubchainID(
    const base::identifier::Account& subaccount,
    crypto::Subchain subchain) noexcept -> SubchainID
{
    wait_for_init();

    try {
        auto tx = lmdb_.TransactionRW();
        auto out = [&] {
            auto lock = std::shared_lock{lock_};

            return cache_->GetIndex(
                subaccount, subchain, filter_, version_, tx);
        }();
        // A failed commit leaves the record to the next call.
        tx.Finalize(true);

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return subchain_index(api_, subaccount, subchain, filter_, version_);
    }
}

auto SubchainPrivate::GetSubchainID(
    const base::identifier::Account& subaccount,
    crypto::Subchain subchain,
    util::storage::lmdb::Transaction& tx) noexcept -> SubchainID
{
    wait_for_init();

    try {
        auto lock = std::shared_lock{lock_};

        return cache_->GetIndex(subaccount, subchain, filter_, version_, tx);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return subchain_index(api_, subaccount, subchain, filter_, version_);
    }
}

auto SubchainPrivate::Init() noexcept -> void
{
    auto version = std::optional<std::uint32_t>{};
    auto size = std::size_t{0};
    const auto key = static_cast<std::size_t>(database::Key::Version);
    lmdb_.Load(chain::Config, key, [&](ReadView value) {
        size = value.size();

        if ((4U == size) || (8U == size)) {
            auto out = std::uint32_t{0};

            for (auto i = std::size_t{0}; i < 4U; ++i) {
                out |= static_cast<std::uint32_t>(
                           static_cast<std::uint8_t>(value[i]))
                       << (8U * i);
            }

            version.emplace(out);
        }
    });

    // The environment writes its version before the wallet starts.
    if (false == version.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    version_ = *version;
    init_is_finished();
}

auto SubchainPrivate::Reorg(
    const BestPosition& best,
    util::storage::lmdb::Transaction& tx,
    const SubchainID& id,
    block::Height parent) noexcept(false) -> bool
{
    wait_for_init();
    auto lock = std::unique_lock{lock_};
    // Whatever happens below, the cached progress is read again.
    struct Clear
    {
        SubchainCache& cache_;

        ~Clear() { cache_.Clear(); }
    } clear{*cache_};
    const auto last = cache_->GetLastScanned(id).height_;

    if (last < parent) {
        util::LogTrace()(LVX_LOC)(
            "no action required for this subchain since last scanned height "
            "of ")(last)(" is below the reorg parent height ")(parent)
            .Flush();

        return true;
    }

    const auto target =
        (last > parent) ? parent : std::max<block::Height>(parent - 1, 0);
    const auto position = best(target);
    util::LogTrace()(LVX_LOC)("resetting last scanned to ")(position).Flush();

    if (false == cache_->SetLastScanned(id, position, tx)) {
        throw std::runtime_error{"database error"};
    }

    return false;
}

auto SubchainPrivate::SubchainLastIndexed(const SubchainID& id) noexcept
    -> std::optional<lumvex::crypto::hd::Index>
{
    wait_for_init();
    auto lock = std::shared_lock{lock_};

    return cache_->GetLastIndexed(id);
}

auto SubchainPrivate::SubchainLastScanned(const SubchainID& id) noexcept
    -> block::Position
{
    wait_for_init();
    auto lock = std::shared_lock{lock_};

    return cache_->GetLastScanned(id);
}

auto SubchainPrivate::SubchainSetLastScanned(
    const SubchainID& id,
    const block::Position& position) noexcept -> bool
{
    wait_for_init();

    try {
        auto tx = lmdb_.TransactionRW();
        const auto stored = [&] {
            auto lock = std::unique_lock{lock_};

            if (cache_->SetLastScanned(id, position, tx)) { return true; }

            cache_->Clear();

            return false;
        }();

        if (false == stored) {
            tx.Finalize(false);

            return false;
        }

        if (tx.Finalize(true)) { return true; }

        // Not committed: the table keeps the old position, so must the
        // cache.
        auto lock = std::unique_lock{lock_};
        cache_->Clear();
        util::LogError()(LVX_LOC)("failed to update database").Flush();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return false;
}

SubchainPrivate::~SubchainPrivate() = default;

SubchainData::SubchainData(
    const api::Session& api,
    const util::storage::lmdb::Database& lmdb,
    filter::gcs::Type filter) noexcept
    : imp_(std::make_shared<SubchainPrivate>(api, lmdb, filter))
{
}

auto SubchainData::GetPatterns(const SubchainID& id, util::alloc::Default alloc)
    const noexcept -> block::Patterns
{
    return imp_->GetPatterns(id, alloc);
}

auto SubchainData::GetSubchainID(
    const base::identifier::Account& subaccount,
    crypto::Subchain subchain) const noexcept -> SubchainID
{
    return imp_->GetSubchainID(subaccount, subchain);
}

auto SubchainData::GetSubchainID(
    const base::identifier::Account& subaccount,
    crypto::Subchain subchain,
    util::storage::lmdb::Transaction& tx) const noexcept -> SubchainID
{
    return imp_->GetSubchainID(subaccount, subchain, tx);
}

auto SubchainData::Init() noexcept -> void
{
    imp_->Init();
}

auto SubchainData::Reorg(
    const BestPosition& best,
    util::storage::lmdb::Transaction& tx,
    const SubchainID& id,
    block::Height parent) const noexcept(false) -> bool
{
    return imp_->Reorg(best, tx, id, parent);
}

auto SubchainData::SubchainLastIndexed(const SubchainID& id) const noexcept
    -> std::optional<lumvex::crypto::hd::Index>
{
    return imp_->SubchainLastIndexed(id);
}

auto SubchainData::SubchainLastScanned(const SubchainID& id) const noexcept
    -> block::Position
{
    return imp_->SubchainLastScanned(id);
}

auto SubchainData::SubchainSetLastScanned(
    const SubchainID& id,
    const block::Position& position) const noexcept -> bool
{
    return imp_->SubchainSetLastScanned(id, position);
}
}  // namespace lumvex::blockchain::database::wallet
