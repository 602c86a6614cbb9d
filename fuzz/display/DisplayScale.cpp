// Display scales from outside and amount text read through them: a
// DisplayScale record (as unit definitions carry them) through its record
// check and the display library's maker, and the built-in scales of every
// unit; each reads text and writes an amount.
//
// What must hold: the record check and the maker agree on a record of more
// ratios than a scale may hold (both refuse it, before any ratio is
// multiplied out); a scale that cannot be made is refused with
// std::invalid_argument; Import and CheckAmount refuse cleanly. An amount
// written with all the decimals its scale can show reads back within two
// 2^-64 units on any scale whose prefix and suffix hold nothing the reader
// takes for part of the number, and exactly on the built-in ones; text read
// through a built-in scale, written again and read back gives the same
// amount.
//
// Input: a byte choosing the source (bit 0 clear: a record, bit 0 set: a
// built-in scale), then for a record two bytes of length and the record's
// bytes, for a built-in scale two bytes of unit and a byte of scale index;
// then 16 bytes of an amount (its value times 2^64, signed, little-endian)
// and the rest as text to read.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/display/Scale.hpp"
#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/display/ScalePrivate.hpp"
#include "lumvex/v2/protobuf/syntax/check/DisplayScale.hpp"

namespace
{
using namespace lumvex;

auto serialized(const base::Amount& amount) -> std::string
{
    auto out = std::string{};
    LUMVEX_FUZZ_CHECK(amount.Serialize(util::writer(out)));

    return out;
}

// The value times 2^64 of 16 little-endian bytes, read as signed.
auto amount_of(lumvex::fuzz::Input& input) -> base::Amount
{
    const auto low = input.Integral<std::uint64_t>();
    const auto high = input.Integral<std::int64_t>();
    auto out = base::Amount{high};  // high × 2^64
    const auto fraction = factory::AmountFromSerialized(std::to_string(low));

    return out + fraction;
}

auto from_record(lumvex::fuzz::Input& input) -> std::optional<display::Scale>
{
    const auto size = input.Integral<std::uint16_t>();
    const auto bytes = input.Bytes(size);
    auto record = protobuf::DisplayScale{};

    if (false ==
        record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        return std::nullopt;
    }

    const auto valid = protobuf::check(util::LogError(), record);
    const auto many = display::maximum_ratios_ <
                      static_cast<std::size_t>(record.ratios_size());

    try {
        auto out = display::Scale{factory::DisplayScale(record)};
        LUMVEX_FUZZ_CHECK(false == many);

        return out;
    } catch (const std::invalid_argument&) {
        if (many) { LUMVEX_FUZZ_CHECK(false == valid); }

        return std::nullopt;
    }
}

auto built_in(lumvex::fuzz::Input& input) -> std::optional<display::Scale>
{
    const auto unit = static_cast<contract::unittype::UnitType>(
        input.Integral<std::uint16_t>());
    const auto& definition = display::GetDefinition(unit);
    const auto count = definition.ScaleCount();

    if (0u == count) { return std::nullopt; }

    return definition.Scale(input.Byte() % count);
}

// Whether a scale's text reads back whatever its prefix and suffix: they hold
// no digit, point or sign, and no whitespace at their outer edges (which the
// reader trims before it looks for them). Every built-in scale's do.
auto plain_affixes(const display::Scale& scale) -> bool
{
    constexpr auto number = std::string_view{"0123456789.+-"};
    constexpr auto space = std::string_view{" \t\n\v\f\r"};
    const auto plain = [&](std::string_view text) {
        return (std::string_view::npos == text.find_first_of(number)) &&
               (text.empty() ||
                ((std::string_view::npos == space.find(text.front())) &&
                 (std::string_view::npos == space.find(text.back()))));
    };

    return plain(scale.Prefix()) && plain(scale.Suffix());
}

auto round_trip(
    const display::Scale& scale,
    const base::Amount& amount,
    bool exact) -> void
{
    const auto shown = scale.Format(amount, 0, scale.MaximumDecimals());
    LUMVEX_FUZZ_CHECK(display::CheckAmount(scale, shown));
    const auto back = scale.Import(shown);
    LUMVEX_FUZZ_CHECK(back.has_value());

    if (exact) {
        LUMVEX_FUZZ_CHECK(serialized(*back) == serialized(amount));
    } else {
        // Text with all of a scale's decimals is within 0.92 units of the
        // amount; a scale that shows no decimals (a ratio below 10^-19)
        // within 1.85.
        const auto difference = *back - amount;
        LUMVEX_FUZZ_CHECK(
            factory::AmountFromSerialized("-2") <= difference &&
            difference <= factory::AmountFromSerialized("2"));
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size)
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto builtIn = (0u != (input.Byte() & 0x01u));
    const auto scale = builtIn ? built_in(input) : from_record(input);
    const auto amount = amount_of(input);
    const auto text = input.RestText();

    if (false == scale.has_value()) { return 0; }

    (void)scale->Format(amount);

    if (builtIn || plain_affixes(*scale)) {
        round_trip(*scale, amount, builtIn);
    } else {
        (void)scale->Import(scale->Format(amount, 0, scale->MaximumDecimals()));
    }

    (void)display::CheckAmount(*scale, text);

    if (const auto read = scale->Import(text); read.has_value() && builtIn) {
        round_trip(*scale, *read, true);
    }

    return 0;
}
