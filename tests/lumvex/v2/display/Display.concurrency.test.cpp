#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/display/Scale.hpp"

namespace
{
using lumvex::contract::unittype::UnitType;

// The first callers race on building the table, the claim maps and each
// scale's calculated values; every thread sees the same finished results.
TEST(DisplayConcurrency, FirstUseFromSeveralThreads)
{
    constexpr auto threads = 4;
    const auto value = *lumvex::display::Scale{}.Import("123456789");
    auto start = std::latch{threads};
    auto results = std::vector<std::string>(threads);
    auto claims = std::vector<std::uint32_t>(threads);
    auto workers = std::vector<std::thread>{};

    for (auto i = 0; i < threads; ++i) {
        workers.emplace_back([&, i] {
            start.arrive_and_wait();
            const auto& btc = lumvex::display::GetDefinition(UnitType::Btc);
            results[i] = btc.Format(value) + "|" + btc.Format(value, 1);
            claims[i] = static_cast<std::uint32_t>(
                lumvex::base::web_of_trust::claim::ClaimToUnit(
                    lumvex::contract::UnitToClaim(UnitType::Eth)));
        });
    }

    for (auto& worker : workers) { worker.join(); }

    for (auto i = 0; i < threads; ++i) {
        EXPECT_EQ(
            results[i], "1.234\u202F567\u202F89 ₿|1,234.567\u202F89 mBTC");
        EXPECT_EQ(claims[i], static_cast<std::uint32_t>(UnitType::Eth));
    }
}
}  // namespace
