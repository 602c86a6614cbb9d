#include "network/zeromq/context/Pool.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory_resource>
#include <sstream>
#include <stdexcept>

#include "lumvex/api/Options.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/options/AppDataFolder.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/context/Thread.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::network::zeromq
{
namespace
{
auto report(const char* signature, const std::exception& e) noexcept -> void
{
    std::cerr << signature << ": " << e.what() << std::endl;
}

// Creates every missing folder of path owner-only (0700), like every other
// folder of the data folder; folders that exist keep their mode. A folder
// that cannot be made is left out silently: only the allocation logs, which
// are written only when asked for, need it.
auto make_folders(const std::filesystem::path& path) noexcept -> void
{
    try {
        auto ec = std::error_code{};
        auto partial = std::filesystem::path{};

        for (const auto& part : path.lexically_normal()) {
            partial /= part;

            if (part.empty() || std::filesystem::is_directory(partial, ec)) {
                continue;
            }

            if ((0 != ::mkdir(partial.c_str(), S_IRWXU)) && (EEXIST != errno)) {
                return;
            }
        }
    } catch (...) {
    }
}
}  // namespace

auto BatchIndices::Add(Batch& batch) noexcept -> void
{
    const auto id = batch.id_;

    util::Expects(false == batches_.contains(id));

    auto& list = batches_[id];
    list.reserve(batch.sockets_.size());

    for (auto& socket : batch.sockets_) {
        const auto sid = socket.ID();
        list.emplace_back(sid);

        util::Expects(false == sockets_.contains(sid));

        sockets_.emplace(sid, std::make_pair(id, &socket));
    }
}

auto BatchIndices::Get(socket::ID id) const noexcept -> Socket*
{
    const auto i = sockets_.find(id);

    if (sockets_.end() == i) {
        util::LogError()(LVX_LOC)("socket id ")(id)(" not present index")
            .Flush();

        return nullptr;
    }

    auto* socket = i->second.second;

    util::Expects(nullptr != socket);

    return socket;
}

auto BatchIndices::Find(socket::ID id) const noexcept -> std::optional<BatchID>
{
    const auto i = sockets_.find(id);

    if (sockets_.end() == i) { return std::nullopt; }

    return i->second.first;
}

auto BatchIndices::Shutdown() noexcept -> void
{
    sockets_.clear();
    batches_.clear();
}

auto BatchIndices::Stop(BatchID id, std::vector<socket::ID>& ids) noexcept
    -> void
{
    const auto i = batches_.find(id);

    if (batches_.end() == i) { return; }

    for (const auto sid : i->second) {
        sockets_.erase(sid);
        ids.emplace_back(sid);
    }

    batches_.erase(i);
}

auto BatchIndices::StopArgs(BatchID id) const noexcept(false) -> std::set<void*>
{
    const auto i = batches_.find(id);

    if (batches_.end() == i) {
        throw std::out_of_range{
            "batch id " + std::to_string(id) + " not present index"};
    }

    auto out = std::set<void*>{};

    for (const auto sid : i->second) {
        const auto s = sockets_.find(sid);

        if (sockets_.end() == s) {
            throw std::out_of_range{
                "socket id " + std::to_string(sid) + " not present index"};
        }

        out.emplace(s->second.second->Native());
    }

    return out;
}

PoolPrivate::PoolPrivate(
    const api::Options& options,
    std::shared_ptr<const internal::Context> context) noexcept
    : context_(std::move(context))
    , parent_(*context_)
    , count_(actor_thread_allocation(
          std::thread::hardware_concurrency(),
          options.MaxJobs()))
    , log_folder_(
          api::internal::paths::GetAppDataFolder(options.Home()) / "alloc" /
          "batch")
    , debug_(options.DebugAllocations())
{
    if (debug_) {
        std::cout << "writing log files for allocator debugging" << std::endl;
    }

    notify_.reserve(count_);
    threads_.reserve(count_);

    for (auto i = 0u; i < count_; ++i) {
        auto& notify = notify_.emplace_back(std::make_unique<Notify>(
            MakeArbitraryInproc(),
            parent_.MakeSocket(
                socket::Type::Push,
                {util::alloc::System(), util::alloc::System()})));
        {
            auto lock = std::lock_guard{notify->lock_};

            if (false ==
                notify->socket_.BindNullTerminated(notify->endpoint_.c_str())) {
                std::fputs(
                    "failed to bind pool notification socket to ", stderr);
                std::fputs(notify->endpoint_.c_str(), stderr);
                std::fputs("\n", stderr);
                std::terminate();
            }
        }
        threads_.emplace_back(std::make_unique<ThreadPrivate>(
            i, *this, notify->endpoint_.c_str()));
    }

    util::LogConsole()(" * actor scheduler initialized with ")(
        count_)(" threads")
        .Flush();

    // Without the debug flag nothing is ever written there, so making sure
    // the folder exists touches nothing another process may be using. With
    // the flag, the folder is emptied only once this process holds the data
    // folder (PrepareAllocationLogs).
    if (false == debug_) { make_folders(log_folder_); }
}

auto PoolPrivate::PrepareAllocationLogs() noexcept -> void
{
    auto lock = std::lock_guard{alloc_lock_};

    if (logs_ready_) { return; }

    auto ec = std::error_code{};

    if (debug_) {
        // remove_all never follows a symbolic link: it removes the link.
        std::filesystem::remove_all(log_folder_, ec);

        if (ec) {
            util::LogError()(LVX_LOC)("failed to empty ")(log_folder_.string())(
                ": ")(ec.message())
                .Flush();
        }
    }

    make_folders(log_folder_);
    logs_ready_ = true;
}

auto PoolPrivate::ActiveBatches(util::alloc::Default alloc) const noexcept
    -> std::pmr::string
{
    auto out = std::pmr::string{alloc};
    auto lock = std::shared_lock{batch_lock_};

    if (batches_.empty()) {
        out.append("no batches");

        return out;
    }

    out.append("batches:\n");

    for (const auto& [id, batch] : batches_) {
        out.append("ID: ");
        out.append(std::to_string(id));
        out.append(", Name: ");
        out.append(batch->name_);
        out.append("\n");
    }

    return out;
}

auto PoolPrivate::Alloc(BatchID id) const noexcept(false)
    -> std::pmr::memory_resource*
{
    auto lock = std::lock_guard{alloc_lock_};

    return allocation_logs_.at(id).get();
}

auto PoolPrivate::BelongsToThreadPool(const std::thread::id id) const noexcept
    -> bool
{
    auto lock = std::shared_lock{threads_lock_};

    for (const auto& thread : threads_) {
        if (thread->ID() == id) { return true; }
    }

    return false;
}

auto PoolPrivate::DoModify(socket::ID id) noexcept -> void
{
    // The callbacks are taken out under the locks and run without them: a
    // callback may queue further changes. The socket cannot go away
    // meanwhile, since only this thread retires its batch. The ticket is not
    // held while they run either: a callback may call into the context,
    // whose Stop holds the pool mutex while Shutdown waits for tickets.
    auto* socket = static_cast<Socket*>(nullptr);
    auto callbacks = std::vector<ModifyCallback>{};
    {
        const auto ticket = gate_.get();

        if (ticket) { return; }

        auto index = std::shared_lock{index_lock_};
        socket = index_.Get(id);

        if (nullptr == socket) { return; }

        auto lock = std::lock_guard{modify_lock_};

        if (auto i = modify_.find(id); modify_.end() != i) {
            callbacks = std::move(i->second);
            modify_.erase(i);
        } else {
            util::LogTrace()(LVX_LOC)("socket id ")(
                id)(" does not have any modify callbacks to execute")
                .Flush();

            return;
        }
    }

    modify(*socket, callbacks);
}

auto PoolPrivate::GetStartArgs(BatchID id) noexcept
    -> std::vector<ThreadStartArg>
{
    auto args = [&] {
        auto lock = std::lock_guard{start_lock_};
        auto i = start_args_.find(id);

        if (start_args_.end() == i) { std::terminate(); }

        auto out = std::move(i->second);
        start_args_.erase(i);

        return out;
    }();
    auto out = std::vector<ThreadStartArg>{};
    out.reserve(args.size());

    for (auto& [sid, socket, callback] : args) {
        out.emplace_back(socket, std::move(callback));
    }

    return out;
}

auto PoolPrivate::GetStopArgs(BatchID id) noexcept -> std::set<void*>
{
    auto out = [&] {
        auto lock = std::lock_guard{stop_lock_};
        auto i = stop_args_.find(id);

        if (stop_args_.end() == i) { std::terminate(); }

        auto set = std::move(i->second);
        stop_args_.erase(i);

        return set;
    }();
    stop_batch(id);

    return out;
}

auto PoolPrivate::MakeBatch(
    const BatchID id,
    std::vector<socket::Type>&& types,
    std::string_view name) noexcept -> Handle
{
    auto batch = std::make_shared<Batch>(
        id, parent_, std::move(types), name,
        util::alloc::Default{util::alloc::System()});
    {
        auto lock = std::unique_lock{batch_lock_};

        util::Expects(batches_.emplace(id, batch).second);
    }
    {
        auto lock = std::unique_lock{index_lock_};
        index_.Add(*batch);
    }

    return Handle{context_, std::move(batch)};
}

auto PoolPrivate::Modify(socket::ID id, ModifyCallback cb) noexcept -> void
{
    try {
        const auto ticket = gate_.get();

        if (ticket) { return; }

        const auto batch = [&] {
            auto lock = std::shared_lock{index_lock_};

            return index_.Find(id);
        }();

        if (false == batch.has_value()) {
            throw std::runtime_error{
                "socket id " + std::to_string(id) +
                " is not associated with any batches"};
        }

        {
            auto lock = std::lock_guard{modify_lock_};
            modify_[id].emplace_back(std::move(cb));
        }

        send(thread_index(*batch), Operation::ModifySocket, id);
    } catch (const std::exception& e) {
        report(
            "void lumvex::network::zeromq::PoolPrivate::Modify(socket::ID, "
            "ModifyCallback)",
            e);
    }
}

auto PoolPrivate::PreallocateBatch() noexcept -> BatchID
{
    const auto id = GetBatchID();
    auto file = log_folder_ / std::to_string(id);
    file.replace_extension("csv");
    auto* upstream = [&] {
        auto lock = std::shared_lock{threads_lock_};

        return thread(id, lock).Alloc();
    }();
    auto lock = std::lock_guard{alloc_lock_};
    // A batch reserved before the folder is ready keeps no file: it would be
    // written where this process has no right to write yet.
    allocation_logs_.emplace(
        id, std::make_unique<util::alloc::Logging>(
                file, debug_ && logs_ready_, upstream));

    return id;
}

auto PoolPrivate::ReportShutdown(unsigned int index) noexcept -> void
{
    {
        auto& notify = *notify_.at(index);
        auto lock = std::lock_guard{notify.lock_};
        notify.socket_.Internal().Close(LVX_LOC);
    }

    if ((shutdown_counter_.fetch_add(1u) + 1u) == count_) { stop(); }
}

auto PoolPrivate::send(
    unsigned int index,
    Operation op,
    std::optional<std::uint64_t> arg) noexcept -> void
{
    auto message = tagged_message(op, true);

    if (arg.has_value()) { message.AddFrame(*arg); }

    auto& notify = *notify_.at(index);
    auto lock = std::lock_guard{notify.lock_};
    notify.socket_.Internal().Send(std::move(message), true, LVX_LOC);
}

auto PoolPrivate::Shutdown() noexcept -> void
{
    if (false == running_.exchange(false)) { return; }

    gate_.Shutdown();

    for (auto i = 0u; i < count_; ++i) {
        send(i, Operation::Shutdown, std::nullopt);
    }
}

auto PoolPrivate::Start(BatchID id, StartArgs&& args) noexcept
    -> zeromq::Thread*
{
    try {
        const auto ticket = gate_.get();

        if (ticket) { return nullptr; }

        {
            auto lock = std::lock_guard{start_lock_};

            if (false == start_args_.try_emplace(id, std::move(args)).second) {
                throw std::runtime_error{"batch already added"};
            }
        }

        const auto index = thread_index(id);
        send(index, Operation::AddBatch, id);

        return threads_.at(index).get();
    } catch (const std::exception& e) {
        report(
            "zeromq::Thread "
            "*lumvex::network::zeromq::PoolPrivate::Start(BatchID, "
            "StartArgs &&)",
            e);

        return nullptr;
    }
}

auto PoolPrivate::stop() noexcept -> void
{
    {
        auto lock = std::unique_lock{batch_lock_};
        batches_.clear();
    }
    {
        auto lock = std::unique_lock{index_lock_};
        index_.Shutdown();
    }
    {
        auto lock = std::lock_guard{start_lock_};
        start_args_.clear();
    }
    {
        auto lock = std::lock_guard{stop_lock_};
        stop_args_.clear();
    }
    {
        auto lock = std::lock_guard{modify_lock_};
        modify_.clear();
    }

    {
        auto lock = std::unique_lock{threads_lock_};
        threads_.clear();
    }
    notify_.clear();
    // Releasing the share may destroy the context and this pool: nothing of
    // this object is touched afterwards.
    auto context = std::move(context_);
    context.reset();
}

auto PoolPrivate::Stop(BatchID id) noexcept -> void
{
    try {
        // Only a check: the ticket goes at once.
        if (gate_.get()) { return; }

        auto args = [&] {
            auto lock = std::shared_lock{index_lock_};

            return index_.StopArgs(id);
        }();
        {
            auto lock = std::lock_guard{stop_lock_};

            if (false == stop_args_.try_emplace(id, std::move(args)).second) {
                throw std::runtime_error{"failed queue socket list"};
            }
        }

        send(thread_index(id), Operation::RemoveBatch, id);
    } catch (const std::exception& e) {
        report("void lumvex::network::zeromq::PoolPrivate::Stop(BatchID)", e);
    }
}

auto PoolPrivate::stop_batch(BatchID id) noexcept -> void
{
    auto ids = std::vector<socket::ID>{};
    {
        auto lock = std::unique_lock{index_lock_};
        index_.Stop(id, ids);
    }
    {
        auto lock = std::lock_guard{modify_lock_};

        for (const auto sid : ids) { modify_.erase(sid); }
    }
    // The batch itself may be destroyed here, on this thread, when its
    // handle is already gone.
    auto batch = std::shared_ptr<Batch>{};
    {
        auto lock = std::unique_lock{batch_lock_};

        if (auto i = batches_.find(id); batches_.end() != i) {
            batch = std::move(i->second);
            batches_.erase(i);
        }
    }
    batch.reset();
    {
        auto lock = std::lock_guard{alloc_lock_};

        if (auto i = allocation_logs_.find(id); allocation_logs_.end() != i) {
            i->second->Close();
            retired_logs_.emplace_back(id);

            // Bounded: a long-running process retires many batches.
            while (retired_logs_.size() > max_retired_logs_) {
                allocation_logs_.erase(retired_logs_.front());
                retired_logs_.pop_front();
            }
        }
    }
}

auto PoolPrivate::thread(BatchID id, const std::shared_lock<std::shared_mutex>&)
    const noexcept -> ThreadPrivate&
{
    const auto index = thread_index(id);

    // After the pool has stopped its thread table is empty: asking for a
    // batch's thread, or for a new batch identifier, is then an error of
    // the caller.
    util::Expects(index < threads_.size());

    return *threads_[index];
}

auto PoolPrivate::Thread(BatchID id) const noexcept -> zeromq::Thread*
{
    auto lock = std::shared_lock{threads_lock_};

    return &thread(id, lock);
}

auto PoolPrivate::ThreadID(BatchID id) const noexcept -> std::thread::id
{
    auto lock = std::shared_lock{threads_lock_};

    return thread(id, lock).ID();
}

PoolPrivate::~PoolPrivate() = default;

namespace
{
// The job count: the hardware threads (at least one), capped by the
// configured limit when one is set.
auto job_count(unsigned int hardware, unsigned int limit) noexcept
    -> unsigned int
{
    auto n = std::max(hardware, 1u);

    if ((0u != limit) && (limit <= n)) { n = limit; }

    return n;
}
}  // namespace

auto actor_thread_allocation(unsigned int hardware, unsigned int limit) noexcept
    -> unsigned int
{
    return std::max(job_count(hardware, limit) / 8u, 1u);
}

auto libzmq_thread_allocation(
    unsigned int hardware,
    unsigned int limit) noexcept -> unsigned int
{
    return std::max(job_count(hardware, limit) / 16u, 1u);
}

auto actor_thread_allocation() noexcept -> unsigned int
{
    return actor_thread_allocation(std::thread::hardware_concurrency(), 0u);
}

auto libzmq_thread_allocation() noexcept -> unsigned int
{
    return libzmq_thread_allocation(std::thread::hardware_concurrency(), 0u);
}
}  // namespace lumvex::network::zeromq
