// What a contact pays to rebuild its merged claims after a change: a copy
// of its own claims with the claims of its five nyms (50 claims each)
// merged in, against one plain copy (clone) of the finished merged tree,
// the least any rebuild must cost. Both run on the same contact in one run;
// the merged tree is checked to hold every claim before anything is
// measured.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/v2/base/contact/Contact.internal.hpp"
#include "lumvex/v2/base/contact/Data.hpp"
#include "lumvex/v2/base/contact/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

#define LUMVEX_TEST_FAKE_CLIENT
#include "FakeSession.hpp"

namespace
{
using namespace lumvex;

constexpr auto nyms_ = 5;
constexpr auto claims_ = 50;

struct World
{
    test::FakeClient client_{};
    std::shared_ptr<base::internal::Contact> contact_{
        factory::Contact(client_.AsClientPublic(), "bench")};
    std::vector<test::FakeNym> nyms_{};

    World()
    {
        const auto& api = client_.AsClientPublic();

        for (auto n = 0; n < ::nyms_; ++n) {
            auto nym = test::FakeNym{
                client_.Session(),
                "nym " + std::to_string(n),
                {}};
            auto alloc = util::alloc::Strategy{};
            auto claims = factory::claim_data(
                base::web_of_trust::Claimant{nym.ID()}, 6, alloc);

            for (auto c = 0; c < claims_; ++c) {
                claims.AddEmail(
                    api,
                    "user" + std::to_string(c) + "@nym" + std::to_string(n) +
                        ".example.com",
                    false, true);
            }

            nym.SetClaims(std::move(claims));
            contact_->AddNym(nym, false);
            nyms_.emplace_back(std::move(nym));
        }
    }

    auto merged() const
        -> std::shared_ptr<const base::web_of_trust::claim::Data>
    {
        return contact_->Data();
    }
    auto rebuild() const
        -> std::shared_ptr<const base::web_of_trust::claim::Data>
    {
        contact_->handle()->cache_.reset();

        return contact_->Data();
    }
};

auto world() -> World&
{
    static auto out = [] {
        auto* w = new World{};
        const auto count = w->merged()->EmailAddresses(false).size();

        if (static_cast<std::size_t>(nyms_ * claims_) != count) {
            std::abort();
        }

        return w;
    }();

    return *out;
}

auto BM_MergedClaimsRebuild_Contact(benchmark::State& state) -> void
{
    const auto& w = world();

    for (auto _ : state) { benchmark::DoNotOptimize(w.rebuild()); }
}

auto BM_MergedClaimsCopy_Clone(benchmark::State& state) -> void
{
    const auto& w = world();
    const auto merged = w.merged();

    for (auto _ : state) {
        auto copy = base::web_of_trust::claim::Data{*merged};
        benchmark::DoNotOptimize(copy);
    }
}
}  // namespace

BENCHMARK(BM_MergedClaimsRebuild_Contact);
BENCHMARK(BM_MergedClaimsCopy_Clone);
