#include "lumvex/v2/util/storage/tree/Root.hpp"

#include <chrono>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/protobuf/StorageRoot.pb.h"
#include "lumvex/v2/protobuf/syntax/check/StorageRoot.hpp"
#include "lumvex/v2/util/storage/driver/Driver.hpp"
#include "lumvex/v2/util/storage/tree/Trunk.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
constexpr auto root_version_ = std::uint32_t{3};
constexpr auto root_name_ = std::string_view{
    "lumvex::storage::tree::Root::Root(const api::Crypto &, const "
    "api::session::Factory &, const Plugin &, const Hash &, "
    "std::atomic<Bucket> &)"};
constexpr auto init_name_ = std::string_view{
    "virtual void lumvex::storage::tree::Root::init(const Hash &)"};
}  // namespace

Root::Root(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key,
    std::atomic<Bucket>& bucket,
    Clock clock) noexcept(false)
    : Node(crypto, factory, plugin, key, root_name_, root_version_)
    , clock_(std::move(clock))
    , current_bucket_(bucket)
    , sequence_(0)
    , gc_()
    , interrupted_(false)
    , trunk_lock_()
    , trunk_key_()
    , trunk_()
    , trunk_unreadable_(false)
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Root::blank() noexcept -> void
{
    Node::blank();
    current_bucket_.store(Bucket::Left);
    gc_.running_ = false;
    gc_.last_ = now();
    gc_.root_ = std::monostate{};
    gc_.from_ = next(Bucket::Left);
    sequence_.store(0);
    trunk_key_ = std::monostate{};
}

auto Root::CheckSequence(
    const Logger& log,
    const Hash& key,
    const Driver& driver) noexcept -> std::uint64_t
{
    auto bytes = std::string{};

    if (false == driver.Load(log, key, Search::LeftFirst, writer(bytes))) {
        LogError()(LVX_LOC)("failed to load hash ")(key)(" using ")(
            driver.Description())(" driver")
            .Flush();

        return 0u;
    }

    if (bytes.size() >=
        static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        LogAbort()(LVX_LOC)("attempted to construct protobuf from ")(
            bytes.size())(" byte array")
            .Abort();
    }

    auto record = protobuf::StorageRoot{};

    if (false == record.ParseFromString(bytes)) { return 0u; }

    return static_cast<std::uint64_t>(record.sequence());
}

auto Root::dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
    const noexcept -> bool
{
    if (false == is_valid(root_)) { return true; }

    if (false == Node::dump(lock, log, out)) { return false; }

    {
        auto trunkLock = std::lock_guard{trunk_lock_};

        if (false == is_valid(trunk_key_)) { return true; }
    }

    const auto& trunk = get_trunk();

    if (unreadable()) {
        LogError()(LVX_LOC)(name_)(": the trunk could not be loaded, so what "
                                   "it reaches is unknown")
            .Flush();

        return false;
    }

    auto trunkLock = Lock{trunk.write_lock_};

    return trunk.dump(trunkLock, log, out);
}

auto Root::FinishGC(bool success) noexcept -> void
{
    auto lock = Lock{write_lock_};
    gc_.running_ = false;
    interrupted_ = false;

    if (success) { gc_.last_ = now(); }

    // The outcome is recorded in memory whatever the save answers.
    (void)save(lock);
}

auto Root::GCStatus() const noexcept -> GCParams
{
    auto lock = Lock{write_lock_};

    return gc_;
}

auto Root::get_trunk() const noexcept -> tree::Trunk&
{
    auto lock = std::lock_guard{trunk_lock_};

    if (false == trunk_.operator bool()) {
        try {
            trunk_ = std::make_unique<tree::Trunk>(
                crypto_, factory_, plugin_, trunk_key_);
        } catch (const std::exception& e) {
            LogError()(LVX_LOC)(name_)(": ")(e.what()).Flush();
            LogError()(LVX_LOC)(name_)(": the trunk under ")(
                trunk_key_)(" could not be loaded; it reads as empty and its "
                            "stored "
                            "records are kept as they are")
                .Flush();

            try {
                trunk_ = std::make_unique<tree::Trunk>(
                    crypto_, factory_, plugin_, Hash{});
                trunk_unreadable_ = true;
            } catch (...) {
            }
        }

        if (false == trunk_.operator bool()) {
            LogAbort()(LVX_LOC)("Unable to instantiate.").Abort();
        }
    }

    return *trunk_;
}

auto Root::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageRoot>{};

    if ((false == load_proto(key, record, ErrorReporting::verbose)) ||
        (record->lastgc() < 0)) {
        throw std::runtime_error{
            std::string{"failed to load root object file in "}.append(
                init_name_)};
    }

    set_original_version(record->version());
    const auto bucket = record->altlocation() ? Bucket::Right : Bucket::Left;
    current_bucket_.store(bucket);
    sequence_.store(record->sequence());
    trunk_key_ = read(record->items());
    gc_.running_ = record->gc();
    gc_.last_ = std::chrono::system_clock::time_point{
        std::chrono::seconds{record->lastgc()}};
    gc_.root_ = read(record->gcroot());
    gc_.from_ = next(bucket);
    interrupted_ = gc_.running_;
}

auto Root::MutableTrunk() noexcept -> Editor<tree::Trunk>
{
    return {write_lock_, &get_trunk(), [this](tree::Trunk* trunk, Lock& lock) {
                save(trunk, lock);
            }};
}

auto Root::now() const noexcept -> std::chrono::system_clock::time_point
{
    // The record keeps whole seconds.
    return std::chrono::time_point_cast<std::chrono::seconds>(clock_());
}

auto Root::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure.").Abort();
    }

    const auto sequence = ++sequence_;

    try {
        auto record = protobuf::StorageRoot{};
        record.set_version(version_.load());
        {
            auto trunkLock = std::lock_guard{trunk_lock_};
            write(trunk_key_, *record.mutable_items());
        }
        record.set_altlocation(Bucket::Right == current_bucket_.load());
        record.set_lastgc(std::chrono::duration_cast<std::chrono::seconds>(
                              gc_.last_.time_since_epoch())
                              .count());
        record.set_gc(gc_.running_);
        write(gc_.root_, *record.mutable_gcroot());
        record.set_sequence(sequence);
        auto bytes = std::string{};

        return store_proto(record, root_, bytes);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(name_)(": ")(e.what()).Flush();

        return false;
    }
}

auto Root::save(tree::Trunk* trunk, Lock& lock) noexcept -> void
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure.").Abort();
    }

    if (nullptr == trunk) { LogAbort()(LVX_LOC)("Null target.").Abort(); }

    {
        auto trunkLock = std::lock_guard{trunk_lock_};

        if (trunk_unreadable_) {
            LogError()(LVX_LOC)(
                name_)(": a change to a trunk that could not be loaded is not "
                       "recorded")
                .Flush();

            return;
        }

        trunk_key_ = trunk->Root();
    }

    if (false == save(lock)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto Root::Sequence() const noexcept -> std::int64_t
{
    return sequence_.load();
}

auto Root::StartGC() noexcept -> std::optional<GCParams>
{
    auto lock = Lock{write_lock_};

    if (gc_.running_) {
        if (false == interrupted_) { return std::nullopt; }

        // The cycle of a stopped process: its bucket switch was saved, so
        // the copy and the purge only have to run again.
        LogVerbose()(LVX_LOC)(
            name_)(": resuming the garbage collection of root ")(gc_.root_)(
            " out of bucket ")(print(gc_.from_))
            .Flush();
        interrupted_ = false;

        return gc_;
    }

    const auto old = gc_;
    gc_.running_ = true;
    gc_.root_ = plugin_.LoadRoot();
    gc_.from_ = current_bucket_.load();
    current_bucket_.store(next(gc_.from_));

    if (save(lock)) { return gc_; }

    gc_ = old;

    return std::nullopt;
}

auto Root::Trunk() const noexcept -> const tree::Trunk&
{
    return get_trunk();
}

auto Root::unreadable() const noexcept -> bool
{
    auto lock = std::lock_guard{trunk_lock_};

    return trunk_unreadable_;
}

auto Root::upgrade(const Lock& lock) noexcept -> bool
{
    auto changed = Node::upgrade(lock);
    auto valid = false;
    {
        auto trunkLock = std::lock_guard{trunk_lock_};
        valid = is_valid(trunk_key_);
    }

    if (valid) {
        auto& trunk = get_trunk();

        if (unreadable()) { return changed; }

        const auto before = trunk.Root();
        trunk.Upgrade();
        const auto after = trunk.Root();

        if (before != after) {
            auto trunkLock = std::lock_guard{trunk_lock_};
            trunk_key_ = after;
            changed = true;
        }
    }

    return changed;
}

Root::~Root() = default;
}  // namespace lumvex::util::storage::tree
