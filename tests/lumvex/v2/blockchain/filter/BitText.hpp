#pragma once

// Code streams written out by hand: texts of '0' and '1', most significant
// bit first.

#include <cstdint>
#include <string>

namespace lumvex::test::filter
{
// The bytes of the text, padded with zero bits.
inline auto bits(const std::string& text) -> std::string
{
    auto out = std::string{};
    auto byte = 0u;
    auto count = 0u;

    for (const auto c : text) {
        byte = (byte << 1u) | (('1' == c) ? 1u : 0u);

        if (8u == ++count) {
            out.push_back(static_cast<char>(byte));
            byte = 0u;
            count = 0u;
        }
    }

    if (0u < count) { out.push_back(static_cast<char>(byte << (8u - count))); }

    return out;
}

inline auto ones(std::size_t n) -> std::string
{
    return std::string(n, '1');
}

// The low width bits of value, most significant first.
inline auto field(std::uint64_t value, unsigned width) -> std::string
{
    auto out = std::string{};

    for (auto i = width; 0u < i; --i) {
        out.push_back(((value >> (i - 1u)) & 1u) ? '1' : '0');
    }

    return out;
}
}  // namespace lumvex::test::filter
