#include "lumvex/rpc/message/Result.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/protobuf/RPCResults.pb.h"
#include "lumvex/rpc/message/QueuedResponse.hpp"
#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/request/ListNyms.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResults.hpp"
#include "lumvex/v2/rpc/message/Result.factory.hpp"
#include "lumvex/v2/rpc/message/Result.internal.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::rpc::message
{
namespace
{
using namespace std::literals;

constexpr auto task_ = "lv2Task0000000000000000000000000000000000T"sv;

auto written(const Result& in) -> protobuf::RPCResults
{
    auto out = protobuf::RPCResults{};
    EXPECT_TRUE(in.Internal().Serialize(out));

    return out;
}

TEST(RPCResult, SetOutcomeKeepsATaskIdAgainstQueued)
{
    struct Case
    {
        std::string_view name;
        std::vector<Outcome> start;
        Outcome set;
        Outcome first;
        std::size_t size;
    };
    const auto task = TaskID{task_};
    const Case cases[] = {
        {"empty takes the code",
         {},
         ResponseCode::success,
         ResponseCode::success,
         1U},
        {"empty takes the task", {}, task, task, 1U},
        {"queued keeps a task id", {task}, ResponseCode::queued, task, 1U},
        {"another code replaces a task id",
         {task},
         ResponseCode::retry,
         ResponseCode::retry,
         1U},
        {"a task replaces a code",
         {ResponseCode::queued, ResponseCode::retry},
         task,
         task,
         2U},
        {"a code replaces only the first",
         {ResponseCode::queued, ResponseCode::retry},
         ResponseCode::success,
         ResponseCode::success,
         2U},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto alloc = util::alloc::Strategy{};
        auto result = factory::RPCResult(1U, 3U, alloc);

        for (const auto& outcome : c.start) {
            if (0U == outcome.index()) {
                result.Internal().AddOutcome(std::get<0>(outcome));
            } else {
                result.Internal().AddOutcome(
                    std::string_view{std::get<1>(outcome)});
            }
        }

        if (0U == c.set.index()) {
            result.Internal().SetOutcome(std::get<0>(c.set));
        } else {
            result.Internal().SetOutcome(std::get<1>(c.set));
        }

        const auto outcomes = result.Internal().Outcomes();
        ASSERT_EQ(outcomes.size(), c.size);
        EXPECT_EQ(outcomes[0], c.first);
        EXPECT_EQ(result.Internal().Versions().size(), c.size);
    }
}

TEST(RPCResult, RecordsRoundTrip)
{
    auto alloc = util::alloc::Strategy{};
    const auto request = request::ListNyms{0};
    const auto outcomes = std::vector<Outcome>{
        ResponseCode::success, TaskID{task_}, ResponseCode::error,
        ResponseCode::unimplemented};
    const auto result = factory::RPCResult(request, 7U, outcomes, alloc);
    const auto out = written(result);

    EXPECT_EQ(result.Index(), 7U);
    EXPECT_EQ(out.version(), 1U);
    EXPECT_EQ(out.index(), 7U);
    ASSERT_EQ(out.result_size(), 4);
    EXPECT_EQ(static_cast<int>(out.result(0).code()), 1);
    EXPECT_EQ(out.result(1).task_id(), task_);
    EXPECT_EQ(static_cast<int>(out.result(2).code()), 255);
    EXPECT_EQ(static_cast<int>(out.result(3).code()), 254);

    for (const auto& entry : out.result()) { EXPECT_EQ(entry.version(), 1U); }

    EXPECT_TRUE(protobuf::check<protobuf::RPCResults>(util::LogError(), out));

    const auto back = factory::RPCResult(out, alloc);
    EXPECT_EQ(back.Index(), 7U);
    EXPECT_EQ(
        std::vector<Outcome>(
            back.Internal().Outcomes().begin(),
            back.Internal().Outcomes().end()),
        outcomes);
    EXPECT_EQ(written(back).SerializeAsString(), out.SerializeAsString());

    // No outcome writes version and index alone.
    const auto none = written(factory::RPCResult(1U, 2U, alloc));
    EXPECT_TRUE(none.has_version());
    EXPECT_TRUE(none.has_index());
    EXPECT_EQ(none.result_size(), 0);

    // A request version without a results table row is refused.
    EXPECT_THROW(
        (void)factory::RPCResult(
            request::ListNyms{0, {}, 4U}, 0U, outcomes, alloc),
        std::invalid_argument);
}

TEST(RPCResult, MovesAndCopiesAcrossResources)
{
    auto one = test::CountingResource{};
    auto two = test::CountingResource{};

    {
        auto alloc = util::alloc::Strategy{&one, {}};
        auto a = factory::RPCResult(1U, 4U, alloc);
        a.Internal().AddOutcome(task_);
        const auto* imp = &a.Internal();
        auto b = Result{std::move(a), &one};
        EXPECT_EQ(&b.Internal(), imp);
        EXPECT_EQ(a.Index(), 0U);
        EXPECT_TRUE(a.Internal().Outcomes().empty());

        const auto c = Result{std::move(b), &two};
        EXPECT_NE(&c.Internal(), imp);
        EXPECT_EQ(c.Index(), 4U);
        EXPECT_EQ(std::get<1>(c.Internal().Outcomes()[0]), task_);

        auto d = Result{&two};
        d = c;
        EXPECT_EQ(d.Index(), 4U);
    }

    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
    EXPECT_EQ(one.mismatched_, 0U);
    EXPECT_EQ(two.mismatched_, 0U);
}
}  // namespace
}  // namespace lumvex::rpc::message

namespace lumvex::rpc::message
{
namespace
{
TEST(QueuedResponse, MovesSwapOrCopyByResource)
{
    auto one = test::CountingResource{};
    auto two = test::CountingResource{};

    {
        auto a = QueuedResponse{2U, task_, &one};
        const auto b = QueuedResponse{std::move(a), &one};
        EXPECT_EQ(b.index_, 2U);
        EXPECT_EQ(b.task_id_, task_);
        EXPECT_EQ(a.index_, 0xffffffffU);
        EXPECT_TRUE(a.task_id_.empty());

        auto c = QueuedResponse{5U, task_, &one};
        const auto d = QueuedResponse{std::move(c), &two};
        EXPECT_EQ(d.index_, 5U);
        EXPECT_EQ(d.task_id_, task_);
        EXPECT_EQ(c.index_, 5U);
        EXPECT_EQ(c.task_id_, task_);
        EXPECT_EQ(d.get_allocator().resource(), &two);

        // Queued responses live in lists of the reply's allocator.
        auto list = std::pmr::vector<QueuedResponse>{&two};
        list.emplace_back(1U, "lv2Other"sv);
        list.emplace_back(d);
        EXPECT_EQ(list[0].get_allocator().resource(), &two);
        EXPECT_EQ(list[1].index_, 5U);
    }

    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
}
}  // namespace
}  // namespace lumvex::rpc::message
