#pragma once

// The storage behind ByteArray, and the base of the implementations of
// Secret and Identifier: the shared hex, extraction, wiping and writer rules
// of every growable byte string live here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::base
{
class Data;

class ByteArrayPrivate : virtual public util::alloc::Aware
{
public:
    using Vector = std::pmr::vector<std::byte>;

    [[nodiscard]] auto get_allocator() const noexcept
        -> allocator_type override;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // The content's length; a derived type may keep bytes beyond it.
    virtual auto size() const noexcept -> std::size_t;
    // Replaces the content with a copy; a source inside the array is safe. A
    // null pointer or zero size leaves it empty.
    virtual auto Assign(const void* data, std::size_t size) noexcept(false)
        -> bool;
    virtual auto WriteInto() noexcept(false) -> Writer;

    auto AsHex() const noexcept(false) -> std::string;
    auto AsHex(util::alloc::Default alloc) const noexcept(false)
        -> std::pmr::string;
    auto Bytes() const noexcept -> ReadView;
    auto data() const noexcept -> const void* { return data_.data(); }
    auto data() noexcept -> void* { return data_.data(); }
    auto empty() const noexcept -> bool { return 0u == size(); }
    auto Extract(const std::size_t amount, Data& output, const std::size_t pos)
        const noexcept(false) -> bool;
    auto Extract(std::uint8_t& output, const std::size_t pos) const noexcept
        -> bool;
    auto Extract(std::uint16_t& output, const std::size_t pos) const noexcept
        -> bool;
    auto Extract(std::uint32_t& output, const std::size_t pos) const noexcept
        -> bool;
    auto Extract(std::uint64_t& output, const std::size_t pos) const noexcept
        -> bool;
    // The whole storage.
    auto get() const noexcept -> std::span<const std::byte> { return data_; }
    auto get() noexcept -> std::span<std::byte> { return data_; }
    // True when the storage is empty or all zero.
    auto IsNull() const noexcept -> bool;

    auto Assign(const Data& source) noexcept(false) -> bool;
    auto Assign(ReadView source) noexcept(false) -> bool;
    // Wipes every stored byte, then empties; the capacity stays.
    auto clear() noexcept -> void;
    // A null pointer or zero size is no input: false. Appending the array
    // to itself is safe.
    auto Concatenate(const void* data, const std::size_t size) noexcept(false)
        -> bool;
    auto Concatenate(ReadView source) noexcept(false) -> bool;
    // Lenient by design: only a one-character text fails. Not for text
    // from outside (see base::Data::DecodeHex).
    auto DecodeHex(std::string_view hex) noexcept(false) -> bool;
    // Wipes, then fills size random bytes; 0 gives false and no bytes.
    auto Randomize(const std::size_t size) noexcept(false) -> bool;
    // Wipes, then holds size zero bytes.
    auto resize(const std::size_t size) noexcept(false) -> bool;

    explicit ByteArrayPrivate(allocator_type alloc) noexcept;
    ByteArrayPrivate(
        const void* data,
        std::size_t size,
        allocator_type alloc) noexcept(false);
    ByteArrayPrivate(
        const ByteArrayPrivate& rhs,
        allocator_type alloc) noexcept(false);
    ByteArrayPrivate(const ByteArrayPrivate&) = delete;
    ByteArrayPrivate(ByteArrayPrivate&&) = delete;
    auto operator=(const ByteArrayPrivate&) -> ByteArrayPrivate& = delete;
    auto operator=(ByteArrayPrivate&&) -> ByteArrayPrivate& = delete;

    ~ByteArrayPrivate() override;

protected:
    Vector data_{};

    // Appends [data, data + size); when the input lies inside the storage
    // it is first copied to scratch (null: the default resource), so growth
    // cannot invalidate it.
    auto append(
        const void* data,
        std::size_t size,
        std::pmr::memory_resource* scratch) noexcept(false) -> void;
    auto overlaps(const void* data, std::size_t size) const noexcept -> bool
    {
        if (0u == data_.capacity()) { return false; }

        const auto less = std::less<const std::byte*>{};
        const auto* in = static_cast<const std::byte*>(data);
        const auto* begin = data_.data();

        return less(in, begin + data_.capacity()) && less(begin, in + size);
    }
};
}  // namespace lumvex::base

namespace lumvex::base::detail
{
// Overwrites the bytes with zero in a way the optimiser cannot drop.
auto wipe(std::span<std::byte> bytes) noexcept -> void;
// Fills the bytes from the operating system's secure random source.
auto randomize(std::span<std::byte> bytes) noexcept -> void;
// Big-endian read of a fixed-width integer from bytes[pos...]; the caller
// checks the range.
template <typename T>
auto read_big_endian(const std::byte* bytes) noexcept -> T
{
    auto out = T{0};

    for (auto i = std::size_t{0}; i < sizeof(T); ++i) {
        out = static_cast<T>((out << 8u) | std::to_integer<T>(bytes[i]));
    }

    return out;
}
}  // namespace lumvex::base::detail
