#pragma once

// Buffer utilities shared by every serialiser and parser: copying views into
// Writers, byte-count checks that consume read views from the front, the
// Bitcoin compact-size integer, range-checked size conversions and strings
// on a chosen allocator. Functions ending in _or_throw, the check_ functions
// (except check_finished_nonfatal), extract_prefix, deserialize, reserve, the
// compact-size functions and copy into a WriteBuffer throw
// std::runtime_error; callers catch at record boundaries.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
// Raw bytes as a view of char; never hex text.
using ReadView = std::string_view;

class Writer;
class WriteBuffer;

namespace base
{
class ByteArray;
}  // namespace base

namespace network::blockchain::txo
{
class CompactSize;
}  // namespace network::blockchain::txo
}  // namespace lumvex

namespace lumvex::util
{
// Tag that selects the constructors which decode hex text.
struct HexType
{
};
inline constexpr HexType is_hex_{};

using pmr_stringstream = std::basic_stringstream<
    char,
    std::char_traits<char>,
    std::pmr::polymorphic_allocator<char>>;

auto reader(std::span<const std::byte> bytes) noexcept -> ReadView;
// True when the view has a non-null pointer and a non-zero size.
auto valid(ReadView view) noexcept -> bool;
// True when [offset, offset + length) lies inside size bytes, without
// overflow.
auto check_subset(
    std::size_t size,
    std::size_t offset,
    std::size_t length) noexcept -> bool;

// Copies min(limit, view size) bytes into out. A null view or a count of 0
// succeeds without reserving; a failed reservation is logged and false.
auto copy(
    ReadView in,
    Writer&& out,
    std::optional<std::size_t> limit = std::nullopt) noexcept -> bool;
auto copy_or_throw(
    ReadView in,
    Writer&& out,
    std::optional<std::size_t> limit = std::nullopt) noexcept(false) -> void;
// Copies the whole view into the front of out and advances out past it;
// name describes the field in the error text.
auto copy(ReadView in, WriteBuffer& out, std::string_view name) noexcept(false)
    -> void;
// A copy of the view on the strategy's result allocator.
auto to_buffer(ReadView in, alloc::Strategy alloc) noexcept -> base::ByteArray;
auto to_buffer_or_throw(ReadView in, alloc::Strategy alloc) noexcept(false)
    -> base::ByteArray;
// n bytes of 0x33 on the strategy's result allocator.
auto make_buffer(std::size_t n, alloc::Strategy alloc) noexcept(false)
    -> base::ByteArray;
auto make_buffer_or_throw(std::size_t n, alloc::Strategy alloc) noexcept(false)
    -> base::ByteArray;
// Reserves n bytes; a non-zero request that is not met throws.
auto reserve(Writer&& out, std::size_t n, std::string_view name) noexcept(false)
    -> WriteBuffer;
// Fills n bytes from a freshly seeded Mersenne Twister. Never for keys or
// secrets.
auto random_bytes_non_crypto(Writer&& out, std::size_t n) noexcept -> bool;

auto check_at_least(
    std::size_t available,
    std::size_t required,
    std::string_view name) noexcept(false) -> void;
auto check_at_least(
    ReadView view,
    std::size_t required,
    std::string_view name) noexcept(false) -> void;
auto check_exactly(
    ReadView view,
    std::size_t required,
    std::string_view name) noexcept(false) -> void;
auto check_finished(const WriteBuffer& buffer) noexcept(false) -> void;
// Logs leftover bytes after a record; never throws.
auto check_finished_nonfatal(ReadView view, std::string_view name) noexcept
    -> void;
// Returns the first n bytes of view and removes them from it.
auto extract_prefix(
    ReadView& view,
    std::size_t n,
    std::string_view name) noexcept(false) -> ReadView;
// Copies the first n bytes of view into out and removes them from view; on
// failure the view is unchanged.
auto deserialize(
    ReadView& view,
    Writer&& out,
    std::size_t n,
    std::string_view name) noexcept(false) -> void;

auto serialize_compact_size(
    std::size_t value,
    WriteBuffer& out,
    std::string_view name) noexcept(false) -> void;
auto serialize_compact_size(
    const network::blockchain::txo::CompactSize& value,
    WriteBuffer& out,
    std::string_view name) noexcept(false) -> void;
// Decodes from the front of view and consumes the encoded bytes; throws
// std::runtime_error "failed to decode <name>: <why>" when they are missing,
// cut short or longer than the value needs.
auto decode_compact_size(ReadView& view, std::string_view name) noexcept(false)
    -> std::uint64_t;

// Range-checked size conversions; each throws std::out_of_range. Instances:
// std::int64_t to std::size_t, std::size_t to std::uint32_t and std::size_t
// to std::int64_t.
template <typename Output, typename Input>
auto convert_to_size(Input in) noexcept(false) -> Output;
template <>
auto convert_to_size<std::size_t, std::int64_t>(std::int64_t in) noexcept(false)
    -> std::size_t;
template <>
auto convert_to_size<std::uint32_t, std::size_t>(std::size_t in) noexcept(false)
    -> std::uint32_t;
template <>
auto convert_to_size<std::int64_t, std::size_t>(std::size_t in) noexcept(false)
    -> std::int64_t;

auto init_string(alloc::Strategy alloc) noexcept -> std::pmr::string;
auto init_stringstream(std::pmr::polymorphic_allocator<char> alloc) noexcept(
    false) -> pmr_stringstream;
}  // namespace lumvex::util
