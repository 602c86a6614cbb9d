#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/driver/PendingWrite.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

namespace lumvex::util::storage::driver
{
namespace
{
using lumvex::test::storage::hash_of;

auto as_strings(const PendingWrite& queue) -> std::vector<std::string>
{
    return {queue.Data().begin(), queue.Data().end()};
}

TEST(PendingWrite, AddCopiesTheKeyAndTheBytes)
{
    auto queue = PendingWrite{};
    {
        auto bytes = std::string{"serialised"};
        queue.Add(hash_of('a'), bytes);
        bytes.assign("changed afterwards");
    }
    queue.Add(Hash{std::string{"text"}}, std::string(1000, 'x'));

    ASSERT_EQ(queue.size(), 2U);
    EXPECT_EQ(queue.Keys()[0], hash_of('a'));
    EXPECT_EQ(queue.Keys()[1], Hash{std::string{"text"}});
    EXPECT_EQ(
        as_strings(queue),
        (std::vector<std::string>{"serialised", std::string(1000, 'x')}));
}

TEST(
    PendingWrite,
    AWriterFillsItsValueInPlaceAndTheViewFollowsAfterRecalculation)
{
    auto queue = PendingWrite{};
    {
        auto writer = queue.Add(hash_of('w'));
        // Items added while the writer is open do not move its value.
        for (auto c = 'a'; c < 'z'; ++c) {
            queue.Add(hash_of(c), std::string(40, c));
        }

        auto buffer = writer.Reserve(100);
        ASSERT_TRUE(buffer.IsValid(100));
        std::memset(buffer.data(), 'w', buffer.size());
    }

    EXPECT_EQ(queue.Data()[0].size(), 0U);

    queue.RecalculateViews();

    EXPECT_EQ(queue.Data()[0], std::string(100, 'w'));
    EXPECT_EQ(queue.Data()[1], std::string(40, 'a'));
    EXPECT_EQ(queue.Data().size(), queue.size());
}

TEST(PendingWrite, ResetAndSwapMoveWholeQueues)
{
    auto full = PendingWrite{};
    full.Add(hash_of('1'), "one");
    full.Add(hash_of('2'), "two");
    auto empty = PendingWrite{};

    empty.swap(full);

    EXPECT_EQ(full.size(), 0U);
    EXPECT_TRUE(full.Keys().empty());
    EXPECT_TRUE(full.Data().empty());
    EXPECT_EQ(as_strings(empty), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(empty.Keys()[1], hash_of('2'));

    empty.Reset();

    EXPECT_EQ(empty.size(), 0U);
    EXPECT_TRUE(empty.Keys().empty());
    EXPECT_TRUE(empty.Data().empty());
}
}  // namespace
}  // namespace lumvex::util::storage::driver
