#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "lumvex/base/Hash.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "test/Hex.hpp"

namespace lumvex::util::storage
{
namespace
{
TEST(StorageTypes, BucketsAlternateAndNameTheirSearchOrder)
{
    EXPECT_EQ(print(Bucket::Left), "left");
    EXPECT_EQ(print(Bucket::Right), "right");
    EXPECT_EQ(next(Bucket::Left), Bucket::Right);
    EXPECT_EQ(next(Bucket::Right), Bucket::Left);
    EXPECT_EQ(get_search_order(Bucket::Left), Search::LeftFirst);
    EXPECT_EQ(get_search_order(Bucket::Right), Search::RightFirst);
}

TEST(StorageTypes, StoredBytesReadBackAsTheHashTheyEncode)
{
    const auto raw = std::string(32, '\x5a');
    const auto hex = test::Hex(raw);
    const auto nonHex = std::string(63, 'a') + "g";
    struct Row
    {
        std::string bytes;
        std::size_t kind;  // variant index: 0 unset, 1 hash, 2 text
        std::string view;  // the bytes read back by unencoded_view
    };
    const Row rows[] = {
        {"", 0, ""},
        {std::string(31, 'x'), 0, ""},
        {raw, 1, raw},
        {hex, 1, raw},
        {nonHex, 2, nonHex},
        {std::string(33, 'x'), 2, std::string(33, 'x')},
        {std::string(65, '0'), 2, std::string(65, '0')},
    };

    for (const auto& row : rows) {
        const auto hash = read(row.bytes);

        EXPECT_EQ(hash.index(), row.kind) << row.bytes;
        EXPECT_EQ(unencoded_view(hash), row.view) << row.bytes;
    }
}
}  // namespace
}  // namespace lumvex::util::storage
