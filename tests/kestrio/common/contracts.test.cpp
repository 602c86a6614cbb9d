#include <gtest/gtest.h>

#include "kestrio/common/contracts.hpp"

namespace kestrio::common::api
{
namespace
{
TEST(SerializedContracts, Beta)
{
    const auto& beta = SerializedContracts::Beta();

    EXPECT_EQ(&beta, &SerializedContracts::Beta());
    EXPECT_TRUE(beta.messaging_notary.empty());
    EXPECT_TRUE(beta.auxiliary_notaries.empty());
    EXPECT_TRUE(beta.auxiliary_nyms.empty());
    EXPECT_TRUE(beta.name_oracle_endpoint.starts_with("tcp://"));
    EXPECT_TRUE(beta.name_oracle_endpoint.ends_with(":8816"));

    const auto copy = beta;

    EXPECT_EQ(copy.name_oracle_endpoint, beta.name_oracle_endpoint);
    EXPECT_EQ(copy.introduction_notary, beta.introduction_notary);
}
}  // namespace
}  // namespace kestrio::common::api
