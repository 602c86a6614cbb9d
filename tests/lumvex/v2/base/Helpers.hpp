#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumvex::test
{
// Strict hex for expected values, independent of the code under test.
inline auto bytes(std::string_view hex) -> std::vector<std::byte>
{
    auto digit = [](char c) -> unsigned {
        if (('0' <= c) && (c <= '9')) { return static_cast<unsigned>(c - '0'); }

        return static_cast<unsigned>(c - 'a' + 10);
    };
    auto out = std::vector<std::byte>{};

    for (auto i = std::size_t{0}; (i + 1u) < hex.size(); i += 2u) {
        out.push_back(
            static_cast<std::byte>((digit(hex[i]) << 4u) | digit(hex[i + 1u])));
    }

    return out;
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
