#include "lumvex/v2/crypto/codec/Base58.hpp"

#include <array>
#include <cstring>

namespace bitcoin_base58
{
namespace
{
constexpr char alphabet[] = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

constexpr auto make_values() noexcept
{
    std::array<signed char, 256> out{};
    out.fill(-1);
    for (signed char i = 0; i < 58; ++i) { out[static_cast<unsigned char>(alphabet[i])] = i; }
    return out;
}
constexpr auto values = make_values();

// The standard library's space class in the "C" locale, without the locale.
constexpr auto is_space(char c) noexcept -> bool
{
    return ' ' == c || '\t' == c || '\n' == c || '\v' == c || '\f' == c || '\r' == c;
}
}  // namespace

auto EncodeBase58(const unsigned char* begin, const unsigned char* end) -> std::string
{
    if (nullptr == begin || nullptr == end || end < begin) { return {}; }
    std::size_t zeroes = 0;
    while (begin != end && 0 == *begin) {
        ++begin;
        ++zeroes;
    }
    const auto remaining = static_cast<std::size_t>(end - begin);
    std::vector<unsigned char> b58(remaining * 138 / 100 + 1, 0);
    for (; begin != end; ++begin) {
        unsigned carry = *begin;
        for (auto it = b58.rbegin(); it != b58.rend(); ++it) {
            carry += 256U * (*it);
            *it = static_cast<unsigned char>(carry % 58U);
            carry /= 58U;
        }
    }
    auto it = b58.begin();
    while (it != b58.end() && 0 == *it) { ++it; }
    std::string out(zeroes, '1');
    out.reserve(zeroes + static_cast<std::size_t>(b58.end() - it));
    for (; it != b58.end(); ++it) { out += alphabet[*it]; }
    return out;
}

auto DecodeBase58(const char* text, std::vector<unsigned char>& out) -> bool
{
    if (nullptr == text) { return false; }
    const char* p = text;
    while (is_space(*p)) { ++p; }
    std::size_t zeroes = 0;
    while ('1' == *p) {
        ++zeroes;
        ++p;
    }
    std::vector<unsigned char> b256(std::strlen(p) * 733 / 1000 + 1, 0);
    while ('\0' != *p && !is_space(*p)) {
        const int v = values[static_cast<unsigned char>(*p)];
        if (v < 0) { return false; }
        auto carry = static_cast<unsigned>(v);
        for (auto it = b256.rbegin(); it != b256.rend(); ++it) {
            carry += 58U * (*it);
            *it = static_cast<unsigned char>(carry % 256U);
            carry /= 256U;
        }
        ++p;
    }
    while (is_space(*p)) { ++p; }
    if ('\0' != *p) { return false; }
    auto it = b256.begin();
    while (it != b256.end() && 0 == *it) { ++it; }
    std::vector<unsigned char> result(zeroes, 0);
    result.insert(result.end(), it, b256.end());
    out = std::move(result);
    return true;
}
}  // namespace bitcoin_base58
