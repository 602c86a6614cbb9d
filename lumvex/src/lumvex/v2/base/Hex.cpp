#include "lumvex/v2/base/Hex.hpp"

namespace lumvex::base
{
namespace
{
constexpr auto digit_table_ = [] {
    auto out = std::array<std::int8_t, 256>{};
    out.fill(-1);

    for (auto c = '0'; c <= '9'; ++c) {
        out[static_cast<unsigned char>(c)] = static_cast<std::int8_t>(c - '0');
    }

    for (auto c = 'a'; c <= 'f'; ++c) {
        out[static_cast<unsigned char>(c)] =
            static_cast<std::int8_t>(c - 'a' + 10);
    }

    for (auto c = 'A'; c <= 'F'; ++c) {
        out[static_cast<unsigned char>(c)] =
            static_cast<std::int8_t>(c - 'A' + 10);
    }

    return out;
}();

constexpr auto digit(char c) noexcept -> int
{
    return digit_table_[static_cast<unsigned char>(c)];
}

// White space as the "C" locale's isspace sees it.
constexpr auto is_space(char c) noexcept -> bool
{
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

constexpr auto low_byte(int value) noexcept -> std::byte
{
    return static_cast<std::byte>(static_cast<unsigned>(value) & 0xffu);
}
}  // namespace

auto hex_pair(char high, char low) noexcept -> std::byte
{
    const auto h = digit(high);
    const auto l = digit(low);

    if (0 <= h) {
        if (0 <= l) { return low_byte((h << 4) | l); }

        return low_byte(h);
    }

    if (0 > l) { return std::byte{0}; }

    if (is_space(high) || ('+' == high)) { return low_byte(l); }

    if ('-' == high) { return low_byte(-l); }

    return std::byte{0};
}

auto decode_hex_digits(
    std::string_view digits,
    std::span<std::byte> out) noexcept -> void
{
    auto i = std::size_t{0};
    auto o = out.begin();

    if (1u == (digits.size() % 2u)) {
        *o++ = hex_pair('0', digits[0]);
        i = 1u;
    }

    for (; i < digits.size(); i += 2u) {
        *o++ = hex_pair(digits[i], digits[i + 1u]);
    }
}
}  // namespace lumvex::base
