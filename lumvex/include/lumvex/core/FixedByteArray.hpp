#pragma once

// Inline byte strings of a length fixed at compile time: 32-byte keys and
// hashes, 16-byte index records, 41-byte Z85 key texts, 64-byte values. No
// heap use. Never empty; null when all bytes are zero; every input of
// another length is refused and leaves the value unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/base/Data.hpp"

namespace lumvex
{
template <std::size_t N>
class FixedByteArray : virtual public base::Data
{
public:
    static constexpr std::size_t payload_size_{N};

    auto AsHex() const -> std::string final;
    auto AsHex(util::alloc::Default alloc) const -> std::pmr::string final;
    auto Bytes() const noexcept -> ReadView final;
    auto data() const -> const void* final;
    auto empty() const -> bool final;
    auto Extract(
        const std::size_t amount,
        base::Data& output,
        const std::size_t pos) const -> bool final;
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

    // Exactly N bytes, else an error log and false.
    auto Assign(const base::Data& source) -> bool final;
    auto Assign(ReadView source) -> bool final;
    auto Assign(const void* data, const std::size_t size) -> bool final;
    // Zeroes the bytes; the size stays N.
    auto clear() noexcept -> void final;
    // Always false: the length is fixed.
    auto Concatenate(ReadView) -> bool final;
    auto Concatenate(const void* data, const std::size_t size) -> bool final;
    auto data() -> void* final;
    auto get() -> std::span<std::byte> final;
    // 2N or 2N - 1 digits after an optional prefix; the empty text (or the
    // prefix alone) succeeds and keeps the value. Any character that is not a
    // hex digit is refused with an error log and keeps the value.
    auto DecodeHex(std::string_view hex) -> bool final;
    // Only a request of N bytes succeeds.
    auto Randomize(const std::size_t size) -> bool final;
    // Always false: the length is fixed.
    auto resize(const std::size_t size) -> bool final;
    // A Writer over the N inline bytes.
    auto WriteInto() noexcept(false) -> Writer final;

    FixedByteArray() noexcept;
    // Throws std::out_of_range unless the view holds exactly N bytes.
    explicit FixedByteArray(const ReadView bytes) noexcept(false);
    FixedByteArray(const FixedByteArray& rhs) noexcept;
    auto operator=(const FixedByteArray& rhs) noexcept -> FixedByteArray&;
    auto operator=(FixedByteArray&& rhs) noexcept -> FixedByteArray&;

    ~FixedByteArray() override;

private:
    std::array<std::byte, N> buf_{};
};

// The sizes the library uses are compiled once, in the core library.
extern template class FixedByteArray<16>;
extern template class FixedByteArray<32>;
extern template class FixedByteArray<41>;
extern template class FixedByteArray<64>;
}  // namespace lumvex
