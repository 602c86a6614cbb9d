#include "lumvex/v2/api/network/Asio.internal.hpp"

#include <boost/asio/execution.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/require.hpp>
#include <boost/json/value.hpp>
#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

#include "lumvex/api/network/Asio.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/network/Adopt.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "util/MaxJobs.hpp"
#include "util/ThreadPool.hpp"
#include "util/Timer.hpp"
#include "util/asio/Context.hpp"

namespace lumvex::api::network::internal
{
namespace
{
// The two pools and what tracks their work. The pools stop, jobs first, when
// the last holder lets go.
class Shared
{
public:
    const std::shared_ptr<network::asio::Context> background_;
    const std::shared_ptr<network::asio::Context> jobs_;

    auto Init() noexcept(false) -> void
    {
        const auto hardware = std::thread::hardware_concurrency();
        const auto max = ConfiguredMaxJobs();
        const auto background = Asio::BackgroundThreads(hardware, max);
        const auto jobs = Asio::JobThreads(hardware, max);

        util::Expects(background_->Init(background));
        util::LogConsole()(" * asio initialized with ")(background)(" threads")
            .Flush();
        util::Expects(jobs_->Init(jobs));
        util::LogConsole()(" * Boost task scheduler initialized with ")(
            jobs)(" threads")
            .Flush();
    }

    explicit Shared(util::AsyncMonitor& monitor) noexcept
        : background_(std::make_shared<network::asio::Context>("asio_bg"))
        , jobs_(std::make_shared<network::asio::Context>("task_scheduler"))
        , monitor_(monitor)
    {
        monitor_.Start();
    }
    Shared(const Shared&) = delete;
    Shared(Shared&&) = delete;
    auto operator=(const Shared&) -> Shared& = delete;
    auto operator=(Shared&&) -> Shared& = delete;

    ~Shared()
    {
        jobs_->Stop();
        background_->Stop();
        monitor_.Stop();
    }

private:
    util::AsyncMonitor& monitor_;
};

class AsioPrivate final : public Asio
{
public:
    auto BackgroundPool() const noexcept
        -> std::shared_ptr<network::asio::Context> final
    {
        if (auto shared = weak_.lock(); shared) { return shared->background_; }

        return {};
    }
    auto clone(allocator_type) const noexcept
        -> util::pmr::unique_ptr<Asio> final
    {
        util::LogAbort()(LVX_LOC)("constructed with wrong allocator").Abort();
    }
    auto FetchJson(std::string_view, std::string_view, bool, std::string_view)
        const noexcept -> std::future<boost::json::value> final
    {
        if (test_) {
            util::LogAbort()(LVX_LOC)("no web requests in test mode").Abort();
        }

        return {};
    }
    auto GetTimer() const noexcept -> Timer final
    {
        if (auto shared = weak_.lock(); shared) {
            return factory::Timer(shared->background_);
        }

        return {};
    }
    auto IOContext() const noexcept -> boost::asio::io_context& final
    {
        auto shared = weak_.lock();

        if (!shared) {
            util::LogAbort()(LVX_LOC)("asio service is gone").Abort();
        }

        return *shared->background_;
    }
    auto RunJob(util::Job&& job, allocator_type alloc) const noexcept
        -> void final
    {
        auto shared = weak_.lock();

        if (!shared) {
            util::run_job_detached(std::move(job), alloc);

            return;
        }

        boost::asio::io_context& context = *shared->jobs_;
        boost::asio::post(
            boost::asio::require(
                context.get_executor(), boost::asio::execution::blocking.never),
            [work = std::move(job), alloc]() mutable {
                // The scratch arena lives on this worker's stack.
                auto arena = util::alloc::ThreadPool{alloc.resource()};
                work(util::alloc::Strategy{alloc, &arena});
            });
    }
    auto Init(std::shared_ptr<const api::Context> context) noexcept
        -> void final
    {
        util::Expects(static_cast<bool>(shared_) && static_cast<bool>(context));

        shared_->Init();
    }
    auto Shutdown() noexcept -> void final
    {
        // The pools stop here unless a call in flight still holds them;
        // then they stop when that call returns.
        auto shared = std::exchange(shared_, {});
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    AsioPrivate(
        util::AsyncMonitor& monitor,
        bool test,
        allocator_type alloc) noexcept
        : Asio(alloc)
        , test_(test)
        , shared_(std::make_shared<Shared>(monitor))
        , weak_(shared_)
    {
    }
    AsioPrivate(const AsioPrivate&) = delete;
    AsioPrivate(AsioPrivate&&) = delete;
    auto operator=(const AsioPrivate&) -> AsioPrivate& = delete;
    auto operator=(AsioPrivate&&) -> AsioPrivate& = delete;

    ~AsioPrivate() final = default;

private:
    const bool test_;
    std::shared_ptr<Shared> shared_;
    const std::weak_ptr<Shared> weak_;
};
}  // namespace

auto Asio::Blank(allocator_type alloc) noexcept -> util::pmr::unique_ptr<Asio>
{
    return util::pmr::unique_ptr<Asio>{
        util::pmr::construct<Asio>(alloc, alloc)};
}

auto Asio::BackgroundThreads(unsigned int hardware, unsigned int max) noexcept
    -> unsigned int
{
    auto n = std::max(hardware, 1u);

    if ((0u != max) && (max <= n)) { n = max; }

    return std::max(n / 16u, 1u);
}

auto Asio::JobThreads(unsigned int hardware, unsigned int max) noexcept
    -> unsigned int
{
    auto n = std::max(hardware, 1u);

    if ((0u != max) && (max <= n)) { n = max; }

    return std::max((3u * n) / 4u, 1u);
}

auto Asio::Accept(const lumvex::network::asio::Endpoint&, AcceptCallback&&)
    const noexcept -> bool
{
    return false;
}

auto Asio::BackgroundPool() const noexcept
    -> std::shared_ptr<network::asio::Context>
{
    return {};
}

auto Asio::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<Asio>
{
    return Blank(alloc);
}

auto Asio::Close(const lumvex::network::asio::Endpoint&) const noexcept -> bool
{
    return false;
}

auto Asio::Connect(const lumvex::network::zeromq::Envelope&, SocketImp)
    const noexcept -> bool
{
    return false;
}

auto Asio::FetchJson(std::string_view, std::string_view, bool, std::string_view)
    const noexcept -> std::future<boost::json::value>
{
    return {};
}

auto Asio::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Asio::GetPublicAddress4() const noexcept
    -> std::shared_future<base::ByteArray>
{
    return {};
}

auto Asio::GetPublicAddress6() const noexcept
    -> std::shared_future<base::ByteArray>
{
    return {};
}

auto Asio::GetTimer() const noexcept -> Timer
{
    return {};
}

auto Asio::Init(std::shared_ptr<const api::Context>) noexcept -> void {}

auto Asio::IOContext() const noexcept -> boost::asio::io_context&
{
    util::LogAbort()(LVX_LOC)("no io_context in the null asio service").Abort();
}

auto Asio::NotificationEndpoint() const noexcept -> std::string_view
{
    return {};
}

auto Asio::Receive(
    const lumvex::network::zeromq::Envelope&,
    const util::WorkType,
    const std::size_t,
    SocketImp) const noexcept -> bool
{
    return false;
}

auto Asio::RunJob(util::Job&&, allocator_type) const noexcept -> void {}

auto Asio::Shutdown() noexcept -> void {}

auto Asio::Transmit(
    const lumvex::network::zeromq::Envelope&,
    const ReadView,
    SocketImp) const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::api::network::internal

namespace lumvex::api::network
{
Asio::Asio(
    util::pmr::unique_ptr<internal::Asio> imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

auto Asio::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Asio::GetPublicAddress4() const noexcept
    -> std::shared_future<base::ByteArray>
{
    return imp_->GetPublicAddress4();
}

auto Asio::GetPublicAddress6() const noexcept
    -> std::shared_future<base::ByteArray>
{
    return imp_->GetPublicAddress6();
}

auto Asio::Internal() const noexcept -> const internal::Asio&
{
    return *imp_;
}

auto Asio::Internal() noexcept -> internal::Asio&
{
    return *imp_;
}

auto Asio::Null() noexcept -> const Asio&
{
    static const auto* const null = new Asio{
        internal::Asio::Blank(util::alloc::System()), util::alloc::System()};

    return *null;
}

Asio::~Asio() = default;
}  // namespace lumvex::api::network

namespace lumvex::factory
{
auto AsioAPI(
    util::AsyncMonitor& monitor,
    const lumvex::network::zeromq::Context&,
    bool test,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::network::internal::Asio>
{
    using Imp = api::network::internal::AsioPrivate;

    return util::pmr::unique_ptr<api::network::internal::Asio>{
        util::pmr::construct<Imp>(alloc.result, monitor, test, alloc.result)};
}
}  // namespace lumvex::factory
