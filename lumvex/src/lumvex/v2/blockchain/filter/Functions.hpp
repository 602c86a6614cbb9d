#pragma once

// The Golomb-coded set machinery under every compact filter, and the filter
// hash, filter header and type-code functions the node and the checkpoints
// use.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/v2/blockchain/filter/GCS.internal.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::blockchain::filter::gcs
{
using SipKey = std::array<unsigned char, 16>;

// The key of a filter: the first 16 bytes of key, zero-padded. Throws
// std::runtime_error "Invalid key size: " and the size when key is longer.
auto make_key(std::string_view key) noexcept(false) -> SipKey;
// The element's SipHash-2-4 value, the 8 output bytes read little-endian.
auto siphash(const SipKey& key, std::string_view item) noexcept
    -> std::uint64_t;
// The upper 64 bits of value × range: order-preserving into [0, range).
auto hash_to_range(std::uint64_t range, std::uint64_t value) noexcept
    -> std::uint64_t;
auto hash_to_range(
    const SipKey& key,
    std::uint64_t range,
    std::string_view item) noexcept -> std::uint64_t;
// Maps every target (empty ones included) into [0, N × M) and sorts;
// duplicates stay.
auto hashed_set_construct(
    const SipKey& key,
    std::uint32_t N,
    std::uint32_t M,
    std::span<const std::string_view> targets,
    util::alloc::Default alloc) noexcept(false) -> Elements;
// Golomb-Rice code of ascending values with parameter P. With
// bip158Repeats a repeated value and a first value of 0 write BIP-158's
// zero delta; without, they write no code at all (the ES encoding).
auto golomb_encode(
    std::uint8_t P,
    std::span<const std::uint64_t> values,
    bool bip158Repeats,
    util::alloc::Default alloc) noexcept(false) -> std::pmr::vector<std::byte>;
// N values (P below 32); codes missing at the end repeat the last value.
// Only streams that passed golomb_check decode to what was encoded.
auto golomb_decode(
    std::uint32_t N,
    std::uint8_t P,
    std::span<const std::byte> encoded,
    util::alloc::Default alloc) noexcept(false) -> Elements;
// Walks a code stream of N elements without keeping its values and throws
// std::runtime_error with the reason unless the bytes are exactly what
// golomb_encode writes for some N ascending values: a stream that ends
// inside a code or, with zeroDeltas, before the N-th code; a zero delta
// without zeroDeltas (that encoder writes nothing for a repeat, so its
// stream may end early, in zero padding); bytes after the byte holding the
// last code; padding bits that are not zero. P below 32.
auto golomb_check(
    std::uint32_t N,
    std::uint8_t P,
    bool zeroDeltas,
    std::span<const std::byte> encoded) noexcept(false) -> void;
// Whether filters with these parameters write BIP-158's zero delta for a
// repeated value and a first value of 0: every pair but ES's.
auto writes_zero_deltas(std::uint8_t P, std::uint32_t M) noexcept -> bool;
// The most elements a code stream of this many bytes can stand for: each
// BIP-158 code takes at least P + 1 bits; ES adds a small allowance for its
// uncoded repeats.
auto max_elements(std::uint8_t P, std::uint32_t M, std::size_t bytes) noexcept
    -> std::uint64_t;
}  // namespace lumvex::blockchain::filter::gcs

namespace lumvex::blockchain::filter::internal
{
// Reads the element count from the front of the native form and advances
// past it. Throws std::runtime_error "failed to decode element count" or
// "element count is not minimally encoded" (the filter hash covers the
// bytes as received, so only the one encoding is taken), or
// std::out_of_range "input value too large to fit in output".
auto DecodeCfilterElementCount(std::string_view& bytes) noexcept(false)
    -> std::uint32_t;
// Double SHA-256 of the native form.
auto FilterToHash(const api::Session& api, std::string_view filter) noexcept
    -> gcs::Hash;
auto FilterHashToHeader(
    const api::Session& api,
    std::string_view hash,
    std::string_view previous) noexcept -> gcs::Header;
auto FilterToHeader(
    const api::Session& api,
    std::string_view filter,
    std::string_view previous) noexcept -> gcs::Header;
// The one-byte type code of the peer protocol for the chain. Throws
// std::runtime_error when the chain has no code for the type.
auto Serialize(blockchain::Type chain, gcs::Type type) noexcept(false)
    -> std::uint8_t;
// 88 is ES; 0 is the chain's basic type (Basic_BIP158 or
// Basic_BCHVariant); anything else, or a chain without a parameter row, is
// Unknown.
auto Deserialize(blockchain::Type chain, std::uint8_t code) noexcept
    -> gcs::Type;
// The chain's default filter type; Unknown for a chain without a row.
auto DefaultFilter(blockchain::Type chain) noexcept -> gcs::Type;
// The 40-byte stored form of a block position in the filter and block
// stores: the height as 8 bytes little-endian, then the 32 hash bytes.
auto SerializePosition(
    const blockchain::block::Position& position,
    util::alloc::Default alloc = {}) noexcept -> base::ByteArray;
// Fewer than 8 bytes give the position of no block; 8 bytes give the
// height with a null hash; 9 to 40 bytes fill the hash from its start;
// more than 40 leave the hash null (with an error line).
auto DeserializePosition(std::string_view bytes) noexcept
    -> blockchain::block::Position;
// The amount as text in the default scale of the chain's unit, for the
// descriptions of inputs and outputs.
auto Format(blockchain::Type chain, const base::Amount& amount) noexcept(false)
    -> std::string;
}  // namespace lumvex::blockchain::filter::internal
