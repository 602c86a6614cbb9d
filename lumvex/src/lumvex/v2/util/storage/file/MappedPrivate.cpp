#include "lumvex/v2/util/storage/file/MappedPrivate.hpp"

#include <fcntl.h>
#include <lmdb.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <boost/iostreams/device/mapped_file.hpp>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::util::storage::file
{
namespace fs = std::filesystem;
namespace io = boost::iostreams;

namespace
{
constexpr auto max_file_ = FileIndex{0x3ffffffff};
constexpr auto offset_mask_ = file_capacity_ - 1u;

auto page_size() noexcept -> std::uint64_t
{
    static const auto out = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));

    return out;
}

auto file_of(LogicalAddress position) noexcept -> FileIndex
{
    return position >> 30u;
}

auto offset_of(LogicalAddress position) noexcept -> FileOffset
{
    return position & offset_mask_;
}

auto is_page_aligned(LogicalAddress position) noexcept -> bool
{
    return 0u == (position % page_size());
}

// The next multiple of the page size; unchanged when already one.
auto advance_to_page_boundary(LogicalAddress position) noexcept(false)
    -> LogicalAddress
{
    const auto rest = position % page_size();

    if (0u == rest) { return position; }

    const auto step = page_size() - rest;

    if (position > std::numeric_limits<LogicalAddress>::max() - step) {
        throw std::out_of_range{"logical address overflow"};
    }

    return position + step;
}

auto encode(std::uint64_t value) noexcept -> std::array<char, 8>
{
    auto out = std::array<char, 8>{};

    for (auto i = 0u; i < 8u; ++i) {
        out[i] = static_cast<char>((value >> (8u * i)) & 0xffu);
    }

    return out;
}

auto decode(ReadView bytes) noexcept -> std::uint64_t
{
    auto out = std::uint64_t{0};

    for (auto i = 0u; i < 8u; ++i) {
        out |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8u * i);
    }

    return out;
}

// A name beside path that no file has yet.
auto aside(const fs::path& path) noexcept -> fs::path
{
    auto ec = std::error_code{};
    auto out = fs::path{path}.concat(".wrong-size");

    for (auto i = 1; fs::exists(out, ec); ++i) {
        out = fs::path{path}.concat(".wrong-size." + std::to_string(i));
    }

    return out;
}

// Opens the file of size bytes at path, creating it when it may be new.
auto check_file(const fs::path& path, bool mayCreate) noexcept(false) -> void
{
    constexpr auto size = file_capacity_;
    auto ec = std::error_code{};

    if (fs::exists(path, ec)) {
        const auto length = fs::file_size(path, ec);

        if (ec || (length != size)) {
            // The items in it would read back as zeros from a new file, so
            // it stays, under another name, for whoever can repair it.
            const auto to = aside(path);
            LogError()(LVX_LOC)(path)(" has ")(ec ? 0u : length)(
                " bytes instead of ")(size)(": renamed to ")(to)
                .Flush();
            fs::rename(path, to);

            throw std::runtime_error{
                "wrong size of mapped file " + path.string()};
        }

        LogTrace()(LVX_LOC)("initializing existing file ")(path).Flush();

        return;
    }

    if (false == mayCreate) {
        LogError()(LVX_LOC)(
            path)(" is missing although items were stored in it")
            .Flush();

        throw std::runtime_error{"missing mapped file " + path.string()};
    }

    LogTrace()(LVX_LOC)("initializing new file ")(path).Flush();
    const auto fd =
        ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);

    if (0 > fd) {
        throw std::system_error{
            errno, std::generic_category(), "create " + path.string()};
    }

    const auto zero = char{0};
    const auto wrote = ::pwrite(fd, &zero, 1, static_cast<off_t>(size - 1u));
    const auto error = errno;
    ::close(fd);

    if (1 != wrote) {
        throw std::system_error{
            error, std::generic_category(), "extend " + path.string()};
    }
}
}  // namespace

// One file of the store.
class Backend
{
public:
    const FileIndex index_;
    const LogicalAddress start_;
    const LogicalAddress end_;
    const fs::path path_;
    const io::mapped_file_source map_;

    auto data() const noexcept -> const char* { return map_.data(); }

    Backend(FileIndex index, fs::path path) noexcept(false)
        : index_(index)
        , start_(index * file_capacity_)
        , end_(start_ + file_capacity_)
        , path_(std::move(path))
        , map_(path_.string(), file_capacity_)
    {
        LogTrace()(LVX_LOC)("mapped ")(path_)(" with size ")(
            file_capacity_)(" and alignment ")(
            io::mapped_file_source::alignment())(
            " starting at virtual address ")(
            reinterpret_cast<std::uintptr_t>(map_.data()))
            .Flush();
    }
};

// One placed or cancelled request.
class PendingWrite
{
public:
    FileOffset offset_{0};
    file::Index index_{};
    ReadView view_{};
    // Null once cancelled or done.
    io::mapped_file* map_{nullptr};
    WriteFunction* function_{nullptr};

    auto Finish(const Logger& log) noexcept -> FinishedWrite;
};

// The requests of one Write call and the mappings opened to write them.
class WriteBatch
{
public:
    auto Cancel() noexcept(false) -> void
    {
        const auto size = sizes_[next_];
        pending_.push_back(
            PendingWrite{0, file::Index{0, size}, {}, nullptr, nullptr});
        ++next_;
    }
    auto Fail() noexcept(false) -> void
    {
        for (auto& write : pending_) {
            write.map_ = nullptr;
            write.function_ = nullptr;
        }

        while (HasRequests()) { Cancel(); }
    }
    auto Finish(const Logger& log, alloc::Default alloc) noexcept(false)
        -> std::pmr::vector<FinishedWrite>
    {
        auto out = std::pmr::vector<FinishedWrite>{alloc};
        out.reserve(pending_.size());

        for (auto& write : pending_) { out.emplace_back(write.Finish(log)); }

        return out;
    }
    auto FrontSize() const noexcept -> std::size_t { return sizes_[next_]; }
    auto HasRequests() const noexcept -> bool { return next_ < sizes_.size(); }
    // Places requests into the backend from position on while they fit;
    // false when requests are left for the next file.
    auto Stage(
        const Backend& backend,
        LogicalAddress& position,
        std::uint64_t remaining) noexcept(false) -> bool
    {
        auto params = io::mapped_file_params{backend.path_.string()};
        params.flags = io::mapped_file::readwrite;
        params.length = file_capacity_;
        auto* map =
            maps_.emplace_back(std::make_unique<io::mapped_file>(params)).get();

        while (true) {
            const auto size = FrontSize();
            const auto offset = offset_of(position);
            pending_.push_back(PendingWrite{
                offset, file::Index{position, size},
                ReadView{backend.data() + offset, size}, map,
                &writers_[next_]});

            if (position > std::numeric_limits<LogicalAddress>::max() - size) {
                throw std::out_of_range{"logical address overflow"};
            }

            position += size;
            ++next_;

            if (false == HasRequests()) { return true; }

            // The first item may fill the file exactly; each further one
            // must be strictly smaller than the space left.
            remaining -= size;

            if (FrontSize() >= remaining) { return false; }
        }
    }

    WriteBatch(
        std::span<const std::size_t> sizes,
        std::span<WriteFunction> writers,
        alloc::Default alloc) noexcept(false)
        : sizes_(sizes)
        , writers_(writers)
        , maps_(alloc)
        , pending_(alloc)
    {
        Expects(sizes_.size() == writers_.size());

        pending_.reserve(sizes_.size());
    }

private:
    std::span<const std::size_t> sizes_;
    std::span<WriteFunction> writers_;
    std::size_t next_{0};
    std::pmr::vector<std::unique_ptr<io::mapped_file>> maps_;
    std::pmr::vector<PendingWrite> pending_;
};

auto PendingWrite::Finish(const Logger& log) noexcept -> FinishedWrite
{
    const auto size = index_.ItemSize();
    const auto position = index_.MemoryPosition();

    if (nullptr == map_) {
        log(LVX_LOC)("cancelling aborted write of ")(
            size)(" bytes at position ")(position)
            .Flush();

        return {};
    }

    auto* map = std::exchange(map_, nullptr);
    auto* function = std::exchange(function_, nullptr);

    if ((nullptr == function) || (false == static_cast<bool>(*function))) {
        LogError()(LVX_LOC)("missing write function for ")(
            size)(" bytes at position ")(position)
            .Flush();

        return {};
    }

    auto* destination = map->data() + offset_;
    auto wrote = false;

    try {
        wrote = (*function)(util::preallocated(size, destination));
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();
    }

    if (false == wrote) {
        LogError()(LVX_LOC)("failed to write ")(size)(" bytes at position ")(
            position)
            .Flush();

        return {};
    }

    if (0u < size) {
        // Indices pointing here may commit durably as soon as this returns.
        const auto first = reinterpret_cast<std::uintptr_t>(destination);
        const auto page = first - (first % page_size());
        const auto length = (first + size) - page;

        if (0 != ::msync(reinterpret_cast<void*>(page), length, MS_SYNC)) {
            LogError()(LVX_LOC)("failed to flush ")(
                size)(" bytes at position ")(position)(": ")(
                std::strerror(errno))
                .Flush();

            return {};
        }
    }

    log(LVX_LOC)("wrote ")(size)(" bytes at position ")(position).Flush();

    return {index_, view_};
}

MappedPrivate::MappedPrivate(
    const fs::path& folder,
    std::string_view prefix,
    const lmdb::Database& db,
    lmdb::Table table,
    std::size_t key,
    alloc::Default alloc) noexcept(false)
    : Allocated(alloc)
    , db_(db)
    , folder_(folder)
    , prefix_(prefix, alloc)
    , table_(table)
    , key_(key)
    , files_(alloc)
{
    auto size = std::optional<std::size_t>{};
    auto stored = std::uint64_t{0};
    db_.Load(table_, key_, [&](ReadView value) {
        size = value.size();

        if (8u == value.size()) { stored = decode(value); }
    });

    if (size.has_value()) {
        // Starting anywhere else than the recorded position would write over
        // stored items.
        if (8u != *size) {
            LogError()(LVX_LOC)("the next position record of ")(
                folder_)(" holds ")(size.value())(" bytes instead of 8")
                .Flush();

            throw std::runtime_error{"failed to load next position"};
        }

        next_ = advance_to_page_boundary(stored);
    } else {
        // Nothing was read: either there is no record yet, or it could not
        // be read (no reader slot left, say). Only a missing one is created,
        // so that a record that is there never goes back to 0.
        const auto zero = encode(0u);
        const auto [saved, rc] = db_.Store(
            table_, key_, ReadView{zero.data(), zero.size()}, MDB_NOOVERWRITE);

        if (MDB_KEYEXIST == rc) {
            LogError()(LVX_LOC)("the next position record of ")(
                folder_)(" exists but could not be read")
                .Flush();

            throw std::runtime_error{"failed to load next position"};
        }

        if (false == saved) {
            throw std::runtime_error{"failed to save next position"};
        }
    }

    Expects(is_page_aligned(next_));

    get_or_load_backend(next_);
}

auto MappedPrivate::allocate(
    const Logger& log,
    WriteBatch& batch,
    lmdb::Transaction& txn) const noexcept -> void
{
    try {
        auto position = LogicalAddress{0};

        try {
            position = advance_to_page_boundary(next_);

            while (batch.HasRequests()) {
                auto& backend = get_or_load_backend(position);
                backend_allocate(log, backend, position, batch);
            }

            position = advance_to_page_boundary(position);
        } catch (const std::exception& e) {
            LogError()(LVX_LOC)(e.what()).Flush();
            batch.Fail();

            return;
        }

        const auto bytes = encode(position);
        auto failed = false;

        if (false ==
            db_.Store(table_, key_, ReadView{bytes.data(), bytes.size()}, txn)
                .first) {
            LogError()(LVX_LOC)("Failed to next write position").Flush();
            failed = true;
        } else if (false == txn.Finalize(true)) {
            LogError()(LVX_LOC)("Database error").Flush();
            failed = true;
        }

        if (failed) {
            LogError()(LVX_LOC)("database update failure").Flush();
            batch.Fail();

            return;
        }

        next_ = position;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();
        batch.Fail();
    }
}

auto MappedPrivate::backend_allocate(
    const Logger& log,
    Backend& backend,
    LogicalAddress& position,
    WriteBatch& batch) const noexcept(false) -> void
{
    while (batch.HasRequests() && (batch.FrontSize() > file_capacity_)) {
        batch.Cancel();
    }

    if (false == batch.HasRequests()) {
        log(LVX_LOC)("all requested writes exceed backend capacity of ")(
            file_capacity_)
            .Flush();

        return;
    }

    const auto remaining = backend.end_ - position;

    if (batch.FrontSize() > remaining) {
        log(LVX_LOC)("backend ")(backend.path_)(
            " does not have enough remaining capacity to store an item of "
            "size ")(batch.FrontSize())
            .Flush();
        position = backend.end_;

        return;
    }

    if (false == batch.Stage(backend, position, remaining)) {
        log(LVX_LOC)("backend ")(backend.path_)(
            " does not have enough remaining capacity to to fulfil all "
            "requests in write job")
            .Flush();
        position = backend.end_;
    }
}

auto MappedPrivate::get_or_load_backend(LogicalAddress position) const
    noexcept(false) -> Backend&
{
    const auto index = file_of(position);

    while (files_.size() <= index) {
        files_.emplace_back(load_backend(files_.size()));
    }

    return *files_[index];
}

auto MappedPrivate::load_backend(FileIndex index) const noexcept(false)
    -> std::unique_ptr<Backend>
{
    if (index > max_file_) { throw std::out_of_range{"file index too large"}; }

    if (index == max_file_) {
        throw std::out_of_range{"logical address overflow"};
    }

    const auto file = path(index);
    // A file that items were stored in must be there: an empty new one
    // would answer them with zeros.
    check_file(file, (index * file_capacity_) >= next_);

    return std::make_unique<Backend>(index, file);
}

auto MappedPrivate::path(FileIndex index) const noexcept -> fs::path
{
    auto number = std::array<char, 32>{};
    std::snprintf(
        number.data(), number.size(), "%05llu",
        static_cast<unsigned long long>(index));

    return folder_ / (std::string{prefix_} + number.data() + ".dat");
}

auto MappedPrivate::Read(
    std::span<const file::Index> indices,
    alloc::Strategy alloc) const noexcept -> std::pmr::vector<ReadView>
{
    auto out = std::pmr::vector<ReadView>{alloc.result};

    try {
        out.reserve(indices.size());
        auto lock = std::lock_guard{lock_};

        for (const auto& index : indices) { out.emplace_back(read(index)); }
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();
        out.clear();
    }

    return out;
}

auto MappedPrivate::read(const file::Index& index) const noexcept -> ReadView
{
    const auto position = index.MemoryPosition();
    const auto size = index.ItemSize();
    const auto file = file_of(position);

    if (file >= files_.size()) {
        LogError()(LVX_LOC)("attempting to read past end of database").Flush();

        return {};
    }

    if (size > file_capacity_) {
        LogError()(LVX_LOC)("attempting to read more than file capacity")
            .Flush();

        return {};
    }

    const auto offset = offset_of(position);

    if ((offset + size) > file_capacity_) {
        LogError()(LVX_LOC)("read extends past end of file").Flush();

        return {};
    }

    return {files_[file]->data() + offset, static_cast<std::size_t>(size)};
}

auto MappedPrivate::Write(
    const Logger& log,
    std::span<const std::size_t> sizes,
    std::span<WriteFunction> writers,
    lmdb::Transaction* parent,
    alloc::Strategy alloc) const noexcept -> std::pmr::vector<FinishedWrite>
{
    try {
        auto batch = WriteBatch{sizes, writers, alloc.work};

        try {
            // The database's write lock first, then the store's mutex.
            auto txn = db_.TransactionRW(parent, lmdb::Ends::ThisThread);
            auto lock = std::lock_guard{lock_};
            allocate(log, batch, txn);
        } catch (const std::exception& e) {
            LogError()(LVX_LOC)(e.what()).Flush();
            batch.Fail();
        }

        return batch.Finish(log, alloc.result);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return std::pmr::vector<FinishedWrite>{sizes.size(), alloc.result};
    }
}

auto MappedPrivate::get_deleter() noexcept -> alloc::Delete
{
    return pmr::Deleter::Factory(this);
}

MappedPrivate::~MappedPrivate() = default;
}  // namespace lumvex::util::storage::file
