#pragma once

// The shared behaviour of the inline fixed-size byte strings (Hash and
// every FixedByteArray): inputs of any length other than the buffer's are
// refused and leave the content unchanged.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/util/Bytes.hpp"

namespace lumvex::base
{
class Data;
}  // namespace lumvex::base

namespace lumvex::base::fixed
{
// Copies exactly buf.size() bytes; another length logs "wrong input size".
auto Assign(
    std::span<std::byte> buf,
    const void* data,
    std::size_t size) noexcept -> bool;
// 2N or 2N - 1 digits after an optional prefix; the empty text or the
// prefix alone succeed without change.
auto DecodeHex(std::span<std::byte> buf, std::string_view hex) noexcept -> bool;
auto Extract(
    std::span<const std::byte> buf,
    std::size_t amount,
    Data& output,
    std::size_t pos) noexcept(false) -> bool;
auto Extract(
    std::span<const std::byte> buf,
    std::uint8_t& out,
    std::size_t pos) noexcept -> bool;
auto Extract(
    std::span<const std::byte> buf,
    std::uint16_t& out,
    std::size_t pos) noexcept -> bool;
auto Extract(
    std::span<const std::byte> buf,
    std::uint32_t& out,
    std::size_t pos) noexcept -> bool;
auto Extract(
    std::span<const std::byte> buf,
    std::uint64_t& out,
    std::size_t pos) noexcept -> bool;
auto IsNull(std::span<const std::byte> buf) noexcept -> bool;
// Only a request of exactly buf.size() bytes succeeds.
auto Randomize(std::span<std::byte> buf, std::size_t size) noexcept -> bool;
auto Wipe(std::span<std::byte> buf) noexcept -> void;
// The constructors' refusal: std::out_of_range with the lengths and the
// current stack trace.
[[noreturn]] auto ThrowSize(std::size_t got, std::size_t expected) noexcept(
    false) -> void;
}  // namespace lumvex::base::fixed
