#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <memory>
#include <string>
#include <string_view>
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

TEST_F(
    Contacts,
    WalletCallingBackIntoTheContactWhileItsLabelIsSetNeverDeadlocks)
{
    const auto contact = make("start");
    const auto alice = nym("Alice");
    ASSERT_TRUE(contact->AddNym(alice, true));
    auto calls = std::atomic<int>{0};
    // The wallet refreshes the contact from the nym it was asked to name,
    // as a wallet that announces the change would.
    wallet_.on_alias_ = [&](const auto&, std::string_view) {
        auto changed = base::contact::ChangedNyms{};
        EXPECT_TRUE(contact->Update(alice, changed));
        ++calls;
    };
    auto done = std::atomic<bool>{false};
    auto reader = std::thread{[&] {
        auto changed = base::contact::ChangedNyms{};

        while (false == done.load()) {
            EXPECT_TRUE(contact->Update(alice, changed));
            EXPECT_TRUE(contact->Data());
            EXPECT_FALSE(contact->Label().empty());
            EXPECT_EQ(contact->Nyms(false).size(), 1u);
        }
    }};

    for (auto i = 0; i < rounds_; ++i) {
        contact->SetLabel("label " + std::to_string(i));
    }

    done.store(true);
    reader.join();
    wallet_.on_alias_ = {};

    EXPECT_EQ(calls.load(), rounds_);
    EXPECT_EQ(contact->Label(), "label " + std::to_string(rounds_ - 1));
}

// Edits of one contact from several threads at once, with readers going:
// every change lands once and counts once.
TEST_F(Contacts, EditsFromSeveralThreadsAllLandAndCountOnce)
{
    const auto contact = make("start");
    ASSERT_EQ(stored(*contact).revision(), 1u);
    constexpr auto editors = 4;
    constexpr auto edits = 25;
    auto ids = std::vector<std::vector<base::identifier::Nym>>(editors);

    for (auto& list : ids) {
        for (auto i = 0; i < edits; ++i) { list.emplace_back(random_nym()); }
    }

    auto done = std::atomic<bool>{false};
    auto failures = std::atomic<int>{0};
    auto reader = std::thread{[&] {
        while (false == done.load()) {
            if (false == static_cast<bool>(contact->Data())) { ++failures; }

            static_cast<void>(contact->Print());
            static_cast<void>(contact->EmailAddresses(false));
            static_cast<void>(contact->Nyms(true));
            static_cast<void>(stored(*contact));
        }
    }};
    auto start = std::barrier{editors};
    auto workers = std::vector<std::thread>{};

    for (auto e = 0; e < editors; ++e) {
        workers.emplace_back([&, e] {
            start.arrive_and_wait();

            for (auto i = 0; i < edits; ++i) {
                const auto n = std::to_string(e) + "-" + std::to_string(i);
                const auto ok =
                    contact->AddEmail("e" + n + "@example.com", false, true) &&
                    contact->AddPhoneNumber("+1555" + n, false, true) &&
                    contact->AddNym(ids[e][i], false);

                if (false == ok) { ++failures; }
            }
        });
    }

    for (auto& worker : workers) { worker.join(); }

    done.store(true);
    reader.join();

    EXPECT_EQ(failures.load(), 0);
    // Each AddNym by id counts twice (the nym and its relationship claim).
    EXPECT_EQ(stored(*contact).revision(), 1u + editors * edits * 4u);
    const auto emails = contact->EmailAddresses(false);
    const auto phones = contact->PhoneNumbers(false);
    const auto nyms = contact->Nyms(true);

    for (auto e = 0; e < editors; ++e) {
        for (auto i = 0; i < edits; ++i) {
            const auto n = std::to_string(e) + "-" + std::to_string(i);
            EXPECT_NE(emails.find("e" + n + "@example.com"), std::string::npos);
            EXPECT_NE(phones.find("+1555" + n), std::string::npos);
            EXPECT_NE(
                std::find(nyms.begin(), nyms.end(), ids[e][i]), nyms.end());
        }
    }
}
}  // namespace
}  // namespace lumvex::test::contact
