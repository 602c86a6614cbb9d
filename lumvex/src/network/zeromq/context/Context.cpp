#include "lumvex/network/zeromq/Context.hpp"

#include <zmq.h>

#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "lumvex/api/Options.hpp"
#include "lumvex/network/zeromq/Pipeline.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "network/zeromq/LogSender.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/context/Pool.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::network::zeromq
{
namespace
{
class ContextPrivate final : public internal::Context
{
public:
    operator void*() const noexcept final { return native_; }

    auto ActiveBatches(allocator_type alloc) const noexcept
        -> std::pmr::string final
    {
        auto lock = pool();

        return pool_->ActiveBatches(alloc);
    }
    auto Alloc(BatchID id) const noexcept -> std::pmr::memory_resource* final
    {
        auto lock = pool();

        return pool_->Alloc(id);
    }
    auto BelongsToThreadPool(const std::thread::id id) const noexcept
        -> bool final
    {
        auto lock = pool();

        return pool_->BelongsToThreadPool(id);
    }
    auto MakeBatch(std::vector<socket::Type>&& types, std::string_view name)
        const noexcept -> Handle final
    {
        auto lock = pool();

        return pool_->MakeBatch(
            pool_->PreallocateBatch(), std::move(types), name);
    }
    auto MakeBatch(
        const BatchID id,
        std::vector<socket::Type>&& types,
        std::string_view name) const noexcept -> Handle final
    {
        auto lock = pool();

        return pool_->MakeBatch(id, std::move(types), name);
    }
    auto MakeSocket(socket::Type type, util::alloc::Strategy alloc)
        const noexcept -> zeromq::Socket final
    {
        return Socket{factory::ZMQSocket(*this, type, alloc), alloc.result};
    }
    auto Modify(socket::ID id, ModifyCallback callback) const noexcept
        -> void final
    {
        auto lock = pool();
        pool_->Modify(id, std::move(callback));
    }
    auto Pipeline(
        Callback&& callback,
        const std::string_view name,
        socket::EndpointRequests::span subscribe,
        socket::EndpointRequests::span pull,
        socket::EndpointRequests::span dealer,
        socket::SocketRequests::span extra,
        socket::CurveClientRequests::span curveClient,
        socket::CurveServerRequests::span curveServer,
        const std::optional<BatchID>& preallocated,
        allocator_type alloc) const noexcept -> zeromq::Pipeline final
    {
        return factory::Pipeline(
            *this, std::move(callback), subscribe, pull, dealer, extra,
            curveClient, curveServer, name, preallocated,
            {alloc, util::alloc::System()});
    }
    auto PreallocateBatch() const noexcept -> BatchID final
    {
        auto lock = pool();

        return pool_->PreallocateBatch();
    }
    auto PrepareAllocationLogs() const noexcept -> void final
    {
        auto lock = pool();
        pool_->PrepareAllocationLogs();
    }
    auto PushToEndpoint(std::string_view endpoint, Message&& message)
        const noexcept -> bool final
    {
        try {
            auto entry = [&]() -> std::shared_ptr<Cached> {
                auto lock = std::lock_guard{cache_lock_};
                auto key = std::pmr::string{endpoint};

                if (auto i = cache_.find(key); cache_.end() != i) {
                    return i->second;
                }

                auto out = std::make_shared<Cached>(MakeSocket(
                    socket::Type::Push,
                    {util::alloc::System(), util::alloc::System()}));
                {
                    auto socket = std::lock_guard{out->lock_};

                    if (false ==
                        out->socket_.ConnectNullTerminated(key.c_str())) {
                        throw std::runtime_error{"invalid endpoint"};
                    }
                }

                // Bounded: the oldest endpoint gives its socket up first.
                if (cache_.size() >= max_cache_) {
                    cache_.erase(cache_order_.front());
                    cache_order_.pop_front();
                }

                cache_order_.emplace_back(key);
                cache_.emplace(std::move(key), out);

                return out;
            }();
            auto lock = std::lock_guard{entry->lock_};
            entry->socket_.Internal().SendDeferred(
                std::move(message), true, LVX_LOC);

            return true;
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }
    auto Start(BatchID id, StartArgs&& args) const noexcept
        -> zeromq::Thread* final
    {
        auto lock = pool();

        return pool_->Start(id, std::move(args));
    }
    auto Thread(BatchID id) const noexcept -> zeromq::Thread* final
    {
        auto lock = pool();

        return pool_->Thread(id);
    }
    auto ThreadID(BatchID id) const noexcept -> std::thread::id final
    {
        auto lock = pool();

        return pool_->ThreadID(id);
    }
    auto Init(
        const api::Options& options,
        std::shared_ptr<const internal::Context> self) noexcept -> void final
    {
        auto lock = std::lock_guard{pool_lock_};

        util::Expects(false == pool_.has_value());

        pool_.emplace(options, std::move(self));
    }
    auto Start(zeromq::Context& handle) noexcept -> void final
    {
        register_logger(handle);
    }
    auto Stop() noexcept -> void final
    {
        util::log::backend::ZeroMQ::Get().Register({});
        auto lock = pool();
        pool_->Shutdown();
    }
    auto stop(BatchID id) const noexcept -> void final
    {
        auto lock = pool();
        pool_->Stop(id);
    }

    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    ContextPrivate(
        const api::Options& options,
        util::AsyncMonitor* monitor,
        allocator_type alloc) noexcept
        : internal::Context(alloc)
        , monitor_(monitor)
        , native_(::zmq_ctx_new())
    {
        const auto fail = [](const char* text) {
            util::LogAbort()(LVX_LOC)(text).Abort();
        };

        if (nullptr == native_) { fail("failed to initialize libzmq context"); }

        const auto threads = libzmq_thread_allocation(
            std::thread::hardware_concurrency(), options.MaxJobs());

        if (1 != ::zmq_has("curve")) {
            fail("libzmq missing support for curve encryption");
        }

        if (0 != ::zmq_ctx_set(native_, ZMQ_MAX_SOCKETS, 0x100000)) {
            fail("failed to set ZMQ_MAX_SOCKETS");
        }

        if (0 != ::zmq_ctx_set(native_, ZMQ_BLOCKY, 0)) {
            fail("failed to set ZMQ_BLOCKY");
        }

        if (0 !=
            ::zmq_ctx_set(native_, ZMQ_IO_THREADS, static_cast<int>(threads))) {
            fail("failed to set ZMQ_IO_THREADS");
        }

        if (0 != ::zmq_ctx_set(native_, ZMQ_IPV6, 1)) {
            fail("failed to set ZMQ_IPV6");
        }

        util::LogConsole()(" * libzmq initialized with ")(threads)(" threads")
            .Flush();

        if (nullptr != monitor_) { monitor_->Start(); }
    }
    ContextPrivate(const ContextPrivate&) = delete;
    ContextPrivate(ContextPrivate&&) = delete;
    auto operator=(const ContextPrivate&) -> ContextPrivate& = delete;
    auto operator=(ContextPrivate&&) -> ContextPrivate& = delete;

    ~ContextPrivate() final
    {
        if (nullptr != native_) {
            // Termination waits for every socket of every owner to close;
            // destruction does not.
            std::thread{[native = native_] {
                ::zmq_ctx_shutdown(native);
                ::zmq_ctx_term(native);
            }}.detach();
        }

        cache_.clear();
        pool_.reset();

        if (nullptr != monitor_) { monitor_->Stop(); }
    }

private:
    struct Cached
    {
        std::mutex lock_{};  // guards socket_
        Socket socket_;

        explicit Cached(Socket&& socket) noexcept
            : socket_(std::move(socket))
        {
        }
    };

    static constexpr auto max_cache_ = std::size_t{1024};

    util::AsyncMonitor* const monitor_;
    void* const native_;
    mutable std::mutex pool_lock_{};  // guards pool_
    mutable std::optional<PoolPrivate> pool_{};
    mutable std::mutex cache_lock_{};  // guards cache_, cache_order_
    mutable std::map<std::pmr::string, std::shared_ptr<Cached>> cache_{};
    mutable std::deque<std::pmr::string> cache_order_{};

    auto pool() const noexcept -> std::unique_lock<std::mutex>
    {
        auto lock = std::unique_lock{pool_lock_};

        util::Expects(pool_.has_value());

        return lock;
    }
};
}  // namespace

namespace internal
{
auto Context::ActiveBatches(allocator_type alloc) const noexcept
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Context::Alloc(BatchID) const noexcept -> std::pmr::memory_resource*
{
    return nullptr;
}

auto Context::BelongsToThreadPool(const std::thread::id) const noexcept -> bool
{
    return false;
}

auto Context::Blank(allocator_type alloc) noexcept -> std::shared_ptr<Context>
{
    return std::make_shared<Context>(alloc);
}

auto Context::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Context::Init(const api::Options&, std::shared_ptr<const Context>) noexcept
    -> void
{
}

auto Context::MakeBatch(std::vector<socket::Type>&&, std::string_view)
    const noexcept -> Handle
{
    // The blank context runs nothing.
    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto Context::MakeBatch(
    const BatchID,
    std::vector<socket::Type>&&,
    std::string_view) const noexcept -> Handle
{
    // The blank context runs nothing.
    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto Context::MakeSocket(socket::Type, util::alloc::Strategy alloc)
    const noexcept -> zeromq::Socket
{
    return zeromq::Socket{alloc.result};
}

auto Context::Modify(socket::ID, ModifyCallback) const noexcept -> void {}

auto Context::Pipeline(
    Callback&&,
    const std::string_view,
    socket::EndpointRequests::span,
    socket::EndpointRequests::span,
    socket::EndpointRequests::span,
    socket::SocketRequests::span,
    socket::CurveClientRequests::span,
    socket::CurveServerRequests::span,
    const std::optional<BatchID>&,
    allocator_type) const noexcept -> zeromq::Pipeline
{
    // The blank context runs nothing.
    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto Context::PreallocateBatch() const noexcept -> BatchID
{
    return std::numeric_limits<BatchID>::max();
}

auto Context::PrepareAllocationLogs() const noexcept -> void {}

auto Context::PushToEndpoint(std::string_view, zeromq::Message&&) const noexcept
    -> bool
{
    return false;
}

auto Context::register_logger(zeromq::Context& context) noexcept -> void
{
    context.start();
}

auto Context::Start(BatchID, StartArgs&&) const noexcept -> zeromq::Thread*
{
    return &zeromq::Thread::Blank();
}

auto Context::Start(zeromq::Context&) noexcept -> void {}

auto Context::Stop() noexcept -> void {}

auto Context::stop(BatchID) const noexcept -> void {}

auto Context::Thread(BatchID) const noexcept -> zeromq::Thread*
{
    return &zeromq::Thread::Blank();
}

auto Context::ThreadID(BatchID) const noexcept -> std::thread::id
{
    return zeromq::Thread::Blank().ID();
}
}  // namespace internal

Context::Context(
    std::shared_ptr<internal::Context> imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(std::move(imp))
{
    util::Expects(static_cast<bool>(imp_));

    util::Expects(util::pmr::same_resource(imp_->get_allocator(), alloc));
}

auto Context::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Context::Internal() const noexcept -> const internal::Context&
{
    return *imp_;
}

auto Context::Internal() noexcept -> internal::Context&
{
    return *imp_;
}

auto Context::Null() noexcept -> const Context&
{
    static const auto blank = Context{
        internal::Context::Blank(util::alloc::System()), util::alloc::System()};

    return blank;
}

auto Context::PushToEndpoint(std::string_view endpoint, Message&& message)
    const noexcept -> bool
{
    return imp_->PushToEndpoint(endpoint, std::move(message));
}

auto Context::start() noexcept -> void
{
    InstallLogSender();
    util::log::backend::ZeroMQ::Get().Register(imp_);
}

Context::~Context() = default;
}  // namespace lumvex::network::zeromq

namespace lumvex::factory
{
auto ZMQContext(
    const api::Options& options,
    util::AsyncMonitor* monitor,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<network::zeromq::internal::Context>
{
    using network::zeromq::ContextPrivate;
    auto out = std::make_shared<ContextPrivate>(options, monitor, alloc.result);
    out->Init(options, out);

    return out;
}
}  // namespace lumvex::factory

#ifdef LUMVEX_TSAN
// libzmq and its transports are not built with ThreadSanitizer: their own
// synchronisation is invisible to it and shows up as races inside them.
extern "C" auto __tsan_default_suppressions() -> const char*
{
    return "called_from_lib:libzmq.so.5\n"
           "called_from_lib:libpgm-5.3.so.0\n"
           "race:libzmq.so.5\n";
}
#endif
