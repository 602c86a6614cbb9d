// The HD front end as far as the crypto service starts it: a handle over
// its implementation, which takes the object factory once.

#include <gtest/gtest.h>

#include <memory>
#include <memory_resource>

#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/v2/api/crypto/HD.internal.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"

namespace
{
using namespace lumvex;

TEST(HDFrontEnd, HandleAdoptsOrCopiesOntoItsResource)
{
    const test::NoCrypto crypto{};
    auto alloc = util::alloc::Strategy{};
    auto imp = factory::HDApi(crypto, alloc);
    ASSERT_TRUE(imp);
    const auto* raw = imp.get();
    const api::crypto::HD same{std::move(imp), alloc.result};
    EXPECT_EQ(&same.Internal(), raw);

    std::pmr::monotonic_buffer_resource other{};
    const api::crypto::HD copied{factory::HDApi(crypto, alloc), &other};
    EXPECT_EQ(copied.Internal().get_allocator().resource(), &other);
}

auto init_without_factory() -> void
{
    util::log::internal::set_fatal_delay({});
    const test::NoCrypto crypto{};
    auto alloc = util::alloc::Strategy{};
    auto imp = factory::HDApi(crypto, alloc);
    imp->Init({});
}

TEST(HDFrontEnd, InitWithoutFactoryIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(init_without_factory(), "assertion failure");
}
}  // namespace
