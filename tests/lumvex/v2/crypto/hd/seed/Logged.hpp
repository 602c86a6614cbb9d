#pragma once

// What a call writes to standard output and error, the log lines included.

#include <gtest/gtest.h>

#include <string>

namespace lumvex::test
{
template <typename F>
auto logged(F&& call) -> std::string
{
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    call();
    auto out = ::testing::internal::GetCapturedStdout();

    return ::testing::internal::GetCapturedStderr() + out;
}
}  // namespace lumvex::test
