// The configured job maximum reaches every user of MaxJobs().

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Options.hpp"
#include "test/Home.hpp"
#include "lumvex/util/JobCounter.hpp"
#include "lumvex/v2/api/context/Context.internal.hpp"
#include "util/JobCounter.hpp"
#include "util/MaxJobs.hpp"

namespace lumvex
{
namespace
{
auto group_limit() -> int
{
    return JobCounter{}.Allocate(0).Internal().limit_;
}

TEST(MaxJobs, CappedByTheConfiguredMaximum)
{
    const auto hardware = std::max(std::thread::hardware_concurrency(), 1u);
    struct Case
    {
        unsigned int configured_;
        unsigned int expected_;
    };
    const auto cases = std::vector<Case>{
        {0u, hardware},  // no limit
        {1u, 1u},
        {hardware, hardware},
        {hardware + 1u,
         hardware},  // a maximum above the hardware changes nothing
    };

    for (const auto& c : cases) {
        EXPECT_EQ(
            api::internal::Context::SetMaxJobs(api::Options{}.ImportOption(
                "thread_pool_cap", std::to_string(c.configured_))),
            c.configured_);
        EXPECT_EQ(api::internal::Context::MaxJobs(), c.configured_);
        EXPECT_EQ(MaxJobs(), c.expected_) << "configured " << c.configured_;
        EXPECT_EQ(group_limit(), static_cast<int>(c.expected_));
    }

    api::internal::Context::SetMaxJobs(api::Options{});
}

TEST(MaxJobs, SetByTheLibraryStart)
{
    const test::Home home{};
    static_cast<void>(
        start(home.Options().ImportOption("thread_pool_cap", "1")));
    EXPECT_EQ(MaxJobs(), 1u);
    shutdown();

    static_cast<void>(start(home.Options()));
    EXPECT_EQ(MaxJobs(), std::max(std::thread::hardware_concurrency(), 1u));
    shutdown();
}
}  // namespace
}  // namespace lumvex
