#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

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
}  // namespace lumvex::protobuf::test
