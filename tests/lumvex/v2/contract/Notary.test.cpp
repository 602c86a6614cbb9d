#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "lumvex/contract/lvx/Notary.hpp"
#include "lumvex/v2/contract/lvx/Notary.internal.hpp"

namespace lumvex::contract::lvx
{
namespace
{
class Keyed final : public internal::Notary
{
public:
    auto TransportKey() const noexcept -> ReadView final { return key_; }

    explicit Keyed(std::string key)
        : internal::Notary(util::alloc::System())
        , key_(std::move(key))
    {
    }

private:
    const std::string key_;
};

TEST(NotaryHandle, RefersWeaklyToTheContract)
{
    auto contract = std::make_shared<Keyed>("key");
    auto handle = Notary{contract};
    const auto copy = handle;
    EXPECT_EQ(handle.TransportKey(), "key");
    EXPECT_EQ(copy.TransportKey(), "key");

    // Moving leaves the source on the null notary.
    auto moved = std::move(handle);
    EXPECT_EQ(moved.TransportKey(), "key");
    EXPECT_TRUE(
        handle.TransportKey().empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(handle.Internal(), internal::Notary::Null());

    // Move assignment swaps.
    auto other = Notary{std::make_shared<const Keyed>("other")};
    auto keep = std::make_shared<Keyed>("kept");
    auto target = Notary{keep};
    target = std::move(moved);
    EXPECT_EQ(target.TransportKey(), "key");
    EXPECT_EQ(moved.TransportKey(), "kept");  // NOLINT(bugprone-use-after-move)

    // Once the contract is gone, the null notary answers.
    contract.reset();
    EXPECT_TRUE(copy.TransportKey().empty());
    EXPECT_EQ(copy.Internal(), internal::Notary::Null());
    EXPECT_TRUE(other.TransportKey().empty());
    EXPECT_TRUE(Notary::Null().TransportKey().empty());
}
}  // namespace
}  // namespace lumvex::contract::lvx
