// Messages through an event loop (pushed from this thread, handled by its
// background task) against a raw inproc PAIR carrying the same 32-byte
// payload, in one run.

#include <benchmark/benchmark.h>
#include <zmq.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "lumvex/api/Options.hpp"
#include "lumvex/api/session/Basic.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/util/Job.hpp"
#include "lumvex/v2/util/eventloop/Loop.hpp"
#include "lumvex/v2/util/eventloop/Processor.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace
{
namespace zmq = lumvex::network::zeromq;
namespace util = lumvex::util;
namespace eventloop = lumvex::util::eventloop;

constexpr auto batch_ = 1000;
const auto payload_ = std::array<std::uint8_t, 32>{};

class Owner final : public lumvex::api::session::Basic
{
public:
    auto RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
        -> void final
    {
        util::run_job_detached(std::move(job), alloc);
    }
};

class Counter final : public util::EventLoop
{
public:
    const std::string endpoint_{zmq::MakeArbitraryInproc()};
    std::atomic<std::int64_t> received_{0};

    auto Description() const noexcept -> std::string_view final
    {
        return "bench";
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
        util::alloc::Strategy& alloc) noexcept(false) -> bool final
    {
        internal[0].Bind(state, endpoint_, alloc);

        return true;
    }
    auto Run(
        eventloop::state::ProcessMessage&,
        std::size_t,
        std::optional<lumvex::util::WorkType>,
        zmq::Message&&,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        received_.fetch_add(1, std::memory_order_release);

        return true;
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    Counter() noexcept
        : util::EventLoop(util::alloc::System())
    {
    }
};

auto wait_for(const std::atomic<std::int64_t>& counter, std::int64_t target)
    -> void
{
    while (counter.load(std::memory_order_acquire) < target) {
        std::this_thread::yield();
    }
}

auto BM_EventLoopPush(benchmark::State& state) -> void
{
    auto context = lumvex::factory::ZMQContext(
        lumvex::api::Options{}, nullptr,
        {util::alloc::System(), util::alloc::System()});
    const auto owner = Owner{};
    auto loop = std::make_shared<Counter>();
    const auto shutdown = std::string{zmq::MakeArbitraryInproc()};
    auto publisher = context->MakeSocket(zmq::socket::Type::Publish, {});
    publisher.Bind(shutdown);
    auto processor = lumvex::factory::EventLoopProcessor(
        owner, nullptr, *context, loop, {&shutdown, 1u},
        context->PreallocateBatch(), {});
    auto push = context->MakeSocket(zmq::socket::Type::Push, {});
    push.Connect(loop->endpoint_);
    auto sent = std::int64_t{0};

    for (auto _ : state) {
        for (auto i = 0; i < batch_; ++i) {
            auto message = zmq::tagged_message(std::uint16_t{1}, true);
            message.AddFrame(payload_.data(), payload_.size());
            push.Internal().SendDeferred(std::move(message), true, {});
        }

        sent += batch_;
        wait_for(loop->received_, sent);
    }

    state.SetItemsProcessed(sent);
    // Repeated: a subscriber may miss the first broadcast.
    for (auto i = 0; (i < 1000) && (1 < processor.use_count()); ++i) {
        auto message =
            zmq::tagged_message(lumvex::util::WorkType::Shutdown, true);
        publisher.Internal().SendDeferred(std::move(message), true, {});
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }

    processor.reset();
    util::wait_for_detached_jobs();
    context->Stop();
}
BENCHMARK(BM_EventLoopPush)->UseRealTime();

auto BM_RawPair(benchmark::State& state) -> void
{
    auto* ctx = ::zmq_ctx_new();
    auto* rx = ::zmq_socket(ctx, ZMQ_PAIR);
    auto* tx = ::zmq_socket(ctx, ZMQ_PAIR);
    ::zmq_bind(rx, "inproc://bench-eventloop-pair");
    ::zmq_connect(tx, "inproc://bench-eventloop-pair");
    auto received = std::atomic<std::int64_t>{0};
    auto running = std::atomic<bool>{true};
    auto reader = std::thread{[&] {
        const auto timeout = 100;
        ::zmq_setsockopt(rx, ZMQ_RCVTIMEO, &timeout, sizeof(timeout));
        auto buf = std::array<std::uint8_t, 64>{};

        while (running.load()) {
            if (0 <= ::zmq_recv(rx, buf.data(), buf.size(), 0) &&
                0 <= ::zmq_recv(rx, buf.data(), buf.size(), 0)) {
                received.fetch_add(1, std::memory_order_release);
            }
        }
    }};
    auto sent = std::int64_t{0};
    const auto type = std::uint16_t{1};

    for (auto _ : state) {
        for (auto i = 0; i < batch_; ++i) {
            ::zmq_send(tx, &type, sizeof(type), ZMQ_SNDMORE);
            ::zmq_send(tx, payload_.data(), payload_.size(), 0);
        }

        sent += batch_;
        wait_for(received, sent);
    }

    state.SetItemsProcessed(sent);
    running.store(false);
    reader.join();
    ::zmq_close(tx);
    ::zmq_close(rx);
    ::zmq_ctx_term(ctx);
}
BENCHMARK(BM_RawPair)->UseRealTime();
}  // namespace
