#include "lumvex/v2/util/storage/lmdb/DatabasePrivate.hpp"

#include <lmdb.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.internal.hpp"

namespace lumvex::util::storage::lmdb
{
namespace
{
constexpr auto max_readers_ = 1024u;
// The environment's files hold seeds and keys.
constexpr auto file_mode_ = mdb_mode_t{0600};
// The code of a write refused inside a callback of the same database.
constexpr auto refused_ = EDEADLK;

auto value(ReadView view) noexcept -> MDB_val
{
    return {view.size(), const_cast<char*>(view.data())};
}

auto view(const MDB_val& value) noexcept -> ReadView
{
    return {static_cast<const char*>(value.mv_data), value.mv_size};
}

// A read-only transaction of one operation.
class ReadTxn
{
    MapGate& gate_;
    const std::thread::id token_;

public:
    MDB_txn* txn_{nullptr};
    int rc_{0};

    ReadTxn(MDB_env* env, MapGate& gate) noexcept
        : gate_(gate)
        , token_(gate_.Enter())
        , rc_(::mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn_))
    {
    }
    ReadTxn(const ReadTxn&) = delete;
    ReadTxn(ReadTxn&&) = delete;
    auto operator=(const ReadTxn&) -> ReadTxn& = delete;
    auto operator=(ReadTxn&&) -> ReadTxn& = delete;
    ~ReadTxn()
    {
        if (nullptr != txn_) { ::mdb_txn_abort(txn_); }

        gate_.Leave(token_);
    }
};

class Cursor
{
public:
    MDB_cursor* cursor_{nullptr};
    int rc_{0};

    Cursor(MDB_txn* txn, MDB_dbi dbi) noexcept
        : rc_(::mdb_cursor_open(txn, dbi, &cursor_))
    {
    }
    Cursor(const Cursor&) = delete;
    Cursor(Cursor&&) = delete;
    auto operator=(const Cursor&) -> Cursor& = delete;
    auto operator=(Cursor&&) -> Cursor& = delete;
    ~Cursor()
    {
        if (nullptr != cursor_) { ::mdb_cursor_close(cursor_); }
    }
};

// A cursor on one table, in the caller's transaction or, without one, in a
// read-only transaction of its own. What it could not open is logged at the
// caller's position.
class TableCursor
{
public:
    MDB_txn* txn_{nullptr};

    TableCursor(
        MDB_env* env,
        MapGate& gate,
        const Transaction* txn,
        MDB_dbi dbi,
        const std::source_location& location =
            std::source_location::current()) noexcept
    {
        if (nullptr == txn) {
            local_.emplace(env, gate);
            txn_ = local_->txn_;
        } else {
            txn_ = txn->Internal().txn_;
        }

        if (nullptr == txn_) {
            LogError()(location)("Failed to start transaction").Flush();

            return;
        }

        cursor_.emplace(txn_, dbi);

        if (MDB_SUCCESS != cursor_->rc_) {
            LogError()(location)("Failed to get cursor").Flush();
        }
    }
    TableCursor(const TableCursor&) = delete;
    TableCursor(TableCursor&&) = delete;
    auto operator=(const TableCursor&) -> TableCursor& = delete;
    auto operator=(TableCursor&&) -> TableCursor& = delete;

    [[nodiscard]] auto get() const noexcept -> MDB_cursor*
    {
        return cursor_->cursor_;
    }
    [[nodiscard]] auto ok() const noexcept -> bool
    {
        return cursor_.has_value() && (MDB_SUCCESS == cursor_->rc_);
    }

private:
    // Declared before the cursor, so the cursor closes first.
    std::optional<ReadTxn> local_{};
    std::optional<Cursor> cursor_{};
};
}  // namespace

// Marks the calling thread as inside a callback of one database, for as
// long as the callback runs.
class DatabasePrivate::CallbackScope
{
public:
    static auto Contains(const DatabasePrivate* db) noexcept -> bool
    {
        return std::ranges::find(active_, db) != active_.end();
    }

    explicit CallbackScope(const DatabasePrivate* db) noexcept(false)
    {
        active_.emplace_back(db);
    }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope(CallbackScope&&) = delete;
    auto operator=(const CallbackScope&) -> CallbackScope& = delete;
    auto operator=(CallbackScope&&) -> CallbackScope& = delete;
    ~CallbackScope() { active_.pop_back(); }

private:
    static thread_local std::vector<const DatabasePrivate*> active_;
};

thread_local std::vector<const DatabasePrivate*>
    DatabasePrivate::CallbackScope::active_{};

auto print_lmdb_error(int code) noexcept -> std::string_view
{
    return ::mdb_strerror(code);
}

auto print(const Result& result) noexcept -> std::string_view
{
    return print_lmdb_error(result.second);
}

DatabasePrivate::DatabasePrivate(
    const TableNames& names,
    const std::filesystem::path& folder,
    std::span<const TableParams> tables,
    Flags flags,
    std::size_t extra,
    std::size_t mapSize,
    allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
    , names_(names)
{
    const auto count = tables.size() + extra;

    Expects(
        (count >= extra) &&
        (count < std::size_t{std::numeric_limits<std::uint32_t>::max()}));

    open(folder, flags, count, mapSize);
    open_tables(tables);
    writer_ = std::make_unique<WriterThread>(env_);
    gate_ = std::make_unique<MapGate>(env_);
}

auto DatabasePrivate::begin_rw(Transaction* parent, Ends ends, int& rc)
    const noexcept -> Transaction
{
    rc = MDB_SUCCESS;

    if (in_callback(this)) {
        LogError()(LVX_LOC)(
            "a write transaction may not begin inside a callback of the "
            "same database")
            .Flush();
        rc = refused_;

        return {};
    }

    auto empty = Transaction{};
    auto& given = (nullptr == parent) ? empty.Internal() : parent->Internal();

    if (false == given.IsReadWrite() && (nullptr != given.txn_)) {
        // LMDB refuses a write transaction nested in a read-only one.
        rc = EINVAL;

        return {};
    }

    try {
        auto imp = std::make_unique<TransactionPrivate>();

        if (given.IsReadWrite()) {
            imp->hold_ = given.hold_;
        } else {
            imp->entered_ = gate_->Enter();
            imp->gate_ = gate_.get();
            write_lock_.acquire();
            imp->hold_ = std::make_shared<WriteHold>(write_lock_);
        }

        if (nullptr != given.txn_) {
            rc = ::mdb_txn_begin(env_, given.txn_, 0, &imp->txn_);
        } else if (Ends::AnyThread == ends) {
            rc = writer_->Begin(imp->txn_);
            imp->writer_ = writer_.get();
        } else {
            rc = ::mdb_txn_begin(env_, nullptr, 0, &imp->txn_);
            imp->owner_ = std::this_thread::get_id();
        }

        if (MDB_SUCCESS != rc) {
            imp->txn_ = nullptr;
            imp->writer_ = nullptr;
            imp->hold_.reset();

            if (nullptr != imp->gate_) {
                imp->gate_->Leave(imp->entered_);
                imp->gate_ = nullptr;
            }

            return {};
        }

        if (nullptr != given.txn_) {
            imp->parent_ = &given;
            given.child_ = imp.get();
        }

        return Transaction{std::move(imp)};
    } catch (...) {
        rc = ENOMEM;

        return {};
    }
}

auto DatabasePrivate::dbi(Table table) const noexcept(false) -> unsigned int
{
    auto lock = std::shared_lock{tables_lock_};

    return tables_.at(table);
}

auto DatabasePrivate::Delete(
    Table table,
    std::optional<ReadView> key,
    std::optional<ReadView> value,
    Transaction* parent) const noexcept -> bool
{
    try {
        const auto handle = dbi(table);
        const auto rc = write(parent, [&](MDB_txn* txn) {
            if (false == key.has_value()) { return ::mdb_drop(txn, handle, 0); }

            auto k = lmdb::value(*key);

            if (value.has_value()) {
                auto v = lmdb::value(*value);

                return ::mdb_del(txn, handle, &k, &v);
            }

            return ::mdb_del(txn, handle, &k, nullptr);
        });

        if (MDB_SUCCESS == rc) { return true; }

        LogTrace()(LVX_LOC)(print_lmdb_error(rc)).Flush();

        return false;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto DatabasePrivate::Exists(
    Table table,
    ReadView key,
    std::optional<ReadView> value,
    const Transaction* txn) const noexcept -> bool
{
    try {
        const auto handle = dbi(table);
        const auto cursor = TableCursor{env_, *gate_, txn, handle};

        if (false == cursor.ok()) { return false; }

        auto k = lmdb::value(key);
        auto v = MDB_val{};

        if (false == value.has_value()) {
            return MDB_SUCCESS ==
                   ::mdb_cursor_get(cursor.get(), &k, &v, MDB_SET);
        }

        auto flags = 0u;
        ::mdb_dbi_flags(cursor.txn_, handle, &flags);

        if (0u != (flags & MDB_DUPSORT)) {
            v = lmdb::value(*value);

            return MDB_SUCCESS ==
                   ::mdb_cursor_get(cursor.get(), &k, &v, MDB_GET_BOTH);
        }

        // LMDB compares values only in duplicate tables.
        if (MDB_SUCCESS !=
            ::mdb_cursor_get(cursor.get(), &k, &v, MDB_SET_KEY)) {
            return false;
        }

        return view(v) == *value;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto DatabasePrivate::in_callback(const DatabasePrivate* db) noexcept -> bool
{
    return CallbackScope::Contains(db);
}

auto DatabasePrivate::Load(
    Table table,
    ReadView key,
    const Callback& cb,
    const Transaction* txn,
    Mode mode) const noexcept -> bool
{
    try {
        const auto handle = dbi(table);
        const auto cursor = TableCursor{env_, *gate_, txn, handle};

        if (false == cursor.ok()) { return false; }

        auto k = lmdb::value(key);
        auto v = MDB_val{};

        if (MDB_SUCCESS !=
            ::mdb_cursor_get(cursor.get(), &k, &v, MDB_SET_KEY)) {
            return false;
        }

        const auto scope = CallbackScope{this};
        cb(view(v));

        auto flags = 0u;
        ::mdb_dbi_flags(cursor.txn_, handle, &flags);

        // In a table of one value per key the next duplicate would be the
        // next key's value.
        if ((Mode::Multiple == mode) && (0u != (flags & MDB_DUPSORT))) {
            while (MDB_SUCCESS ==
                   ::mdb_cursor_get(cursor.get(), &k, &v, MDB_NEXT_DUP)) {
                cb(view(v));
            }
        }

        return true;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto DatabasePrivate::open(
    const std::filesystem::path& folder,
    Flags flags,
    std::size_t maxDatabases,
    std::size_t mapSize) noexcept -> void
{
    // Nothing can go on without its database: the reason ends the process.
    const auto failed = [this](std::string_view what, int rc) {
        if (nullptr != env_) { ::mdb_env_close(env_); }

        LogAbort()(LVX_LOC)(what)(print_lmdb_error(rc)).Abort();
    };
    // Readers may use a transaction on any thread, and a thread may hold
    // several.
    flags |= MDB_NOTLS;

    if (auto rc = ::mdb_env_create(&env_); MDB_SUCCESS != rc) {
        env_ = nullptr;
        failed("failed to mdb_env_create: ", rc);
    }

    if (auto rc = ::mdb_env_set_mapsize(env_, mapSize); MDB_SUCCESS != rc) {
        failed("failed to set mapsize: ", rc);
    }

    if (auto rc =
            ::mdb_env_set_maxdbs(env_, static_cast<MDB_dbi>(maxDatabases));
        MDB_SUCCESS != rc) {
        failed("failed to set maxdbs: ", rc);
    }

    if (auto rc = ::mdb_env_set_maxreaders(env_, max_readers_);
        MDB_SUCCESS != rc) {
        failed("failed to set maxreaders: ", rc);
    }

    protect_files(folder, flags);

    if (auto rc = ::mdb_env_open(env_, folder.c_str(), flags, file_mode_);
        MDB_SUCCESS != rc) {
        ::mdb_env_close(env_);
        env_ = nullptr;
        LogAbort()(LVX_LOC)("failed to open: ")(folder)(" flags: ")(
            flags)(" reason: ")(print_lmdb_error(rc))
            .Abort();
    }

    protect_files(folder, flags);
}

auto DatabasePrivate::open_tables(std::span<const TableParams> tables) noexcept
    -> void
{
    // Nothing can go on without its tables: LMDB's reason ends the process.
    const auto failed = [](std::string_view what, int rc) {
        LogAbort()(LVX_LOC)(what)(print_lmdb_error(rc)).Abort();
    };
    auto* txn = static_cast<MDB_txn*>(nullptr);

    if (const auto rc = ::mdb_txn_begin(env_, nullptr, 0, &txn);
        MDB_SUCCESS != rc) {
        failed("failed to begin opening the tables: ", rc);
    }

    for (const auto& [table, flags] : tables) {
        const auto name = names_.find(table);

        if (names_.end() == name) {
            LogAbort()(LVX_LOC)("no name for table ")(table).Abort();
        }

        auto handle = MDB_dbi{};

        if (const auto rc = ::mdb_dbi_open(
                txn, name->second.c_str(), flags | MDB_CREATE, &handle);
            MDB_SUCCESS != rc) {
            failed("failed to open table " + name->second + ": ", rc);
        }

        tables_.try_emplace(table, handle);
    }

    if (const auto rc = ::mdb_txn_commit(txn); MDB_SUCCESS != rc) {
        failed("failed to commit the opened tables: ", rc);
    }
}

auto DatabasePrivate::protect_files(
    const std::filesystem::path& folder,
    Flags flags) const noexcept -> void
{
    namespace fs = std::filesystem;
    constexpr auto others = fs::perms::group_all | fs::perms::others_all;
    const auto narrow = [&](const fs::path& path) {
        auto ec = std::error_code{};
        const auto status = fs::status(path, ec);

        if (ec || (false == fs::exists(status))) { return; }

        if (fs::perms::none != (status.permissions() & others)) {
            fs::permissions(path, others, fs::perm_options::remove, ec);

            if (ec) {
                LogError()(LVX_LOC)("failed to make ")(
                    path)(" private to its owner: ")(ec.message())
                    .Flush();
            }
        }
    };

    if (0u != (flags & MDB_NOSUBDIR)) {
        narrow(folder);
        narrow(fs::path{folder}.concat("-lock"));
    } else {
        narrow(folder);
        narrow(folder / "data.mdb");
        narrow(folder / "lock.mdb");
    }
}

auto DatabasePrivate::PurgeTables(
    std::span<const TableParams> tables,
    Transaction& txn) const noexcept(false) -> bool
{
    auto* lmdb = txn.Internal().txn_;

    for (const auto& [table, flags] : tables) {
        auto lock = std::unique_lock{tables_lock_};
        auto i = tables_.find(table);

        if (tables_.end() == i) { continue; }

        if (MDB_SUCCESS != ::mdb_drop(lmdb, i->second, 1)) {
            LogError()(LVX_LOC)("Failed to delete table").Flush();

            return false;
        }

        auto handle = MDB_dbi{};
        const auto& name = names_.at(table);

        if (const auto rc =
                ::mdb_dbi_open(lmdb, name.c_str(), flags | MDB_CREATE, &handle);
            MDB_SUCCESS != rc) {
            throw std::runtime_error{
                "failed to re-create table " + name + ": " +
                std::string{print_lmdb_error(rc)}};
        }

        i->second = handle;
    }

    return true;
}

auto DatabasePrivate::Read(
    Table table,
    const ReadCallback& cb,
    Dir dir,
    const Transaction* txn) const noexcept(false) -> bool
{
    const auto handle = dbi(table);
    const auto cursor = TableCursor{env_, *gate_, txn, handle};

    if (false == cursor.ok()) { return false; }

    const auto [first, step] = (Dir::Forward == dir)
                                   ? std::pair{MDB_FIRST, MDB_NEXT}
                                   : std::pair{MDB_LAST, MDB_PREV};
    auto k = MDB_val{};
    auto v = MDB_val{};
    auto rc = ::mdb_cursor_get(cursor.get(), &k, &v, first);
    const auto scope = CallbackScope{this};

    while (MDB_SUCCESS == rc) {
        if (false == cb(view(k), view(v))) { return true; }

        rc = ::mdb_cursor_get(cursor.get(), &k, &v, step);
    }

    return MDB_NOTFOUND == rc;
}

auto DatabasePrivate::Store(
    Table table,
    ReadView key,
    ReadView value,
    Transaction* parent,
    Flags flags) const noexcept(false) -> Result
{
    const auto handle = dbi(table);
    const auto rc = write(parent, [&](MDB_txn* txn) {
        auto k = lmdb::value(key);
        auto v = lmdb::value(value);

        return ::mdb_put(txn, handle, &k, &v, flags);
    });

    return {MDB_SUCCESS == rc, rc};
}

auto DatabasePrivate::StoreOrUpdate(
    Table table,
    ReadView key,
    const UpdateCallback& cb,
    Flags flags) const noexcept -> Result
{
    const auto failed = [](std::string_view text) -> Result {
        LogError()(LVX_LOC)(text).Flush();

        return {false, MDB_BAD_DBI};
    };

    try {
        if (false == static_cast<bool>(cb)) {
            return failed("Invalid callback");
        }

        const auto handle = dbi(table);
        auto why = std::string_view{};
        const auto rc = write(nullptr, [&](MDB_txn* txn) {
            auto cursor = Cursor{txn, handle};

            if (MDB_SUCCESS != cursor.rc_) {
                why = "Failed to get cursor";

                return MDB_BAD_DBI;
            }

            auto k = lmdb::value(key);
            auto v = MDB_val{};
            auto current = ReadView{};

            if (MDB_SUCCESS ==
                ::mdb_cursor_get(cursor.cursor_, &k, &v, MDB_SET_KEY)) {
                current = view(v);
            }

            const auto replacement = [&] {
                const auto scope = CallbackScope{this};

                return cb(current);
            }();
            k = lmdb::value(key);
            v = lmdb::value(replacement.Bytes());

            return ::mdb_put(txn, handle, &k, &v, flags);
        });

        if (false == why.empty()) { return failed(why); }

        return {MDB_SUCCESS == rc, rc};
    } catch (const std::exception& e) {
        return failed(e.what());
    }
}

auto DatabasePrivate::TransactionRO() const noexcept(false) -> Transaction
{
    auto imp = std::make_unique<TransactionPrivate>();
    imp->entered_ = gate_->Enter();
    imp->gate_ = gate_.get();

    if (MDB_SUCCESS != ::mdb_txn_begin(env_, nullptr, MDB_RDONLY, &imp->txn_)) {
        imp->txn_ = nullptr;
        imp->gate_ = nullptr;
        gate_->Leave(imp->entered_);

        throw std::runtime_error{"Failed to start transaction"};
    }

    return Transaction{std::move(imp)};
}

auto DatabasePrivate::TransactionRW(Transaction* parent, Ends ends) const
    noexcept(false) -> Transaction
{
    auto rc = int{};
    auto out = begin_rw(parent, ends, rc);

    if (MDB_SUCCESS != rc) {
        throw std::runtime_error{"Failed to start transaction"};
    }

    return out;
}

template <typename Change>
auto DatabasePrivate::write(Transaction* parent, const Change& change) const
    noexcept(false) -> int
{
    if ((nullptr != parent) && parent->Internal().IsReadWrite() &&
        (nullptr != parent->Internal().txn_) && (false == in_callback(this))) {
        // Straight into the caller's transaction: a nested transaction per
        // write costs LMDB a copy of its page lists, four times the put
        // itself. A put or delete that LMDB refuses changes nothing; only
        // the failures that break a whole transaction (a full map) leave
        // the caller's to be aborted; the map grows once it has ended.
        const auto rc = change(parent->Internal().txn_);

        if (MDB_MAP_FULL == rc) { gate_->Request(); }

        return rc;
    }

    for (auto attempt = 0;; ++attempt) {
        const auto seen = gate_->Size();
        auto rc = int{};
        // Begins and ends on this thread.
        auto child = begin_rw(parent, Ends::ThisThread, rc);

        if (refused_ == rc) { return rc; }

        if (MDB_SUCCESS != rc) {
            LogError()(LVX_LOC)("Failed to start transaction: ")(
                print_lmdb_error(rc))
                .Flush();

            return rc;
        }

        rc = change(child.Internal().txn_);
        const auto [ended, commit] =
            child.Internal().End(std::optional<bool>{MDB_SUCCESS == rc});

        if (MDB_SUCCESS == rc) { rc = commit; }

        if ((MDB_MAP_FULL == rc) && (0 == attempt)) {
            // Nothing of this write is left open: try once more in the
            // grown map.
            if (gate_->WaitGrown(seen)) { continue; }

            LogError()(LVX_LOC)("the map did not grow in time").Flush();
        }

        return rc;
    }
}

auto DatabasePrivate::get_deleter() noexcept -> alloc::Delete
{
    return pmr::Deleter::Factory(this);
}

DatabasePrivate::~DatabasePrivate()
{
    writer_.reset();
    gate_.reset();

    if (nullptr != env_) { ::mdb_env_close(env_); }
}
}  // namespace lumvex::util::storage::lmdb
