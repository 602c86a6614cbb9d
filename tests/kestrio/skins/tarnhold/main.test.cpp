#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "test/TemporaryFolder.hpp"

namespace
{
namespace fs = std::filesystem;

struct Run
{
    int status{-1};
    std::string out{};
    std::string err{};
    fs::path data{};  // where the program kept its data
};

// Runs the program with the arguments (already quoted for the shell), with
// no display and with its home and data in a folder of its own.
auto run(const std::string& args) -> Run
{
    const auto scratch = lumvex::test::TemporaryFolder{"tarnhold-main"};
    const auto& dir = scratch.path();
    const auto out = dir / "out";
    const auto err = dir / "err";
    const auto command =
        "env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + dir.string() +
        " XDG_DATA_HOME=" + (dir / "data").string() + " " +
        TARNHOLD_EXECUTABLE + " " + args + " >" + out.string() + " 2>" +
        err.string();
    const auto status = std::system(command.c_str());
    const auto read = [](const fs::path& file) {
        auto text = std::ostringstream{};
        text << std::ifstream{file}.rdbuf();

        return text.str();
    };

    return {
        WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err),
        dir / "data"};
}

TEST(Program, Help)
{
    const auto result = run("--help");

    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, testing::StartsWith("Usage:\n"));
    EXPECT_THAT(result.out, testing::EndsWith("\n\n"));
    EXPECT_EQ(result.err, "");
}

TEST(Program, UnknownCommandShowsUsage)
{
    const auto result = run("frobnicate");

    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, testing::StartsWith("Usage:\n"));
    EXPECT_EQ(result.err, "");
}

TEST(Program, UsageErrors)
{
    struct Case
    {
        std::string args{};
        std::string message{};
    };

    for (const auto& [args, message] : {
             Case{
                 "send_payment --from=A --amount=1",
                 "Required argument --to or --contact not provided\n\n"},
             Case{
                 "send_payment --from=A --to=X --contact=C --amount=1",
                 "Only one of --to or --contact allowed\n\n"},
             Case{
                 "get_account", "Required argument --account not provided\n\n"},
             // A scale index out of range: refused, not wrapped or taken for
             // "not given", and the wallet does not start.
             Case{
                 "string_to_amount --amount=1 --unit_id=U --scaleindex=-1",
                 "Argument --scaleindex must be a number from 0 to "
                 "4294967294\n\n"},
             Case{
                 "string_to_amount --amount=1 --unit_id=U --scaleindex=-2",
                 "Argument --scaleindex must be a number from 0 to "
                 "4294967294\n\n"},
             Case{
                 "amount_to_string --unformatted_amount=AB --unit_id=U "
                 "--scaleindex=4294967296",
                 "Argument --scaleindex must be a number from 0 to "
                 "4294967294\n\n"},
         }) {
        const auto result = run(args);

        EXPECT_EQ(result.status, 2) << args;
        EXPECT_EQ(result.err, message) << args;
        EXPECT_THAT(result.out, testing::StartsWith("Usage:\n")) << args;
    }
}

TEST(Program, ShowEndpoint)
{
    const auto result = run("show_endpoint");

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(
        result.out, "ipc://" + result.data.string() + "/lvrpc/Tarnhold.sock\n");
}
}  // namespace
