#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ulmora/common/cli/parser.hpp"
#include "ulmora/common/cli/processor.hpp"
#include "test/TemporaryFolder.hpp"

namespace ulmora::common::cli
{
namespace
{
TEST(Processor, ResultTexts)
{
    EXPECT_EQ(translate(Result::success), "success");
    EXPECT_EQ(translate(Result::socket_error), "rpc socket error");
    EXPECT_EQ(translate(Result::send_error), "rpc send error");
    EXPECT_EQ(translate(Result::server_timeout), "rpc server timeout");
    EXPECT_EQ(translate(Result::receive_error), "rpc receive error");
    EXPECT_EQ(translate(static_cast<Result>(5)), "unknown error");
}

TEST(Processor, ShowEndpointSendsNothing)
{
    const auto scratch = lumvex::test::TemporaryFolder{};
    const auto data = scratch.path() / "data";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    auto options = Options{};
    options.command = Command::ShowEndpoint;
    auto processor = Processor{};

    EXPECT_EQ(
        processor.process(options),
        "ipc://" + data.string() + "/lvrpc/Tarnhold.sock");
    EXPECT_EQ(processor.value(), 0);

    options.command = Command::Unknown;

    EXPECT_EQ(processor.process(options), "");
}
}  // namespace
}  // namespace ulmora::common::cli
