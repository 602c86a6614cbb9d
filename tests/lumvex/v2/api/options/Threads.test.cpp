#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "lumvex/api/Options.hpp"
#include "lumvex/blockchain/Types.hpp"

namespace lumvex::api
{
namespace
{
using Chain = blockchain::Type;

// The option table, the chain-name table and the shared empty values are
// built by whichever thread comes first; every thread must see them whole.
TEST(OptionsThreads, FirstUsesFromManyThreads)
{
    constexpr auto count = 8;
    auto results = std::vector<int>(count, -1);
    auto threads = std::vector<std::thread>{};

    for (auto i = 0; i < count; ++i) {
        threads.emplace_back([i, &results] {
            auto words = std::vector<std::string>{"tarnhold",
                                                  "--log_level",
                                                  std::to_string(i),
                                                  "--disable_blockchain",
                                                  "btc",
                                                  "doge"};
            auto argv = std::vector<char*>{};

            for (auto& word : words) { argv.emplace_back(word.data()); }

            auto options = Options{};
            options.ParseCommandLine(
                static_cast<int>(words.size()), argv.data());
            options.ImportOption("reset_checkpoint", "LTC");
            const auto ok =
                (options.DisabledBlockchains().size() == 2u) &&
                options.ResetCheckpoint(Chain::Litecoin) &&
                options.BlockchainNativePeers(Chain::Dash).empty() &&
                options.NotaryName().empty();
            results[static_cast<std::size_t>(i)] = ok ? options.LogLevel() : -1;
        });
    }

    for (auto& thread : threads) { thread.join(); }

    for (auto i = 0; i < count; ++i) {
        EXPECT_EQ(results[static_cast<std::size_t>(i)], i);
    }
}

// A set that is no longer written may be read from any number of threads.
TEST(OptionsThreads, ConcurrentReadsOfOneSet)
{
    auto options = Options{};
    options.ImportOption("log_level", "2").ImportOption("notary_name", "n");
    options.AddBlockchainNativePeer(Chain::Bitcoin, "10.0.0.1");
    const auto& shared = options;
    auto threads = std::vector<std::thread>{};
    auto sums = std::vector<std::size_t>(4, 0u);

    for (auto t = 0u; t < sums.size(); ++t) {
        threads.emplace_back([&shared, &sums, t] {
            for (auto i = 0; i < 1000; ++i) {
                const auto copy = shared + Options{};
                sums[t] += static_cast<std::size_t>(copy.LogLevel()) +
                           copy.NotaryName().size() +
                           shared.BlockchainNativePeers(Chain::Bitcoin).size();
            }
        });
    }

    for (auto& thread : threads) { thread.join(); }

    for (const auto sum : sums) { EXPECT_EQ(sum, 4000u); }
}
}  // namespace
}  // namespace lumvex::api
