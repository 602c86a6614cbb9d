#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "lumvex/util/Writer.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::lvx
{
namespace
{
using namespace std::literals;

TEST(LegacyString, EmptyAndNullTextsLeaveNoString)
{
    for (const char* in : {static_cast<const char*>(nullptr), ""}) {
        auto str = String::Factory(in);
        EXPECT_FALSE(str->Exists());
        EXPECT_EQ(str->GetLength(), 0U);
        ASSERT_NE(str->Get(), nullptr);
        EXPECT_STREQ(str->Get(), "");
        EXPECT_TRUE(str->Bytes().empty());
    }

    auto counted = String::Factory("abc", 0U);
    EXPECT_FALSE(counted->Exists());
}

TEST(LegacyString, CopiesWithTerminatorAndBound)
{
    auto str = String::Factory("abc");
    EXPECT_EQ(str->Bytes(), "abc\0"sv);
    EXPECT_EQ(str->GetLength(), 3U);

    str->Set("abcdef", 3U);
    EXPECT_STREQ(str->Get(), "abc");
    str->Set("ab", 10U);
    EXPECT_STREQ(str->Get(), "ab");

    // Not terminated within the bound: only the counted bytes are read.
    const char raw[4]{'w', 'x', 'y', 'z'};
    auto bounded = String::Factory(raw, 2U);
    EXPECT_STREQ(bounded->Get(), "wx");

    auto from_std = String::Factory(std::string{"hello"});
    EXPECT_TRUE(from_std->Compare("hello"));

    // Its own copy: the source may change afterwards.
    std::string source{"volatile"};
    auto copy = String::Factory(source);
    source[0] = 'V';
    EXPECT_STREQ(copy->Get(), "volatile");
}

TEST(LegacyString, LengthLimit)
{
    const auto fits = std::string(String::max_length_, 'a');
    auto str = String::Factory(fits);
    EXPECT_EQ(str->GetLength(), String::max_length_);

    const auto too_long = std::string(String::max_length_ + 1U, 'b');
    str->Set(too_long.c_str());
    EXPECT_FALSE(str->Exists());
    EXPECT_EQ(str->GetLength(), 0U);

    str->Set("keep");
    str->Concatenate(fits);
    EXPECT_FALSE(str->Exists());

    auto bound = String::Factory(fits.c_str(), 8388609U);
    EXPECT_FALSE(bound->Exists());
}

TEST(LegacyString, MemSetKeepsEmbeddedNul)
{
    auto str = String::Factory();
    const char bytes[]{'a', '\0', 'b'};
    EXPECT_TRUE(str->MemSet(bytes, 3U));
    EXPECT_EQ(str->GetLength(), 3U);
    EXPECT_STREQ(str->Get(), "a");
    EXPECT_EQ(str->Bytes(), "a\0b\0"sv);

    auto copy = util::Pimpl<String>{str};
    EXPECT_EQ(copy->Bytes(), "a\0b\0"sv);
}

TEST(LegacyString, Compare)
{
    struct Case {
        const char* lhs;
        const char* rhs;
        bool word;
    };
    for (const auto& c : {
             Case{"abc", "abcdef", true},
             Case{"ab cd", "ab", true},
             Case{"abc", "ab", false},
             Case{"", "ab", false},
             Case{"ab", "", false},
         }) {
        EXPECT_EQ(
            String::Factory(c.lhs)->Compare(String::Factory(c.rhs).get()),
            c.word)
            << c.lhs << " / " << c.rhs;
    }

    auto abc = String::Factory("abc");
    EXPECT_TRUE(abc->Compare("abc"));
    EXPECT_FALSE(abc->Compare("abcd"));
    EXPECT_FALSE(abc->Compare(nullptr));
    EXPECT_FALSE(String::Factory()->Compare(""));
}

TEST(LegacyString, Ordering)
{
    auto a = String::Factory();
    auto b = String::Factory();
    const String& lhs = a;
    const String& rhs = b;
    EXPECT_TRUE(lhs == rhs);
    EXPECT_TRUE(lhs < rhs);
    EXPECT_TRUE(lhs > rhs);
    EXPECT_TRUE(lhs <= rhs);
    EXPECT_TRUE(lhs >= rhs);

    auto x = String::Factory("x");
    auto y = String::Factory("y");
    EXPECT_TRUE(lhs < x.get());
    EXPECT_FALSE(x.get() < lhs);
    EXPECT_TRUE(x.get() < y.get());
    EXPECT_FALSE(x.get() == y.get());
    EXPECT_TRUE(x.get() == String::Factory("x").get());
}

TEST(LegacyString, Numbers)
{
    EXPECT_EQ(String::Factory("-12abc")->ToInt(), -12);
    EXPECT_EQ(String::Factory("+7")->ToInt(), 7);
    EXPECT_EQ(String::Factory(" 5")->ToInt(), 0);
    EXPECT_EQ(String::Factory("4294967297")->ToInt(), 1);
    EXPECT_EQ(String::Factory("-5")->ToUint(), 0U);
    EXPECT_EQ(String::Factory("-9000000000")->ToLong(), -9000000000LL);
    EXPECT_EQ(String::Factory("18446744073709551615")->ToUlong(), UINT64_MAX);
    EXPECT_EQ(String::Factory()->ToLong(), 0);
}

TEST(LegacyString, Trim)
{
    std::string in{"  a b \r\n"};
    EXPECT_EQ(String::Trim(in), "a b");
    std::string spaces{"   "};
    EXPECT_EQ(String::Trim(spaces), "   ");
    EXPECT_STREQ(trim(String::Factory("\t x \n").get())->Get(), "x");
}

TEST(LegacyString, Lines)
{
    char buf[16]{};
    auto two = String::Factory("ab\ncd");
    EXPECT_TRUE(two->Sgets(buf, sizeof(buf)));
    EXPECT_STREQ(buf, "ab");
    EXPECT_FALSE(two->Sgets(buf, sizeof(buf)));
    EXPECT_STREQ(buf, "cd");
    EXPECT_FALSE(two->Sgets(buf, sizeof(buf)));

    auto one = String::Factory("ab\n");
    EXPECT_FALSE(one->Sgets(buf, sizeof(buf)));
    EXPECT_STREQ(buf, "ab");

    auto split = String::Factory("abcdef");
    EXPECT_TRUE(split->Sgets(buf, 4U));
    EXPECT_STREQ(buf, "abc");
    EXPECT_FALSE(split->Sgets(buf, 4U));
    EXPECT_STREQ(buf, "def");
    EXPECT_FALSE(split->Sgets(buf, 0U));

    split->Reset();
    EXPECT_EQ(split->Sgetc(), 'a');
}

TEST(LegacyString, WriteToFileDropsCarriageReturns)
{
    std::ostringstream out;
    String::Factory("a\r\nb")->WriteToFile(out);
    EXPECT_EQ(out.str(), "a\nb");
}

TEST(LegacyString, ConcatenateAndContains)
{
    auto str = String::Factory("ab");
    str->Concatenate(String::Factory("cd").get());
    str->Concatenate("ef"sv);
    EXPECT_STREQ(str->Get(), "abcdef");
    EXPECT_TRUE(str->Contains("cde"));
    EXPECT_FALSE(str->Contains("x"));
    str->ConvertToUpperCase();
    EXPECT_STREQ(str->Get(), "ABCDEF");
    str->Release();
    EXPECT_FALSE(str->Exists());
}

TEST(LegacyString, WriteInto)
{
    auto str = String::Factory("old");
    {
        auto writer = str->WriteInto();
        auto buf = writer.Reserve(3U);
        ASSERT_TRUE(buf.IsValid(3U));
        std::memcpy(buf.data(), "new", 3U);
    }
    EXPECT_STREQ(str->Get(), "new");
    EXPECT_EQ(str->GetLength(), 3U);
}

TEST(LegacyString, KeyValuePairs)
{
    auto map = String::Map{};
    auto basic = String::Factory(R"(name "John Smith" age 42 x)");
    EXPECT_TRUE(basic->TokenizeIntoKeyValuePairs(map));
    EXPECT_EQ(map.size(), 2U);
    EXPECT_EQ(map["name"], "John Smith");
    EXPECT_EQ(map["age"], "42");

    // An existing key keeps its value.
    EXPECT_TRUE(String::Factory("age 43")->TokenizeIntoKeyValuePairs(map));
    EXPECT_EQ(map["age"], "42");

    // No command ever runs: the shell form is refused and the plain
    // splitter takes the text as it is.
    auto cmd = String::Factory("k $(touch /tmp/never)");
    auto other = String::Map{};
    EXPECT_TRUE(cmd->TokenizeIntoKeyValuePairs(other));
    EXPECT_EQ(other["k"], "$(touch");

    auto unmatched = String::Factory("k 'v");
    auto none = String::Map{};
    EXPECT_FALSE(unmatched->TokenizeIntoKeyValuePairs(none));
}

TEST(LegacyString, HandleCopiesAreIndependent)
{
    auto a = String::Factory("one");
    auto b = a;
    b->Set("two");
    EXPECT_STREQ(a->Get(), "one");
    a = b;
    EXPECT_STREQ(a->Get(), "two");
    auto& self = a;
    a = self;
    EXPECT_STREQ(a->Get(), "two");
}
}  // namespace
}  // namespace lumvex::lvx
