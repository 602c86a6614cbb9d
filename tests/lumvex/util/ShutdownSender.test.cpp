#include <gtest/gtest.h>
#include <zmq.h>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/util/ShutdownSender.hpp"
#include "util/ShutdownSenderPrivate.hpp"
#include "util/Timer.hpp"
#include "util/asio/Context.hpp"

namespace
{
using namespace std::chrono_literals;
using Frames = std::vector<std::string>;

class ShutdownBroadcast : public ::testing::Test
{
protected:
    static constexpr auto endpoint_ = "inproc://lumvex/-1/shutdown/1";

    void* zmq_{::zmq_ctx_new()};
    void* subscriber_{::zmq_socket(zmq_, ZMQ_SUB)};
    std::shared_ptr<lumvex::api::network::asio::Context> asio_{
        std::make_shared<lumvex::api::network::asio::Context>("asio_bg")};

    void SetUp() override
    {
        ASSERT_TRUE(asio_->Init(1));
        const auto linger = 0;
        ASSERT_EQ(
            0,
            ::zmq_setsockopt(subscriber_, ZMQ_LINGER, &linger, sizeof(linger)));
        ASSERT_EQ(0, ::zmq_setsockopt(subscriber_, ZMQ_SUBSCRIBE, "", 0));
    }
    void TearDown() override
    {
        ::zmq_close(subscriber_);
        asio_->Stop();
        ::zmq_ctx_term(zmq_);
    }

    auto make() -> std::unique_ptr<lumvex::util::ShutdownSender>
    {
        // Connected before the sender binds: libzmq then joins the waiting
        // in-process connection, subscription included, inside the bind,
        // so the subscription is in place before the sender can send.
        // Connected after the bind, the publisher would learn of it only
        // when it next processes its commands, and nothing here can see
        // when that has happened.
        EXPECT_EQ(0, ::zmq_connect(subscriber_, endpoint_));

        return std::make_unique<lumvex::util::ShutdownSender>(
            endpoint_, lumvex::util::ShutdownSenderPrivate::Factory(
                           zmq_, lumvex::factory::Timer(asio_), endpoint_,
                           "global shutdown"));
    }

    // One multipart message, or nothing within limit.
    auto receive(std::chrono::milliseconds limit) -> std::optional<Frames>
    {
        auto item = zmq_pollitem_t{subscriber_, 0, ZMQ_POLLIN, 0};

        if (1 != ::zmq_poll(&item, 1, static_cast<long>(limit.count()))) {
            return std::nullopt;
        }

        auto out = Frames{};
        auto more = 1;

        while (0 != more) {
            auto msg = zmq_msg_t{};
            ::zmq_msg_init(&msg);
            EXPECT_LE(0, ::zmq_msg_recv(&msg, subscriber_, 0));
            out.emplace_back(
                static_cast<const char*>(::zmq_msg_data(&msg)),
                ::zmq_msg_size(&msg));
            more = ::zmq_msg_more(&msg);
            ::zmq_msg_close(&msg);
        }

        return out;
    }

    static auto expected() -> Frames
    {
        const auto type = std::uint16_t{0};

        return {
            std::string{},
            std::string{reinterpret_cast<const char*>(&type), sizeof(type)},
            "shutdown"};
    }
};

TEST_F(ShutdownBroadcast, NeverActivatedSenderSendsOnceWhenDestroyed)
{
    auto sender = make();
    EXPECT_FALSE(sender->Activated());
    EXPECT_FALSE(receive(0ms).has_value());
    sender.reset();
    EXPECT_EQ(receive(1s), expected());
    EXPECT_FALSE(receive(50ms).has_value());
}

TEST_F(ShutdownBroadcast, RepeatsAboutEverySecondUntilDestroyed)
{
    auto sender = make();
    sender->Activate();
    EXPECT_TRUE(sender->Activated());
    EXPECT_EQ(receive(1s), expected());
    const auto first = std::chrono::steady_clock::now();
    EXPECT_EQ(receive(3s), expected());
    const auto gap = std::chrono::steady_clock::now() - first;
    EXPECT_GE(gap, 900ms);
    EXPECT_LE(gap, 2500ms);
    sender.reset();
    // Closing cancelled the repetition: nothing arrives a second later.
    EXPECT_FALSE(receive(1200ms).has_value());
}

TEST(ShutdownSenderPrivate, ImmediateTimerDoesNotRecurse)
{
    // A null timer completes inside Wait(); the sender must neither
    // deadlock nor repeat without pause.
    auto* zmq = ::zmq_ctx_new();
    {
        auto sender = lumvex::util::ShutdownSender{
            "inproc://null-timer",
            lumvex::util::ShutdownSenderPrivate::Factory(
                zmq, lumvex::Timer{}, "inproc://null-timer", "test")};
        sender.Activate();
        sender.Activate();
        EXPECT_TRUE(sender.Activated());
    }
    ::zmq_ctx_term(zmq);
}

TEST_F(ShutdownBroadcast, ASenderOnTheSameEndpointBindsAtOnceAfterTheLastOne)
{
    // A restarted session or context announces on the same endpoint as the
    // one it replaces, right after that one has gone.
    for (auto i = 0; i < 50; ++i) {
        auto sender = make();
        sender->Activate();
        ASSERT_EQ(receive(std::chrono::seconds{10}), expected()) << i;
    }
}
}  // namespace
