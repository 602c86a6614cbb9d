#include <gtest/gtest.h>

#include <array>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lumvex/v2/util/eventloop/EventLoop.hpp"
#include "lumvex/v2/util/eventloop/Queues.hpp"
#include "lumvex/v2/util/eventloop/State.hpp"

namespace lumvex::util::eventloop
{
namespace
{
namespace zmq = network::zeromq;

auto with_body(std::span<const std::uint8_t> first) -> zmq::Message
{
    auto out = zmq::Message{};
    out.StartBody();
    out.AddFrame(first.data(), first.size());

    return out;
}

TEST(EventLoop, ParsedWorkTypes)
{
    struct Case
    {
        std::vector<std::uint8_t> frame_;
        std::optional<std::uint16_t> type_;
        bool init_;
        bool shutdown_;
        bool complete_;
    };

    for (const auto& c : std::vector<Case>{
             {{0x00}, std::nullopt, false, false, false},
             {{0x00, 0x00, 0x00}, std::nullopt, false, false, false},
             {{0x00, 0x00}, std::uint16_t{0}, false, true, false},
             {{0xf7, 0xff}, std::uint16_t{0xfff7}, true, false, false},
             {{0xc0, 0xff}, std::uint16_t{0xffc0}, false, false, true},
             {{0x01, 0x00}, std::uint16_t{1}, false, false, false},
         }) {
        const auto parsed = ParsedMessage{3, with_body(c.frame_)};
        EXPECT_EQ(parsed.work_type_, c.type_);
        EXPECT_EQ(parsed.is_init_, c.init_);
        EXPECT_EQ(parsed.is_shutdown_, c.shutdown_);
        EXPECT_EQ(parsed.is_task_complete_, c.complete_);
        EXPECT_EQ(parsed.index_, 3u);
    }

    EXPECT_FALSE(ParsedMessage(0, zmq::Message{}).work_type_.has_value());
}

TEST(EventLoop, TranslateAndQueue)
{
    EXPECT_EQ(
        socket::translate(socket::Type::Router), zmq::socket::Type::Router);
    EXPECT_EQ(
        socket::translate(static_cast<socket::Type>(0)),
        zmq::socket::Type::Error);
    EXPECT_EQ(
        socket::translate(static_cast<socket::Type>(10)),
        zmq::socket::Type::Error);

    auto queue = Queue::Factory({});
    EXPECT_FALSE(queue->HasWork());
    queue->SetFirstTimeInit();
    EXPECT_TRUE(queue->HasWork());
    auto next = queue->Blank();
    EXPECT_FALSE(next->HasWork());
    const auto type = std::array<std::uint8_t, 2>{0x01, 0x00};
    next->Add(ParsedMessage{4, with_body(type)});
    next->Add(ParsedMessage{5, with_body(type)});
    ASSERT_EQ(next->Messages().size(), 2u);
    EXPECT_EQ(next->Messages()[1].index_, 5u);
}
auto texts(const Endpoints& list) -> std::vector<std::string>
{
    return {list.begin(), list.end()};
}

TEST(EventLoop, EndpointListsMoveWholeToEitherEnd)
{
    struct Case
    {
        bool at_end_;
        std::vector<std::string> expected_;
    };

    for (const auto& c : std::vector<Case>{
             {true, {"inproc://a", "inproc://b", "inproc://c"}},
             {false, {"inproc://b", "inproc://c", "inproc://a"}},
         }) {
        auto from = Endpoints{};
        from.emplace_back("inproc://b");
        from.emplace_back("inproc://c");
        auto guarded = GuardedEndpoints{};
        guarded.data_.emplace_back("inproc://a");
        add(from, guarded, c.at_end_);
        EXPECT_TRUE(from.empty());
        const auto all = get_all(guarded);
        EXPECT_EQ(texts(all), c.expected_);
        EXPECT_TRUE(guarded.data_.empty());

        auto plain = Endpoints{};
        plain.emplace_back("inproc://a");
        auto again = Endpoints{all.begin(), all.end()};
        again.pop_front();
        add(again, plain, c.at_end_);
        EXPECT_EQ(plain.size(), 3u);
    }
}

TEST(EventLoop, MessageQueuesMergeByIndex)
{
    const auto make = [](std::uint16_t tag) {
        return zmq::tagged_message(tag, true);
    };
    auto from = MessageQueues{};
    from[4].emplace_back(make(1));
    from[4].emplace_back(make(2));
    from[6].emplace_back(make(3));
    auto to = GuardedMessageQueues{};
    to.data_[4].emplace_back(make(0));
    add(LogTrace(), "test", from, to, false);
    ASSERT_EQ(to.data_.size(), 2u);
    ASSERT_EQ(to.data_[4].size(), 3u);
    EXPECT_EQ(to.data_[4].front().Payload()[0].As<std::uint16_t>(), 1u);
    EXPECT_EQ(to.data_[4].back().Payload()[0].As<std::uint16_t>(), 0u);
    EXPECT_EQ(to.data_[6].size(), 1u);
    EXPECT_TRUE(from[4].empty());

    // An empty source leaves the target alone.
    auto none = MessageQueues{};
    add(LogTrace(), "test", none, to, true);
    EXPECT_EQ(to.data_.size(), 2u);
}

TEST(EventLoopDeathTest, ListsOnDifferentResourcesCannotTradeNodes)
{
    log::internal::set_fatal_delay({});
    auto other = std::pmr::monotonic_buffer_resource{};
    auto from = Endpoints{&other};
    from.emplace_back("inproc://a");
    auto to = Endpoints{};
    EXPECT_DEATH(add(from, to, true), "assertion failure");
}

TEST(EventLoop, NullTokensReachNothing)
{
    EXPECT_EQ(&state::null(), &state::Null::get());
    EXPECT_EQ(state::null().processor_, nullptr);
    EXPECT_EQ(Timer::Null().index_, std::numeric_limits<std::size_t>::max());
    // Outside any loop a timer request is a no-op rather than a crash.
    Timer::Null().Activate(
        state::null(), std::chrono::microseconds{1}, WorkType::Shutdown);
    Timer::Null().Cancel(state::null());
}
}  // namespace
}  // namespace lumvex::util::eventloop
