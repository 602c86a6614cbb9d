#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/file/Index.hpp"
#include "lumvex/v2/util/storage/file/Mapped.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"
#include "test/CountingResource.hpp"
#include "test/Hex.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::util::storage::file
{
namespace
{
namespace fs = std::filesystem;
using namespace std::literals;

constexpr auto table_ = lmdb::Table{0};
constexpr auto key_ = std::size_t{7};
constexpr auto gib_ = std::uint64_t{1} << 30;
const auto names_ = lmdb::TableNames{{table_, "next"}};
constexpr auto tables_ = std::array{lmdb::TableParams{table_, 0u}};
const auto page_ = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));

// Writes the text into the item, which must be exactly as large.
auto text(std::string value) -> WriteFunction
{
    return [value](Writer&& out) {
        auto buffer = out.Reserve(value.size());

        if (false == buffer.IsValid(value.size())) { return false; }

        std::memcpy(buffer.data(), value.data(), value.size());

        return true;
    };
}

// A write function that touches nothing: large items in sparse files.
auto untouched() -> WriteFunction
{
    return [](Writer&&) { return true; };
}

class MappedStore : public ::testing::Test
{
protected:
    test::TemporaryFolder root_{};
    const fs::path files_{root_.path() / "files"};
    const fs::path env_{root_.path() / "db"};
    std::unique_ptr<lmdb::Database> db_{};
    std::unique_ptr<Mapped> store_{};

    MappedStore()
    {
        fs::create_directories(files_);
        fs::create_directories(env_);
        db_ = std::make_unique<lmdb::Database>(names_, env_, tables_);
    }

    auto open() -> Mapped&
    {
        store_.reset();
        store_ = std::make_unique<Mapped>(files_, "p", *db_, table_, key_);

        return *store_;
    }

    auto recorded() const -> std::string
    {
        auto out = std::string{};
        db_->Load(
            table_, key_, [&](ReadView value) { out = test::Hex(value); });

        return out;
    }

    auto record(std::uint64_t position) const -> void
    {
        auto bytes = std::array<char, 8>{};

        for (auto i = 0u; i < 8u; ++i) {
            bytes[i] = static_cast<char>((position >> (8u * i)) & 0xffu);
        }

        ASSERT_TRUE(db_->Store(table_, key_, ReadView{bytes.data(), 8u}).first);
    }

    auto write(
        Mapped& store,
        std::vector<std::size_t> sizes,
        std::vector<WriteFunction> writers,
        lmdb::Transaction* parent = nullptr) const -> std::vector<FinishedWrite>
    {
        const auto out = store.Write(LogTrace(), sizes, writers, parent, {});

        return {out.begin(), out.end()};
    }

    auto write(Mapped& store, std::vector<std::size_t> sizes) const
        -> std::vector<FinishedWrite>
    {
        return write(
            store, sizes,
            std::vector<WriteFunction>(sizes.size(), untouched()));
    }

    static auto positions(const std::vector<FinishedWrite>& results)
        -> std::vector<std::uint64_t>
    {
        auto out = std::vector<std::uint64_t>{};

        for (const auto& r : results) {
            out.emplace_back(
                r.WriteSuccess() ? r.Index().MemoryPosition()
                                 : ~std::uint64_t{0});
        }

        return out;
    }
};

constexpr auto none_ = ~std::uint64_t{0};

TEST(MappedIndex, SerialisesAsTwoLittleEndianWords)
{
    const auto index = Index{0x40000010, 32};
    const auto bytes = index.Serialize();

    EXPECT_EQ(
        test::Hex(bytes), "1000004000000000"
                          "2000000000000000");
    EXPECT_EQ(
        Index::Deserialize(
            ReadView{reinterpret_cast<const char*>(bytes.data()), 16}),
        index);
    // Bytes after the sixteenth are ignored.
    EXPECT_EQ(
        Index::Deserialize(test::UnhexString("1000004000000000"
                                             "2000000000000000"
                                             "ff")),
        index);
    EXPECT_TRUE(Index::Null().empty());
    EXPECT_FALSE(index.empty());

    auto out = std::string{};
    EXPECT_TRUE(index.Serialize(util::writer(out)));
    EXPECT_EQ(test::Hex(out), test::Hex(bytes));
    auto small = std::array<char, 15>{};
    EXPECT_FALSE(
        index.Serialize(util::preallocated(small.size(), small.data())));

    try {
        Index::Deserialize({});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid byte range");
    }

    try {
        Index::Deserialize(std::string(15, '\0'));
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "wrong size for byte range");
    }
}

TEST_F(MappedStore, NewStoreMakesAFullSizeOwnerOnlyFileAndRecordsPositionZero)
{
    open();
    const auto file = files_ / "p00000.dat";

    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), gib_);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777u, 0600u);
    EXPECT_EQ(recorded(), "0000000000000000");
    EXPECT_FALSE(fs::exists(files_ / "p00001.dat"));
}

TEST_F(MappedStore, ItemsOfABatchLieBackToBackAndBatchesStartOnPages)
{
    auto& store = open();
    const auto first = write(
        store, {100, 200},
        {text(std::string(100, 'a')), text(std::string(200, 'b'))});

    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Index(), (Index{0, 100}));
    EXPECT_EQ(first[1].Index(), (Index{100, 200}));
    EXPECT_EQ(first[0].Bytes(), std::string(100, 'a'));
    EXPECT_EQ(first[1].Bytes(), std::string(200, 'b'));
    EXPECT_EQ(
        test::Hex(ReadView{reinterpret_cast<const char*>(&page_), 8}),
        recorded());

    const auto second = write(store, {10}, {text("0123456789")});
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Index(), (Index{page_, 10}));

    // Another store on the same files reads them back and goes on after.
    auto& again = open();
    const auto indices =
        std::array{first[0].Index(), first[1].Index(), second[0].Index()};
    const auto views = again.Read(indices, {});
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0], std::string(100, 'a'));
    EXPECT_EQ(views[1], std::string(200, 'b'));
    EXPECT_EQ(views[2], "0123456789");
    EXPECT_EQ(
        positions(write(again, {1})), std::vector<std::uint64_t>{2u * page_});

    // The bytes are in the file itself.
    auto* f = std::fopen((files_ / "p00000.dat").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    auto head = std::string(300, '\0');
    ASSERT_EQ(std::fread(head.data(), 1, head.size(), f), head.size());
    std::fclose(f);
    EXPECT_EQ(head, std::string(100, 'a') + std::string(200, 'b'));
}

TEST_F(MappedStore, ItemsAtTheEndOfAFileFillItOrMoveToTheNext)
{
    struct Row
    {
        const char* name;
        std::uint64_t start;  // the recorded next position
        std::vector<std::size_t> sizes;
        std::vector<std::uint64_t> positions;
        std::uint64_t next;  // the recorded next position afterwards
    };
    const auto end = gib_;
    const auto rows = std::vector<Row>{
        {"the first item fills the file exactly",
         end - page_,
         {page_},
         {end - page_},
         end},
        {"a further item as large as the space left moves on",
         end - 2u * page_,
         {page_, page_},
         {end - 2u * page_, end},
         end + page_},
        {"a further smaller item stays",
         end - 2u * page_,
         {page_, page_ - 1u},
         {end - 2u * page_, end - page_},
         end},
        {"an item larger than the space left moves on",
         end - page_,
         {page_ + 1u},
         {end},
         end + 2u * page_},
        {"a stored position off a page is rounded up",
         5u,
         {1u},
         {page_},
         2u * page_},
    };

    open();

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        record(row.start);
        auto& store = open();
        const auto results = write(store, row.sizes);

        EXPECT_EQ(positions(results), row.positions);

        for (auto i = 0u; i < results.size(); ++i) {
            EXPECT_EQ(results[i].Index().ItemSize(), row.sizes[i]);
            EXPECT_EQ(results[i].Bytes().size(), row.sizes[i]);
        }

        auto bytes = std::array<char, 8>{};

        for (auto i = 0u; i < 8u; ++i) {
            bytes[i] = static_cast<char>((row.next >> (8u * i)) & 0xffu);
        }

        EXPECT_EQ(recorded(), test::Hex(bytes));
        EXPECT_EQ(fs::exists(files_ / "p00001.dat"), row.next > end);

        if (fs::exists(files_ / "p00001.dat")) {
            EXPECT_EQ(fs::file_size(files_ / "p00001.dat"), gib_);
        }

        store_.reset();
        record(0);
        fs::remove(files_ / "p00001.dat");
    }
}

TEST_F(MappedStore, AnOversizedRequestIsRefusedAlone)
{
    auto& store = open();
    testing::internal::CaptureStderr();
    const auto sizes = std::vector<std::size_t>{gib_ + 1u};
    auto functions = std::vector<WriteFunction>{untouched()};
    const auto alone = store.Write(LogError(), sizes, functions, nullptr, {});
    const auto log = testing::internal::GetCapturedStderr();

    ASSERT_EQ(alone.size(), 1u);
    EXPECT_FALSE(alone[0].WriteSuccess());
    EXPECT_EQ(alone[0].Index(), Index::Null());
    EXPECT_NE(
        log.find("all requested writes exceed backend capacity of 1073741824"),
        std::string::npos)
        << log;
    EXPECT_EQ(recorded(), "0000000000000000");

    // Beside others: only the oversized one fails; the one after it goes
    // to the next file, since it follows an item that did not fit.
    const auto mixed = write(store, {100, gib_ + 1u, 200});
    EXPECT_EQ(positions(mixed), (std::vector<std::uint64_t>{0u, none_, gib_}));
}

TEST_F(MappedStore, AFailingWriterEmptiesOnlyItsOwnResult)
{
    auto& store = open();
    const auto results = write(
        store, {4, 4, 4},
        {text("abcd"), [](Writer&&) { return false; }, WriteFunction{}});

    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].WriteSuccess());
    EXPECT_FALSE(results[1].WriteSuccess());
    EXPECT_FALSE(results[2].WriteSuccess());
    // The space stays reserved.
    EXPECT_EQ(positions(write(store, {1})), std::vector<std::uint64_t>{page_});
}

TEST_F(MappedStore, ReadsOutsideTheOpenFilesGiveEmptyViews)
{
    auto& store = open();
    write(store, {4}, {text("abcd")});
    const auto indices = std::array{
        Index{0, 4}, Index{gib_, 1},  // a file never opened
        Index{0, gib_ + 1u},          // larger than a file
        Index{gib_ - 2u, 4},          // past the end of the file
    };
    const auto views = store.Read(indices, {});

    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[0], "abcd");
    EXPECT_TRUE(views[1].empty());
    EXPECT_TRUE(views[2].empty());
    EXPECT_TRUE(views[3].empty());
}

TEST_F(MappedStore, EveryBlockGoesBackToTheGivenResourceAlsoWhenTheOpenFails)
{
    auto counting = test::CountingResource{};

    {
        auto store = Mapped{files_, "p", *db_, table_, key_, &counting};
        EXPECT_GT(counting.live(), 0u);
        EXPECT_EQ(
            positions(write(store, {4}, {text("abcd")})),
            std::vector<std::uint64_t>{0u});
    }

    EXPECT_EQ(counting.live(), 0u);
    const auto taken = counting.taken_;
    fs::resize_file(files_ / "p00000.dat", 8192);

    EXPECT_THROW(
        (Mapped{files_, "p", *db_, table_, key_, &counting}),
        std::runtime_error);
    EXPECT_GT(counting.taken_, taken);
    EXPECT_EQ(counting.live(), 0u);
    EXPECT_EQ(counting.mismatched_, 0u);
}

TEST_F(MappedStore, AFileOfTheWrongLengthIsRenamedAsideAndTheOpenFails)
{
    {
        auto& store = open();
        write(store, {4}, {text("abcd")});
        store_.reset();
    }
    const auto file = files_ / "p00000.dat";
    fs::resize_file(file, 8192);

    EXPECT_THROW(open(), std::runtime_error);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(fs::exists(files_ / "p00000.dat.wrong-size"));
    EXPECT_EQ(fs::file_size(files_ / "p00000.dat.wrong-size"), 8192u);

    // Items were stored in it: no empty file takes its place.
    EXPECT_THROW(open(), std::runtime_error);
    EXPECT_FALSE(fs::exists(file));

    // Put back, it opens again with its items; a second bad copy does not
    // replace the first one set aside.
    fs::resize_file(files_ / "p00000.dat.wrong-size", 16384);
    fs::copy_file(files_ / "p00000.dat.wrong-size", file);
    EXPECT_THROW(open(), std::runtime_error);
    EXPECT_TRUE(fs::exists(files_ / "p00000.dat.wrong-size.1"));
    fs::rename(files_ / "p00000.dat.wrong-size", file);
    fs::resize_file(file, gib_);
    auto& store = open();
    EXPECT_EQ(store.Read(std::array{Index{0, 4}}, {})[0], "abcd");
}

// The stored items lie below the recorded position: an open that cannot
// read it, or finds it malformed, fails instead of starting again at 0 and
// writing over them.
TEST_F(MappedStore, AnUnreadableOrMalformedPositionRecordFailsTheOpen)
{
    {
        auto& store = open();
        ASSERT_EQ(
            positions(write(store, {4}, {text("abcd")})),
            std::vector<std::uint64_t>{0u});
        store_.reset();
    }
    const auto next = recorded();
    const auto fails = [&](const std::string& why) {
        testing::internal::CaptureStderr();

        try {
            open();
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "failed to load next position");
        }

        const auto log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(why), std::string::npos) << log;
    };

    {
        // Every reader slot taken, as by other processes.
        auto readers = std::vector<lmdb::Transaction>{};

        try {
            for (auto i = 0; i < 100000; ++i) {
                readers.emplace_back(db_->TransactionRO());
            }
        } catch (const std::runtime_error&) {
        }

        ASSERT_FALSE(readers.empty());
        ASSERT_THROW(db_->TransactionRO(), std::runtime_error);
        fails("exists but could not be read");
    }

    EXPECT_EQ(recorded(), next);

    const auto wrong = std::string(9, '\x01');

    for (const auto size : {0u, 4u, 9u}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(
            db_->Store(table_, key_, ReadView{wrong.data(), size}).first);
        fails("holds " + std::to_string(size) + " bytes instead of 8");
        EXPECT_EQ(recorded(), test::Hex(ReadView{wrong.data(), size}));
    }

    // Put back, the store goes on after its items.
    ASSERT_TRUE(db_->Store(table_, key_, test::UnhexString(next)).first);
    auto& store = open();
    EXPECT_EQ(
        positions(write(store, {4}, {text("efgh")})),
        std::vector<std::uint64_t>{page_});
    EXPECT_EQ(store.Read(std::array{Index{0, 4}}, {})[0], "abcd");
}

TEST_F(MappedStore, WithAParentTheReservationCommitsWithIt)
{
    auto& store = open();

    {
        auto parent = db_->TransactionRW();
        const auto results = write(store, {4}, {text("abcd")}, &parent);
        ASSERT_TRUE(results[0].WriteSuccess());
        // Not durable before the parent commits.
        EXPECT_EQ(recorded(), "0000000000000000");
        EXPECT_TRUE(parent.Finalize(true));
    }

    EXPECT_EQ(
        test::Hex(ReadView{reinterpret_cast<const char*>(&page_), 8}),
        recorded());

    {
        auto parent = db_->TransactionRW();
        write(store, {4}, {text("efgh")}, &parent);
        EXPECT_TRUE(parent.Finalize(false));
    }

    EXPECT_EQ(
        test::Hex(ReadView{reinterpret_cast<const char*>(&page_), 8}),
        recorded());
}

TEST_F(MappedStore, ConcurrentWritersAndReadersSeeCompleteItems)
{
    auto& store = open();
    constexpr auto writers = 4;
    constexpr auto batches = 25;
    auto lock = std::mutex{};
    // Guarded by lock: the items written so far and their contents.
    auto written = std::vector<std::pair<Index, std::string>>{};
    auto stop = std::atomic<bool>{false};
    auto readers = std::vector<std::thread>{};
    auto mismatches = std::atomic<int>{0};

    for (auto r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            while (false == stop) {
                auto copy = std::vector<std::pair<Index, std::string>>{};
                {
                    auto guard = std::lock_guard{lock};
                    copy = written;
                }
                auto indices = std::vector<Index>{};

                for (const auto& [index, _] : copy) {
                    indices.emplace_back(index);
                }

                const auto views = store.Read(indices, {});

                for (auto i = 0u; i < copy.size(); ++i) {
                    if (views[i] != copy[i].second) { ++mismatches; }
                }
            }
        });
    }

    auto threads = std::vector<std::thread>{};

    for (auto w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            for (auto b = 0; b < batches; ++b) {
                const auto a = std::string(50 + b, static_cast<char>('a' + w));
                const auto c = std::to_string(w) + ":" + std::to_string(b);
                const auto sizes = std::array{a.size(), c.size()};
                auto functions = std::array{text(a), text(c)};
                const auto results =
                    store.Write(LogTrace(), sizes, functions, nullptr, {});
                ASSERT_EQ(results.size(), 2u);
                ASSERT_TRUE(results[0].WriteSuccess());
                ASSERT_TRUE(results[1].WriteSuccess());
                auto guard = std::lock_guard{lock};
                written.emplace_back(results[0].Index(), a);
                written.emplace_back(results[1].Index(), c);
            }
        });
    }

    for (auto& t : threads) { t.join(); }

    stop = true;

    for (auto& t : readers) { t.join(); }

    EXPECT_EQ(mismatches.load(), 0);
    ASSERT_EQ(written.size(), std::size_t{2 * writers * batches});
    // No two items overlap.
    auto byPosition = std::map<std::uint64_t, std::uint64_t>{};

    for (const auto& [index, _] : written) {
        byPosition.emplace(index.MemoryPosition(), index.ItemSize());
    }

    ASSERT_EQ(byPosition.size(), written.size());
    auto end = std::uint64_t{0};

    for (const auto& [position, size] : byPosition) {
        EXPECT_LE(end, position);
        end = position + size;
    }
}
}  // namespace
}  // namespace lumvex::util::storage::file
