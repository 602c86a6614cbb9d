#include "lumvex/v2/base/FixedBytes.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "lumvex/base/Data.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/ByteArrayPrivate.hpp"
#include "lumvex/v2/base/Hex.hpp"

namespace lumvex::base::fixed
{
namespace
{
auto wrong_size(std::size_t got, std::size_t expected) noexcept -> void
{
    util::LogError()(LVX_LOC)("wrong input size ")(got)(" vs expected ")(
        expected)
        .Flush();
}

template <typename T>
auto extract(std::span<const std::byte> buf, T& out, std::size_t pos) noexcept
    -> bool
{
    if (false == util::check_subset(buf.size(), pos, sizeof(T))) {
        return false;
    }

    out = detail::read_big_endian<T>(buf.data() + pos);

    return true;
}
}  // namespace

auto Assign(
    std::span<std::byte> buf,
    const void* data,
    std::size_t size) noexcept -> bool
{
    // A null pointer is no input at all.
    if (nullptr == data) { size = 0u; }

    if (size != buf.size()) {
        wrong_size(size, buf.size());

        return false;
    }

    // memmove: the source may be this very buffer.
    std::memmove(buf.data(), data, size);

    return true;
}

auto DecodeHex(std::span<std::byte> buf, std::string_view hex) noexcept -> bool
{
    if (hex.empty()) { return true; }

    auto digits = hex;

    if (has_hex_prefix(digits)) {
        digits.remove_prefix(2u);

        if (digits.empty()) { return true; }
    }

    const auto full = 2u * buf.size();

    if ((digits.size() != full) && ((digits.size() + 1u) != full)) {
        util::LogError()(LVX_LOC)("invalid size for input hex ")(hex.size())
            .Flush();

        return false;
    }

    decode_hex_digits(digits, buf);

    return true;
}

auto Extract(
    std::span<const std::byte> buf,
    std::size_t amount,
    Data& output,
    std::size_t pos) noexcept(false) -> bool
{
    if (false == util::check_subset(buf.size(), pos, amount)) { return false; }

    return output.Assign(buf.data() + pos, amount);
}

auto Extract(
    std::span<const std::byte> buf,
    std::uint8_t& out,
    std::size_t pos) noexcept -> bool
{
    return extract(buf, out, pos);
}

auto Extract(
    std::span<const std::byte> buf,
    std::uint16_t& out,
    std::size_t pos) noexcept -> bool
{
    return extract(buf, out, pos);
}

auto Extract(
    std::span<const std::byte> buf,
    std::uint32_t& out,
    std::size_t pos) noexcept -> bool
{
    return extract(buf, out, pos);
}

auto Extract(
    std::span<const std::byte> buf,
    std::uint64_t& out,
    std::size_t pos) noexcept -> bool
{
    return extract(buf, out, pos);
}

auto IsNull(std::span<const std::byte> buf) noexcept -> bool
{
    return std::all_of(
        buf.begin(), buf.end(), [](auto byte) { return std::byte{0} == byte; });
}

auto Randomize(std::span<std::byte> buf, std::size_t size) noexcept -> bool
{
    if (size != buf.size()) {
        wrong_size(size, buf.size());

        return false;
    }

    detail::randomize(buf);

    return true;
}

auto Wipe(std::span<std::byte> buf) noexcept -> void
{
    detail::wipe(buf);
}

auto ThrowSize(std::size_t got, std::size_t expected) noexcept(false) -> void
{
    auto error = std::string{"input size "};
    error.append(std::to_string(got))
        .append(" vs expected ")
        .append(std::to_string(expected))
        .append("\n")
        .append(util::PrintStackTrace());

    throw std::out_of_range{error};
}
}  // namespace lumvex::base::fixed
