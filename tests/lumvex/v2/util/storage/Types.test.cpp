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

TEST(StorageTypes, BlankAndNullKeysAreInvalidAndPrintAsTheBlankText)
{
    const auto blank = std::string{"blankblankblankblankblank"};
    const auto raw = std::string(32, '\x5a');
    auto hashOf = [](const std::string& bytes) {
        auto out = base::Hash{};
        out.Assign(bytes);

        return Hash{out};
    };
    struct Row
    {
        const char* name;
        Hash key;
        bool valid;
        std::string text;     // to_string
        std::string written;  // write
    };
    const Row rows[] = {
        {"unset", std::monostate{}, false, blank, blank},
        {"zero hash", hashOf(std::string(32, '\0')), false,
         std::string(64, '0'), std::string(32, '\0')},
        {"hash", hashOf(raw), true, test::Hex(raw), raw},
        {"empty text", std::string{}, false, "", ""},
        {"blank text", blank, false, blank, blank},
        {"text", std::string{"some key"}, true, "some key", "some key"},
    };

    for (const auto& row : rows) {
        auto out = std::string{"previous"};
        write(row.key, out);

        EXPECT_EQ(is_valid(row.key), row.valid) << row.name;
        EXPECT_EQ(to_string(row.key), row.text) << row.name;
        EXPECT_EQ(out, row.written) << row.name;
    }
}

TEST(StorageTypes, WrittenKeysReadBackAsTheSameKey)
{
    auto hash = base::Hash{};
    hash.Assign(std::string(32, '\x17'));
    const Hash keys[] = {
        std::monostate{}, Hash{hash}, Hash{std::string(40, 't')}};

    for (const auto& key : keys) {
        auto bytes = std::string{};
        write(key, bytes);

        EXPECT_EQ(read(bytes), key) << to_string(key);
    }
}
}  // namespace
}  // namespace lumvex::util::storage
