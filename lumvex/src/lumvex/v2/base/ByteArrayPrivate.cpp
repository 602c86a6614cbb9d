#include "lumvex/v2/base/ByteArrayPrivate.hpp"

#include <sodium.h>

#include <algorithm>
#include <functional>
#include <memory_resource>

#include "lumvex/base/Data.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/base/Hex.hpp"

namespace lumvex::base::detail
{
namespace
{
auto sodium_ready() noexcept -> void
{
    static const auto ready = (0 <= ::sodium_init());

    util::Expects(ready);
}
}  // namespace

auto wipe(std::span<std::byte> bytes) noexcept -> void
{
    if (bytes.empty()) { return; }

    ::sodium_memzero(bytes.data(), bytes.size());
}

auto randomize(std::span<std::byte> bytes) noexcept -> void
{
    if (bytes.empty()) { return; }

    sodium_ready();
    ::randombytes_buf(bytes.data(), bytes.size());
}
}  // namespace lumvex::base::detail

namespace lumvex::base
{
ByteArrayPrivate::ByteArrayPrivate(allocator_type alloc) noexcept
    : data_(alloc)
{
}

ByteArrayPrivate::ByteArrayPrivate(
    const void* data,
    std::size_t size,
    allocator_type alloc) noexcept(false)
    : data_(alloc)
{
    if ((nullptr != data) && (0u < size)) {
        const auto* in = static_cast<const std::byte*>(data);
        data_.assign(in, in + size);
    }
}

ByteArrayPrivate::ByteArrayPrivate(
    const ByteArrayPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : data_(rhs.data_, alloc)
{
}

auto ByteArrayPrivate::append(
    const void* data,
    std::size_t size,
    std::pmr::memory_resource* scratch) noexcept(false) -> void
{
    const auto* in = static_cast<const std::byte*>(data);

    if (overlaps(data, size)) [[unlikely]] {
        if (nullptr == scratch) { scratch = std::pmr::get_default_resource(); }

        const auto copy = Vector(in, in + size, scratch);
        data_.insert(data_.end(), copy.begin(), copy.end());
    } else if (1u == size) {
        // Byte-at-a-time building is common enough to skip the range insert.
        data_.push_back(*in);
    } else {
        data_.insert(data_.end(), in, in + size);
    }
}

auto ByteArrayPrivate::AsHex() const noexcept(false) -> std::string
{
    return to_hex(data_.data(), size());
}

auto ByteArrayPrivate::AsHex(util::alloc::Default alloc) const noexcept(false)
    -> std::pmr::string
{
    return to_hex(data_.data(), size(), alloc);
}

auto ByteArrayPrivate::Assign(const Data& source) noexcept(false) -> bool
{
    return Assign(source.data(), source.size());
}

auto ByteArrayPrivate::Assign(ReadView source) noexcept(false) -> bool
{
    return Assign(source.data(), source.size());
}

auto ByteArrayPrivate::Assign(const void* data, std::size_t size) noexcept(
    false) -> bool
{
    if ((nullptr == data) || (0u == size)) {
        data_.clear();
    } else if (overlaps(data, size)) {
        const auto* in = static_cast<const std::byte*>(data);
        auto replacement = Vector(in, in + size, data_.get_allocator());
        data_.swap(replacement);
    } else {
        const auto* in = static_cast<const std::byte*>(data);
        data_.assign(in, in + size);
    }

    return true;
}

auto ByteArrayPrivate::Bytes() const noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(data_.data()), size()};
}

auto ByteArrayPrivate::clear() noexcept -> void
{
    detail::wipe(data_);
    data_.clear();
}

auto ByteArrayPrivate::Concatenate(
    const void* data,
    const std::size_t size) noexcept(false) -> bool
{
    if ((nullptr == data) || (0u == size)) { return false; }

    append(data, size, nullptr);

    return true;
}

auto ByteArrayPrivate::Concatenate(ReadView source) noexcept(false) -> bool
{
    return Concatenate(source.data(), source.size());
}

auto ByteArrayPrivate::DecodeHex(std::string_view hex) noexcept(false) -> bool
{
    data_.clear();

    if (hex.empty()) { return true; }

    if (1u == hex.size()) { return false; }

    if (has_hex_prefix(hex)) { hex.remove_prefix(2u); }

    data_.resize((hex.size() + 1u) / 2u);
    decode_hex_digits(hex, data_);

    return true;
}

auto ByteArrayPrivate::Extract(
    const std::size_t amount,
    Data& output,
    const std::size_t pos) const noexcept(false) -> bool
{
    if (false == util::check_subset(size(), pos, amount)) { return false; }

    return output.Assign(data_.data() + pos, amount);
}

auto ByteArrayPrivate::Extract(std::uint8_t& output, const std::size_t pos)
    const noexcept -> bool
{
    if (false == util::check_subset(size(), pos, sizeof(output))) {
        return false;
    }

    output = detail::read_big_endian<std::uint8_t>(data_.data() + pos);

    return true;
}

auto ByteArrayPrivate::Extract(std::uint16_t& output, const std::size_t pos)
    const noexcept -> bool
{
    if (false == util::check_subset(size(), pos, sizeof(output))) {
        return false;
    }

    output = detail::read_big_endian<std::uint16_t>(data_.data() + pos);

    return true;
}

auto ByteArrayPrivate::Extract(std::uint32_t& output, const std::size_t pos)
    const noexcept -> bool
{
    if (false == util::check_subset(size(), pos, sizeof(output))) {
        return false;
    }

    output = detail::read_big_endian<std::uint32_t>(data_.data() + pos);

    return true;
}

auto ByteArrayPrivate::Extract(std::uint64_t& output, const std::size_t pos)
    const noexcept -> bool
{
    if (false == util::check_subset(size(), pos, sizeof(output))) {
        return false;
    }

    output = detail::read_big_endian<std::uint64_t>(data_.data() + pos);

    return true;
}

auto ByteArrayPrivate::get_allocator() const noexcept -> allocator_type
{
    return data_.get_allocator();
}

auto ByteArrayPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ByteArrayPrivate::IsNull() const noexcept -> bool
{
    return std::all_of(data_.begin(), data_.end(), [](auto byte) {
        return std::byte{0} == byte;
    });
}

auto ByteArrayPrivate::Randomize(const std::size_t size) noexcept(false) -> bool
{
    clear();

    if (0u == size) { return false; }

    data_.resize(size);
    detail::randomize(data_);

    return true;
}

auto ByteArrayPrivate::resize(const std::size_t size) noexcept(false) -> bool
{
    clear();
    data_.resize(size);

    return true;
}

auto ByteArrayPrivate::size() const noexcept -> std::size_t
{
    return data_.size();
}

auto ByteArrayPrivate::WriteInto() noexcept(false) -> Writer
{
    return Writer{
        [this](std::size_t n) -> WriteBuffer {
            data_.clear();
            data_.resize(n, std::byte{0x33});

            return {data_.data(), n};
        },
        [this](std::size_t n) -> bool {
            data_.resize(n);

            return true;
        },
        {},
        get_allocator()};
}

ByteArrayPrivate::~ByteArrayPrivate() = default;
}  // namespace lumvex::base
