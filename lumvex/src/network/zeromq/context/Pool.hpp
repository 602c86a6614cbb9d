#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/alloc/Logging.hpp"
#include "lumvex/util/Gatekeeper.hpp"
#include "network/zeromq/context/Types.hpp"

namespace lumvex::api
{
class Options;
}  // namespace lumvex::api

namespace lumvex::network::zeromq
{
class ThreadPrivate;

// Control codes the pool sends to its threads.
enum class Operation : std::uint16_t
{
    AddBatch = 0x8000,
    RemoveBatch = 0x8001,
    ModifySocket = 0x8002,
    Shutdown = 0x8003,
};

// What the pool's threads may call.
class Pool
{
public:
    virtual auto Parent() const noexcept -> const internal::Context& = 0;
    virtual auto GetStartArgs(BatchID id) noexcept
        -> std::vector<ThreadStartArg> = 0;
    virtual auto GetStopArgs(BatchID id) noexcept -> std::set<void*> = 0;
    virtual auto DoModify(socket::ID id) noexcept -> void = 0;
    // The thread's last act; the pool may be gone when it returns.
    virtual auto ReportShutdown(unsigned int index) noexcept -> void = 0;

    Pool() = default;
    Pool(const Pool&) = delete;
    Pool(Pool&&) = delete;
    auto operator=(const Pool&) -> Pool& = delete;
    auto operator=(Pool&&) -> Pool& = delete;

    virtual ~Pool() = default;
};

// The index between batches and their sockets.
class BatchIndices
{
public:
    auto Add(Batch& batch) noexcept -> void;
    auto Find(socket::ID id) const noexcept -> std::optional<BatchID>;
    // The indexed socket; null (and an error line) when it is not indexed.
    auto Get(socket::ID id) const noexcept -> Socket*;
    auto Stop(BatchID id, std::vector<socket::ID>& ids) noexcept -> void;
    // Throws std::out_of_range for an unknown batch or socket.
    auto StopArgs(BatchID id) const noexcept(false) -> std::set<void*>;
    auto Shutdown() noexcept -> void;

private:
    std::unordered_map<BatchID, std::vector<socket::ID>> batches_{};
    std::unordered_map<socket::ID, std::pair<BatchID, Socket*>> sockets_{};
};

class PoolPrivate final : public Pool
{
public:
    auto ActiveBatches(util::alloc::Default alloc) const noexcept
        -> std::pmr::string;
    auto Alloc(BatchID id) const noexcept(false) -> std::pmr::memory_resource*;
    auto BelongsToThreadPool(const std::thread::id id) const noexcept -> bool;
    auto Count() const noexcept -> unsigned int { return count_; }
    auto DoModify(socket::ID id) noexcept -> void final;
    auto GetStartArgs(BatchID id) noexcept -> std::vector<ThreadStartArg> final;
    auto GetStopArgs(BatchID id) noexcept -> std::set<void*> final;
    auto MakeBatch(
        const BatchID id,
        std::vector<socket::Type>&& types,
        std::string_view name) noexcept -> Handle;
    auto Modify(socket::ID id, ModifyCallback cb) noexcept -> void;
    auto Parent() const noexcept -> const internal::Context& final
    {
        return parent_;
    }
    auto PreallocateBatch() noexcept -> BatchID;
    // Called once the data folder is held: with the debug flag, empties the
    // allocation log folder; batches reserved afterwards write their logs.
    auto PrepareAllocationLogs() noexcept -> void;
    auto ReportShutdown(unsigned int index) noexcept -> void final;
    auto Shutdown() noexcept -> void;
    auto Start(BatchID id, StartArgs&& args) noexcept -> zeromq::Thread*;
    auto Stop(BatchID id) noexcept -> void;
    auto Thread(BatchID id) const noexcept -> zeromq::Thread*;
    auto ThreadID(BatchID id) const noexcept -> std::thread::id;

    PoolPrivate(
        const api::Options& options,
        std::shared_ptr<const internal::Context> context) noexcept;
    PoolPrivate(const PoolPrivate&) = delete;
    PoolPrivate(PoolPrivate&&) = delete;
    auto operator=(const PoolPrivate&) -> PoolPrivate& = delete;
    auto operator=(PoolPrivate&&) -> PoolPrivate& = delete;

    ~PoolPrivate() final;

private:
    struct Notify
    {
        const std::string endpoint_;
        std::mutex lock_{};  // guards socket_
        Socket socket_;

        Notify(std::string endpoint, Socket&& socket) noexcept
            : endpoint_(std::move(endpoint))
            , socket_(std::move(socket))
        {
        }
    };

    // Closed logs kept for inspection; the oldest beyond this go.
    static constexpr auto max_retired_logs_ = std::size_t{1024};

    std::shared_ptr<const internal::Context> context_;
    const internal::Context& parent_;
    const unsigned int count_;
    const std::filesystem::path log_folder_;
    const bool debug_;
    std::atomic<unsigned int> shutdown_counter_{0};
    std::atomic<bool> running_{true};
    Gatekeeper gate_{};
    // Fixed between construction and stop(); read without a lock.
    std::vector<std::unique_ptr<Notify>> notify_{};
    // Fixed between construction and stop(). Callers may still look a
    // thread up while the last pool thread clears the table: that is an
    // error they must see, not a race.
    mutable std::shared_mutex threads_lock_{};  // guards threads_
    std::vector<std::unique_ptr<ThreadPrivate>> threads_{};
    mutable std::shared_mutex batch_lock_{};  // guards batches_
    std::unordered_map<BatchID, std::shared_ptr<Batch>> batches_{};
    mutable std::shared_mutex index_lock_{};  // guards index_
    BatchIndices index_{};
    mutable std::mutex start_lock_{};  // guards start_args_
    std::map<BatchID, StartArgs> start_args_{};
    mutable std::mutex stop_lock_{};  // guards stop_args_
    std::map<BatchID, std::set<void*>> stop_args_{};
    mutable std::mutex modify_lock_{};  // guards modify_
    ModifyMap modify_{};
    mutable std::mutex
        alloc_lock_{};  // guards allocation_logs_, retired_logs_, logs_ready_
    std::map<BatchID, std::unique_ptr<util::alloc::Logging>> allocation_logs_{};
    std::deque<BatchID> retired_logs_{};
    bool logs_ready_{false};

    auto send(
        unsigned int index,
        Operation op,
        std::optional<std::uint64_t> arg) noexcept -> void;
    auto stop() noexcept -> void;
    auto stop_batch(BatchID id) noexcept -> void;
    // The owning thread of a batch; a lookup after stop() ends the process.
    auto thread(BatchID id, const std::shared_lock<std::shared_mutex>& lock)
        const noexcept -> ThreadPrivate&;
    auto thread_index(BatchID id) const noexcept -> unsigned int
    {
        return static_cast<unsigned int>(id % count_);
    }
};
}  // namespace lumvex::network::zeromq
