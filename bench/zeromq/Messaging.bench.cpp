// Actor pipelines against raw libzmq on the same 32-byte payload.

#include <benchmark/benchmark.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>
#include <zmq.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/api/Options.hpp"
#include "lumvex/network/zeromq/Pipeline.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/socket/Pipeline.internal.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace
{
namespace zmq = lumvex::network::zeromq;

constexpr auto batch_ = 1000;
const auto payload_ = std::array<std::uint8_t, 32>{};

auto make_context()
{
    return lumvex::factory::ZMQContext(
        lumvex::api::Options{}, nullptr,
        {lumvex::util::alloc::System(), lumvex::util::alloc::System()});
}

auto wait_for(const std::atomic<std::int64_t>& counter, std::int64_t target)
    -> void
{
    while (counter.load(std::memory_order_acquire) < target) {
        std::this_thread::yield();
    }
}

// Processor time that a thread of this process has used so far, in ns. On a
// loaded machine the rates swing with the scheduler; the processor time per
// message of each side swings much less.
auto cpu_ns(pid_t tid) -> double
{
    auto in =
        std::ifstream{"/proc/self/task/" + std::to_string(tid) + "/schedstat"};
    auto out = 0.0;
    in >> out;

    return out;
}

auto own_cpu_ns() -> double
{
    auto ts = ::timespec{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);

    return static_cast<double>(ts.tv_sec) * 1e9 +
           static_cast<double>(ts.tv_nsec);
}

// Per message: the sender's processor time while sending (waiting for the
// receiver is left out) and the receiving thread's whole processor time.
auto report_cpu(
    benchmark::State& state,
    double sending,
    double receiving,
    std::int64_t sent) -> void
{
    if (0 == sent) { return; }

    const auto count = static_cast<double>(sent);
    state.counters["send_ns"] = sending / count;
    state.counters["recv_ns"] = receiving / count;
}

// Push from this thread, handled on the actor's callback on its pool thread.
auto BM_PipelinePush(benchmark::State& state) -> void
{
    auto context = make_context();
    auto received = std::atomic<std::int64_t>{0};
    {
        auto receiver = std::atomic<pid_t>{0};
        auto pipeline = context->Pipeline(
            [&](zmq::Message&&) {
                if (0 == receiver.load(std::memory_order_relaxed)) {
                    receiver.store(::gettid(), std::memory_order_relaxed);
                }

                received.fetch_add(1, std::memory_order_release);
            },
            "bench", {}, {}, {}, {}, {}, {}, std::nullopt, {});
        // One message first, so the pool thread is known before counting.
        pipeline.Push(zmq::tagged_message(std::uint16_t{1}, true));
        wait_for(received, 1);
        const auto tid = receiver.load(std::memory_order_relaxed);
        const auto start = cpu_ns(tid);
        auto sending = 0.0;
        auto sent = std::int64_t{0};

        for (auto _ : state) {
            const auto before = own_cpu_ns();

            for (auto i = 0; i < batch_; ++i) {
                auto message = zmq::tagged_message(std::uint16_t{1}, true);
                message.AddFrame(payload_.data(), payload_.size());
                pipeline.Push(std::move(message));
            }

            sending += own_cpu_ns() - before;
            sent += batch_;
            wait_for(received, sent + 1);
        }

        state.SetItemsProcessed(sent);
        report_cpu(state, sending, cpu_ns(tid) - start, sent);
    }
    context->Stop();
}
BENCHMARK(BM_PipelinePush)->UseRealTime();

// The same traffic over a raw inproc PAIR, received on a second thread.
auto BM_RawPair(benchmark::State& state) -> void
{
    auto* ctx = ::zmq_ctx_new();
    auto* rx = ::zmq_socket(ctx, ZMQ_PAIR);
    auto* tx = ::zmq_socket(ctx, ZMQ_PAIR);
    const auto zero = 0;
    ::zmq_setsockopt(rx, ZMQ_RCVHWM, &zero, sizeof(zero));
    ::zmq_setsockopt(tx, ZMQ_SNDHWM, &zero, sizeof(zero));
    ::zmq_bind(rx, "inproc://bench-pair");
    ::zmq_connect(tx, "inproc://bench-pair");
    auto received = std::atomic<std::int64_t>{0};
    auto running = std::atomic<bool>{true};
    auto receiver = std::atomic<pid_t>{0};
    auto reader = std::thread{[&] {
        receiver.store(::gettid(), std::memory_order_release);
        const auto timeout = 100;
        ::zmq_setsockopt(rx, ZMQ_RCVTIMEO, &timeout, sizeof(timeout));
        auto buf = std::array<std::uint8_t, 64>{};

        while (running.load()) {
            // Work type frame, then payload frame: one message of two parts.
            if (0 <= ::zmq_recv(rx, buf.data(), buf.size(), 0) &&
                0 <= ::zmq_recv(rx, buf.data(), buf.size(), 0)) {
                received.fetch_add(1, std::memory_order_release);
            }
        }
    }};
    while (0 == receiver.load(std::memory_order_acquire)) {
        std::this_thread::yield();
    }

    const auto tid = receiver.load(std::memory_order_acquire);
    const auto start = cpu_ns(tid);
    auto sending = 0.0;
    auto sent = std::int64_t{0};
    const auto type = std::uint16_t{1};

    for (auto _ : state) {
        const auto before = own_cpu_ns();

        for (auto i = 0; i < batch_; ++i) {
            ::zmq_send(tx, &type, sizeof(type), ZMQ_SNDMORE);
            ::zmq_send(tx, payload_.data(), payload_.size(), 0);
        }

        sending += own_cpu_ns() - before;
        sent += batch_;
        wait_for(received, sent);
    }

    state.SetItemsProcessed(sent);
    report_cpu(state, sending, cpu_ns(tid) - start, sent);
    running.store(false);
    reader.join();
    ::zmq_close(tx);
    ::zmq_close(rx);
    ::zmq_ctx_term(ctx);
}
BENCHMARK(BM_RawPair)->UseRealTime();

// A request from one actor to another and its reply, end to end.
auto BM_PipelineRoundTrip(benchmark::State& state) -> void
{
    auto context = make_context();
    const auto endpoint = zmq::MakeArbitraryInproc();
    auto replies = std::atomic<std::int64_t>{0};
    {
        auto server = std::optional<zmq::Pipeline>{};
        server.emplace(context->Pipeline(
            [&](zmq::Message&& request) {
                request.ExtractFront();  // the receiving socket
                auto reply = zmq::reply_to_message(std::move(request));
                reply.AddFrame(payload_.data(), payload_.size());
                server->Internal().ExtraSocket(0).Internal().Send(
                    std::move(reply), true, std::source_location::current());
            },
            "server", {}, {}, {},
            zmq::socket::SocketRequests{zmq::socket::SocketRequest{
                zmq::socket::Type::Router,
                zmq::socket::Policy::Internal,
                {{endpoint, zmq::socket::Direction::Bind}}}},
            {}, {}, std::nullopt, {}));
        const auto dealer = zmq::socket::EndpointRequests{
            {endpoint, zmq::socket::Direction::Connect}};
        auto client = context->Pipeline(
            [&](zmq::Message&&) {
                replies.fetch_add(1, std::memory_order_release);
            },
            "client", {}, {},
            zmq::socket::EndpointRequests::span{dealer.data(), dealer.size()},
            {}, {}, {}, std::nullopt, {});
        auto count = std::int64_t{0};

        for (auto _ : state) {
            auto message = zmq::tagged_message(std::uint16_t{1}, true);
            message.AddFrame(payload_.data(), payload_.size());
            client.Send(std::move(message));
            wait_for(replies, ++count);
        }

        state.SetItemsProcessed(count);
        client.Close();
        server->Close();
    }
    context->Stop();
}
BENCHMARK(BM_PipelineRoundTrip)->UseRealTime();

// The same round trip over a raw inproc REQ/REP pair with an echo thread.
auto BM_RawReqRep(benchmark::State& state) -> void
{
    auto* ctx = ::zmq_ctx_new();
    auto* rep = ::zmq_socket(ctx, ZMQ_REP);
    auto* req = ::zmq_socket(ctx, ZMQ_REQ);
    ::zmq_bind(rep, "inproc://bench-reqrep");
    ::zmq_connect(req, "inproc://bench-reqrep");
    auto running = std::atomic<bool>{true};
    auto echo = std::thread{[&] {
        const auto timeout = 100;
        ::zmq_setsockopt(rep, ZMQ_RCVTIMEO, &timeout, sizeof(timeout));
        auto buf = std::array<std::uint8_t, 64>{};

        while (running.load()) {
            if (0 <= ::zmq_recv(rep, buf.data(), buf.size(), 0)) {
                ::zmq_send(rep, buf.data(), payload_.size(), 0);
            }
        }
    }};
    auto buf = std::array<std::uint8_t, 64>{};
    auto count = std::int64_t{0};

    for (auto _ : state) {
        ::zmq_send(req, payload_.data(), payload_.size(), 0);
        ::zmq_recv(req, buf.data(), buf.size(), 0);
        ++count;
    }

    state.SetItemsProcessed(count);
    running.store(false);
    echo.join();
    ::zmq_close(req);
    ::zmq_close(rep);
    ::zmq_ctx_term(ctx);
}
BENCHMARK(BM_RawReqRep)->UseRealTime();
// What idle actors cost: threads and file descriptors each pipeline adds,
// and the processor time the whole process uses per second of wall time
// while the pipelines wait for messages that never come.
auto BM_IdleActors(benchmark::State& state) -> void
{
    const auto entries = [](const char* folder) {
        auto count = 0.0;

        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator{folder}) {
            ++count;
        }

        return count;
    };
    const auto process_cpu_ns = [] {
        auto ts = ::timespec{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);

        return static_cast<double>(ts.tv_sec) * 1e9 +
               static_cast<double>(ts.tv_nsec);
    };
    constexpr auto actors = 16;
    auto context = make_context();
    {
        const auto threads = entries("/proc/self/task");
        const auto fds = entries("/proc/self/fd");
        auto pipelines = std::vector<zmq::Pipeline>{};

        for (auto i = 0; i < actors; ++i) {
            pipelines.emplace_back(context->Pipeline(
                [](zmq::Message&&) {}, "idle", {}, {}, {}, {}, {}, {},
                std::nullopt, {}));
        }

        state.counters["threads_per_actor"] =
            (entries("/proc/self/task") - threads) / actors;
        state.counters["fds_per_actor"] =
            (entries("/proc/self/fd") - fds) / actors;
        auto cpu = 0.0;
        auto wall = 0.0;

        for (auto _ : state) {
            const auto start = process_cpu_ns();
            const auto began = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::seconds{1});
            cpu += process_cpu_ns() - start;
            wall += std::chrono::duration<double, std::nano>(
                        std::chrono::steady_clock::now() - began)
                        .count();
        }

        state.counters["cpu_ms_per_s"] =
            (wall > 0.0) ? (1e3 * cpu / wall) : 0.0;
    }
    context->Stop();
}
BENCHMARK(BM_IdleActors)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
}  // namespace
