#include "lumvex/v2/crypto/hd/qbip32/Tweak.hpp"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::crypto::hd::qbip32
{
namespace
{
auto check_hash(std::span<const std::byte> hash) noexcept(false)
    -> std::span<const std::byte, hash_size_>
{
    if (hash_size_ != hash.size()) {
        throw std::invalid_argument{
            "invalid hash size: " + std::to_string(hash.size())};
    }

    return hash.first<hash_size_>();
}

auto as_bytes(ReadView view) noexcept -> std::span<const std::byte>
{
    return {reinterpret_cast<const std::byte*>(view.data()), view.size()};
}

auto make_secret(
    const api::crypto::Hash& hash,
    ReadView key,
    ReadView data,
    util::alloc::Strategy& alloc) noexcept(false) -> base::Secret
{
    auto out = factory::Secret(hash_size_);
    kmac(hash, key, data, out.get().first<hash_size_>(), alloc);

    return out;
}
}  // namespace

ParsedHash::ParsedHash(std::span<const std::byte> hash) noexcept(false)
    : hash_(check_hash(hash))
{
}

ParsedHash::ParsedHash(ReadView hash) noexcept(false)
    : ParsedHash(as_bytes(hash))
{
}

auto ParsedHash::First() const noexcept -> Part
{
    return hash_.subspan<0, part_size_>();
}

auto ParsedHash::Second() const noexcept -> Part
{
    return hash_.subspan<part_size_, part_size_>();
}

auto ParsedHash::Third() const noexcept -> Part
{
    return hash_.subspan<2 * part_size_, part_size_>();
}

Tweak::Tweak(
    const api::crypto::Hash& hash,
    ReadView key,
    ReadView data,
    util::alloc::Strategy& alloc) noexcept(false)
    : bytes_(make_secret(hash, key, data, alloc))
    , parsed_(bytes_.Bytes())
{
}

Tweak::Tweak(
    const api::crypto::Hash& hash,
    ReadView key,
    const Tweak& previous,
    util::alloc::Strategy& alloc) noexcept(false)
    : Tweak(hash, key, previous.Bytes(), alloc)
{
}

Tweak::Tweak(const Tweak& rhs) noexcept(false)
    : bytes_(rhs.bytes_)
    , parsed_(bytes_.Bytes())
{
}

Tweak::Tweak(Tweak&& rhs) noexcept(false)
    : Tweak(rhs)
{
}

auto Tweak::Bytes() const noexcept -> ReadView
{
    return bytes_.Bytes();
}

auto swap(Tweak& lhs, Tweak& rhs) noexcept -> void
{
    lhs.bytes_.swap(rhs.bytes_);
    lhs.parsed_ = ParsedHash{lhs.bytes_.Bytes()};
    rhs.parsed_ = ParsedHash{rhs.bytes_.Bytes()};
}

auto kmac(
    const api::crypto::Hash& hash,
    ReadView key,
    ReadView data,
    std::span<std::byte, hash_size_> out,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    auto hasher = hash.HasherBasic(HashType::KMAC_256, key, hash_size_, alloc);

    if (false == hasher.IsValid()) {
        throw std::runtime_error{"unable to construct KMAC256 hasher"};
    }

    if (false == hasher(data, WriteBuffer{out.data(), out.size()})) {
        throw std::runtime_error{"unable to calculate KMAC256 hash"};
    }
}

auto mod256_add(
    IntegerEncoding encoding,
    Part a,
    Part b,
    PartWrite out) noexcept -> void
{
    const auto bigEndian = (IntegerEncoding::big_endian == encoding);
    // Byte i of the number, least significant first.
    const auto digit = [&](Part in, std::size_t i) -> unsigned {
        const auto pos = bigEndian ? (part_size_ - 1u - i) : i;

        return std::to_integer<unsigned>(in[pos]);
    };
    auto sum = std::array<std::byte, part_size_>{};
    auto carry = 0u;

    for (std::size_t i = 0; i < part_size_; ++i) {
        const auto value = digit(a, i) + digit(b, i) + carry;
        sum[i] = static_cast<std::byte>(value & 0xffu);
        carry = value >> 8u;
    }

    auto length = part_size_;

    while ((1u < length) && (std::byte{0} == sum[length - 1u])) { --length; }

    for (std::size_t i = 0; i < length; ++i) {
        out[i] = bigEndian ? sum[length - 1u - i] : sum[i];
    }
}

auto tag_name(asymmetric::Algorithm key, std::int32_t strength) noexcept(false)
    -> std::string_view
{
    using enum asymmetric::Algorithm;
    struct Row
    {
        asymmetric::Algorithm key_;
        std::int32_t strength_;
        std::string_view name_;
    };
    static constexpr auto rows = std::array<Row, 10>{{
        {Legacy, 0, "rsa"},
        {Secp256k1, 0, "secp256k1"},
        {ED25519, 0, "ed25519"},
        {Curve25519, 0, "curve25519"},
        {ML_DSA, 44, "mldsa-44"},
        {ML_DSA, 65, "mldsa-65"},
        {ML_DSA, 87, "mldsa-87"},
        {ML_KEM, 512, "mlkem-512"},
        {ML_KEM, 768, "mlkem-768"},
        {ML_KEM, 1024, "mlkem-1024"},
    }};

    for (const auto& row : rows) {
        if ((row.key_ == key) && (row.strength_ == strength)) {
            return row.name_;
        }
    }

    throw std::invalid_argument{
        std::string{"qbip32 algorithm tag not defined for asymmetric key type "}
            .append(asymmetric::print(key))
            .append(" with key strength ")
            .append(std::to_string(strength))};
}
}  // namespace lumvex::crypto::hd::qbip32
