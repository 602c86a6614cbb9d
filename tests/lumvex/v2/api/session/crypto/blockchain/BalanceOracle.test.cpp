#include "lumvex/v2/api/session/crypto/blockchain/BalanceOracle.hpp"

#include <gtest/gtest.h>
#include <zmq.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/session/Endpoints.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/network/zeromq/socket/Socket.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/message/Transfer.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::api::session::crypto::blockchain
{
namespace
{
using namespace std::literals;
using Chain = lumvex::blockchain::Type;
using lumvex::network::zeromq::Message;
using lumvex::network::zeromq::Socket;
using SocketType = lumvex::network::zeromq::socket::Type;

constexpr auto update_ = std::uint16_t{65501};
constexpr auto register_ = std::uint16_t{65523};

auto amount(std::int64_t value) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(factory::AmountFromSerialized(std::to_string(value))
                    .Serialize(util::writer(out)));

    return out;
}

class BalanceOracles : public lumvex::network::zeromq::test::ContextFixture
{
protected:
    lumvex::network::zeromq::Context zmq_{context_, util::alloc::System()};
    std::shared_ptr<test::FakeSession> session_{
        std::make_shared<test::FakeSession>()};
    const std::string endpoint_{lumvex::network::zeromq::MakeArbitraryInproc()};
    Socket shutdown_{ctx().MakeSocket(SocketType::Publish, {})};
    Socket client_{ctx().MakeSocket(SocketType::Dealer, {})};
    Socket listener_{ctx().MakeSocket(SocketType::Subscribe, {})};
    std::optional<BalanceOracle> oracle_{};

    auto endpoints() const -> const api::session::Endpoints&
    {
        return session_->Endpoints();
    }
    auto SetUp() -> void override
    {
        ASSERT_TRUE(shutdown_.Bind(endpoints().Shutdown()));
        oracle_.emplace(session_, zmq_, endpoint_);
        ASSERT_TRUE(client_.Connect(endpoints().BlockchainBalance()));
        ASSERT_EQ(
            0, ::zmq_setsockopt(listener_.Native(), ZMQ_SUBSCRIBE, "", 0));
        ASSERT_TRUE(listener_.Connect(endpoints().BlockchainWalletUpdated()));
    }
    auto TearDown() -> void override
    {
        auto stop = lumvex::network::zeromq::tagged_message(
            util::WorkType::Shutdown, true);
        stop.AddFrame("shutdown");
        lumvex::network::zeromq::send_from_message(
            std::move(stop), shutdown_.Native(), 0);
        oracle_.reset();
        std::this_thread::sleep_for(200ms);
    }
    // Frames after the delimiter of the next message, or nothing within
    // the limit.
    static auto receive(Socket& socket, std::chrono::milliseconds limit = 5s)
        -> std::optional<std::vector<std::string>>
    {
        auto item = ::zmq_pollitem_t{socket.Native(), 0, ZMQ_POLLIN, 0};

        if (1 != ::zmq_poll(&item, 1, static_cast<long>(limit.count()))) {
            return std::nullopt;
        }

        auto message = Message{};
        EXPECT_TRUE(lumvex::network::zeromq::receive_to_message(
            socket.Native(), message, 0, true, std::source_location::current(),
            std::cerr));
        auto out = std::vector<std::string>{};

        for (const auto& frame : message.Payload()) {
            out.emplace_back(frame.Bytes());
        }

        return out;
    }
    auto send_update(
        Chain chain,
        std::int64_t first,
        std::int64_t second,
        const base::identifier::Nym* nym = nullptr) -> void
    {
        auto message = lumvex::network::zeromq::tagged_message(update_, true);
        message.AddFrame(static_cast<std::uint32_t>(chain));
        const auto a = amount(first);
        const auto b = amount(second);
        message.AddFrame(a.data(), a.size());
        message.AddFrame(b.data(), b.size());

        if (nullptr != nym) { message.AddFrame(nym->data(), nym->size()); }

        ASSERT_TRUE(ctx().PushToEndpoint(endpoint_, std::move(message)));
    }
    auto send_registration(
        Chain chain,
        const base::identifier::Nym* nym = nullptr) -> void
    {
        auto message = lumvex::network::zeromq::tagged_message(register_, true);
        message.AddFrame(static_cast<std::uint32_t>(chain));

        if (nullptr != nym) { message.AddFrame(nym->data(), nym->size()); }

        ASSERT_TRUE(lumvex::network::zeromq::send_from_message(
            std::move(message), client_.Native(), 0));
    }
    static auto type_of(const std::vector<std::string>& frames) -> std::uint16_t
    {
        auto out = std::uint16_t{};
        EXPECT_EQ(frames.at(0).size(), 2u);
        std::memcpy(&out, frames.at(0).data(), sizeof(out));

        return out;
    }
    static auto chain_frame(Chain chain) -> std::string
    {
        const auto value = static_cast<std::uint32_t>(chain);

        return {reinterpret_cast<const char*>(&value), sizeof(value)};
    }
};

TEST_F(BalanceOracles, ChangesReachSubscribersAndTheBroadcastOnlyOnce)
{
    // Before init: dropped, so the same balance later is still a change.
    send_update(Chain::Bitcoin, 5, 6);
    std::this_thread::sleep_for(100ms);
    oracle_->Start();
    EXPECT_FALSE(receive(listener_, 200ms).has_value());

    // A registration is answered at once; no node runs, so with zero.
    send_registration(Chain::Bitcoin);
    const auto reply = receive(client_);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(type_of(*reply), 129u);
    EXPECT_EQ(reply->at(1), chain_frame(Chain::Bitcoin));
    EXPECT_EQ(reply->at(2), amount(0));
    EXPECT_EQ(reply->at(3), amount(0));
    EXPECT_EQ(reply->size(), 4u);

    struct Update
    {
        std::int64_t first_;
        std::int64_t second_;
        bool changed_;
    };
    const auto updates = std::vector<Update>{
        {5, 6, true},   // dropped before init
        {5, 6, false},  // repeated
        {5, 7, true},   // only the second amount
        {9, 7, true},
    };

    for (const auto& [first, second, changed] : updates) {
        send_update(Chain::Bitcoin, first, second);
        const auto broadcast = receive(listener_, changed ? 5000ms : 300ms);
        const auto notice = receive(client_, changed ? 5000ms : 100ms);
        ASSERT_EQ(broadcast.has_value(), changed) << first << " " << second;
        ASSERT_EQ(notice.has_value(), changed) << first << " " << second;

        if (false == changed) { continue; }

        EXPECT_EQ(type_of(*broadcast), 140u);
        EXPECT_EQ(type_of(*notice), 129u);

        for (const auto* frames : {&*broadcast, &*notice}) {
            ASSERT_EQ(frames->size(), 4u);
            EXPECT_EQ(frames->at(1), chain_frame(Chain::Bitcoin));
            EXPECT_EQ(frames->at(2), amount(first));
            EXPECT_EQ(frames->at(3), amount(second));
        }
    }
}

TEST_F(BalanceOracles, NymBalancesCarryTheNymAndUnsupportedChainsAreNotKept)
{
    oracle_->Start();
    const auto nym = session_->Self().Factory().NymIDFromPreimage("alice"sv);

    // Twice for the same nym: one subscription, both answered.
    for (auto i = 0; i < 2; ++i) {
        send_registration(Chain::Bitcoin, &nym);
        const auto reply = receive(client_);
        ASSERT_TRUE(reply.has_value());
        ASSERT_EQ(reply->size(), 5u);
        EXPECT_EQ(reply->at(4), std::string{nym.Bytes()});
    }

    // A chain that is not supported: answered with zero, not recorded.
    send_registration(Chain::UnknownBlockchain);
    const auto refused = receive(client_);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->at(2), amount(0));

    send_update(Chain::UnknownBlockchain, 1, 1);
    EXPECT_TRUE(receive(listener_).has_value());
    EXPECT_FALSE(receive(client_, 200ms).has_value());

    send_update(Chain::Bitcoin, 3, 4, &nym);
    const auto broadcast = receive(listener_);
    ASSERT_TRUE(broadcast.has_value());
    ASSERT_EQ(broadcast->size(), 5u);
    EXPECT_EQ(broadcast->at(4), std::string{nym.Bytes()});
    const auto notice = receive(client_);
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->at(2), amount(3));
    EXPECT_EQ(notice->at(4), std::string{nym.Bytes()});
    // One subscription: one notice.
    EXPECT_FALSE(receive(client_, 200ms).has_value());

    // The chain's own balance does not reach a nym's subscriber.
    send_update(Chain::Bitcoin, 8, 8);
    EXPECT_TRUE(receive(listener_).has_value());
    EXPECT_FALSE(receive(client_, 200ms).has_value());
}
}  // namespace
}  // namespace lumvex::api::session::crypto::blockchain
