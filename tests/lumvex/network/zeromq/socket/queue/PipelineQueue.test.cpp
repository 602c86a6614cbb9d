#include <gtest/gtest.h>
#include <zmq.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/network/zeromq/Pipeline.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/util/actor/Actor.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/message/Transfer.hpp"
#include "network/zeromq/socket/Pipeline.internal.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::network::zeromq
{
namespace
{
using namespace std::literals;
using Loc = std::source_location;

constexpr auto trigger = std::uint16_t{100};

auto work(std::uint16_t type) -> Message
{
    return tagged_message(type, true);
}

// An actor whose trigger message sends its output queues from the pool
// thread, as an actor's own callback does.
class QueueForm : public test::ContextFixture
{
protected:
    util::eventloop::GuardedMessageQueues queues_{};
    std::mutex lock_{};  // guards results_, received_
    std::condition_variable cv_{};
    std::vector<bool> results_{};
    std::vector<Message> received_{};
    Socket dealer_peer_{ctx().MakeSocket(socket::Type::Router, {})};
    Socket extra_peer_{ctx().MakeSocket(socket::Type::Router, {})};
    std::optional<Pipeline> pipeline_{};

    auto queue(std::size_t position, std::uint16_t type) -> void
    {
        auto lock = std::lock_guard{queues_.lock_};
        queues_.data_[position].emplace_back(work(type));
    }
    auto sent() -> std::vector<bool>
    {
        auto lock = std::unique_lock{lock_};
        cv_.wait_for(lock, 5s, [&] { return false == results_.empty(); });

        return std::exchange(results_, {});
    }
    auto wait_received(std::size_t count) -> std::vector<Message>
    {
        auto lock = std::unique_lock{lock_};
        cv_.wait_for(lock, 5s, [&] { return received_.size() >= count; });

        return std::exchange(received_, {});
    }
    // The work types that arrive at a router peer, skipping routing id and
    // delimiter.
    static auto types(Socket& peer, std::size_t count)
        -> std::vector<std::uint16_t>
    {
        auto out = std::vector<std::uint16_t>{};

        while (out.size() < count) {
            auto item = ::zmq_pollitem_t{peer.Native(), 0, ZMQ_POLLIN, 0};

            if (1 != ::zmq_poll(&item, 1, 5000)) { break; }

            auto m = Message{};

            if (false ==
                receive_to_message(
                    peer.Native(), m, 0, true, Loc::current(), std::cerr)) {
                break;
            }

            out.emplace_back(m.Payload()[0].As<std::uint16_t>());
        }

        return out;
    }

    QueueForm()
    {
        const auto dealerEndpoint = MakeArbitraryInproc();
        const auto extraEndpoint = MakeArbitraryInproc();
        EXPECT_TRUE(dealer_peer_.Bind(dealerEndpoint));
        EXPECT_TRUE(extra_peer_.Bind(extraEndpoint));
        const auto dealer = socket::EndpointRequests{
            {dealerEndpoint, socket::Direction::Connect}};
        const auto extra = socket::SocketRequests{socket::SocketRequest{
            socket::Type::Dealer,
            socket::Policy::External,
            {{extraEndpoint, socket::Direction::Connect}}}};
        pipeline_.emplace(ctx().Pipeline(
            [this](Message&& m) {
                m.ExtractFront();

                if (trigger == m.Payload()[0].As<std::uint16_t>()) {
                    const auto ok = pipeline_->Internal().Send(
                        util::LogTrace(), "queue test", queues_);
                    auto lock = std::lock_guard{lock_};
                    results_.emplace_back(ok);
                } else {
                    auto lock = std::lock_guard{lock_};
                    received_.emplace_back(std::move(m));
                }

                cv_.notify_all();
            },
            "queue test", {}, {},
            socket::EndpointRequests::span{dealer.data(), dealer.size()},
            socket::SocketRequests::span{extra.data(), extra.size()}, {}, {},
            std::nullopt, {}));
    }
    ~QueueForm() override { pipeline_->Close(); }
};

TEST_F(QueueForm, EachListLeavesOnTheSocketAtItsPosition)
{
    queue(2, 21);  // dealer
    queue(2, 22);
    queue(3, 31);  // internal push: back to the actor itself
    queue(4, 41);  // the external extra socket

    ASSERT_TRUE(pipeline_->Push(work(trigger)));
    EXPECT_EQ(sent(), (std::vector<bool>{true}));
    EXPECT_EQ(types(dealer_peer_, 2), (std::vector<std::uint16_t>{21, 22}));
    EXPECT_EQ(types(extra_peer_, 1), (std::vector<std::uint16_t>{41}));
    auto own = wait_received(1);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].Payload()[0].As<std::uint16_t>(), 31u);

    auto lock = std::lock_guard{queues_.lock_};
    EXPECT_TRUE(queues_.data_.empty());
}

TEST_F(QueueForm, APositionPastTheSocketListStaysQueued)
{
    // The socket list has five entries: four of every pipeline, one extra.
    queue(5, 51);
    queue(2, 21);

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(pipeline_->Push(work(trigger)));
    EXPECT_EQ(sent(), (std::vector<bool>{false}));
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("socket index 5 out of range"), std::string::npos)
        << log;
    EXPECT_EQ(types(dealer_peer_, 1), (std::vector<std::uint16_t>{21}));

    {
        auto lock = std::lock_guard{queues_.lock_};
        ASSERT_EQ(queues_.data_.size(), 1u);
        ASSERT_EQ(queues_.data_.at(5).size(), 1u);
        EXPECT_EQ(
            queues_.data_.at(5).front().Payload()[0].As<std::uint16_t>(), 51u);
        queues_.data_.clear();
    }

    // Nothing queued: nothing to leave unsent.
    ASSERT_TRUE(pipeline_->Push(work(trigger)));
    EXPECT_EQ(sent(), (std::vector<bool>{true}));
}
}  // namespace
}  // namespace lumvex::network::zeromq
