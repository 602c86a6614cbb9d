#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/util/Logger.hpp"

namespace lumvex::protobuf::test
{
// Collects what the console back end prints during one check.
class Output
{
public:
    Output()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    Output(const Output&) = delete;
    auto operator=(const Output&) -> Output& = delete;

    auto Text() -> std::string
    {
        if (false == done_) {
            text_ = testing::internal::GetCapturedStdout() +
                    testing::internal::GetCapturedStderr();
            done_ = true;
        }

        return text_;
    }

    ~Output() { Text(); }

private:
    bool done_{false};
    std::string text_{};
};

inline auto count(const std::string& text, std::string_view what) -> std::size_t
{
    auto out = std::size_t{0};

    for (auto i = text.find(what); std::string::npos != i;
         i = text.find(what, i + 1u)) {
        ++out;
    }

    return out;
}

// One row of a validator's table: the record, and the first line it prints
// (after the position prefix, without the line end) when it fails; an empty
// line means the record passes and nothing is printed.
template <typename Record>
struct Row
{
    std::string label_;
    Record record_;
    std::string line_;
    // Dumps that follow a failure (0 for an undefined version).
    std::size_t dumps_{1};
    // The parent's report after a child's, when the row's line is the
    // child's.
    std::string then_{};
};

// Runs check on the row's record and holds the result and the output to the
// row: a pass prints nothing; a failure prints the row's line first (the
// innermost report comes first) and the row's number of dumps.
template <typename Record, typename Check>
auto expect_row(const Row<Record>& row, Check&& check) -> void
{
    SCOPED_TRACE(row.label_);
    auto output = Output{};
    const auto passed = check(row.record_);
    const auto text = output.Text();

    if (row.line_.empty()) {
        EXPECT_TRUE(passed);
        EXPECT_TRUE(text.empty()) << text;

        return;
    }

    EXPECT_FALSE(passed);
    const auto first = text.find(" * ");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.substr(first + 3u, row.line_.size() + 1u), row.line_ + "\n")
        << text;
    EXPECT_EQ(count(text, "input object:\n"), row.dumps_) << text;

    if (false == row.then_.empty()) {
        EXPECT_NE(
            text.find(" * " + row.then_ + "\n", first + 3u), std::string::npos)
            << text;
    }
}

// Runs each row through the record's own check entry (its version as both
// ends of the window) with the error logger.
template <typename Record>
auto expect_checked_rows(const std::vector<Row<Record>>& rows) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
