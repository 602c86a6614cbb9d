#include "test/Hex.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace lumvex::test
{
namespace
{
auto digit(char c) -> std::optional<unsigned>
{
    if (('0' <= c) && (c <= '9')) { return static_cast<unsigned>(c - '0'); }
    if (('a' <= c) && (c <= 'f')) {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (('A' <= c) && (c <= 'F')) {
        return static_cast<unsigned>(c - 'A' + 10);
    }

    return std::nullopt;
}
}  // namespace

auto Hex(std::span<const std::byte> bytes) -> std::string
{
    static constexpr char digits[] = "0123456789abcdef";
    auto out = std::string{};
    out.reserve(2U * bytes.size());

    for (const auto b : bytes) {
        const auto value = std::to_integer<unsigned>(b);
        out += digits[value >> 4U];
        out += digits[value & 15U];
    }

    return out;
}

auto Unhex(std::string_view hex) -> std::vector<unsigned char>
{
    auto out = std::vector<unsigned char>{};
    out.reserve(hex.size() / 2U);

    if (0U != (hex.size() % 2U)) {
        ADD_FAILURE() << "hex text of odd length: " << hex;
    }

    for (auto i = std::size_t{0}; (i + 1U) < hex.size(); i += 2U) {
        const auto high = digit(hex[i]);
        const auto low = digit(hex[i + 1U]);

        if (!high || !low) {
            ADD_FAILURE() << "not hex at offset " << i << ": " << hex;

            break;
        }

        out.push_back(static_cast<unsigned char>((*high << 4U) | *low));
    }

    return out;
}

auto UnhexString(std::string_view hex) -> std::string
{
    const auto bytes = Unhex(hex);

    return {bytes.begin(), bytes.end()};
}

auto UnhexBytes(std::string_view hex) -> std::vector<std::byte>
{
    const auto bytes = Unhex(hex);
    auto out = std::vector<std::byte>{};
    out.reserve(bytes.size());

    for (const auto b : bytes) { out.push_back(static_cast<std::byte>(b)); }

    return out;
}
}  // namespace lumvex::test
