#include "lumvex/v2/util/storage/plugin/Drivers.hpp"

#include <exception>
#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::util::storage::plugin
{
namespace
{
auto make_list(
    const std::shared_ptr<const Driver>& primary,
    const std::vector<std::shared_ptr<const Driver>>& backups) noexcept
    -> std::vector<const Driver*>
{
    auto out = std::vector<const Driver*>{};

    if (primary) { out.emplace_back(primary.get()); }

    for (const auto& backup : backups) { out.emplace_back(backup.get()); }

    return out;
}
}  // namespace

Drivers::Drivers(
    std::shared_ptr<const Driver> primary,
    std::vector<std::shared_ptr<const Driver>> backups) noexcept
    : primary_(std::move(primary))
    , backups_(std::move(backups))
    , list_(make_list(primary_, backups_))
    , root_lock_()
    , root_()
    , pending_lock_()
    , pending_()
{
}

auto Drivers::At(std::size_t index) const noexcept -> const Driver*
{
    return (index < list_.size()) ? list_[index] : nullptr;
}

auto Drivers::Commit(const Hash& root, Bucket bucket) const noexcept -> bool
{
    LogTrace()(LVX_LOC)("committing queue and updating root hash to ")(root)
        .Flush();
    auto lock = std::lock_guard{pending_lock_};
    pending_.RecalculateViews();
    auto stored = false;

    for (const auto* driver : list_) {
        if (driver->Commit(root, pending_.Keys(), pending_.Data(), bucket)) {
            stored = true;
        } else {
            LogError()(LVX_LOC)("error committing to ")(driver->Description())(
                " driver")
                .Flush();
        }
    }

    if (false == stored) {
        LogError()(LVX_LOC)("no driver stored root hash ")(
            root)("; keeping root hash ")(Root())(" and ")(pending_.size())(
            " queued objects for the next commit")
            .Flush();

        return false;
    }

    pending_.Reset();
    auto rootLock = std::lock_guard{root_lock_};
    root_ = root;

    return true;
}

auto Drivers::Copy(
    std::span<const Hash> keys,
    Bucket from,
    Bucket to,
    const Hash* root,
    const Driver* target) const noexcept -> bool
{
    LogTrace()(LVX_LOC)("copying ")(keys.size())(" objects").Flush();

    try {
        auto batch = driver::PendingWrite{};
        const auto order = get_search_order(from);

        for (auto i = std::size_t{0}; i < keys.size(); ++i) {
            const auto& key = keys[i];

            if (false == Load(
                             key, ErrorReporting::verbose, order,
                             batch.Add(key), nullptr)) {
                LogError()(LVX_LOC)("failed to load item ")(key).Flush();

                return false;
            }

            const auto last = (i + 1u) == keys.size();

            if ((batch.size() == batch_size_) || last) {
                batch.RecalculateViews();

                if (false == write(batch, to, last ? root : nullptr, target)) {
                    LogError()(LVX_LOC)("failed to save batch").Flush();

                    return false;
                }

                batch.Reset();
            }
        }

        if (keys.empty() && (nullptr != root)) {
            if (false == write(batch, to, root, target)) {
                LogError()(LVX_LOC)("failed to save batch").Flush();

                return false;
            }
        }

        return true;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Drivers::EmptyBucket(Bucket bucket) const noexcept -> bool
{
    auto emptied = false;

    for (const auto* driver : list_) {
        if (driver->EmptyBucket(bucket)) {
            emptied = true;
        } else {
            LogError()(LVX_LOC)("error emptying bucket in ")(
                driver->Description())(" driver")
                .Flush();
        }
    }

    return emptied;
}

auto Drivers::Load(
    const Hash& key,
    ErrorReporting reporting,
    Search order,
    Writer&& value,
    const Driver* only) const noexcept -> bool
{
    const auto& log =
        (ErrorReporting::verbose == reporting) ? LogError() : LogTrace();

    if (nullptr != only) {
        if (only->Load(log, key, order, std::move(value))) { return true; }

        log(LVX_LOC)("key ")(key)(" not found by ")(only->Description())(
            " driver")
            .Flush();

        return false;
    }

    for (const auto* driver : list_) {
        if (driver->Load(log, key, order, std::move(value))) { return true; }

        log(LVX_LOC)("key ")(key)(" not found by ")(driver->Description())(
            " driver")
            .Flush();
    }

    log(LVX_LOC)("key ")(key)(" not found by any driver").Flush();

    return false;
}

auto Drivers::Primary() const noexcept -> const Driver*
{
    return primary_.get();
}

auto Drivers::Queue(const Hash& key, std::string_view bytes) const noexcept
    -> bool
{
    try {
        LogTrace()(LVX_LOC)("queueing hash ")(key)(" for next save").Flush();
        auto lock = std::lock_guard{pending_lock_};
        pending_.Add(key, bytes);

        return true;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Drivers::Queued() const noexcept -> std::size_t
{
    auto lock = std::lock_guard{pending_lock_};

    return pending_.size();
}

auto Drivers::Root() const noexcept -> Hash
{
    auto lock = std::lock_guard{root_lock_};

    return root_;
}

auto Drivers::SelectRoot(const Revision& revision) const noexcept
    -> std::optional<Best>
{
    if (list_.empty()) {
        LogError()(LVX_LOC)(" no storage drivers instantiated").Flush();

        return std::nullopt;
    }

    LogTrace()(LVX_LOC)("searching ")(list_.size())(
        " drivers for best root hash")
        .Flush();
    auto best = std::optional<Best>{};
    auto bestRevision = std::uint64_t{0};

    for (auto i = std::size_t{0}; i < list_.size(); ++i) {
        const auto& driver = *list_[i];
        auto root = driver.LoadRoot();

        if (false == is_valid(root)) { continue; }

        const auto rev = revision(driver, root);
        LogTrace()(LVX_LOC)(driver.Description())(" driver has root hash ")(
            root)(" and revision ")(rev)
            .Flush();

        // Strictly greater: among equal revisions the earlier driver stays.
        if (rev > bestRevision) {
            bestRevision = rev;
            best = Best{i, std::move(root)};
        }
    }

    if (false == best.has_value()) {
        LogTrace()(LVX_LOC)("initializing empty database").Flush();

        return std::nullopt;
    }

    LogTrace()(LVX_LOC)(list_[best->index_]->Description())(" at index ")(
        best->index_)(" has best root hash")
        .Flush();
    auto lock = std::lock_guard{root_lock_};
    root_ = best->root_;

    return best;
}

auto Drivers::write(
    const driver::PendingWrite& batch,
    Bucket to,
    const Hash* root,
    const Driver* target) const noexcept -> bool
{
    const auto one = [&](const Driver& driver) {
        if (nullptr == root) {
            return driver.Store(batch.Keys(), batch.Data(), to);
        } else {
            return driver.Commit(*root, batch.Keys(), batch.Data(), to);
        }
    };

    if (nullptr != target) { return one(*target); }

    auto stored = false;

    for (const auto* driver : list_) {
        if (one(*driver)) {
            stored = true;
        } else {
            LogError()(LVX_LOC)("error writing to ")(driver->Description())(
                " driver")
                .Flush();
        }
    }

    return stored;
}

Drivers::~Drivers() = default;
}  // namespace lumvex::util::storage::plugin
