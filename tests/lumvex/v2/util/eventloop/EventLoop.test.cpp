#include <gtest/gtest.h>

#include <array>

#include "lumvex/v2/util/eventloop/EventLoop.hpp"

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
    struct Case {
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
    EXPECT_EQ(socket::translate(socket::Type::Router), zmq::socket::Type::Router);
    EXPECT_EQ(socket::translate(static_cast<socket::Type>(0)), zmq::socket::Type::Error);
    EXPECT_EQ(socket::translate(static_cast<socket::Type>(10)), zmq::socket::Type::Error);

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
}  // namespace
}  // namespace lumvex::util::eventloop
