#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/v2/util/storage/tree/Bip47Channels.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/tree/Records.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
namespace records = test::storage::records;
using UnitType = contract::unittype::UnitType;

class StorageBip47ChannelsConcurrency : public test::storage::TreeFixture
{
};

// Writers store channels on two chains while readers list them: every list
// a reader sees is in identifier order and names channels of its chain, and
// at the end every channel is listed under its chain once.
TEST_F(StorageBip47ChannelsConcurrency, ReadersSeeOrderedListsWhileWritersStore)
{
    constexpr auto writers = 4;
    constexpr auto each = 12;
    auto node = make<Bip47Channels>();
    auto ids = std::vector<std::vector<base::identifier::Account>>(writers);

    for (auto w = 0; w < writers; ++w) {
        for (auto n = 0; n < each; ++n) {
            ids[w].emplace_back(factory().AccountIDFromPreimage(
                ReadView{std::to_string(w) + "/" + std::to_string(n)},
                base::identifier::AccountSubtype::blockchain_subaccount));
        }
    }

    const auto chain_of = [](int n) {
        return (0 == n % 2) ? UnitType::Btc : UnitType::Bch;
    };
    auto done = std::atomic<int>{0};
    auto failures = std::atomic<int>{0};
    auto threads = std::vector<std::thread>{};

    for (auto w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            for (auto n = 0; n < each; ++n) {
                const auto claim = (0 == n % 2) ? protobuf::CITEMTYPE_BTC
                                                : protobuf::CITEMTYPE_BCH;

                if (false == node->Store(ids[w][n], records::channel(claim))) {
                    ++failures;
                }
            }

            ++done;
        });
    }

    for (auto r = 0; r < 2; ++r) {
        threads.emplace_back([&] {
            while (writers > done.load()) {
                for (const auto chain : {UnitType::Btc, UnitType::Bch}) {
                    const auto list = node->ChannelsByChain(chain, {});

                    if (false == std::is_sorted(list.begin(), list.end())) {
                        ++failures;
                    }

                    for (const auto& id : list) {
                        if (node->Chain(id) != chain) { ++failures; }
                    }
                }

                node->List();
            }
        });
    }

    for (auto& thread : threads) { thread.join(); }

    EXPECT_EQ(failures.load(), 0);

    for (const auto chain : {UnitType::Btc, UnitType::Bch}) {
        auto expected = std::vector<base::identifier::Account>{};

        for (auto w = 0; w < writers; ++w) {
            for (auto n = 0; n < each; ++n) {
                if (chain_of(n) == chain) { expected.push_back(ids[w][n]); }
            }
        }

        std::sort(expected.begin(), expected.end());
        const auto list = restart(*node)->ChannelsByChain(chain, {});

        EXPECT_EQ(
            std::vector<base::identifier::Account>(list.begin(), list.end()),
            expected);
    }
}
}  // namespace
}  // namespace lumvex::util::storage::tree
