#include "lumvex/v2/crypto/codec/Base58.hpp"

#include <array>
#include <cstring>

namespace bitcoin_base58
{
namespace
{
constexpr char alphabet[] =
    "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

constexpr auto make_values() noexcept
{
    std::array<signed char, 256> out{};
    out.fill(-1);
    for (signed char i = 0; i < 58; ++i) {
        out[static_cast<unsigned char>(alphabet[i])] = i;
    }
    return out;
}
constexpr auto values = make_values();

// The standard library's space class in the "C" locale, without the locale.
constexpr auto is_space(char c) noexcept -> bool
{
    return ' ' == c || '\t' == c || '\n' == c || '\v' == c || '\f' == c ||
           '\r' == c;
}
}  // namespace

auto EncodeBase58(const unsigned char* begin, const unsigned char* end)
    -> std::string
{
    if (nullptr == begin || nullptr == end || end < begin) { return {}; }
    std::string out(
        MaxEncodedSize(static_cast<std::size_t>(end - begin)), '\0');
    out.resize(EncodeBase58(begin, end, out.data()));
    return out;
}

auto EncodeBase58(
    const unsigned char* begin,
    const unsigned char* end,
    char* out) noexcept -> std::size_t
{
    if (nullptr == begin || nullptr == end || end < begin || nullptr == out) {
        return 0;
    }
    std::size_t zeroes = 0;
    while (begin != end && 0 == *begin) {
        ++begin;
        ++zeroes;
    }
    // The digits of the rest, most significant first, are worked out in
    // place after the leading "1"s: zeroes + MaxEncodedSize(rest) never
    // exceeds MaxEncodedSize of the whole.
    const auto size = MaxEncodedSize(static_cast<std::size_t>(end - begin));
    auto* b58 = reinterpret_cast<unsigned char*>(out + zeroes);
    std::memset(b58, 0, size);
    for (; begin != end; ++begin) {
        unsigned carry = *begin;
        for (auto i = size; i-- > 0U;) {
            carry += 256U * b58[i];
            b58[i] = static_cast<unsigned char>(carry % 58U);
            carry /= 58U;
        }
    }
    std::size_t skip = 0;
    while (skip < size && 0 == b58[skip]) { ++skip; }
    std::memset(out, '1', zeroes);
    const auto digits = size - skip;
    for (std::size_t i = 0; i < digits; ++i) {
        out[zeroes + i] = alphabet[b58[skip + i]];
    }
    return zeroes + digits;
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

auto IsBase58(std::string_view text) noexcept -> bool
{
    for (const auto c : text) {
        if (values[static_cast<unsigned char>(c)] < 0) { return false; }
    }
    return true;
}
}  // namespace bitcoin_base58
