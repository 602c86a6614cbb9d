#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/v2/blockchain/database/wallet/Pattern.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::database::wallet::db
{
namespace
{
auto element_hex(const Pattern& pattern) -> std::string
{
    return test::Hex(to_element(pattern));
}

TEST(StoredPattern, AtLeastOneElementByteAfterTheIndex)
{
    for (const auto size : {0U, 1U, 4U}) {
        SCOPED_TRACE(size);
        try {
            const auto bad = Pattern{std::string(size, '\x01')};
            ADD_FAILURE() << bad.Index();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Input byte range too small for Pattern");
        }
    }
}

TEST(StoredPattern, IndexIsLittleEndianAndTheRestIsTheElement)
{
    struct Case
    {
        std::string hex_;
        std::uint32_t index_;
        std::string element_;
    };
    const auto cases = std::vector<Case>{
        {"01000000ab", 1, "ab"},
        {"00010000ab", 256, "ab"},
        {"ffffffff0014aabbcc", 0xffffffff, "0014aabbcc"},
        {"7856341200", 0x12345678, "00"},
    };

    for (const auto& [hex, index, element] : cases) {
        SCOPED_TRACE(hex);
        const auto pattern = Pattern{test::UnhexString(hex)};
        EXPECT_EQ(pattern.Index(), index);
        EXPECT_EQ(element_hex(pattern), element);
        EXPECT_EQ(test::Hex(pattern.Bytes()), hex);
    }
}

TEST(StoredPattern, TheIndexTakesPartInEqualityAndHash)
{
    const auto one = Pattern{test::UnhexString("01000000abcd")};
    const auto same = Pattern{test::UnhexString("01000000abcd")};
    const auto other = Pattern{test::UnhexString("02000000abcd")};
    const auto hash = std::hash<Pattern>{};

    EXPECT_EQ(one, same);
    EXPECT_EQ(hash(one), hash(same));
    EXPECT_EQ(element_hex(one), element_hex(other));
    EXPECT_FALSE(one == other);
    EXPECT_NE(hash(one), hash(other));

    auto moved = Pattern{std::move(Pattern{test::UnhexString("01000000abcd")})};
    EXPECT_EQ(moved, one);
}
}  // namespace
}  // namespace lumvex::blockchain::database::wallet::db
