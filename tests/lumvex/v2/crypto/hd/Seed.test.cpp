// The seed handle: the blank seed's answers, and the root path a valid seed
// makes.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "lumvex/api/Factory.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"

namespace
{
using namespace lumvex;
namespace hd = crypto::hd;

// A seed that knows only its identifier.
class KnownSeed final : public hd::internal::Seed
{
public:
    auto ID() const noexcept -> const base::identifier::HDSeed& final
    {
        return id_;
    }
    auto IsValid() const noexcept -> bool final { return true; }

    explicit KnownSeed(base::identifier::HDSeed id)
        : hd::internal::Seed({})
        , id_(std::move(id))
    {
    }

private:
    base::identifier::HDSeed id_;
};

TEST(HDSeed, BlankSeedsAreNotValidAndMakeTheBlankPath)
{
    const auto blank = hd::Seed{};
    for (const auto* seed : {&hd::Seed::Null(), &blank}) {
        EXPECT_FALSE(seed->IsValid());
        EXPECT_EQ(seed->ID(), base::identifier::HDSeed::Null());
        const auto path = seed->MakePath(hd::Algorithm::bip32);
        EXPECT_FALSE(path.IsValid());
        EXPECT_TRUE(path.Children().empty());
    }
    EXPECT_EQ(&hd::Seed::Null(), &hd::Seed::Null());
}

TEST(HDSeed, ValidSeedsRootTheirPaths)
{
    auto crypto = test::Service{};
    const auto factory = factory::FactoryAPI(crypto);
    const auto id =
        factory->Self().SeedIDFromPreimage(std::string_view{"entropy"});
    const auto seed = hd::Seed{std::make_shared<KnownSeed>(id)};
    ASSERT_TRUE(seed.IsValid());

    auto alloc = util::alloc::Strategy{};
    const auto path = seed.MakePath(hd::Algorithm::qbip32, alloc);
    EXPECT_TRUE(path.IsValid());
    EXPECT_EQ(path.Internal().Version(), 1U);
    EXPECT_EQ(path.Type(), hd::Algorithm::qbip32);
    EXPECT_EQ(path.DerivedFrom(), id);
    EXPECT_TRUE(path.Children().empty());

    // Copies share the implementation; a move assignment swaps.
    auto copy = seed;
    EXPECT_EQ(&copy.Internal(), &seed.Internal());
    auto other = hd::Seed{};
    other = std::move(copy);
    EXPECT_EQ(&other.Internal(), &seed.Internal());
    EXPECT_FALSE(copy.IsValid());
}
}  // namespace
