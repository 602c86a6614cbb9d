#include "lumvex/v2/util/log/backend/zeromq/Sink.hpp"

#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "lumvex/api/session/Basic.hpp"
#include "lumvex/network/zeromq/socket/Socket.hpp"
#include "lumvex/util/Job.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/v2/util/eventloop/Loop.hpp"
#include "lumvex/v2/util/eventloop/Processor.hpp"
#include "lumvex/v2/util/log/backend/Factory.hpp"
#include "network/zeromq/LogSender.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::util::log
{
namespace zmq = network::zeromq;

namespace
{
constexpr auto log_line_ = std::uint16_t{0xffff};

auto print(const zmq::Message& message) noexcept -> void
{
    try {
        const auto body = message.Payload();

        // Only whole log lines are printed; anything else is ignored.
        if ((6u != body.size()) || (2u != body[0].size()) ||
            (log_line_ != body[0].As<std::uint16_t>())) {
            return;
        }

        backend::Console::Get().Print(
            body[3].Bytes(), body[2].Bytes(), body[1].As<std::int32_t>(),
            0u != body[4].As<std::uint8_t>(), 0u != body[5].As<std::uint8_t>());
        backend::zeromq_lines_printed_.fetch_add(1u);
    } catch (...) {
        // A malformed frame width: not a line of ours.
    }
}

// Binds the log sink and prints every line its background task is handed,
// one task at a time, so lines of different threads never interleave.
class EventLoop final : public util::EventLoop
{
public:
    std::promise<void> stopped_{};

    auto Description() const noexcept -> std::string_view final
    {
        return "zeromq log backend";
    }
    auto RequestedInternalSockets() const noexcept -> SocketTypes final
    {
        return {eventloop::socket::Type::Pull};
    }

    auto Run(
        eventloop::state::PreInit& state,
        eventloop::Socket&,
        Proxies internal,
        Proxies,
        alloc::Strategy& alloc) noexcept(false) -> bool final
    {
        internal[0].Bind(state, zmq::LogSinkEndpoint(), alloc);

        return true;
    }
    auto Run(
        eventloop::state::ProcessMessage&,
        std::size_t,
        std::optional<WorkType>,
        zmq::Message&& message,
        alloc::Strategy&) noexcept(false) -> bool final
    {
        print(message);

        return true;
    }
    auto Run(eventloop::state::Shutdown&, alloc::Strategy&) noexcept(false)
        -> void final
    {
        stopped_.set_value();
    }

    auto get_deleter() noexcept -> alloc::Delete final
    {
        return pmr::Deleter::Factory(this);
    }

    EventLoop() noexcept
        : util::EventLoop(alloc::System())
    {
    }
};
}  // namespace

struct Sink::Imp final : public api::session::Basic
{
    const std::string shutdown_endpoint_{zmq::MakeArbitraryInproc()};
    zmq::Socket shutdown_;
    std::shared_ptr<EventLoop> loop_{std::make_shared<EventLoop>()};
    std::future<void> stopped_{loop_->stopped_.get_future()};
    std::shared_ptr<eventloop::Processor> processor_{};

    auto RunJob(Job&& job, alloc::Default alloc) const noexcept -> void final
    {
        run_job_detached(std::move(job), alloc);
    }

    explicit Imp(const zmq::internal::Context& context) noexcept
        : shutdown_(context.MakeSocket(zmq::socket::Type::Publish, {}))
    {
        if (false == shutdown_.Bind(shutdown_endpoint_)) {
            LogError()(LVX_LOC)("zeromq log backend: no shutdown endpoint")
                .Flush();

            return;
        }

        const auto shutdown = std::string{shutdown_endpoint_};
        // No timers: the loop needs no asynchronous-I/O service.
        processor_ = factory::EventLoopProcessor(
            *this, nullptr, context, loop_, {&shutdown, 1u},
            context.PreallocateBatch(), {alloc::System(), alloc::System()});
    }
    Imp(const Imp&) = delete;
    Imp(Imp&&) = delete;
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;

    ~Imp() final
    {
        if (false == static_cast<bool>(processor_)) { return; }

        print_lines_already_sent();

        // A subscriber may miss a message published before its subscription
        // arrives, so the shutdown message repeats until the loop has run its
        // shutdown phase.
        using namespace std::literals;
        const auto limit = std::chrono::steady_clock::now() + 10s;

        do {
            auto message = zmq::tagged_message(WorkType::Shutdown, true);
            message.AddFrame("shutdown");
            shutdown_.Internal().SendDeferred(
                std::move(message), true, LVX_LOC);
        } while ((std::future_status::ready != stopped_.wait_for(1ms)) &&
                 (std::chrono::steady_clock::now() < limit));

        processor_.reset();
        forget_unprinted_lines();
    }

private:
    // The shutdown message overtakes lines still queued for the loop, which
    // would then never be printed: first wait until every line counted as
    // sent so far has been printed. Lines that never arrive hold the stop up
    // for two seconds at most; a loop that already stopped, not at all.
    auto print_lines_already_sent() const noexcept -> void
    {
        using namespace std::literals;
        const auto sent = backend::zeromq_lines_sent_.load();
        const auto limit = std::chrono::steady_clock::now() + 2s;

        while ((backend::zeromq_lines_printed_.load() < sent) &&
               (std::future_status::ready != stopped_.wait_for(1ms)) &&
               (std::chrono::steady_clock::now() < limit)) {}
    }
    // Whatever was sent to this sink and is not printed by now never will be.
    // The counts start level again, so that the next sink's stop does not wait
    // for those lines.
    static auto forget_unprinted_lines() noexcept -> void
    {
        backend::zeromq_lines_printed_.store(
            backend::zeromq_lines_sent_.load());
    }
};

Sink::Sink(const zmq::internal::Context& context) noexcept
    : imp_(std::make_unique<Imp>(context))
{
}

Sink::~Sink() = default;
}  // namespace lumvex::util::log
