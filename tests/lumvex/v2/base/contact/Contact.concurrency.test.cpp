#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <memory>
#include <thread>
#include <vector>

#include "tests/lumvex/v2/base/contact/Helpers.hpp"

namespace lumvex::test::contact
{
namespace
{
constexpr auto rounds_ = 10'000;

TEST_F(Contacts, MergesOfOnePairInBothDirectionsAtOnceNeverDeadlock)
{
    auto pairs = std::vector<std::pair<
        std::shared_ptr<base::internal::Contact>,
        std::shared_ptr<base::internal::Contact>>>{};
    pairs.reserve(rounds_);

    for (auto i = 0; i < rounds_; ++i) {
        auto a = make("a");
        auto b = make("b");
        ASSERT_TRUE(a->AddEmail("a@example.com", true, true));
        ASSERT_TRUE(b->AddEmail("b@example.com", true, true));
        pairs.emplace_back(std::move(a), std::move(b));
    }

    auto start = std::barrier{2};
    auto forward = std::thread{[&] {
        for (auto& [a, b] : pairs) {
            start.arrive_and_wait();
            *a += *b;
        }
    }};
    auto backward = std::thread{[&] {
        for (auto& [a, b] : pairs) {
            start.arrive_and_wait();
            *b += *a;
        }
    }};
    forward.join();
    backward.join();

    for (const auto& [a, b] : pairs) {
        const auto left = stored(*a);
        const auto right = stored(*b);
        // Whichever ran first absorbed the other; the second did nothing.
        const auto aWon = (1 == left.merged_size());
        const auto bWon = (1 == right.merged_size());
        ASSERT_NE(aWon, bWon);
        const auto& winner = aWon ? *a : *b;
        const auto& loser = aWon ? right : left;
        EXPECT_EQ(loser.mergedto(), text(winner.ID()));
        EXPECT_EQ(loser.contactdata().section_size(), 0);
        EXPECT_EQ(winner.EmailAddresses(false), "a@example.com,b@example.com");
    }
}
}  // namespace
}  // namespace lumvex::test::contact
