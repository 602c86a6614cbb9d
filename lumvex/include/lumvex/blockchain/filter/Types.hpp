#pragma once

// Compact block filter types (BIP-158 and the library's own ES type) and
// their Golomb-Rice parameters.

#include <cstdint>
#include <string_view>
#include <utility>

namespace lumvex::blockchain::filter::gcs
{
// Stored in records and exchanged with peers: never renumber.
enum class Type : std::uint32_t
{
    Basic_BIP158 = 0,
    Basic_BCHVariant = 1,
    ES = 88,
    Unknown = 2147483647,
};

// The enumerator's name; "unknown filter::gcs::Type" for any other number.
auto print(Type type) noexcept -> std::string_view;
// The Golomb parameter P (bits) and the false-positive rate M of the type.
// Throws std::out_of_range "invalid type" for Unknown and any other number.
auto params(Type type) noexcept(false)
    -> std::pair<std::uint8_t, std::uint32_t>;
// The SipHash key of every filter of a block: the first 16 bytes of the
// block hash in its stored byte order. A shorter view is returned whole.
auto key(std::string_view blockHash) noexcept -> std::string_view;
}  // namespace lumvex::blockchain::filter::gcs
