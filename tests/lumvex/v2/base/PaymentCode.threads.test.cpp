// Payment code versions asked for from several threads at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <thread>
#include <vector>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/Types.hpp"

namespace
{
using namespace lumvex;

TEST(PaymentCodeVersionThreads, EveryThreadSeesTheOneListOfItsChain)
{
    using blockchain::Type;
    constexpr auto count = 8U;
    const auto chains = std::vector<Type>{
        Type::Bitcoin_testnet3, Type::Litecoin, Type::UnitTest};
    auto seen = std::vector<std::vector<std::span<const std::uint32_t>>>(
        count, std::vector<std::span<const std::uint32_t>>(chains.size()));
    {
        auto threads = std::vector<std::jthread>{};

        for (auto i = 0U; i < count; ++i) {
            threads.emplace_back([&, i] {
                for (auto c = 0U; c < chains.size(); ++c) {
                    seen[i][c] = base::PaymentCode::AllowedVersions(chains[c]);
                }
            });
        }
    }

    for (auto c = 0U; c < chains.size(); ++c) {
        const auto first = seen[0][c];
        EXPECT_EQ(
            std::vector<std::uint32_t>(first.begin(), first.end()),
            (std::vector<std::uint32_t>{1U, 2U, 3U, 4U}));

        for (auto i = 1U; i < count; ++i) {
            EXPECT_EQ(seen[i][c].data(), first.data()) << i;
            EXPECT_EQ(seen[i][c].size(), first.size()) << i;
        }
    }
}
}  // namespace
