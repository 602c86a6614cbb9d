#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>

#include "lumvex/v2/util/DeferredConstruction.hpp"

namespace lumvex::util
{
namespace
{
TEST(DeferredConstruction, ReadersWaitForTheOneValue)
{
    auto value = DeferredConstruction<std::uint32_t>{};
    auto reader =
        std::async(std::launch::async, [&] { return value.get(); });

    EXPECT_FALSE(value.is_set());
    EXPECT_EQ(
        reader.wait_for(std::chrono::milliseconds{50}),
        std::future_status::timeout);

    value.set_value(6u);

    EXPECT_EQ(reader.get(), 6u);
    EXPECT_TRUE(value.is_set());
    EXPECT_EQ(value.get(), 6u);
}

TEST(DeferredConstructionDeathTest, SettingTwiceEndsTheProcess)
{
    const auto twice = [] {
        auto value = DeferredConstruction<std::string>{};
        value.set_value("first");
        value.set_value("second");
    };

    EXPECT_DEATH(twice(), "value already set");
}
}  // namespace
}  // namespace lumvex::util
