#include "lumvex/v2/crypto/codec/Bech32.hpp"

#include <array>

namespace bech32
{
namespace
{
constexpr char charset[] = "qpzry9x8gf2tvdw0s3jn54khce6mua7l";
constexpr std::uint32_t bech32m_const = 0x2bc830a3U;

constexpr auto make_reverse() noexcept
{
    std::array<std::int8_t, 128> out{};
    out.fill(-1);
    for (std::int8_t i = 0; i < 32; ++i) {
        const auto c = charset[i];
        out[static_cast<unsigned char>(c)] = i;
        if (c >= 'a' && c <= 'z') {
            out[static_cast<unsigned char>(c - 'a' + 'A')] = i;
        }
    }
    return out;
}
constexpr auto reverse = make_reverse();

auto polymod(const std::vector<std::uint8_t>& values) noexcept -> std::uint32_t
{
    std::uint32_t chk = 1;
    for (const auto v : values) {
        const auto top = chk >> 25;
        chk = ((chk & 0x1ffffffU) << 5) ^ v;
        if (0U != (top & 1U)) { chk ^= 0x3b6a57b2U; }
        if (0U != (top & 2U)) { chk ^= 0x26508e6dU; }
        if (0U != (top & 4U)) { chk ^= 0x1ea119faU; }
        if (0U != (top & 8U)) { chk ^= 0x3d4233ddU; }
        if (0U != (top & 16U)) { chk ^= 0x2a1462b3U; }
    }
    return chk;
}

auto expand_hrp(const std::string& hrp) -> std::vector<std::uint8_t>
{
    std::vector<std::uint8_t> out{};
    out.reserve(2 * hrp.size() + 1);
    for (const auto c : hrp) {
        out.push_back(
            static_cast<std::uint8_t>(static_cast<unsigned char>(c) >> 5));
    }
    out.push_back(0);
    for (const auto c : hrp) {
        out.push_back(
            static_cast<std::uint8_t>(static_cast<unsigned char>(c) & 31U));
    }
    return out;
}
}  // namespace

auto encode(
    const std::string& hrp,
    const std::vector<std::uint8_t>& values,
    Encoding encoding) -> std::string
{
    for (const auto v : values) {
        if (v >= 32U) { return {}; }
    }
    auto input = expand_hrp(hrp);
    input.insert(input.end(), values.begin(), values.end());
    input.resize(input.size() + 6, 0);
    const auto mod =
        polymod(input) ^ ((Encoding::bech32 == encoding) ? 1U : bech32m_const);
    std::string out = hrp + '1';
    out.reserve(out.size() + values.size() + 6);
    for (const auto v : values) { out += charset[v]; }
    for (int i = 0; i < 6; ++i) {
        out += charset[(mod >> (5 * (5 - i))) & 31U];
    }
    return out;
}

auto decode(const std::string& str) -> DecodeResult
{
    bool lower = false;
    bool upper = false;
    for (const auto c : str) {
        if (c < 33 || c > 126) { return {}; }
        if (c >= 'a' && c <= 'z') { lower = true; }
        if (c >= 'A' && c <= 'Z') { upper = true; }
    }
    if (lower && upper) { return {}; }
    const auto pos = str.rfind('1');
    if (std::string::npos == pos || 0 == pos || pos + 7 > str.size() ||
        str.size() > 90) {
        return {};
    }
    std::vector<std::uint8_t> values{};
    values.reserve(str.size() - 1 - pos);
    for (auto i = pos + 1; i < str.size(); ++i) {
        const auto v = reverse[static_cast<unsigned char>(str[i])];
        if (v < 0) { return {}; }
        values.push_back(static_cast<std::uint8_t>(v));
    }
    std::string hrp{};
    hrp.reserve(pos);
    for (std::size_t i = 0; i < pos; ++i) {
        const auto c = str[i];
        hrp += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    auto input = expand_hrp(hrp);
    input.insert(input.end(), values.begin(), values.end());
    const auto mod = polymod(input);
    auto encoding = Encoding::invalid;
    if (1U == mod) {
        encoding = Encoding::bech32;
    } else if (bech32m_const == mod) {
        encoding = Encoding::bech32m;
    } else {
        return {};
    }
    values.resize(values.size() - 6);
    return {encoding, std::move(hrp), std::move(values)};
}
}  // namespace bech32

namespace segwit_addr
{
namespace
{
template <int From, int To, bool Pad>
auto convert_bits(
    std::vector<std::uint8_t>& out,
    std::vector<std::uint8_t>::const_iterator it,
    std::vector<std::uint8_t>::const_iterator end) -> bool
{
    unsigned acc = 0;
    int bits = 0;
    constexpr unsigned maxv = (1U << To) - 1U;
    constexpr unsigned max_acc = (1U << (From + To - 1)) - 1U;
    for (; it != end; ++it) {
        acc = ((acc << From) | *it) & max_acc;
        bits += From;
        while (bits >= To) {
            bits -= To;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & maxv));
        }
    }
    if (Pad) {
        if (bits > 0) {
            out.push_back(
                static_cast<std::uint8_t>((acc << (To - bits)) & maxv));
        }
    } else if (bits >= From || 0U != ((acc << (To - bits)) & maxv)) {
        return false;
    }
    return true;
}
}  // namespace

auto decode(const std::string& hrp, const std::string& address)
    -> std::pair<int, std::vector<std::uint8_t>>
{
    const auto dec = bech32::decode(address);
    const auto fail = std::make_pair(-1, std::vector<std::uint8_t>{});
    if (bech32::Encoding::invalid == dec.encoding || dec.hrp != hrp ||
        dec.data.empty()) {
        return fail;
    }
    std::vector<std::uint8_t> program{};
    if (!convert_bits<5, 8, false>(
            program, dec.data.begin() + 1, dec.data.end())) {
        return fail;
    }
    const int version = dec.data[0];
    if (program.size() < 2 || program.size() > 40 || version > 16) {
        return fail;
    }
    if (0 == version) {
        if (20 != program.size() && 32 != program.size()) { return fail; }
        if (bech32::Encoding::bech32 != dec.encoding) { return fail; }
    } else if (bech32::Encoding::bech32m != dec.encoding) {
        return fail;
    }
    return {version, std::move(program)};
}

auto encode(
    const std::string& hrp,
    int version,
    const std::vector<std::uint8_t>& program) -> std::string
{
    // Only versions 0 to 16 survive the check below, so the cast is safe.
    if (version < 0 || version > 16) { return {}; }
    std::vector<std::uint8_t> values{static_cast<std::uint8_t>(version)};
    convert_bits<8, 5, true>(values, program.begin(), program.end());
    const auto encoding =
        (0 >= version) ? bech32::Encoding::bech32 : bech32::Encoding::bech32m;
    auto out = bech32::encode(hrp, values, encoding);
    if (-1 == decode(hrp, out).first) { return {}; }
    return out;
}
}  // namespace segwit_addr
