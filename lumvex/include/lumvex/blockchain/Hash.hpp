#pragma once

// A 32-byte block-chain hash, held and compared in stored byte order (the
// order of the peer protocol). Block hashes, transaction ids and merkle
// nodes are distinct kinds of it, so that one cannot be passed for another.

#include <string_view>

#include "lumvex/base/Hash.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::blockchain
{
class Hash : public base::Hash
{
public:
    // The 32 bytes as an unsigned 256-bit number, first byte least
    // significant.
    [[nodiscard]] auto AsAmount() const noexcept(false) -> base::Amount;

    Hash() noexcept;
    // Throws std::out_of_range unless bytes holds exactly 32 bytes.
    explicit Hash(ReadView bytes) noexcept(false);
    // An optional 0x prefix, then 63 or 64 digits in stored byte order; the
    // empty text gives the null hash. Throws std::runtime_error("invalid
    // hash") when the text does not decode.
    Hash(const util::HexType&, std::string_view hex) noexcept(false);
    Hash(const Hash& rhs) noexcept;
    Hash(Hash&& rhs) noexcept;
    auto operator=(const Hash& rhs) noexcept -> Hash&;
    auto operator=(Hash&& rhs) noexcept -> Hash&;

    ~Hash() override;
};

// The hash read as an unsigned number (first byte least significant),
// written as 64 hexadecimal digits, most significant first: the bytes in
// reverse order.
[[nodiscard]] auto hash_to_number(const Hash& hash) noexcept -> std::string;
// Decodes hex and writes its bytes reversed into exactly that many bytes of
// out. False, with nothing written, for text that does not decode, for the
// empty text, or when out does not hand over the size.
[[nodiscard]] auto number_to_hash(
    const util::HexType&,
    std::string_view hex,
    Writer&& out) noexcept -> bool;
}  // namespace lumvex::blockchain
