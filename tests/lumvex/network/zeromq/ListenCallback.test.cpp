#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "lumvex/network/zeromq/ListenCallback.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"

namespace lumvex::network::zeromq
{
namespace
{
using namespace std::literals;

auto numbered(int value) -> Message
{
    auto out = Message{};
    out.AddFrame(value);

    return out;
}

auto number(const Message& message) -> int
{
    return message.get()[0].As<int>();
}

// Records what each function it hands out received.
class Recorder
{
public:
    auto function(int tag) -> ReceiveCallback
    {
        return [this, tag](Message&& m) {
            auto lock = std::lock_guard{lock_};
            seen_.emplace_back(tag, number(m));
        };
    }
    auto seen() -> std::vector<std::pair<int, int>>
    {
        auto lock = std::lock_guard{lock_};

        return seen_;
    }

private:
    std::mutex lock_{};  // guards seen_
    std::vector<std::pair<int, int>> seen_{};
};

TEST(ListenCallback, EmptyFunctionsDropEveryMessage)
{
    auto recorder = Recorder{};
    auto dropping = ListenCallback::Factory({});
    auto plain = ListenCallback::Factory();
    dropping->Process(numbered(1));
    plain->Process(numbered(2));

    // Replace with nothing is Deactivate.
    auto callback = ListenCallback::Factory(recorder.function(1));
    callback->Process(numbered(3));
    callback->Replace({});
    callback->Process(numbered(4));
    callback->Replace(recorder.function(2));
    callback->Process(numbered(5));
    callback->Deactivate();
    callback->Process(numbered(6));

    EXPECT_EQ(
        recorder.seen(), (std::vector<std::pair<int, int>>{{1, 3}, {2, 5}}));
}

TEST(ListenCallback, ReplacedFromItsOwnFunction)
{
    auto recorder = Recorder{};
    auto callback = std::unique_ptr<ListenCallback>{};
    const auto after = recorder.function(2);
    auto record = recorder.function(1);
    callback = ListenCallback::Factory([&](Message&& m) {
        // The running call finishes with the old function; no deadlock.
        callback->Replace(after);
        record(std::move(m));
    });
    callback->Process(numbered(1));
    callback->Process(numbered(2));

    EXPECT_EQ(
        recorder.seen(), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
}

TEST(ListenCallback, ACloneKeepsTheFunctionItStartedWith)
{
    auto recorder = Recorder{};
    auto original = ListenCallback::Factory(recorder.function(1));
    const auto clone = original->clone();
    original->Replace(recorder.function(2));
    clone->Process(numbered(1));
    original->Process(numbered(2));

    EXPECT_EQ(
        recorder.seen(), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
}

TEST(ListenCallback, DeactivateWaitsForTheDeliveryInProgress)
{
    auto recorder = Recorder{};
    auto started = std::latch{1};
    auto release = std::latch{1};
    auto finished = std::atomic<bool>{false};
    auto record = recorder.function(1);
    auto callback = ListenCallback::Factory([&](Message&& m) {
        started.count_down();
        release.wait();
        record(std::move(m));
        finished.store(true);
    });
    auto delivery = std::thread{[&] { callback->Process(numbered(1)); }};
    started.wait();
    auto finishedWhenDeactivated = std::atomic<bool>{false};
    auto deactivate = std::thread{[&] {
        callback->Deactivate();
        finishedWhenDeactivated.store(finished.load());
    }};
    // Give Deactivate the chance to return early, which it must not take.
    std::this_thread::sleep_for(20ms);
    release.count_down();
    delivery.join();
    deactivate.join();

    EXPECT_TRUE(finishedWhenDeactivated.load());
    callback->Process(numbered(2));
    EXPECT_EQ(recorder.seen(), (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST(ListenCallback, DeliveriesClonesAndReplacementsFromManyThreads)
{
    // Deliveries read the current function without the function lock;
    // replacements and clones must still never race with them.
    auto delivered = std::atomic<int>{0};
    auto inside = std::atomic<int>{0};
    auto overlapped = std::atomic<bool>{false};
    const auto counting = [&](Message&&) {
        if (0 != inside.fetch_add(1)) { overlapped.store(true); }

        delivered.fetch_add(1);
        inside.fetch_sub(1);
    };
    auto callback = ListenCallback::Factory(counting);
    constexpr auto rounds = 500;
    auto start = std::latch{4};
    auto workers = std::vector<std::thread>{};

    for (auto t = 0; t < 2; ++t) {
        workers.emplace_back([&] {
            start.arrive_and_wait();

            for (auto i = 0; i < rounds; ++i) {
                callback->Process(numbered(i));
            }
        });
    }

    workers.emplace_back([&] {
        start.arrive_and_wait();

        for (auto i = 0; i < rounds; ++i) { callback->Replace(counting); }
    });
    auto clones = std::vector<std::unique_ptr<ListenCallback>>{};
    workers.emplace_back([&] {
        start.arrive_and_wait();

        for (auto i = 0; i < rounds; ++i) {
            clones.emplace_back(callback->clone());
        }
    });

    for (auto& w : workers) { w.join(); }

    EXPECT_EQ(delivered.load(), 2 * rounds);
    // Deliveries to one callback never overlap.
    EXPECT_FALSE(overlapped.load());
    // Every clone calls the function it copied.
    clones.back()->Process(numbered(0));
    EXPECT_EQ(delivered.load(), 2 * rounds + 1);
}
}  // namespace
}  // namespace lumvex::network::zeromq
