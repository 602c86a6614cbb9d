// One claim shared between threads: attribute changes and the version under
// the claim's own lock while other threads read, copy and rebuild it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

namespace lumvex
{
namespace
{
namespace wot = base::web_of_trust;
using Attribute = wot::claim::Attribute;

TEST(ClaimThreads, AttributesChangeUnderTheClaimsLock)
{
    auto session = test::FakeSession{};
    const auto& factory = session.ContextFactory().Self();
    auto claim = factory.Claim(
        wot::Claimant{std::in_place_index<0>, factory.NymIDFromRandom()},
        wot::claim::SectionType::Communication,
        static_cast<wot::claim::Type>(28), "alice@example.com", "", {}, {}, {},
        6);
    const auto id = wot::ClaimID{claim.ID()};
    auto stop = std::atomic<bool>{false};
    auto readers = std::vector<std::thread>{};
    auto failures = std::atomic<int>{0};

    for (auto i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (false == stop.load()) {
                auto seen = std::vector<Attribute>{};
                claim.ForEachAttribute([&](auto a) { seen.emplace_back(a); });
                // Primary never stands without Active.
                const auto primary =
                    std::find(seen.begin(), seen.end(), Attribute::Primary) !=
                    seen.end();
                const auto active =
                    std::find(seen.begin(), seen.end(), Attribute::Active) !=
                    seen.end();

                if (primary && (false == active)) { ++failures; }

                const auto copy = wot::Claim{claim};
                const auto rebuilt = claim.CreateModified({}, {}, {}, {});

                if ((copy.ID() != id) || rebuilt.ID().empty()) { ++failures; }

                (void)claim.Version();
            }
        });
    }

    for (auto round = 0; round < 2000; ++round) {
        claim.Add(Attribute::Primary);
        claim.Add(Attribute::Local);
        claim.SetVersion(static_cast<wot::VersionNumber>(round % 7));
        claim.Remove(Attribute::Active);
        claim.Remove(Attribute::Local);
    }

    stop.store(true);

    for (auto& thread : readers) { thread.join(); }

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(claim.ID(), id);
    EXPECT_FALSE(claim.HasAttribute(Attribute::Primary));
}
}  // namespace
}  // namespace lumvex
