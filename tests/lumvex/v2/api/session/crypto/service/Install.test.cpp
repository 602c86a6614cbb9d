// A program that links the session key services without calling any of
// them by name still has them installed: the sessions and crypto
// parameters reach them only through their hooks.

#include <gtest/gtest.h>

#include "lumvex/v2/api/session/crypto/Services.hpp"
#include "lumvex/v2/crypto/parameters/SeedService.hpp"

namespace
{
TEST(SessionKeyServices, InstalledByLinkingAlone)
{
    using namespace lumvex;

    const auto* makers = api::session::crypto::internal::service_makers_.load();
    ASSERT_NE(makers, nullptr);
    EXPECT_NE(makers->seed_, nullptr);
    EXPECT_NE(makers->asymmetric_, nullptr);

    const auto* seeds = crypto::internal::seed_service_.load();
    ASSERT_NE(seeds, nullptr);
    EXPECT_NE(seeds->default_seed_, nullptr);
    EXPECT_NE(seeds->import_words_, nullptr);
}
}  // namespace
