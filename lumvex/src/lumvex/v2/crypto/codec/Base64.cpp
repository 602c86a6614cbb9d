#include "lumvex/v2/crypto/codec/Base64.hpp"

#include <array>

namespace lumvex::crypto
{
namespace
{
constexpr char basis_64[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr auto make_pr2six() noexcept
{
    std::array<unsigned char, 256> out{};
    out.fill(64);
    for (unsigned char i = 0; i < 64; ++i) {
        out[static_cast<unsigned char>(basis_64[i])] = i;
    }
    return out;
}
// 64 marks every byte outside the alphabet, which ends the text.
constexpr auto pr2six = make_pr2six();

auto value(const char* p) noexcept -> unsigned
{
    return pr2six[static_cast<unsigned char>(*p)];
}
}  // namespace

auto Base64encode_len(std::int32_t n) noexcept -> std::int32_t
{
    return ((n + 2) / 3) * 4 + 1;
}

auto Base64encode(char* out, const char* in, std::int32_t n) noexcept
    -> std::int32_t
{
    const auto* b = reinterpret_cast<const unsigned char*>(in);
    char* p = out;
    std::int32_t i = 0;
    for (; i < n - 2; i += 3) {
        *p++ = basis_64[b[i] >> 2];
        *p++ = basis_64[((b[i] & 3) << 4) | (b[i + 1] >> 4)];
        *p++ = basis_64[((b[i + 1] & 15) << 2) | (b[i + 2] >> 6)];
        *p++ = basis_64[b[i + 2] & 63];
    }
    if (i < n) {
        *p++ = basis_64[b[i] >> 2];
        if (i == n - 1) {
            *p++ = basis_64[(b[i] & 3) << 4];
            *p++ = '=';
        } else {
            *p++ = basis_64[((b[i] & 3) << 4) | (b[i + 1] >> 4)];
            *p++ = basis_64[(b[i + 1] & 15) << 2];
        }
        *p++ = '=';
    }
    *p++ = '\0';
    return static_cast<std::int32_t>(p - out);
}

auto Base64decode_len(const char* text) noexcept -> std::int32_t
{
    const char* p = text;
    while (value(p) < 64U) { ++p; }
    const auto c = static_cast<std::int32_t>(p - text);
    return ((c + 3) / 4) * 3 + 1;
}

auto Base64decode(char* out, const char* text) noexcept -> std::int32_t
{
    const char* p = text;
    while (value(p) < 64U) { ++p; }
    const auto c = static_cast<std::int32_t>(p - text);
    auto remaining = c;
    auto* o = reinterpret_cast<unsigned char*>(out);
    const char* in = text;
    while (remaining > 4) {
        const auto s = value(in);
        const auto t = value(in + 1);
        const auto u = value(in + 2);
        const auto w = value(in + 3);
        *o++ = static_cast<unsigned char>(s << 2 | t >> 4);
        *o++ = static_cast<unsigned char>(t << 4 | u >> 2);
        *o++ = static_cast<unsigned char>(u << 6 | w);
        in += 4;
        remaining -= 4;
    }
    // The last group of 1 to 4 characters; a lone character is dropped.
    if (remaining > 1) {
        *o++ = static_cast<unsigned char>(value(in) << 2 | value(in + 1) >> 4);
    }
    if (remaining > 2) {
        *o++ =
            static_cast<unsigned char>(value(in + 1) << 4 | value(in + 2) >> 2);
    }
    if (remaining > 3) {
        *o++ = static_cast<unsigned char>(value(in + 2) << 6 | value(in + 3));
    }
    *o = '\0';
    const auto r = (0 == c) ? 0 : ((c - 1) % 4) + 1;
    return ((c + 3) / 4) * 3 - ((4 - r) % 4);
}
}  // namespace lumvex::crypto
