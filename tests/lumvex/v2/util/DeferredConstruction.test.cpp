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

TEST(DeferredConstruction, ACopyHoldsWhatTheOriginalHeldWhenItWasTaken)
{
    auto original = DeferredConstruction<std::string>{};
    auto early = DeferredConstruction<std::string>{original};
    EXPECT_EQ(original.set_value("value"), "value");
    const auto late = DeferredConstruction<std::string>{original};

    EXPECT_TRUE(late.is_set());
    EXPECT_EQ(late.get(), "value");
    EXPECT_NE(&late.get(), &original.get());
    // The early copy is on its own: still unset, and set without touching
    // the original.
    EXPECT_FALSE(early.is_set());
    early.set_value("other");
    EXPECT_EQ(early.get(), "other");
    EXPECT_EQ(original.get(), "value");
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
