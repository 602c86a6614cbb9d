#include <gtest/gtest.h>
#include <lmdb.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "test/Hex.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::util::storage::lmdb
{
namespace
{
namespace fs = std::filesystem;
using namespace std::literals;

constexpr auto plain_ = Table{0};
constexpr auto dups_ = Table{1};
const auto names_ = TableNames{{plain_, "plain"}, {dups_, "dups"}};
constexpr auto tables_ = std::array<TableParams, 2>{
    TableParams{plain_, 0u}, TableParams{dups_, MDB_DUPSORT}};

auto mode_of(const fs::path& path) -> unsigned
{
    struct stat st
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;

    return static_cast<unsigned>(st.st_mode & 0777u);
}

// The output of a command of lmdb-utils.
auto run(const std::string& command) -> std::string
{
    auto out = std::string{};
    auto* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;

    if (nullptr == pipe) { return out; }

    auto buffer = std::array<char, 512>{};

    while (auto n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), n);
    }

    EXPECT_EQ(::pclose(pipe), 0) << command;

    return out;
}

auto load(const Database& db, Table table, std::string_view key)
    -> std::vector<std::string>
{
    auto out = std::vector<std::string>{};
    db.Load(
        table, key, [&](ReadView value) { out.emplace_back(value); },
        Mode::Multiple);

    return out;
}

class LmdbDatabase : public ::testing::Test
{
protected:
    test::TemporaryFolder folder_{};
    std::unique_ptr<Database> db_{};

    auto open() -> Database&
    {
        db_.reset();
        db_ = std::make_unique<Database>(names_, folder_.path(), tables_);

        return *db_;
    }
};

TEST_F(LmdbDatabase, FilesAreOwnerOnlyInAnOwnerOnlyFolder)
{
    fs::permissions(folder_.path(), fs::perms{0755});
    open();

    EXPECT_EQ(mode_of(folder_.path()), 0700u);
    EXPECT_EQ(mode_of(folder_.path() / "data.mdb"), 0600u);
    EXPECT_EQ(mode_of(folder_.path() / "lock.mdb"), 0600u);

    // Files left open to others by an earlier version are narrowed too.
    db_.reset();
    fs::permissions(folder_.path(), fs::perms{0755});
    fs::permissions(folder_.path() / "data.mdb", fs::perms{0664});
    fs::permissions(folder_.path() / "lock.mdb", fs::perms{0644});
    open();

    EXPECT_EQ(mode_of(folder_.path()), 0700u);
    EXPECT_EQ(mode_of(folder_.path() / "data.mdb"), 0600u);
    EXPECT_EQ(mode_of(folder_.path() / "lock.mdb"), 0600u);
}

TEST_F(LmdbDatabase, KeysValuesAndTablesAsLmdbStoresThem)
{
    auto& db = open();

    // An integer key is its 8 bytes, least significant first.
    EXPECT_TRUE(db.Store(plain_, std::size_t{1}, "one"sv).first);
    EXPECT_TRUE(db.Exists(plain_, "\x01\0\0\0\0\0\0\0"sv));
    EXPECT_EQ(
        load(db, plain_, "\x01\0\0\0\0\0\0\0"sv),
        std::vector<std::string>{"one"});

    // A plain table replaces; a duplicate table adds, in LMDB's order.
    EXPECT_TRUE(db.Store(plain_, "k"sv, "a"sv).first);
    EXPECT_TRUE(db.Store(plain_, "k"sv, "b"sv).first);
    EXPECT_EQ(load(db, plain_, "k"sv), std::vector<std::string>{"b"});

    for (const auto* v : {"c", "a", "b"}) {
        EXPECT_TRUE(db.Store(dups_, "k"sv, v).first);
    }

    EXPECT_EQ(
        load(db, dups_, "k"sv), (std::vector<std::string>{"a", "b", "c"}));
    auto first = std::vector<std::string>{};
    EXPECT_TRUE(
        db.Load(dups_, "k"sv, [&](ReadView v) { first.emplace_back(v); }));
    EXPECT_EQ(first, std::vector<std::string>{"a"});

    // Put flags reach LMDB and its code reaches the caller.
    const auto refused = db.Store(plain_, "k"sv, "z"sv, MDB_NOOVERWRITE);
    EXPECT_FALSE(refused.first);
    EXPECT_EQ(refused.second, MDB_KEYEXIST);
    EXPECT_EQ(print(refused), std::string_view{::mdb_strerror(MDB_KEYEXIST)});

    {
        auto txn = db.TransactionRO();
        EXPECT_TRUE(db.Exists(dups_, "k"sv, "b"sv, txn));
        EXPECT_FALSE(db.Exists(dups_, "k"sv, "d"sv, txn));
        EXPECT_TRUE(db.Exists(plain_, "k"sv, "b"sv, txn));
        EXPECT_FALSE(db.Exists(plain_, "k"sv, "a"sv, txn));
        EXPECT_FALSE(db.Exists(plain_, "absent"sv, txn));
    }

    // An absent key: false and no call.
    auto called = false;
    EXPECT_FALSE(db.Load(
        plain_, "absent"sv, [&](ReadView) { called = true; }, Mode::Multiple));
    EXPECT_FALSE(called);

    // Deleting one pair, a key, an absent key, a whole table.
    EXPECT_TRUE(db.Delete(dups_, "k"sv, "b"sv));
    EXPECT_EQ(load(db, dups_, "k"sv), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(db.Delete(dups_, "k"sv));
    EXPECT_FALSE(db.Exists(dups_, "k"sv));
    EXPECT_FALSE(db.Delete(dups_, "k"sv));
    EXPECT_TRUE(db.Delete(plain_));
    EXPECT_FALSE(db.Exists(plain_, "k"sv));
    EXPECT_TRUE(db.Store(plain_, "k"sv, "after"sv).first);
}

TEST_F(LmdbDatabase, ReadWalksEveryPairInEitherDirectionUntilTold)
{
    auto& db = open();
    auto seen = std::vector<std::string>{};
    const auto collect = [&](ReadView k, ReadView v) {
        seen.emplace_back(std::string{k} + "=" + std::string{v});

        return true;
    };

    EXPECT_TRUE(db.Read(dups_, collect, Dir::Forward));
    EXPECT_TRUE(seen.empty());

    for (const auto* k : {"b", "a", "c"}) {
        EXPECT_TRUE(db.Store(dups_, k, "1"sv).first);
        EXPECT_TRUE(db.Store(dups_, k, "2"sv).first);
    }

    EXPECT_TRUE(db.Read(dups_, collect, Dir::Forward));
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{"a=1", "a=2", "b=1", "b=2", "c=1", "c=2"}));
    seen.clear();
    EXPECT_TRUE(db.Read(dups_, collect, Dir::Backward));
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{"c=2", "c=1", "b=2", "b=1", "a=2", "a=1"}));
    auto count = 0;
    EXPECT_TRUE(db.Read(
        dups_, [&](ReadView, ReadView) { return ++count < 3; }, Dir::Forward));
    EXPECT_EQ(count, 3);
}

TEST_F(LmdbDatabase, StoreOrUpdateSeesTheCurrentValue)
{
    auto& db = open();
    auto seen = std::vector<std::string>{};
    const auto append = [&](ReadView current) {
        seen.emplace_back(current);
        auto out = base::ByteArray{};
        out.Assign(std::string{current} + "x");

        return out;
    };

    EXPECT_TRUE(db.StoreOrUpdate(plain_, "k"sv, append).first);
    EXPECT_TRUE(db.StoreOrUpdate(plain_, "k"sv, append).first);
    EXPECT_EQ(seen, (std::vector<std::string>{"", "x"}));
    EXPECT_EQ(load(db, plain_, "k"sv), std::vector<std::string>{"xx"});

    const auto invalid = db.StoreOrUpdate(plain_, "k"sv, UpdateCallback{});
    EXPECT_FALSE(invalid.first);
    EXPECT_EQ(invalid.second, MDB_BAD_DBI);
}

TEST_F(LmdbDatabase, WritesInATransactionAppearWithItsCommitOnly)
{
    auto& db = open();
    EXPECT_TRUE(db.Store(plain_, "k"sv, "old"sv).first);

    {
        auto txn = db.TransactionRW();
        EXPECT_TRUE(db.Store(plain_, "k"sv, "new"sv, txn).first);
        EXPECT_TRUE(db.Store(plain_, std::size_t{7}, "seven"sv, txn).first);
        // The writer sees its own change, readers the committed state.
        EXPECT_EQ(db.Exists(plain_, "\x07\0\0\0\0\0\0\0"sv, txn), true);
        EXPECT_EQ(load(db, plain_, "k"sv), std::vector<std::string>{"old"});
        // A failed write leaves the transaction's other changes alone.
        EXPECT_FALSE(
            db.Store(plain_, "k"sv, "z"sv, txn, MDB_NOOVERWRITE).first);
        EXPECT_TRUE(txn.Finalize(true));
        EXPECT_FALSE(txn.Finalize(true));
    }

    EXPECT_EQ(load(db, plain_, "k"sv), std::vector<std::string>{"new"});
    EXPECT_EQ(
        load(db, plain_, "\x07\0\0\0\0\0\0\0"sv),
        std::vector<std::string>{"seven"});

    {
        auto txn = db.TransactionRW();
        EXPECT_TRUE(db.Delete(plain_, "k"sv, txn));
        EXPECT_TRUE(db.Store(plain_, "other"sv, "v"sv, txn).first);
        // Destroyed without success: aborted.
    }

    EXPECT_EQ(load(db, plain_, "k"sv), std::vector<std::string>{"new"});
    EXPECT_FALSE(db.Exists(plain_, "other"sv));

    {
        // A nested transaction commits into its parent, which decides.
        auto parent = db.TransactionRW();
        {
            auto child = db.TransactionRW(&parent);
            EXPECT_TRUE(db.Store(plain_, "nested"sv, "v"sv, child).first);
            EXPECT_TRUE(child.Finalize(true));
        }
        {
            auto child = db.TransactionRW(&parent);
            EXPECT_TRUE(db.Store(plain_, "dropped"sv, "v"sv, child).first);
            EXPECT_TRUE(child.Finalize(false));
        }
        {
            // A parent that ends first ends its child with the child's flag.
            auto child = db.TransactionRW(&parent);
            EXPECT_TRUE(db.Store(plain_, "orphan"sv, "v"sv, child).first);
            EXPECT_TRUE(parent.Finalize(true));
            EXPECT_FALSE(child.Finalize(true));
        }
    }

    EXPECT_TRUE(db.Exists(plain_, "nested"sv));
    EXPECT_FALSE(db.Exists(plain_, "dropped"sv));
    EXPECT_FALSE(db.Exists(plain_, "orphan"sv));

    // A read-only parent cannot carry writes.
    auto ro = db.TransactionRO();
    EXPECT_THROW(db.TransactionRW(&ro), std::runtime_error);
    EXPECT_FALSE(db.Store(plain_, "k"sv, "v"sv, ro).first);
}

TEST_F(LmdbDatabase, PurgedTablesAreEmptyAndUsable)
{
    auto& db = open();
    EXPECT_TRUE(db.Store(plain_, "k"sv, "v"sv).first);
    EXPECT_TRUE(db.Store(dups_, "k"sv, "v"sv).first);

    {
        auto txn = db.TransactionRW();
        const auto purge =
            std::array{TableParams{plain_, 0u}, TableParams{9, 0u}};
        EXPECT_TRUE(db.PurgeTables(purge, txn));
        EXPECT_TRUE(db.Store(plain_, "fresh"sv, "v"sv, txn).first);
        EXPECT_TRUE(txn.Finalize(true));
    }

    EXPECT_FALSE(db.Exists(plain_, "k"sv));
    EXPECT_TRUE(db.Exists(plain_, "fresh"sv));
    EXPECT_TRUE(db.Exists(dups_, "k"sv));
}

TEST_F(LmdbDatabase, UnknownTablesFail)
{
    auto& db = open();
    constexpr auto unknown = Table{42};
    auto txn = db.TransactionRO();

    EXPECT_FALSE(db.Exists(unknown, "k"sv));
    EXPECT_FALSE(db.Load(unknown, "k"sv, [](ReadView) {}));
    EXPECT_FALSE(db.Delete(unknown, "k"sv));
    EXPECT_FALSE(db.StoreOrUpdate(unknown, "k"sv, [](ReadView) {
                       return base::ByteArray{};
                   }).first);
    EXPECT_THROW(db.Store(unknown, "k"sv, "v"sv), std::out_of_range);
    EXPECT_THROW(
        db.Read(
            unknown, [](ReadView, ReadView) { return true; }, Dir::Forward),
        std::out_of_range);
}

TEST_F(LmdbDatabase, WritesInsideItsCallbacksAreRefusedNotDeadlocked)
{
    auto& db = open();
    EXPECT_TRUE(db.Store(plain_, "k"sv, "v"sv).first);
    auto results = std::vector<Result>{};
    auto rw = std::optional<Transaction>{db.TransactionRW()};
    const auto attempt = [&] {
        results.emplace_back(db.Store(plain_, "x"sv, "y"sv));
        EXPECT_FALSE(db.Delete(plain_, "k"sv));
        EXPECT_THROW(db.TransactionRW(), std::runtime_error);

        if (rw.has_value()) {
            results.emplace_back(db.Store(plain_, "x"sv, "y"sv, *rw));
            EXPECT_THROW(db.TransactionRW(&*rw), std::runtime_error);
        }
    };

    EXPECT_TRUE(db.Load(plain_, "k"sv, [&](ReadView) { attempt(); }));
    EXPECT_TRUE(db.Load(
        plain_, "k"sv, [&](ReadView) { attempt(); }, *rw));
    EXPECT_TRUE(db.Read(
        plain_,
        [&](ReadView, ReadView) {
            attempt();
            return true;
        },
        Dir::Forward));
    // Outside the callbacks the same writes work.
    EXPECT_TRUE(db.Store(plain_, "x"sv, "y"sv, *rw).first);
    EXPECT_TRUE(rw->Finalize(true));
    rw.reset();
    EXPECT_TRUE(db.StoreOrUpdate(plain_, "k"sv, [&](ReadView) {
                      attempt();
                      return base::ByteArray{};
                  }).first);

    ASSERT_EQ(results.size(), 7u);

    for (const auto& result : results) {
        EXPECT_FALSE(result.first);
        EXPECT_EQ(result.second, EDEADLK);
    }

    EXPECT_TRUE(db.Exists(plain_, "x"sv));
    EXPECT_TRUE(db.Exists(plain_, "k"sv));
}

TEST_F(LmdbDatabase, TransactionsEndOnAnyThread)
{
    auto& db = open();

    for (auto i = 0; i < 3; ++i) {
        auto txn = db.TransactionRW();
        EXPECT_TRUE(db.Store(plain_, std::size_t(i), "v"sv, txn).first);
        std::thread{[&] { EXPECT_TRUE(txn.Finalize(true)); }}.join();
        // The next writer, on yet another thread, is not blocked.
        auto next = std::async(std::launch::async, [&] {
            return db.Store(plain_, std::size_t(100 + i), "w"sv).first;
        });
        ASSERT_EQ(next.wait_for(10s), std::future_status::ready);
        EXPECT_TRUE(next.get());
    }

    // One begun for its own thread ends there as well.
    for (auto i = 0; i < 3; ++i) {
        auto txn = db.TransactionRW(nullptr, Ends::ThisThread);
        EXPECT_TRUE(db.Store(plain_, std::size_t(200 + i), "v"sv, txn).first);
        EXPECT_TRUE(txn.Finalize(true));
        auto next = std::async(std::launch::async, [&] {
            return db.Store(plain_, std::size_t(300 + i), "w"sv).first;
        });
        ASSERT_EQ(next.wait_for(10s), std::future_status::ready);
        EXPECT_TRUE(next.get());
    }

    // A read-only transaction too.
    auto ro = db.TransactionRO();
    auto found = std::async(std::launch::async, [&] {
        const auto out = db.Exists(plain_, "\x02\0\0\0\0\0\0\0"sv, ro);
        ro.Finalize();

        return out;
    });
    EXPECT_TRUE(found.get());
}

TEST_F(LmdbDatabase, OneWriterAtATimeWhileReadersGoOn)
{
    auto& db = open();
    EXPECT_TRUE(db.Store(plain_, "k"sv, "committed"sv).first);
    auto txn = db.TransactionRW();
    EXPECT_TRUE(db.Store(plain_, "k"sv, "pending"sv, txn).first);
    auto secondBegan = std::atomic<bool>{false};
    auto second = std::async(std::launch::async, [&] {
        auto other = db.TransactionRW();
        secondBegan = true;
        const auto seen = load(db, plain_, "k"sv);
        EXPECT_TRUE(db.Store(plain_, "k"sv, "second"sv, other).first);
        EXPECT_TRUE(other.Finalize(true));

        return seen;
    });
    // Readers are not held up by the writer and see the committed value.
    auto reader =
        std::async(std::launch::async, [&] { return load(db, plain_, "k"sv); });
    EXPECT_EQ(reader.get(), std::vector<std::string>{"committed"});
    EXPECT_EQ(second.wait_for(200ms), std::future_status::timeout);
    EXPECT_FALSE(secondBegan.load());
    EXPECT_TRUE(txn.Finalize(true));
    EXPECT_EQ(second.get(), std::vector<std::string>{"pending"});
    EXPECT_EQ(load(db, plain_, "k"sv), std::vector<std::string>{"second"});
}

TEST_F(LmdbDatabase, ConcurrentWritersAndReadersKeepEveryCommit)
{
    auto& db = open();
    constexpr auto writers = 4;
    constexpr auto perWriter = 50;
    auto stop = std::atomic<bool>{false};
    auto readers = std::vector<std::future<bool>>{};

    for (auto r = 0; r < 3; ++r) {
        readers.emplace_back(std::async(std::launch::async, [&] {
            auto consistent = true;

            while (false == stop) {
                // Each writer commits a key and its counter together: a
                // snapshot never holds one without the other.
                auto txn = db.TransactionRO();
                auto keys = 0;
                db.Read(
                    plain_,
                    [&](ReadView, ReadView) {
                        ++keys;
                        return true;
                    },
                    Dir::Forward, txn);
                auto counters = 0;
                db.Read(
                    dups_,
                    [&](ReadView, ReadView) {
                        ++counters;
                        return true;
                    },
                    Dir::Forward, txn);
                consistent = consistent && (keys == counters);
            }

            return consistent;
        }));
    }

    auto threads = std::vector<std::thread>{};

    for (auto w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            for (auto i = 0; i < perWriter; ++i) {
                const auto key = std::to_string(w) + "-" + std::to_string(i);

                if (0 == (i % 2)) {
                    auto txn = db.TransactionRW();
                    EXPECT_TRUE(db.Store(plain_, key, "v"sv, txn).first);
                    EXPECT_TRUE(db.Store(dups_, "count"sv, key, txn).first);
                    // Half of them end on another thread.
                    std::thread{[&] {
                        EXPECT_TRUE(txn.Finalize(true));
                    }}.join();
                } else {
                    auto txn = db.TransactionRW();
                    EXPECT_TRUE(db.Store(plain_, key, "v"sv, txn).first);
                    EXPECT_TRUE(db.Store(dups_, "count"sv, key, txn).first);
                    EXPECT_TRUE(txn.Finalize(true));
                }
            }
        });
    }

    for (auto& t : threads) { t.join(); }

    stop = true;

    for (auto& r : readers) { EXPECT_TRUE(r.get()); }

    EXPECT_EQ(
        load(db, dups_, "count"sv).size(), std::size_t{writers * perWriter});
}

TEST_F(LmdbDatabase, LayoutOnDiskAsLmdbToolsSeeIt)
{
    {
        auto& db = open();
        EXPECT_TRUE(db.Store(plain_, "key"sv, "value"sv).first);
        EXPECT_TRUE(db.Store(dups_, "k"sv, "1"sv).first);
        EXPECT_TRUE(db.Store(dups_, "k"sv, "2"sv).first);
    }
    db_.reset();
    const auto path = folder_.path().string();
    const auto stat = run("mdb_stat -a '" + path + "'");

    EXPECT_NE(stat.find("Status of plain"), std::string::npos) << stat;
    EXPECT_NE(stat.find("Status of dups"), std::string::npos) << stat;

    const auto plain = run("mdb_dump -s plain '" + path + "'");
    EXPECT_NE(
        plain.find(
            " " + test::Hex("key"s) + "\n " + test::Hex("value"s) + "\n"),
        std::string::npos)
        << plain;

    const auto dups = run("mdb_dump -s dups '" + path + "'");
    EXPECT_NE(dups.find("duplicates=1"), std::string::npos) << dups;
    EXPECT_NE(dups.find(" 6b\n 31\n 6b\n 32\n"), std::string::npos) << dups;
}

TEST_F(LmdbDatabase, ASmallMapGrowsAndKeepsItsData)
{
    // A few pages: the first values fill it.
    const auto small = 16u * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const auto value = std::string(1024u, 'v');
    const auto key = [](int i) { return "key " + std::to_string(i); };
    constexpr auto count = 2000;

    {
        const auto db =
            Database{names_, folder_.path(), tables_, MDB_NOSYNC, 0, small};

        // Writes of their own: each one that finds the map full is tried
        // again in the grown map.
        for (auto i = 0; i < count; ++i) {
            ASSERT_TRUE(db.Store(plain_, key(i), value).first) << i;
        }

        // A write in the caller's transaction fails when the map is full;
        // the map grows once the transaction is gone.
        auto failed = Result{true, MDB_SUCCESS};
        auto i = count;

        {
            auto txn = db.TransactionRW();

            for (; failed.first && (i < 100 * count); ++i) {
                failed = db.Store(plain_, key(i), value, txn);
            }

            EXPECT_FALSE(failed.first);
            EXPECT_EQ(failed.second, MDB_MAP_FULL);
            EXPECT_TRUE(txn.Finalize(false));
        }

        EXPECT_TRUE(load(db, plain_, key(i - 1)).empty());
        EXPECT_TRUE(db.Store(plain_, key(i - 1), value).first);
        EXPECT_EQ(load(db, plain_, key(i - 1)), std::vector{value});
    }

    // Opened again with the small start: the file's size wins, every value
    // is there.
    const auto db =
        Database{names_, folder_.path(), tables_, MDB_NOSYNC, 0, small};
    auto seen = 0;
    db.Read(
        plain_,
        [&](ReadView, ReadView v) {
            seen += (v == value) ? 1 : 0;

            return true;
        },
        Dir::Forward);
    EXPECT_EQ(seen, count + 1);
    EXPECT_TRUE(db.Store(plain_, "after"sv, value).first);
}

TEST(LmdbDatabaseFullDisk, ACommitRefusedByAFileSizeLimitChangesNothing)
{
    // The child process is started afresh (not only forked), so that it
    // opens the environment itself, under its own file-size limit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto folder = test::TemporaryFolder{};
    const auto big = std::string(std::size_t{1} << 20, 'b');

    {
        const auto db = Database{names_, folder.path(), tables_};
        ASSERT_TRUE(db.Store(plain_, "kept"sv, "committed"sv).first);
    }

    const auto limit =
        static_cast<rlim_t>(fs::file_size(folder.path() / "data.mdb"));
    const auto limited = [&] {
        // Writing past the limit fails (EFBIG) instead of killing us.
        std::signal(SIGXFSZ, SIG_IGN);
        const auto rl = ::rlimit{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        const auto db = Database{names_, folder.path(), tables_};
        auto code = 0;

        if (db.Store(plain_, "big"sv, big).first) { code |= 1; }

        {
            auto txn = db.TransactionRW();
            db.Store(plain_, "in a transaction"sv, big, txn);

            if (txn.Finalize(true)) { code |= 2; }
        }

        if (load(db, plain_, "kept"sv) !=
            std::vector<std::string>{"committed"}) {
            code |= 4;
        }

        if (false == load(db, plain_, "big"sv).empty()) { code |= 8; }

        if (false == load(db, plain_, "in a transaction"sv).empty()) {
            code |= 16;
        }

        std::_Exit(code);
    };

    EXPECT_EXIT(limited(), ::testing::ExitedWithCode(0), "");

    // As before, after reopening too; without the limit the write goes in.
    const auto db = Database{names_, folder.path(), tables_};
    EXPECT_EQ(
        load(db, plain_, "kept"sv), std::vector<std::string>{"committed"});
    EXPECT_TRUE(load(db, plain_, "big"sv).empty());
    EXPECT_TRUE(load(db, plain_, "in a transaction"sv).empty());
    EXPECT_TRUE(db.Store(plain_, "big"sv, big).first);
    EXPECT_EQ(load(db, plain_, "big"sv), std::vector{big});
}

TEST(
    LmdbDatabaseDeathTest,
    ATransactionForItsOwnThreadEndingElsewhereEndsTheProcess)
{
    // The process has threads of its own (the logger's, databases').
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay({});
    const auto folder = test::TemporaryFolder{};

    const auto endElsewhere = [&] {
        const auto db = Database(names_, folder.path(), tables_);
        auto txn = db.TransactionRW(nullptr, Ends::ThisThread);
        std::thread{[&] { txn.Finalize(true); }}.join();
    };

    EXPECT_DEATH(
        endElsewhere(),
        "a transaction begun for its own thread ended on another one");
}

TEST(LmdbDatabaseDeathTest, AMissingFolderEndsTheProcess)
{
    // The process has threads of its own (the logger's, databases').
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay({});
    const auto folder = test::TemporaryFolder{};
    const auto missing = folder.path() / "missing";

    EXPECT_DEATH({ Database(names_, missing, tables_); }, "failed to open: ");
}
}  // namespace
}  // namespace lumvex::util::storage::lmdb
