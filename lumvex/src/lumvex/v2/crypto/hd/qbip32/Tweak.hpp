#pragma once

// The values a QBIP-32 node works with: the 96-byte KMAC-256 output of a
// root or of a derivation step, seen as three 32-byte parts (the first and
// second become key material, the third the chain code), the tag that
// separates the key algorithms, and the 256-bit addition the secp256k1,
// ML-DSA and ML-KEM members use to carry their secrets down the tree.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::crypto
{
class Hash;
}  // namespace lumvex::api::crypto

namespace lumvex::crypto::hd::qbip32
{
inline constexpr std::size_t hash_size_{96};
inline constexpr std::size_t part_size_{32};

using Part = std::span<const std::byte, part_size_>;
using PartWrite = std::span<std::byte, part_size_>;

enum class IntegerEncoding : std::uint8_t
{
    little_endian = 0,
    big_endian = 1,
};

// A view of 96 bytes as three parts; it owns nothing.
class ParsedHash
{
public:
    [[nodiscard]] auto First() const noexcept -> Part;
    [[nodiscard]] auto Second() const noexcept -> Part;
    [[nodiscard]] auto Third() const noexcept -> Part;

    // Throws std::invalid_argument "invalid hash size: <length>" unless the
    // view holds exactly 96 bytes.
    explicit ParsedHash(std::span<const std::byte> hash) noexcept(false);
    explicit ParsedHash(ReadView hash) noexcept(false);

private:
    std::span<const std::byte, hash_size_> hash_;
};

// One derivation step: KMAC-256 with a 768-bit output and no customisation
// string, keyed with key over data.
class Tweak
{
public:
    [[nodiscard]] auto Bytes() const noexcept -> ReadView;
    [[nodiscard]] auto Parsed() const noexcept -> const ParsedHash&
    {
        return parsed_;
    }

    // Throws std::runtime_error "unable to construct KMAC256 hasher" or
    // "unable to calculate KMAC256 hash".
    Tweak(
        const api::crypto::Hash& hash,
        ReadView key,
        ReadView data,
        util::alloc::Strategy& alloc) noexcept(false);
    // The next candidate: the previous tweak's 96 bytes hashed again.
    Tweak(
        const api::crypto::Hash& hash,
        ReadView key,
        const Tweak& previous,
        util::alloc::Strategy& alloc) noexcept(false);
    Tweak(const Tweak& rhs) noexcept(false);
    Tweak(Tweak&& rhs) noexcept(false);
    auto operator=(const Tweak&) -> Tweak& = delete;
    auto operator=(Tweak&&) -> Tweak& = delete;
    ~Tweak() = default;

    friend auto swap(Tweak& lhs, Tweak& rhs) noexcept -> void;

private:
    base::Secret bytes_;
    ParsedHash parsed_;
};

// KMAC-256 of data under key into out, 96 bytes; the errors of Tweak.
auto kmac(
    const api::crypto::Hash& hash,
    ReadView key,
    ReadView data,
    std::span<std::byte, hash_size_> out,
    util::alloc::Strategy& alloc) noexcept(false) -> void;

// (a + b) mod 2^256, written from byte 0 of out as the shortest byte string
// that holds the sum (one zero byte for a zero sum); the bytes of out after
// it keep their value. Big-endian reads and writes the most significant
// byte first, so a sum below 2^248 lands shifted toward the front rather
// than right-aligned: keys derived by QBIP-32 depend on exactly this.
auto mod256_add(
    IntegerEncoding encoding,
    Part a,
    Part b,
    PartWrite out) noexcept -> void;

// The name in "QBIP-32: <name>" for a key algorithm at a key strength;
// throws std::invalid_argument "qbip32 algorithm tag not defined for
// asymmetric key type <algorithm> with key strength <strength>".
auto tag_name(asymmetric::Algorithm key, std::int32_t strength) noexcept(false)
    -> std::string_view;
}  // namespace lumvex::crypto::hd::qbip32
