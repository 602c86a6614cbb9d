#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <typeinfo>
#include <vector>

#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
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

TEST(LegacyString, RefusalsAreLogged)
{
    const auto fits = std::string(String::max_length_, 'a');
    const auto too_long = std::string(String::max_length_ + 1U, 'b');
    struct Case
    {
        std::function<void(String&)> set;
        const char* logged;
    };
    const auto cases = std::vector<Case>{
        {[&](String& s) { s.Set(too_long.c_str()); },
         "Exceeded max_length_! (String would not have fully fit anyway--it "
         "would have been truncated here, potentially causing data "
         "corruption.)"},
        {[&](String& s) { s.Concatenate("x"sv); }, "Exceeded max_length_!"},
        {[&](String& s) { s.Set(fits.c_str(), 8388609U); },
         "max length passed in is longer than allowed."},
    };

    for (const auto& c : cases) {
        auto str = String::Factory(fits);
        ASSERT_TRUE(str->Exists());
        testing::internal::CaptureStderr();
        c.set(str);
        const auto log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // Nothing of the refused text is kept, and the old text is gone.
        EXPECT_FALSE(str->Exists());
    }
}

TEST(LegacyString, SafeStrlen)
{
    struct Case
    {
        const char* text;
        std::size_t max;
        std::size_t expected;
    };
    for (const auto& c : {
             Case{"abc", 2U, 2U},
             Case{"abc", 10U, 3U},
             Case{"", 10U, 0U},
             Case{nullptr, 10U, 0U},
             Case{"abc", 8388608U, 3U},
             Case{"abc", 8388609U, 0U},
         }) {
        EXPECT_EQ(String::SafeStrlen(c.text, c.max), c.expected) << c.max;
    }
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
    struct Case
    {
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
    testing::internal::CaptureStderr();
    EXPECT_FALSE(unmatched->TokenizeIntoKeyValuePairs(none));
    const auto log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Unmatched quotes in: k 'v."), std::string::npos) << log;
    EXPECT_TRUE(none.empty());

    EXPECT_TRUE(String::Factory()->TokenizeIntoKeyValuePairs(none));
    EXPECT_TRUE(none.empty());
}

// Texts without variables, patterns, tildes or commands: words split on
// blanks, single quotes keep everything, double quotes and backslashes escape;
// a quoted empty word is a word. A text with a character the shell form does
// not take (such as ';' or a brace) is read by the plain splitter instead.
TEST(LegacyString, PlainTextsWithQuotes)
{
    struct Case
    {
        const char* text;
        String::Map expected;
    };
    for (const auto& c : std::vector<Case>{
             {R"(name "John Smith" age 42)",
              {{"name", "John Smith"}, {"age", "42"}}},
             {"a 'b c'", {{"a", "b c"}}},
             {"'a b' c", {{"a b", "c"}}},
             {R"(k "")", {{"k", ""}}},
             {"k ''", {{"k", ""}}},
             {R"(k "it's")", {{"k", "it's"}}},
             {R"(k 'say "hi"')", {{"k", R"(say "hi")"}}},
             {R"(k "a\"b")", {{"k", R"(a"b)"}}},
             {R"(k a\ b)", {{"k", "a b"}}},
             {R"(k "x"y'z')", {{"k", "xyz"}}},
             {"k\tv", {{"k", "v"}}},
             {"  k   v  ", {{"k", "v"}}},
             {"k v odd", {{"k", "v"}}},
             {R"(k "a\\b")", {{"k", R"(a\b)"}}},
             {R"(k 'a\b')", {{"k", R"(a\b)"}}},
             {R"(k "a\qb")", {{"k", R"(a\qb)"}}},
             {R"(k a\\b)", {{"k", R"(a\b)"}}},
             {R"(k a\"b)", {{"k", R"(a"b)"}}},
             {"k v k w", {{"k", "v"}}},
             {"k=v x=y", {{"k=v", "x=y"}}},
             {"k 100% x a@b.c", {{"k", "100%"}, {"x", "a@b.c"}}},
             {R"(k "a;b")", {{"k", "a;b"}}},
             // The plain splitter: spaces only, quotes without escapes, a
             // pair needs two non-empty tokens.
             {"k v;", {{"k", "v;"}}},
             {R"(k "a b" x {y})", {{"k", "a b"}, {"x", "{y}"}}},
             {"k '' x y|z", {{"x", "y|z"}}},
             // A quote or an escape the shell form finds unfinished.
             {R"(k "v\")", {{"k", R"(v\)"}}},
             {R"(k v\)", {{"k", R"(v\)"}}},
         }) {
        auto map = String::Map{};
        testing::internal::CaptureStderr();
        EXPECT_TRUE(String::Factory(c.text)->TokenizeIntoKeyValuePairs(map))
            << c.text;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(map, c.expected) << c.text;
    }

    for (const auto* text : {"k 'v", R"(k "v)", "'k v"}) {
        auto map = String::Map{};
        testing::internal::CaptureStderr();
        EXPECT_FALSE(String::Factory(text)->TokenizeIntoKeyValuePairs(map))
            << text;
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(map.empty()) << text;
    }
}

TEST(LegacyString, ShellFormNeverChangesTheEnvironment)
{
    ::unsetenv("LUMVEX_STRING_TEST_A");
    ::unsetenv("LUMVEX_STRING_TEST_B");
    ::setenv("LUMVEX_STRING_TEST_C", "", 1);
    struct Case
    {
        const char* text;
        String::Map expected;
    };
    for (const auto& c : std::vector<Case>{
             {"k ${LUMVEX_STRING_TEST_A=evil}",
              {{"k", "${LUMVEX_STRING_TEST_A=evil}"}}},
             {"k ${LUMVEX_STRING_TEST_C:=evil}",
              {{"k", "${LUMVEX_STRING_TEST_C:=evil}"}}},
             {"k ${LUMVEX_STRING_TEST_A:-${LUMVEX_STRING_TEST_B=evil}}",
              {{"k", "${LUMVEX_STRING_TEST_A:-${LUMVEX_STRING_TEST_B=evil}}"}}},
             {"k \"${LUMVEX_STRING_TEST_B=evil}\"",
              {{"k", "${LUMVEX_STRING_TEST_B=evil}"}}},
             // Nor is a variable read: the text stays as it is.
             {"k ${LUMVEX_STRING_TEST_A:-fallback}",
              {{"k", "${LUMVEX_STRING_TEST_A:-fallback}"}}},
             {"k ${LUMVEX_STRING_TEST_A}x",
              {{"k", "${LUMVEX_STRING_TEST_A}x"}}},
             {"k \"$LUMVEX_STRING_TEST_C\"x",
              {{"k", "$LUMVEX_STRING_TEST_Cx"}}},
         }) {
        auto map = String::Map{};
        testing::internal::CaptureStderr();
        EXPECT_TRUE(String::Factory(c.text)->TokenizeIntoKeyValuePairs(map));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(map, c.expected) << c.text;
    }

    EXPECT_EQ(::getenv("LUMVEX_STRING_TEST_A"), nullptr);
    EXPECT_EQ(::getenv("LUMVEX_STRING_TEST_B"), nullptr);
    EXPECT_STREQ(::getenv("LUMVEX_STRING_TEST_C"), "");
    ::unsetenv("LUMVEX_STRING_TEST_C");
}

// Text from outside never reaches a shell's expansions: no variable, file
// name pattern, tilde, arithmetic or command is expanded, and nothing of this
// process or its file system enters the result. Each text is read at once.
TEST(LegacyString, NothingIsExpanded)
{
    ::setenv("LUMVEX_STRING_TEST_D", "from the environment", 1);
    struct Case
    {
        const char* text;
        String::Map expected;
    };
    for (const auto& c : std::vector<Case>{
             {"k ${X?}", {{"k", "${X?}"}}},
             {"k ${LUMVEX_STRING_TEST_UNSET?}",
              {{"k", "${LUMVEX_STRING_TEST_UNSET?}"}}},
             {"k $(())", {{"k", "$(())"}}},
             {"k $((1+2))", {{"k", "$((1+2))"}}},
             {R"x(k "$((1+2))")x", {{"k", "$((1+2))"}}},
             {"k /*/*/*", {{"k", "/*/*/*"}}},
             {"/*/*/* /*/*/*/*", {{"/*/*/*", "/*/*/*/*"}}},
             {"k ./*", {{"k", "./*"}}},
             {"k *", {{"k", "*"}}},
             {"k [a-z]*?", {{"k", "[a-z]*?"}}},
             {"k $HOME", {{"k", "$HOME"}}},
             {R"(k "$HOME")", {{"k", "$HOME"}}},
             {"k '$HOME'", {{"k", "$HOME"}}},
             {"k $LUMVEX_STRING_TEST_D", {{"k", "$LUMVEX_STRING_TEST_D"}}},
             {"$LUMVEX_STRING_TEST_D v", {{"$LUMVEX_STRING_TEST_D", "v"}}},
             {"k ~", {{"k", "~"}}},
             {"k ~root/x", {{"k", "~root/x"}}},
             {"k `id`", {{"k", "`id`"}}},
             {R"(k "`id`")", {{"k", "`id`"}}},
             {"k $(id)", {{"k", "$(id)"}}},
             {R"(k "a\$HOME")", {{"k", "a$HOME"}}},
             {"k \\$HOME", {{"k", "$HOME"}}},
         }) {
        auto map = String::Map{};
        testing::internal::CaptureStderr();
        EXPECT_TRUE(String::Factory(c.text)->TokenizeIntoKeyValuePairs(map))
            << c.text;
        const auto log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(map, c.expected) << c.text;
        EXPECT_EQ(log.find("from the environment"), std::string::npos) << log;
    }

    ::unsetenv("LUMVEX_STRING_TEST_D");
}

TEST(LegacyString, PlainSplitterTakesOverFromTheShellForm)
{
    // ';' is refused by the shell form, so the plain splitter reads the text:
    // spaces only, quotes without escapes, a pair needs two non-empty tokens.
    auto map = String::Map{};
    auto text = String::Factory(R"(  name "John Smith"  age 42 'a b' '' x;)");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(text->TokenizeIntoKeyValuePairs(map));
    const auto log = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find("Not a list of shell-style words, reading it as plain "
                 "words: "),
        std::string::npos)
        << log;
    EXPECT_EQ(map, (String::Map{{"name", "John Smith"}, {"age", "42"}}));
}

TEST(LegacyString, ReadingByteByByte)
{
    auto str = String::Factory("ab");
    auto c = char{'?'};
    EXPECT_TRUE(str->At(1U, c));
    EXPECT_EQ(c, 'b');
    EXPECT_FALSE(str->At(2U, c));
    EXPECT_EQ(c, 'b');

    EXPECT_EQ(str->Sgetc(), 'a');
    EXPECT_EQ(str->Sgetc(), 'b');
    EXPECT_EQ(str->Sgetc(), static_cast<char>(-1));
    EXPECT_EQ(str->Sgetc(), static_cast<char>(-1));

    char buf[4]{'x', 'x', 'x', 'x'};
    str->Reset();
    EXPECT_FALSE(str->Sgets(nullptr, sizeof(buf)));
    // One byte of room holds only the terminator.
    EXPECT_TRUE(str->Sgets(buf, 1U));
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(str->Sgets(buf, sizeof(buf)));
    EXPECT_STREQ(buf, "ab");
}

TEST(LegacyString, SetFromItsOwnText)
{
    auto str = String::Factory("abc");
    str->Set(str->Get());
    EXPECT_STREQ(str->Get(), "abc");
    // A pointer into the text is taken before the old bytes are wiped.
    str->Set(str->Get() + 1);
    EXPECT_STREQ(str->Get(), "bc");
    str->Set(str.get());
    EXPECT_STREQ(str->Get(), "bc");
    str->Concatenate(std::string_view{str->Get()});
    EXPECT_STREQ(str->Get(), "bcbc");
}

TEST(LegacyString, SwapAndContainsString)
{
    auto a = String::Factory("hello world");
    auto b = String::Factory("lo w");
    EXPECT_TRUE(a->Contains(b.get()));
    EXPECT_FALSE(b->Contains(a.get()));
    EXPECT_FALSE(a->Contains(String::Factory().get()));
    EXPECT_FALSE(String::Factory()->Contains(b.get()));

    char skip{};
    b->At(0U, skip);
    b->Sgetc();
    a->swap(b);
    EXPECT_STREQ(a->Get(), "lo w");
    EXPECT_STREQ(b->Get(), "hello world");
    // The read position travels with the text.
    EXPECT_EQ(a->Sgetc(), 'o');
    EXPECT_EQ(b->Sgetc(), 'h');
}

TEST(LegacyString, WriteIntoRefusesOversizeAndEmpty)
{
    auto str = String::Factory("old");
    {
        auto writer = str->WriteInto();
        EXPECT_FALSE(writer.Reserve(String::max_length_ + 1U)
                         .IsValid(String::max_length_ + 1U));
    }
    EXPECT_FALSE(str->Exists());

    str->Set("old");
    {
        auto writer = str->WriteInto();
        auto buf = writer.Reserve(String::max_length_);
        ASSERT_TRUE(buf.IsValid(String::max_length_));
    }
    EXPECT_EQ(str->GetLength(), String::max_length_);
    EXPECT_EQ(str->Get()[0], '\x05');
}

// A string type of some other implementation.
class Foreign final : public String
{
public:
    auto operator>(const String&) const -> bool final { return false; }
    auto operator<(const String&) const -> bool final { return false; }
    auto operator<=(const String&) const -> bool final { return false; }
    auto operator>=(const String&) const -> bool final { return false; }
    auto operator==(const String&) const -> bool final { return false; }
    auto At(std::uint32_t, char&) const -> bool final { return false; }
    auto Bytes() const noexcept -> ReadView final { return "x"; }
    auto Compare(const char*) const -> bool final { return false; }
    auto Compare(const String&) const -> bool final { return false; }
    auto Contains(const char*) const -> bool final { return false; }
    auto Contains(const String&) const -> bool final { return false; }
    auto empty() const -> bool final { return false; }
    auto Exists() const -> bool final { return true; }
    auto Get() const -> const char* final { return "x"; }
    auto GetLength() const -> std::uint32_t final { return 1U; }
    auto ToInt() const -> std::int32_t final { return 0; }
    auto TokenizeIntoKeyValuePairs(Map&) const -> bool final { return false; }
    auto ToLong() const -> std::int64_t final { return 0; }
    auto ToUint() const -> std::uint32_t final { return 0U; }
    auto ToUlong() const -> std::uint64_t final { return 0U; }
    auto WriteToFile(std::ostream&) const -> void final {}
    auto Concatenate(const String&) -> void final {}
    auto Concatenate(std::string_view) -> void final {}
    auto ConvertToUpperCase() -> void final {}
    auto MemSet(const char*, std::uint32_t) -> bool final { return false; }
    auto Release() -> void final {}
    auto Set(const char*, std::uint32_t) -> void final {}
    auto Set(const String&) -> void final {}
    auto Sgets(char*, std::uint32_t) -> bool final { return false; }
    auto Sgetc() -> char final { return 0; }
    auto swap(String&) -> void final {}
    auto Reset() -> void final {}
    auto WriteInto() noexcept -> Writer final { return {}; }
    [[nodiscard]] auto clone() const -> String* final { return nullptr; }

    Foreign() = default;
};

TEST(LegacyString, OperationsNeedingTheOthersFieldsRefuseForeignTypes)
{
    auto str = String::Factory("abc");
    auto foreign = Foreign{};
    const String& mine = str;
    EXPECT_THROW((void)mine.operator==(foreign), std::bad_cast);
    EXPECT_THROW((void)mine.operator<(foreign), std::bad_cast);
    EXPECT_THROW((void)mine.operator>=(foreign), std::bad_cast);
    EXPECT_THROW(str->Set(foreign), std::bad_cast);
    EXPECT_THROW(str->swap(foreign), std::bad_cast);
    // Refused before anything changed.
    EXPECT_STREQ(str->Get(), "abc");
    // Word comparison and search need only the text.
    EXPECT_TRUE(String::Factory("x y")->Compare(foreign));
    EXPECT_TRUE(String::Factory("axb")->Contains(foreign));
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
TEST(LegacyStringDeath, HandleLeftEmptyByAMoveCannotBeUsedAsASource)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay({});
    using Handle = util::Pimpl<String>;
    for (const auto& use : std::vector<std::function<void(Handle&)>>{
             [](Handle& empty) { auto copy = Handle{empty}; },
             [](Handle& empty) { auto moved = Handle{std::move(empty)}; },
             [](Handle& empty) {
                 auto other = String::Factory("x");
                 other = empty;
             },
             [](Handle& empty) {
                 auto other = String::Factory("x");
                 other = std::move(empty);
             },
         }) {
        EXPECT_DEATH(
            {
                auto first = String::Factory("a");
                auto second = Handle{std::move(first)};
                use(first);
            },
            "assertion failure");
    }
}
}  // namespace
}  // namespace lumvex::lvx
