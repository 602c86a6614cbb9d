#include <gtest/gtest.h>

#include <memory_resource>

#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/rpc/Processor.hpp"
#include "lumvex/v2/rpc/Processor.internal.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "test/CountingResource.hpp"

namespace lumvex
{
namespace
{
TEST(BlankRPCProcessor, ListensNowhereAndAnswersEmpty)
{
    const auto& null = rpc::Processor::Null();
    EXPECT_EQ(&null, &rpc::Processor::Null());

    auto resource = test::CountingResource{};
    {
        auto alloc = util::alloc::Strategy{&resource, &resource};
        const auto processor = rpc::Processor{
            rpc::internal::Processor::Blank(&resource), &resource};

        for (const auto* endpoint : {"", "ipc:///tmp/lvrpc/Tarnhold.sock"}) {
            EXPECT_FALSE(processor.Listen(endpoint)) << endpoint;
            EXPECT_FALSE(null.Listen(endpoint)) << endpoint;
        }

        auto command = protobuf::RPCCommand{};
        command.set_version(1);
        command.set_cookie("cookie");
        const auto response = processor.Internal().Process(command, alloc);
        EXPECT_EQ(response.ByteSizeLong(), 0u);
        EXPECT_FALSE(response.has_version());
        EXPECT_EQ(resource.live(), 1u);  // the processor itself
    }

    EXPECT_EQ(resource.live(), 0u);
    EXPECT_EQ(resource.mismatched_, 0u);
}

TEST(BlankRPCProcessor, WrongResourceOrNoImplementationIsFatal)
{
    util::log::internal::set_fatal_delay({});
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto other = std::pmr::monotonic_buffer_resource{};
    EXPECT_DEATH(
        (rpc::Processor{{}, util::alloc::System()}), "assertion failure");
    EXPECT_DEATH(
        (rpc::Processor{
            rpc::internal::Processor::Blank(util::alloc::System()), &other}),
        "assertion failure");
}
}  // namespace
}  // namespace lumvex
