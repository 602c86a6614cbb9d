#pragma once

// The growable byte string of the core library. Its bytes and its
// implementation live on the allocator given at construction. Moves between
// arrays whose memory resources compare equal exchange implementations;
// otherwise they copy.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/base/Data.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::base
{
class ByteArrayPrivate;

class ByteArray
    : virtual public Data
    , virtual public util::pmr::Allocated
{
public:
    static auto FromBytes(
        std::initializer_list<std::byte> bytes,
        allocator_type alloc = {}) noexcept(false) -> ByteArray;

    auto AsHex() const -> std::string final;
    auto AsHex(util::alloc::Default alloc) const -> std::pmr::string final;
    auto Bytes() const noexcept -> ReadView final;
    auto data() const -> const void* final;
    auto empty() const -> bool final;
    auto Extract(const std::size_t amount, Data& output, const std::size_t pos)
        const -> bool final;
    auto Extract(std::uint8_t& output, const std::size_t pos) const
        -> bool final;
    auto Extract(std::uint16_t& output, const std::size_t pos) const
        -> bool final;
    auto Extract(std::uint32_t& output, const std::size_t pos) const
        -> bool final;
    auto Extract(std::uint64_t& output, const std::size_t pos) const
        -> bool final;
    auto get() const -> std::span<const std::byte> final;
    auto IsNull() const -> bool final;
    auto size() const -> std::size_t final;

    auto Assign(const Data& source) -> bool final;
    auto Assign(ReadView source) -> bool final;
    auto Assign(const void* data, const std::size_t size) -> bool final;
    auto clear() noexcept -> void final;
    auto Concatenate(ReadView) -> bool final;
    auto Concatenate(const void* data, const std::size_t size) -> bool final;
    auto data() -> void* final;
    auto get() -> std::span<std::byte> final;
    auto DecodeHex(std::string_view hex) -> bool final;
    auto Randomize(const std::size_t size) -> bool final;
    auto resize(const std::size_t size) -> bool final;
    auto WriteInto() noexcept(false) -> Writer final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Appends the bytes; the 32-bit form appends four bytes big-endian.
    auto operator+=(const Data& rhs) noexcept(false) -> ByteArray&;
    auto operator+=(ReadView rhs) noexcept(false) -> ByteArray&;
    auto operator+=(const std::uint8_t rhs) noexcept(false) -> ByteArray&;
    auto operator+=(const std::uint32_t rhs) noexcept(false) -> ByteArray&;

    // Both arrays must sit on equal memory resources.
    auto swap(ByteArray& rhs) noexcept -> void;

    explicit ByteArray(allocator_type alloc = {}) noexcept(false);
    // One byte.
    explicit ByteArray(
        const std::uint8_t in,
        allocator_type alloc = {}) noexcept(false);
    // Four bytes, most significant first.
    explicit ByteArray(
        const std::uint32_t in,
        allocator_type alloc = {}) noexcept(false);
    // data may be null only when size is 0.
    ByteArray(
        const std::size_t size,
        const void* data,
        allocator_type alloc = {}) noexcept(false);
    // The raw bytes of the view (no hex decoding).
    explicit ByteArray(
        const ReadView bytes,
        allocator_type alloc = {}) noexcept(false);
    // Throws std::invalid_argument "unable to decode input as hex" when
    // DecodeHex fails (a one-character text). Lenient as DecodeHex: only for
    // text the program holds itself, never text from outside.
    ByteArray(
        const util::HexType&,
        std::string_view hex,
        allocator_type alloc = {}) noexcept(false);
    explicit ByteArray(const Data& rhs, allocator_type alloc = {}) noexcept(
        false);
    // Adopts imp (a null imp is an assertion failure); an imp on another
    // memory resource is copied onto alloc.
    ByteArray(
        util::pmr::unique_ptr<ByteArrayPrivate> imp,
        allocator_type alloc) noexcept(false);
    ByteArray(const ByteArray& rhs, allocator_type alloc = {}) noexcept(false);
    ByteArray(ByteArray&& rhs) noexcept(false);
    ByteArray(ByteArray&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const ByteArray& rhs) noexcept(false) -> ByteArray&;
    auto operator=(ByteArray&& rhs) noexcept(false) -> ByteArray&;

    ~ByteArray() override;

private:
    util::pmr::unique_ptr<ByteArrayPrivate> imp_{};
};
}  // namespace lumvex::base
