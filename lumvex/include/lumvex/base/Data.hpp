#pragma once

// The byte-string interface that ByteArray, Hash, FixedByteArray, Secret and
// Identifier implement. Integers packed into or read from it are big-endian;
// hex text is lower case without prefix; equality and ordering look at the
// bytes alone, whatever the dynamic type.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::base
{
class Data
{
public:
    // Two lower-case digits per byte in storage order.
    virtual auto AsHex() const -> std::string = 0;
    virtual auto AsHex(util::alloc::Default alloc) const
        -> std::pmr::string = 0;
    // Observers expose the storage itself; views stay valid until the next
    // modifying call.
    virtual auto Bytes() const noexcept -> ReadView = 0;
    virtual auto data() const -> const void* = 0;
    virtual auto empty() const -> bool = 0;
    // Extract calls return false, leaving the output untouched, unless
    // position + length lies inside the data. Integers are big-endian.
    virtual auto Extract(
        const std::size_t amount,
        Data& output,
        const std::size_t pos) const -> bool = 0;
    virtual auto Extract(std::uint8_t& output, const std::size_t pos) const
        -> bool = 0;
    virtual auto Extract(std::uint16_t& output, const std::size_t pos) const
        -> bool = 0;
    virtual auto Extract(std::uint32_t& output, const std::size_t pos) const
        -> bool = 0;
    virtual auto Extract(std::uint64_t& output, const std::size_t pos) const
        -> bool = 0;
    virtual auto get() const -> std::span<const std::byte> = 0;
    // True when empty or every byte is zero.
    virtual auto IsNull() const -> bool = 0;
    virtual auto size() const -> std::size_t = 0;

    virtual auto Assign(const Data& source) -> bool = 0;
    virtual auto Assign(ReadView source) -> bool = 0;
    virtual auto Assign(const void* data, const std::size_t size) -> bool = 0;
    // Wipes the bytes before letting them go.
    virtual auto clear() noexcept -> void = 0;
    // A null pointer or zero size is no input and returns false.
    virtual auto Concatenate(ReadView) -> bool = 0;
    virtual auto Concatenate(const void* data, const std::size_t size)
        -> bool = 0;
    virtual auto data() -> void* = 0;
    virtual auto get() -> std::span<std::byte> = 0;
    // Accepts an optional "0x" or "0X" prefix; an odd digit count gains a
    // leading zero. Lenient: characters that are not hex digits are read as
    // strtol reads them, not refused. Only for text the program holds
    // itself: constants in its code, test data and hex it wrote. Callers
    // today: the hex constructor of ByteArray, the Identifier, Secret and
    // ByteArray wrappers, tests and benchmarks. Text from outside (files,
    // records, the network, the command line, a user) never reaches it.
    virtual auto DecodeHex(std::string_view hex) -> bool = 0;
    // Replaces the content with size cryptographically random bytes.
    virtual auto Randomize(const std::size_t size) -> bool = 0;
    // Wipes the content and replaces it with size zero bytes.
    virtual auto resize(const std::size_t size) -> bool = 0;
    // A Writer whose reservation replaces the content.
    virtual auto WriteInto() noexcept(false) -> Writer = 0;

    Data() = default;
    Data(const Data&) = default;
    Data(Data&&) = default;
    auto operator=(const Data&) -> Data& = default;
    auto operator=(Data&&) -> Data& = default;

    virtual ~Data() = default;
};

// Byte-wise equality; does not stop at the first difference, so comparing a
// secret does not leak where it differs.
auto operator==(const Data& lhs, const Data& rhs) noexcept -> bool;
// Unsigned byte order; on an equal prefix the shorter string orders first.
auto operator<=>(const Data& lhs, const Data& rhs) noexcept
    -> std::strong_ordering;
}  // namespace lumvex::base

namespace lumvex
{
// A null pointer or zero size gives the empty string.
auto to_hex(const std::byte* in, std::size_t size) noexcept(false)
    -> std::string;
auto to_hex(
    const std::byte* in,
    std::size_t size,
    util::alloc::Default alloc) noexcept(false) -> std::pmr::string;
}  // namespace lumvex
