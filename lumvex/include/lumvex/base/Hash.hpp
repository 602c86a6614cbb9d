#pragma once

// The general 32-byte hash value, held inline without an allocator. Never
// empty; null when all bytes are zero; every input of another length is
// refused and leaves the value unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/base/Data.hpp"

namespace lumvex::base
{
class Hash : virtual public Data
{
public:
    static constexpr std::size_t payload_size_{32};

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

    // Exactly 32 bytes, else an error log and false.
    auto Assign(const Data& source) -> bool final;
    auto Assign(ReadView source) -> bool final;
    auto Assign(const void* data, const std::size_t size) -> bool final;
    // Zeroes the bytes; the size stays 32.
    auto clear() noexcept -> void final;
    // Always false: the length is fixed.
    auto Concatenate(ReadView) -> bool final;
    auto Concatenate(const void* data, const std::size_t size) -> bool final;
    auto data() -> void* final;
    auto get() -> std::span<std::byte> final;
    // 64 or 63 digits after an optional prefix; the empty text (or the
    // prefix alone) succeeds and keeps the value.
    auto DecodeHex(std::string_view hex) -> bool final;
    // Only a request of 32 bytes succeeds.
    auto Randomize(const std::size_t size) -> bool final;
    // Always false: the length is fixed.
    auto resize(const std::size_t size) -> bool final;
    // A Writer over the 32 inline bytes.
    auto WriteInto() noexcept(false) -> Writer final;

    Hash() noexcept;
    // Throws std::out_of_range unless the view holds exactly 32 bytes.
    explicit Hash(const ReadView bytes) noexcept(false);
    Hash(const Hash& rhs) noexcept;
    auto operator=(const Hash& rhs) noexcept -> Hash&;
    auto operator=(Hash&& rhs) noexcept -> Hash&;

    ~Hash() override;

private:
    std::array<std::byte, payload_size_> buf_{};
};
}  // namespace lumvex::base
