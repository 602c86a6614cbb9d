#include "lumvex/rpc/message/TaskComplete.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lumvex/protobuf/RPCTaskComplete.pb.h"
#include "lumvex/v2/protobuf/syntax/Output.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCTaskComplete.hpp"
#include "lumvex/v2/rpc/message/TaskComplete.factory.hpp"
#include "lumvex/v2/rpc/message/TaskComplete.internal.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::rpc::message
{
namespace
{
using namespace std::literals;

constexpr auto task_ = "lv2Task0000000000000000000000000000000000T"sv;
constexpr auto id_ = "lv2Id000000000000000000000000000000000001"sv;

auto written(const TaskComplete& in) -> protobuf::RPCTaskComplete
{
    auto out = protobuf::RPCTaskComplete{};
    EXPECT_TRUE(in.Internal().Serialize(out));

    return out;
}

TEST(TaskComplete, CodesAndVersions)
{
    struct Case
    {
        VersionNumber version;
        ResponseCode code;
        VersionNumber written_version;
        int written_code;
    };
    // Below version 2 the code stays invalid; version 2 knows the codes up
    // to 30 and writes the later block-chain codes as error (255).
    const Case cases[] = {
        {1U, ResponseCode::success, 2U, 0},
        {2U, ResponseCode::success, 2U, 1},
        {2U, ResponseCode::txid, 2U, 30},
        {2U, ResponseCode::invalid_blockchain, 2U, 255},
        {2U, ResponseCode::blockchain_error, 2U, 255},
        {2U, ResponseCode::unimplemented, 2U, 254},
        {2U, ResponseCode::error, 2U, 255},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.code));
        SCOPED_TRACE(c.version);
        auto alloc = util::alloc::Strategy{};
        auto notice = factory::RPCTaskComplete(c.version, task_, true, alloc);
        notice.Internal().SetCode(c.code);
        const auto out = written(notice);

        EXPECT_EQ(out.version(), c.written_version);
        EXPECT_EQ(static_cast<int>(out.code()), c.written_code);
        EXPECT_EQ(out.id(), task_);
        EXPECT_TRUE(out.result());
        EXPECT_FALSE(out.has_identifier());
        EXPECT_TRUE(
            protobuf::check<protobuf::RPCTaskComplete>(util::LogError(), out));

        const auto back = factory::RPCTaskComplete(out, alloc);
        EXPECT_EQ(back.Version(), c.written_version);
        EXPECT_EQ(back.Internal().TaskID(), task_);
        EXPECT_EQ(
            static_cast<int>(translate(back.Internal().Code())),
            c.written_code);
    }
}

TEST(TaskComplete, Identifier)
{
    auto alloc = util::alloc::Strategy{};
    auto notice = factory::RPCTaskComplete(2U, task_, false, alloc);
    EXPECT_FALSE(written(notice).has_identifier());

    notice.Internal().SetIdentifier(id_);
    const auto out = written(notice);
    EXPECT_EQ(out.identifier(), id_);
    EXPECT_FALSE(out.result());
    EXPECT_EQ(
        factory::RPCTaskComplete(out, alloc).Internal().Identifier(), id_);
}

TEST(TaskComplete, RefusedRecordsGiveTheBlank)
{
    auto alloc = util::alloc::Strategy{};
    auto missing = protobuf::RPCTaskComplete{};
    missing.set_id(std::string{task_});
    auto short_id = protobuf::RPCTaskComplete{};
    short_id.set_version(1U);
    short_id.set_id("short");

    for (const auto& in : {missing, short_id}) {
        auto output = protobuf::test::Output{};
        const auto notice = factory::RPCTaskComplete(in, alloc);
        auto out = protobuf::RPCTaskComplete{};

        EXPECT_EQ(notice.Version(), 0U);
        EXPECT_FALSE(notice.Internal().Serialize(out));
        EXPECT_NE(
            output.Text().find("invalid serialized rpc task complete"),
            std::string::npos);
    }

    EXPECT_EQ(&TaskComplete::Null(), &TaskComplete::Null());
    EXPECT_EQ(TaskComplete::Null().Internal().Code(), ResponseCode::invalid);
}

TEST(TaskComplete, PushVersions)
{
    using internal::TaskComplete;

    for (const auto push : {1U, 2U}) {
        EXPECT_EQ(TaskComplete::LVXEventVersion(push), 1U);
    }

    for (const auto push : {3U, 4U, 5U, 6U, 7U}) {
        EXPECT_EQ(TaskComplete::LVXEventVersion(push), 2U);
    }

    EXPECT_EQ(TaskComplete::LVXEventVersion(std::nullopt), 2U);
    EXPECT_THROW(
        (void)TaskComplete::LVXEventVersion(0U), std::invalid_argument);
    EXPECT_THROW(
        (void)TaskComplete::LVXEventVersion(8U), std::invalid_argument);
}

TEST(TaskComplete, MovesAcrossResources)
{
    auto one = test::CountingResource{};
    auto two = test::CountingResource{};

    {
        auto alloc = util::alloc::Strategy{&one, {}};
        auto a = factory::RPCTaskComplete(2U, task_, true, alloc);
        const auto* imp = &a.Internal();
        auto b = TaskComplete{std::move(a), &one};
        EXPECT_EQ(&b.Internal(), imp);
        EXPECT_EQ(a.Version(), 0U);

        const auto c = TaskComplete{std::move(b), &two};
        EXPECT_NE(&c.Internal(), imp);
        EXPECT_EQ(c.Internal().TaskID(), task_);
        EXPECT_EQ(b.Version(), 0U);
    }

    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
}
}  // namespace
}  // namespace lumvex::rpc::message
