// Reservations from many threads on one deterministic subaccount.

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "tests/lumvex/v2/blockchain/crypto/subaccount/Fixture.hpp"

namespace lumvex::blockchain::crypto::test
{
namespace
{
using Index = lumvex::crypto::hd::Index;

class ConcurrentReservations : public SubaccountFixture
{
};

TEST_F(ConcurrentReservations, EightThreadsGetDistinctIndices)
{
    const auto hd = new_hd(path(words_seed(), {84, 0, 0}), HDProtocol::BIP84);
    ASSERT_TRUE(hd->IsValid());
    const auto& det = hd->AsDeterministic();
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
    constexpr auto threads = 8U;
    constexpr auto each = 10U;
    auto got = std::vector<std::vector<Index>>(threads);
    auto workers = std::vector<std::thread>{};

    for (auto t = 0U; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (auto i = 0U; i < each; ++i) {
                if (const auto index =
                        det.Reserve(Subchain::External, reason_, "", now);
                    index.has_value()) {
                    got[t].emplace_back(*index);
                }
            }
        });
    }

    for (auto& worker : workers) { worker.join(); }

    auto all = std::set<Index>{};
    auto count = 0U;

    for (const auto& list : got) {
        count += list.size();
        all.insert(list.begin(), list.end());
    }

    EXPECT_EQ(count, threads * each);
    EXPECT_EQ(all.size(), threads * each);
}

TEST_F(ConcurrentReservations, OneNoticePerBatchWhileOthersConfirm)
{
    const auto hd = new_hd(path(words_seed(), {84, 0, 0}), HDProtocol::BIP84);
    ASSERT_TRUE(hd->IsValid());
    service_->Clear();
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
    const auto tx = blockchain::transaction::Hash{std::string(32, '\x0b')};
    auto batch = Batch{};
    auto reserver = std::thread{[&] {
        batch = hd->AsDeterministic().Reserve(
            Subchain::External, 50, reason_, "", now);
    }};
    auto confirmer = std::thread{[&] {
        for (auto i = Index{0}; i < 10U; ++i) {
            std::ignore = hd->Confirm(Subchain::Internal, i, tx);
        }
    }};
    reserver.join();
    confirmer.join();

    EXPECT_EQ(batch.size(), 50U);
    auto external = 0;

    for (const auto subchain : service_->Notices()) {
        if (Subchain::External == subchain) { ++external; }
    }

    EXPECT_EQ(external, 1);
    EXPECT_EQ(hd->AsDeterministic().Floor(Subchain::Internal), 10U);
}
}  // namespace
}  // namespace lumvex::blockchain::crypto::test
