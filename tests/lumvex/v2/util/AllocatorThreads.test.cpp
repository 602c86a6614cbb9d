// The secure resource's pool of freed blocks shared by threads: blocks of
// one size go back and forth between threads through the pool, no block is
// handed to two threads at once, and the pages of live blocks stay counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/util/alloc/Secure.internal.hpp"

namespace lumvex::util
{
namespace
{
TEST(SecurePool, ThreadsShareThePoolWithoutLosingOrMixingBlocks)
{
    constexpr auto threads = 4;
    constexpr auto rounds = 2000;
    constexpr auto size = std::size_t{48};
    auto secure = alloc::Secure{nullptr};
    auto failures = std::atomic<int>{0};
    auto workers = std::vector<std::thread>{};

    for (auto t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const auto mark = static_cast<std::byte>(0x10 + t);

            for (auto r = 0; r < rounds; ++r) {
                // Two blocks at once, so the pool sees takes and keeps in
                // every order.
                auto* a = static_cast<std::byte*>(secure.allocate(size, 8));
                auto* b = static_cast<std::byte*>(secure.allocate(size, 8));
                std::fill_n(a, size, mark);
                std::fill_n(b, size, mark);

                if ((a == b) ||
                    (false ==
                     std::all_of(
                         a, a + size, [&](auto x) { return mark == x; })) ||
                    (false ==
                     std::all_of(
                         b, b + size, [&](auto x) { return mark == x; })) ||
                    (0U == alloc::internal::page_state(a).users_)) {
                    ++failures;
                }

                secure.deallocate(a, size, 8);
                secure.deallocate(b, size, 8);
            }
        });
    }

    for (auto& worker : workers) { worker.join(); }

    EXPECT_EQ(failures.load(), 0);
}
}  // namespace
}  // namespace lumvex::util
