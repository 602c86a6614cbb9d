#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <latch>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "Helpers.hpp"

namespace lumvex::rpc::message
{
namespace
{
// Readers that ask a contact reply for its claims at the same moment all get
// the one set built by the first of them.
TEST(RPCMessageSessionThreads, FirstClaimReadsShareOneBuild)
{
    auto session = lumvex::test::FakeSession{};
    const auto& api = session.Self();
    const auto& factory = session.ContextFactory().Self();
    auto records = response::GetContactPrivate::ContactList{};
    records.emplace_back(test::contact_record(api, factory, "Alice"));
    records.emplace_back(test::contact_record(api, factory, "Bob"));
    const auto reply = test::contact_reply(std::move(records));
    constexpr auto count = std::size_t{8};
    auto start = std::latch{count};
    auto seen = std::array<const base::web_of_trust::claim::Data*, count>{};
    auto sizes = std::array<std::size_t, count>{};

    {
        auto threads = std::vector<std::jthread>{};

        for (auto i = std::size_t{0}; i < count; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                const auto claims = reply.Contacts(api);
                seen[i] = claims.data();
                sizes[i] = claims.size();
            });
        }
    }

    for (auto i = std::size_t{0}; i < count; ++i) {
        EXPECT_EQ(sizes[i], 2U);
        EXPECT_EQ(seen[i], seen[0]);
    }

    EXPECT_EQ(reply.Contacts(api)[1].Name(), "Bob");
}
}  // namespace
}  // namespace lumvex::rpc::message
