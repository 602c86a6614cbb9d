#include "lumvex/util/JSON.hpp"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace lumvex::util
{
namespace
{
auto printed(const boost::json::value& value, std::string* indent = nullptr)
    -> std::string
{
    auto out = std::ostringstream{};
    EXPECT_TRUE(print(value, out, indent));

    return out.str();
}

TEST(JSON, GoldenLayouts)
{
    struct Case
    {
        const char* json_;
        const char* text_;
    };
    const auto cases = {
        Case{
            R"({"a":[1,2]})",
            "{\n    \"a\": [\n        1,\n        2\n    ]\n}\n"},
        Case{"[]", "[\n\n]\n"},
        Case{"{}", "{\n\n}\n"},
        Case{"null", "null\n"},
        Case{"true", "true\n"},
        Case{"false", "false\n"},
        Case{"-9223372036854775808", "-9223372036854775808\n"},
        Case{"18446744073709551615", "18446744073709551615\n"},
        Case{"0.1", "0.1\n"},
        Case{"1234567.0", "1.23457e+06\n"},
        Case{"1e-7", "1e-07\n"},
        Case{R"("a\"b\\c\nd\u0001é")", "\"a\\\"b\\\\c\\nd\\u0001é\"\n"},
        Case{
            R"({"z":1,"a":{"k\n":"v"},"m":[[],{}]})",
            "{\n"
            "    \"z\": 1,\n"
            "    \"a\": {\n"
            "        \"k\\n\": \"v\"\n"
            "    },\n"
            "    \"m\": [\n"
            "        [\n"
            "\n"
            "        ],\n"
            "        {\n"
            "\n"
            "        }\n"
            "    ]\n"
            "}\n"},
    };

    for (const auto& [json, text] : cases) {
        EXPECT_EQ(printed(boost::json::parse(json)), text) << json;
    }

    // Strings longer than the printer's buffer, escapes across its end.
    for (const auto length : {255U, 256U, 257U, 1000U}) {
        auto raw = std::string(length, 'w');
        raw.append("\n\"");
        auto text =
            std::string{"\""} + std::string(length, 'w') + "\\n\\\"\"\n";
        EXPECT_EQ(printed(boost::json::value(raw)), text) << length;
    }
}

TEST(JSON, CallerIndentationHasNoFinalLineFeed)
{
    auto indent = std::string{"  "};

    EXPECT_EQ(
        printed(boost::json::parse(R"({"a":[1]})"), &indent),
        "{\n      \"a\": [\n          1\n      ]\n  }");
    EXPECT_EQ(indent, "  ");
    EXPECT_EQ(printed(boost::json::value(7), &indent), "7");
}

// Accepts limit characters, then fails every write.
class Failing final : public std::streambuf
{
public:
    std::string text_{};

    explicit Failing(std::size_t limit) noexcept
        : limit_(limit)
    {
    }

private:
    std::size_t limit_;

    auto overflow(int_type c) -> int_type final
    {
        if (text_.size() >= limit_) { return traits_type::eof(); }

        text_.push_back(static_cast<char>(c));

        return c;
    }
};

TEST(JSON, AFailingStreamReportsFalseAndKeepsPartialOutput)
{
    auto buffer = Failing{12};
    auto out = std::ostream{&buffer};
    out.exceptions(std::ios::badbit);
    auto indent = std::string{};

    testing::internal::CaptureStderr();
    const auto result =
        print(boost::json::parse(R"({"a":[1,2,3]})"), out, &indent);
    const auto log = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(result);
    EXPECT_EQ(buffer.text_, "{\n    \"a\": [");
    EXPECT_TRUE(indent.empty());
    EXPECT_NE(log.find("print"), std::string::npos);
    EXPECT_EQ(log.back(), '\n');
}
}  // namespace
}  // namespace lumvex::util
