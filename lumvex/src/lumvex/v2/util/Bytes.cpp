// The parts of the buffer utilities that need neither Writers nor byte
// strings, and the hex encoder every byte string uses.

#include "lumvex/util/Bytes.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "lumvex/base/Data.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex
{
namespace
{
constexpr auto hex_digits_ = std::string_view{"0123456789abcdef"};

template <typename String>
auto to_hex(const std::byte* in, std::size_t size, String& out) noexcept -> void
{
    if ((nullptr == in) || (0u == size)) { return; }

    out.resize(size * 2u);
    auto* o = out.data();

    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = std::to_integer<unsigned>(in[i]);
        *o++ = hex_digits_[byte >> 4u];
        *o++ = hex_digits_[byte & 0x0fu];
    }
}
}  // namespace

auto to_hex(const std::byte* in, std::size_t size) noexcept(false)
    -> std::string
{
    auto out = std::string{};
    to_hex(in, size, out);

    return out;
}

auto to_hex(
    const std::byte* in,
    std::size_t size,
    util::alloc::Default alloc) noexcept(false) -> std::pmr::string
{
    auto out = std::pmr::string{alloc};
    to_hex(in, size, out);

    return out;
}
}  // namespace lumvex

namespace lumvex::util
{
auto reader(std::span<const std::byte> bytes) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

auto valid(ReadView view) noexcept -> bool
{
    return (nullptr != view.data()) && (0u < view.size());
}

auto check_subset(
    std::size_t size,
    std::size_t offset,
    std::size_t length) noexcept -> bool
{
    if (length > size) { return false; }

    if (offset > (std::numeric_limits<std::size_t>::max() - length)) {
        return false;
    }

    return (offset + length) <= size;
}

auto check_at_least(
    std::size_t available,
    std::size_t required,
    std::string_view name) noexcept(false) -> void
{
    if (available < required) {
        auto error = std::string{"expected "};
        error.append(std::to_string(required))
            .append(" bytes for ")
            .append(name)
            .append(" but only have ")
            .append(std::to_string(available))
            .append(" bytes available");

        throw std::runtime_error{error};
    }
}

auto check_at_least(
    ReadView view,
    std::size_t required,
    std::string_view name) noexcept(false) -> void
{
    check_at_least(view.size(), required, name);
}

auto check_exactly(
    ReadView view,
    std::size_t required,
    std::string_view name) noexcept(false) -> void
{
    if (view.size() != required) {
        auto error = std::string{"expected "};
        error.append(std::to_string(required))
            .append(" bytes for ")
            .append(name)
            .append(" but have ")
            .append(std::to_string(view.size()))
            .append(" bytes");

        throw std::runtime_error{error};
    }
}

auto check_finished(const WriteBuffer& buffer) noexcept(false) -> void
{
    if (0u != buffer.size()) {
        auto error = std::string{"expected empty write buffer but have "};
        error.append(std::to_string(buffer.size())).append(" bytes remaining");

        throw std::runtime_error{error};
    }
}

auto check_finished_nonfatal(ReadView view, std::string_view name) noexcept
    -> void
{
    if (false == view.empty()) {
        LogError()(view.size())(" unexpected bytes remaining after parsing ")(
            name)
            .Flush();
    }
}

auto extract_prefix(
    ReadView& view,
    std::size_t n,
    std::string_view name) noexcept(false) -> ReadView
{
    check_at_least(view, n, name);
    const auto out = view.substr(0u, n);
    view.remove_prefix(n);

    return out;
}

template <>
auto convert_to_size<std::size_t, std::int64_t>(std::int64_t in) noexcept(false)
    -> std::size_t
{
    if (0 > in) { throw std::out_of_range{"negative size"}; }

    return static_cast<std::size_t>(in);
}

template <>
auto convert_to_size<std::uint32_t, std::size_t>(std::size_t in) noexcept(false)
    -> std::uint32_t
{
    if (in > std::numeric_limits<std::uint32_t>::max()) {
        throw std::out_of_range{"input value too large to fit in output"};
    }

    return static_cast<std::uint32_t>(in);
}

template <>
auto convert_to_size<std::int64_t, std::size_t>(std::size_t in) noexcept(false)
    -> std::int64_t
{
    if (in >
        static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max())) {
        throw std::out_of_range{"input value too large to fit in output"};
    }

    return static_cast<std::int64_t>(in);
}

auto init_string(alloc::Strategy alloc) noexcept -> std::pmr::string
{
    return std::pmr::string{alloc.result};
}

auto init_stringstream(std::pmr::polymorphic_allocator<char> alloc) noexcept(
    false) -> pmr_stringstream
{
    return pmr_stringstream{std::ios_base::in | std::ios_base::out, alloc};
}
}  // namespace lumvex::util
