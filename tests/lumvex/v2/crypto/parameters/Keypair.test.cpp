// The key pair crypto parameters hold: blank until one is stored, then held,
// copied with the parameters and replaced by assignment.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Helpers.hpp"
#include "lumvex/v2/crypto/parameters/Parameters.internal.hpp"

namespace
{
using namespace lumvex::test::keys;
using lumvex::crypto::Parameters;

class ParametersKeypair : public AsymmetricKeyModel
{
protected:
    auto pair() const -> asymmetric::Keypair
    {
        auto strategy = lumvex::util::alloc::Strategy{};
        auto secret = material(3);
        auto pub = secret.AsPublic();

        return lumvex::factory::Keypair(
            Role::Sign, std::move(pub), std::move(secret), strategy);
    }

    static auto held(const Parameters& parameters) -> const asymmetric::Keypair&
    {
        return parameters.Internal().Keypair();
    }
};

TEST_F(ParametersKeypair, BlankUntilOneIsStored)
{
    auto parameters = Parameters{};
    EXPECT_EQ(&held(parameters), &asymmetric::Keypair::Null());

    // Reached for change, the slot holds a blank pair of its own.
    auto& slot = parameters.Internal().Keypair();
    EXPECT_TRUE(slot.IsNull());
    EXPECT_NE(&slot, &asymmetric::Keypair::Null());
    EXPECT_EQ(&held(parameters), &slot);
    EXPECT_EQ(&parameters.Internal().Keypair(), &slot);

    // Copies of parameters without a pair are blank too.
    const auto copy = Parameters{parameters};
    EXPECT_TRUE(held(copy).IsNull());
    EXPECT_TRUE(held(Parameters{Parameters{}}).IsNull());
}

TEST_F(ParametersKeypair, HoldsCopiesAndReplacesAPair)
{
    auto parameters = Parameters{};
    parameters.Internal().Keypair() = pair();
    ASSERT_FALSE(held(parameters).IsNull());
    EXPECT_EQ(held(parameters).PublicKey().PublicKey(), one_public_);
    EXPECT_TRUE(held(parameters).SecretKey().HasPrivate());

    // A copy holds a pair of its own with the same keys, by construction, by
    // assignment and with another type.
    auto copy = Parameters{parameters};
    auto assigned = Parameters{};
    assigned = parameters;
    const auto changed =
        parameters.ChangeType(lumvex::crypto::ParameterType::ed25519);

    for (const auto* other :
         std::initializer_list<const Parameters*>{&copy, &assigned, &changed}) {
        EXPECT_NE(&held(*other), &held(parameters));
        ASSERT_FALSE(held(*other).IsNull());
        EXPECT_EQ(held(*other).PublicKey().PublicKey(), one_public_);
        EXPECT_TRUE(held(*other).SecretKey().HasPrivate());
    }

    // Replacing the original's pair leaves the copies as they were.
    parameters.Internal().Keypair() = asymmetric::Keypair{};
    EXPECT_TRUE(held(parameters).IsNull());
    EXPECT_FALSE(held(copy).IsNull());
    EXPECT_FALSE(held(assigned).IsNull());

    // And a copy's pair can be replaced by another.
    copy.Internal().Keypair() = pair();
    EXPECT_EQ(held(copy).PublicKey().PublicKey(), one_public_);
}
}  // namespace
