#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Context.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/network/EventLoop.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "test/Home.hpp"

namespace lumvex
{
namespace
{
using namespace std::chrono_literals;
namespace state = util::eventloop::state;

// Defines only what a context event loop must: its name, its sockets, the
// PreInit and ProcessMessage phases.
class Minimal final : public api::EventLoop
{
public:
    struct Seen
    {
        const api::Context* context_{nullptr};
        std::size_t index_{0};
        std::size_t internal_{0};
        std::size_t external_{0};
        std::string text_{};
    };

    const std::string endpoint_;
    std::promise<Seen> seen_{};
    std::mutex lock_{};  // guards pre_init_
    Seen pre_init_{};

    auto Description() const noexcept -> std::string_view final
    {
        return "minimal context loop";
    }
    auto RequestedInternalSockets() const noexcept -> SocketTypes final
    {
        return {util::eventloop::socket::Type::Pull};
    }
    auto Run(
        const api::Context& context,
        state::PreInit& state,
        util::eventloop::Socket&,
        Proxies internal,
        Proxies external,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final
    {
        internal[0].Bind(state, endpoint_, alloc);
        auto lock = std::lock_guard{lock_};
        pre_init_ = {&context, 0u, internal.size(), external.size(), {}};

        return true;
    }
    auto Run(
        const api::Context& context,
        state::ProcessMessage&,
        std::size_t index,
        std::optional<util::WorkType>,
        network::zeromq::Message&& message,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        const auto body = message.Payload();
        auto text =
            (body.size() > 1u) ? std::string{body[1].Bytes()} : std::string{};
        seen_.set_value({&context, index, 0u, 0u, std::move(text)});

        return true;
    }

    Minimal(std::string endpoint, allocator_type alloc) noexcept
        : api::EventLoop(alloc)
        , endpoint_(std::move(endpoint))
    {
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return {};
    }
};

TEST(ContextEventLoop, MinimalLoopRunsWithTheContext)
{
    const test::Home home{};
    ::testing::internal::CaptureStdout();
    const auto& context = start(home.Options());
    const auto endpoint = std::string{"inproc://lumvex-test/context/loop"};
    auto loop = std::make_shared<Minimal>(endpoint, util::alloc::System());
    auto alloc =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};

    ASSERT_TRUE(context.StartContextEventLoop(
        [&](const api::Context&, util::alloc::Strategy&) { return loop; },
        alloc));

    auto message = network::zeromq::tagged_message(util::WorkType{1}, true);
    message.AddFrame("hello");
    ASSERT_TRUE(
        context.ZMQ().Internal().PushToEndpoint(endpoint, std::move(message)));

    auto seen = loop->seen_.get_future();
    ASSERT_EQ(seen.wait_for(30s), std::future_status::ready);
    const auto got = seen.get();
    shutdown();
    static_cast<void>(::testing::internal::GetCapturedStdout());

    // Every phase it left alone kept it running until the message came.
    EXPECT_EQ(got.context_, &context);
    EXPECT_EQ(got.index_, 4u);  // the first internal socket
    EXPECT_EQ(got.text_, "hello");
    auto lock = std::lock_guard{loop->lock_};
    EXPECT_EQ(loop->pre_init_.context_, &context);
    EXPECT_EQ(loop->pre_init_.internal_, 1u);
    EXPECT_EQ(loop->pre_init_.external_, 0u);
}
}  // namespace
}  // namespace lumvex
