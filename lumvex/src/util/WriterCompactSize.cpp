// The compact-size integer, as much of it as the buffer utilities need until
// the wire-message area provides the whole type.

#include <algorithm>
#include <array>

#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::network::blockchain::txo
{
namespace
{
constexpr auto prefix_16_ = std::uint8_t{0xfd};
constexpr auto prefix_32_ = std::uint8_t{0xfe};
constexpr auto prefix_64_ = std::uint8_t{0xff};

auto width(std::uint8_t prefix) noexcept -> std::size_t
{
    switch (prefix) {
    case prefix_16_:
        return 2u;
    case prefix_32_:
        return 4u;
    case prefix_64_:
        return 8u;
    default:
        return 0u;
    }
}
}  // namespace

CompactSize::CompactSize(std::uint64_t value) noexcept
    : value_(value)
{
}

auto CompactSize::Value() const noexcept -> std::uint64_t
{
    return value_;
}

auto CompactSize::Size() const noexcept -> std::size_t
{
    if (value_ < prefix_16_) { return 1u; }
    if (value_ <= 0xffffu) { return 3u; }
    if (value_ <= 0xffffffffu) { return 5u; }

    return 9u;
}

auto CompactSize::Encode(Writer&& out) const noexcept -> bool
{
    const auto size = Size();
    auto buf = out.Reserve(size);

    if (false == buf.IsValid(size)) {
        util::LogError()(LVX_LOC)("Failed to allocate output").Flush();

        return false;
    }

    auto* o = buf.data();

    switch (size) {
    case 1u: {
        o[0] = static_cast<std::byte>(value_);

        return true;
    }
    case 3u: {
        o[0] = std::byte{prefix_16_};
    } break;
    case 5u: {
        o[0] = std::byte{prefix_32_};
    } break;
    default: {
        o[0] = std::byte{prefix_64_};
    }
    }

    for (std::size_t i = 1; i < size; ++i) {
        o[i] = static_cast<std::byte>(value_ >> (8u * (i - 1u)));
    }

    return true;
}

auto DecodeCompactSize(std::string_view& input) noexcept
    -> std::optional<std::size_t>
{
    auto why = std::string_view{};

    return DecodeCompactSize(input, why);
}

auto DecodeCompactSize(std::string_view& input, std::string_view& why) noexcept
    -> std::optional<std::size_t>
{
    why = {};

    if (input.empty()) {
        why = "no bytes";

        return std::nullopt;
    }

    const auto first = static_cast<std::uint8_t>(input.front());
    const auto bytes = width(first);

    if (0u == bytes) {
        input.remove_prefix(1u);

        return first;
    }

    if (input.size() < (1u + bytes)) {
        input.remove_prefix(input.size());
        why = "too few bytes";

        return std::nullopt;
    }

    auto value = std::uint64_t{0};

    for (auto i = bytes; i > 0u; --i) {
        value = (value << 8u) | static_cast<std::uint8_t>(input[i]);
    }

    input.remove_prefix(1u + bytes);

    // Every value has one encoding, the shortest: a longer one would make
    // the same size read back as other bytes (and other hashes).
    if ((1u + bytes) != CompactSize{value}.Size()) {
        why = "non-minimal encoding";

        return std::nullopt;
    }

    return value;
}
}  // namespace lumvex::network::blockchain::txo
