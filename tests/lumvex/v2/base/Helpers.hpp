#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "test/Hex.hpp"

namespace lumvex::test
{
// Strict hex for expected values, independent of the code under test.
inline auto bytes(std::string_view hex) -> std::vector<std::byte>
{
    return UnhexBytes(hex);
}

inline auto as_vector(auto span) -> std::vector<std::byte>
{
    return {span.begin(), span.end()};
}

// What an action wrote to standard error (where error lines go).
template <typename F>
auto stderr_of(F&& action) -> std::string
{
    testing::internal::CaptureStderr();
    action();

    return testing::internal::GetCapturedStderr();
}
}  // namespace lumvex::test
