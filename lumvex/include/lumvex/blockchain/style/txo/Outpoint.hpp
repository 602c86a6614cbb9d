#pragma once

// A reference to output n of transaction t: the 36 bytes of the Bitcoin wire
// format, the 32 transaction-id bytes as stored followed by the index,
// little-endian. Owns no memory.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::blockchain::style::txo
{
class Outpoint
{
public:
    static constexpr std::size_t size_ = 36;

    // The 36 stored bytes.
    [[nodiscard]] auto Bytes() const noexcept -> std::string_view;
    [[nodiscard]] auto Index() const noexcept -> std::uint32_t;
    // The transaction id in lower-case hex in stored order (the reverse of
    // the usual display order), ":", then the index in decimal.
    [[nodiscard]] auto Str() const noexcept(false) -> std::string;
    // The first 32 stored bytes.
    [[nodiscard]] auto Txid() const noexcept -> std::string_view;

    // Byte-wise over the 36 stored bytes, so within one transaction index
    // 256 (00 01 00 00) sorts before index 1 (01 00 00 00).
    auto operator<=>(const Outpoint& rhs) const noexcept
        -> std::strong_ordering;
    auto operator==(const Outpoint& rhs) const noexcept -> bool;

    // All zero.
    Outpoint() noexcept;
    // Takes the first 36 bytes; throws std::runtime_error "Invalid bytes"
    // for fewer.
    explicit Outpoint(std::string_view bytes) noexcept(false);
    // Throws std::runtime_error "Invalid txid" when the hash is not 32
    // bytes.
    Outpoint(
        const blockchain::transaction::Hash& txid,
        std::uint32_t index) noexcept(false);
    Outpoint(const Outpoint&) noexcept = default;
    auto operator=(const Outpoint&) noexcept -> Outpoint& = default;

private:
    std::array<std::byte, size_> bytes_{};
};
}  // namespace lumvex::blockchain::style::txo

template <>
struct std::hash<lumvex::blockchain::style::txo::Outpoint>
{
    // SipHash-2-4 of the transaction id under a key made of the index's four
    // stored bytes followed by twelve zero bytes.
    auto operator()(const lumvex::blockchain::style::txo::Outpoint& data)
        const noexcept -> std::size_t;
};
