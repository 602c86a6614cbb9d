// A client session of the server block-chain profile writes the built-in
// checkpoints into its data folder when it is built; mobile and desktop
// sessions write none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Context.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/v2/api/context/Context.internal.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "test/Home.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex
{
namespace
{
// Every regular file under folder, by name, with its bytes; empty when the
// folder does not exist.
auto files(const std::filesystem::path& folder)
    -> std::map<std::string, std::string>
{
    auto out = std::map<std::string, std::string>{};

    if (false == std::filesystem::exists(folder)) { return out; }

    for (const auto& entry : std::filesystem::directory_iterator{folder}) {
        if (false == entry.is_regular_file()) { continue; }

        auto file = std::ifstream{entry.path(), std::ios::binary};
        out.emplace(
            entry.path().filename().string(),
            std::string{
                std::istreambuf_iterator<char>{file},
                std::istreambuf_iterator<char>{}});
    }

    return out;
}

TEST(SessionCheckpoints, OnlyTheServerProfileWritesThem)
{
    // What the checkpoint library writes for every chain.
    const test::TemporaryFolder reference{};
    ASSERT_TRUE(blockchain::params::write_checkpoints(reference.path()));
    const auto expected = files(reference.path());
    ASSERT_FALSE(expected.empty());

    const test::Home home{};
    ::testing::internal::CaptureStdout();
    const auto& context =
        dynamic_cast<const api::internal::Context&>(start(home.Options()));

    struct Case
    {
        const char* name_;
        blockchain::Profile profile_;
        bool written_;
    };
    auto index = api::Context::SessionIndex{0};

    for (const auto& c : {
             Case{"mobile", blockchain::Profile::mobile, false},
             Case{"desktop", blockchain::Profile::desktop, false},
             Case{"server", blockchain::Profile::server, true},
         }) {
        SCOPED_TRACE(c.name_);
        const auto& session = context.StartClientSession(
            api::Options{}.SetBlockchainProfile(c.profile_), index);
        ASSERT_EQ(session.Instance(), 2 * index);
        const auto folder = context.Paths().ClientDataFolder(index, false) /
                            context.Paths().BlockchainCheckpoints();
        const auto written = files(folder);

        if (c.written_) {
            EXPECT_EQ(written, expected);
        } else {
            EXPECT_TRUE(written.empty());
        }

        ++index;
    }

    shutdown();
    static_cast<void>(::testing::internal::GetCapturedStdout());
}
}  // namespace
}  // namespace lumvex
