// Amounts from outside: the decimal text of a peer's amount frame, the
// stored serialised text (which may also be octal or hexadecimal), and the
// big-endian or little-endian integer bytes of the chain families.
//
// What must hold: a refused text is a std::exception (never an abort); an
// amount read writes its serialised form as canonical decimal text (an
// optional minus, no leading zero), which reads back, from a frame as from
// stored text, as the same amount; a frame of decimal digits reads as that
// decimal number, whatever zeros lead it; integer bytes read as the integer
// they hold when it fits.
//
// Input: a byte choosing the entry point (mod 4: frame, stored text, bytes
// most significant first, bytes least significant first), then the text or
// the bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Writer.hpp"

namespace
{
using namespace lumvex;

auto serialized(const base::Amount& amount) -> std::string
{
    auto out = std::string{};
    LUMVEX_FUZZ_CHECK(amount.Serialize(util::writer(out)));

    return out;
}

auto is_digit(char c) -> bool
{
    return ('0' <= c) && ('9' >= c);
}

// An optional minus, then digits without a leading zero ("0" alone for
// zero, which has no minus).
auto canonical(std::string_view text) -> bool
{
    if ("0" == text) { return true; }

    const auto digits = text.starts_with('-') ? text.substr(1) : text;

    return (false == digits.empty()) && ('0' != digits.front()) &&
           std::all_of(digits.begin(), digits.end(), is_digit);
}

auto from_frame(std::string_view text) -> base::Amount
{
    return factory::Amount(factory::ZMQFrame(text.data(), text.size()));
}

// What every amount read must keep.
auto check(const base::Amount& amount) -> std::string
{
    const auto text = serialized(amount);
    LUMVEX_FUZZ_CHECK(canonical(text));
    LUMVEX_FUZZ_CHECK(factory::AmountFromSerialized(text) == amount);
    LUMVEX_FUZZ_CHECK(from_frame(text) == amount);

    return text;
}

auto frame(std::string_view input) -> void
{
    auto amount = base::Amount{};

    try {
        amount = from_frame(input);
    } catch (const std::exception&) {
        return;
    }

    const auto text = check(amount);

    // Decimal digits read as decimal: the same digits without the zeros
    // that lead them.
    if (input.empty()) {
        LUMVEX_FUZZ_CHECK("0" == text);

        return;
    }

    const auto negative = input.starts_with('-');
    auto digits = negative ? input.substr(1) : input;
    LUMVEX_FUZZ_CHECK(false == digits.empty());
    LUMVEX_FUZZ_CHECK(std::all_of(digits.begin(), digits.end(), is_digit));
    digits.remove_prefix(
        std::min(digits.find_first_not_of('0'), digits.size() - 1u));
    const auto expected =
        ((negative && ("0" != digits)) ? std::string{"-"} : std::string{}) +
        std::string{digits};
    LUMVEX_FUZZ_CHECK(expected == text);
}

auto stored(std::string_view input) -> void
{
    auto amount = base::Amount{};

    try {
        amount = factory::AmountFromSerialized(input);
    } catch (const std::exception&) {
        auto kept = base::Amount{5};
        LUMVEX_FUZZ_CHECK(false == kept.ImportSerialized(input));
        LUMVEX_FUZZ_CHECK(kept == base::Amount{5});

        return;
    }

    (void)check(amount);
    auto imported = base::Amount{5};
    LUMVEX_FUZZ_CHECK(imported.ImportSerialized(input));
    LUMVEX_FUZZ_CHECK(imported == amount);
}

auto bytes(std::string_view input, bool lsb_first) -> void
{
    const auto amount = base::Amount::FromBytes(input, lsb_first);
    (void)check(amount);

    // Of more than 256 bytes only the 256 least significant count; an
    // integer of 2^256 or more reads as zero.
    auto digits =
        std::string{input.substr(0, std::min<std::size_t>(256, input.size()))};

    if (lsb_first) {
        std::reverse(digits.begin(), digits.end());
    } else if (256u < input.size()) {
        digits = std::string{input.substr(input.size() - 256u)};
    }

    digits.erase(0, std::min(digits.find_first_not_of('\0'), digits.size()));

    if (32u >= digits.size()) {
        LUMVEX_FUZZ_CHECK(amount >= 0);
        auto hex = amount.AsHex(0);
        hex.erase(0, std::min(hex.find_first_not_of('0'), hex.size()));
        auto expected = std::string{};
        constexpr auto alphabet = std::string_view{"0123456789abcdef"};

        for (const auto c : digits) {
            const auto byte = static_cast<unsigned char>(c);
            expected += alphabet[byte >> 4u];
            expected += alphabet[byte & 0x0fu];
        }

        expected.erase(
            0, std::min(expected.find_first_not_of('0'), expected.size()));
        LUMVEX_FUZZ_CHECK(expected == hex);
    } else if (32u < digits.size()) {
        LUMVEX_FUZZ_CHECK(amount == 0);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size)
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto entry = input.Byte() % 4u;
    const auto rest = input.RestText();

    switch (entry) {
    case 0u: {
        frame(rest);
    } break;
    case 1u: {
        stored(rest);
    } break;
    default: {
        bytes(rest, 3u == entry);
    }
    }

    return 0;
}
