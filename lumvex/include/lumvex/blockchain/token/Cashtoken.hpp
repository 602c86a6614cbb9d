#pragma once

// The cash token an output of a Bitcoin Cash family chain may carry
// (CashTokens, CHIP-2022-02): its fields, the token prefix written in front
// of the output's locking script, and its form in a stored output.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/token/Types.hpp"
#include "lumvex/protobuf/Types.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::blockchain::token::cashtoken
{
// The token prefix marker.
inline constexpr auto marker_ = std::byte{0xef};

// A view of a value's fields; valid while the value lives.
struct View
{
    std::string_view category_{};
    bool nft_{};
    std::uint8_t capability_{};
    // Empty when there is no commitment.
    std::string_view commitment_{};
    // Null when there is no amount.
    const base::Amount* amount_{};
};

struct Value
{
    std::array<std::byte, 32> category_{};
    bool nft_{};
    // 0 none, 1 mutable, 2 minting.
    std::uint8_t capability_{};
    std::optional<base::ByteArray> commitment_{};
    // The fungible amount: a whole number that fits 64 bits.
    std::optional<base::Amount> amount_{};

    // The length of the token prefix.
    [[nodiscard]] auto Bytes() const noexcept -> std::size_t;
    // Writes the token prefix: the marker, the category, the bitfield, then
    // the commitment (when present and not empty) and the amount (when
    // present) with their CompactSize forms. Throws std::runtime_error when
    // the writer refuses the space or its buffer misbehaves.
    auto Serialize(Writer&& out) const noexcept(false) -> void;
    // Fills the output record's cashtoken member.
    auto Serialize(protobuf::BlockchainTransactionOutput& out) const
        noexcept(false) -> void;
    [[nodiscard]] auto View() const noexcept -> cashtoken::View;

    friend auto operator==(const Value&, const Value&) noexcept -> bool;
};

// The output record's token; empty when it has none. Throws
// std::runtime_error "invalid category" for a category that is not 32 bytes
// and "invalid capability" for a capability above 2.
auto deserialize(const protobuf::BlockchainTransactionOutput& in) noexcept(
    false) -> std::optional<Value>;
// Reads a token prefix from the front of bytes, advancing past it. out is
// emptied first; bytes that do not start with the marker are left as they
// are. Takes a prefix only in the form Serialize writes back: throws
// std::runtime_error when the prefix is cut short, a CompactSize does not
// decode (non-minimal ones included), bit 0x80 of the bitfield is set,
// capability bits come without the NFT bit or name a capability above 2, or
// a commitment is announced with length 0, leaving bytes consumed up to the
// failing field.
auto deserialize(std::string_view& bytes, std::optional<Value>& out) noexcept(
    false) -> void;
}  // namespace lumvex::blockchain::token::cashtoken

namespace lumvex::blockchain::token
{
// A token on chain with the first 32 bytes of the hexadecimal text as its
// id, the rest zero.
auto from_hex(type::Type chain, Type type, std::string_view hex) noexcept
    -> Descriptor;
}  // namespace lumvex::blockchain::token
