#include "lumvex/v2/blockchain/style/evm/Amount.hpp"

#include <array>
#include <cstdint>
#include <exception>
#include <utility>

#include "lumvex/base/Amount.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/Amount.internal.hpp"

namespace lumvex
{
namespace
{
auto digit(char c) noexcept -> std::optional<std::uint8_t>
{
    if (('0' <= c) && ('9' >= c)) { return static_cast<std::uint8_t>(c - '0'); }

    if (('a' <= c) && ('f' >= c)) {
        return static_cast<std::uint8_t>(c - 'a' + 10);
    }

    if (('A' <= c) && ('F' >= c)) {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }

    return std::nullopt;
}

auto strip(std::string_view text) noexcept -> std::string_view
{
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }

    return text;
}
}  // namespace

auto decode_hex(std::byte high, std::byte low) noexcept -> std::byte
{
    const auto h = digit(static_cast<char>(high)).value_or(0);
    const auto l = digit(static_cast<char>(low)).value_or(0);

    return static_cast<std::byte>((h << 4U) | l);
}

auto decode_hex(std::string_view text, std::span<std::byte> out) noexcept
    -> bool
{
    const auto digits = strip(text);

    if (digits.empty()) { return true; }

    const auto bytes = (digits.size() + 1U) / 2U;

    if (out.size() < bytes) { return false; }

    for (const auto c : digits) {
        if (false == digit(c).has_value()) { return false; }
    }

    auto* next = out.data() + (out.size() - bytes);
    auto i = std::size_t{0};

    if (1U == (digits.size() % 2U)) {
        *next++ = decode_hex(std::byte{'0'}, static_cast<std::byte>(digits[0]));
        i = 1U;
    }

    for (; i < digits.size(); i += 2U) {
        *next++ = decode_hex(
            static_cast<std::byte>(digits[i]),
            static_cast<std::byte>(digits[i + 1U]));
    }

    return true;
}
}  // namespace lumvex

namespace lumvex::blockchain::style::evm
{
auto amount_to_native(const base::Amount& amount, Writer&& out) noexcept -> bool
{
    return amount.Internal().SerializeEthereum(std::move(out));
}

auto native_to_amount(std::string_view text) noexcept
    -> std::optional<base::Amount>
{
    constexpr auto most = std::size_t{64};
    const auto digits = strip(text);

    if (most < digits.size()) { return std::nullopt; }

    auto bytes = std::array<std::byte, most / 2U>{};
    const auto size = (digits.size() + 1U) / 2U;

    if (false == decode_hex(digits, bytes)) { return std::nullopt; }

    try {
        return factory::AmountFromBytes(
            std::string_view{
                reinterpret_cast<const char*>(bytes.data()) +
                    (bytes.size() - size),
                size},
            false);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("failed to convert amount").Flush();

        return std::nullopt;
    }
}
}  // namespace lumvex::blockchain::style::evm
