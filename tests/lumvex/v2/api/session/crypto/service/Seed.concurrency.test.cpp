// A session's seed service called from several threads at once: every
// thread gets the one object of each seed, and default changes racing with
// loads leave exactly one seed marked default.

#include <gtest/gtest.h>

#include <array>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/v2/api/session/crypto/Seed.internal.hpp"
#include "lumvex/v2/api/session/crypto/service/Factory.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
// The messaging library, not the session's network services.
namespace network = lumvex::network;
using lumvex::crypto::hd::seed::Language;
using lumvex::crypto::hd::seed::Strength;
using lumvex::crypto::hd::seed::Style;
using HDSeed = lumvex::crypto::hd::Seed;

constexpr auto threads_ = 4;

using SessionSeedServiceThreads = network::zeromq::test::ContextFixture;

TEST_F(SessionSeedServiceThreads, EveryThreadGetsTheOneObjectOfEachSeed)
{
    test::FakeSession session{};
    const auto zmq = network::zeromq::Context{context_, util::alloc::System()};
    const auto reason = session.Prompt("threads");
    const auto maker = lumvex::factory::SeedAPI(
        session, network::zeromq::MakeArbitraryInproc(), session.Storage(),
        zmq);
    auto made = std::vector<HDSeed>{};

    for (auto i = 0; i < 2; ++i) {
        made.emplace_back(maker->Create(
            Style::BIP39, Language::en, Strength::Twelve, reason, "seed"));
        ASSERT_TRUE(made.back().IsValid());
    }

    // A second service starts with an empty cache: its threads race to
    // build each stored seed, and change the default while others load.
    const auto service = lumvex::factory::SeedAPI(
        session, network::zeromq::MakeArbitraryInproc(), session.Storage(),
        zmq);
    auto found = std::array<std::vector<HDSeed>, threads_>{};
    auto start = std::latch{threads_};
    auto workers = std::vector<std::thread>{};

    for (auto t = 0; t < threads_; ++t) {
        workers.emplace_back([&, t] {
            start.arrive_and_wait();

            for (auto round = 0; round < 3; ++round) {
                for (const auto& seed : made) {
                    found[t].emplace_back(service->Load(seed.ID()));
                }

                EXPECT_TRUE(service->SetDefault(made[(t + round) % 2].ID()));
                (void)service->DefaultSeed();
            }
        });
    }

    for (auto& worker : workers) { worker.join(); }

    for (auto i = 0u; i < made.size(); ++i) {
        const auto one = service->Load(made[i].ID());
        ASSERT_TRUE(one.IsValid());

        for (const auto& list : found) {
            for (auto j = i; j < list.size(); j += made.size()) {
                EXPECT_EQ(&list[j].Internal(), &one.Internal());
            }
        }
    }

    const auto current = session.Store().DefaultSeed();
    auto marked = 0;

    for (const auto& seed : made) {
        const auto loaded = service->Load(seed.ID());
        const auto isDefault = loaded.Description().ends_with(" (default)");
        marked += isDefault ? 1 : 0;
        EXPECT_EQ(isDefault, seed.ID() == current);
    }

    EXPECT_EQ(marked, 1);
}
}  // namespace
}  // namespace lumvex::api::session::crypto
