#include "lumvex/v2/crypto/hd/Steps.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"

namespace lumvex::crypto::hd
{
namespace
{
auto put_big_endian(Index index, std::byte* out) noexcept -> void
{
    out[0] = static_cast<std::byte>((index >> 24u) & 0xffu);
    out[1] = static_cast<std::byte>((index >> 16u) & 0xffu);
    out[2] = static_cast<std::byte>((index >> 8u) & 0xffu);
    out[3] = static_cast<std::byte>(index & 0xffu);
}

auto put_little_endian(Index index, std::byte* out) noexcept -> void
{
    out[0] = static_cast<std::byte>(index & 0xffu);
    out[1] = static_cast<std::byte>((index >> 8u) & 0xffu);
    out[2] = static_cast<std::byte>((index >> 16u) & 0xffu);
    out[3] = static_cast<std::byte>((index >> 24u) & 0xffu);
}

auto copy(ReadView in, std::byte* out) noexcept -> void
{
    if (false == in.empty()) { std::memcpy(out, in.data(), in.size()); }
}
}  // namespace

auto check_entropy(
    ReadView entropy,
    std::size_t minimum,
    std::size_t maximum) noexcept(false) -> void
{
    if ((entropy.size() < minimum) || (entropy.size() > maximum)) {
        throw std::invalid_argument{
            "invalid entropy size (" + std::to_string(entropy.size()) + ")"};
    }
}

auto hmac_sha512(
    const api::crypto::Hash& hash,
    ReadView key,
    ReadView data,
    std::span<std::byte, 64> out,
    std::string_view error) noexcept(false) -> void
{
    if (false == hash.HMAC(
                     HashType::Sha512, key, data,
                     util::preallocated(out.size(), out.data()))) {
        throw std::runtime_error{std::string{error}};
    }
}

auto check_not_zero(ReadView bytes, asymmetric::Algorithm key) noexcept(false)
    -> void
{
    const auto set = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return '\0' != c; });

    if (false == set) {
        throw std::runtime_error{std::string{"invalid "}
                                     .append(asymmetric::print(key))
                                     .append(" scalar value")};
    }
}
}  // namespace lumvex::crypto::hd

namespace lumvex::crypto::hd::ed25519
{
namespace
{
auto refuse_size(std::string_view what, std::size_t size) noexcept(false)
    -> void
{
    throw std::invalid_argument{std::string{what} + std::to_string(size)};
}
}  // namespace

auto check_import(ReadView publicKey) noexcept(false) -> void
{
    if (32u != publicKey.size()) {
        refuse_size("invalid ed25519 public key size: ", publicKey.size());
    }
}

auto check_import(
    ReadView scalar,
    ReadView secretKey,
    ReadView witness,
    ReadView publicKey) noexcept(false) -> void
{
    if (false == scalar.empty()) {
        throw std::invalid_argument{"scalar present but not expected"};
    }

    if (64u != secretKey.size()) {
        refuse_size("invalid ed25519 secret key size: ", secretKey.size());
    }

    if (false == witness.empty()) {
        throw std::invalid_argument{"witness present but not expected"};
    }

    if ((false == publicKey.empty()) && (32u != publicKey.size())) {
        refuse_size("invalid ed25519 public key size: ", publicKey.size());
    }
}

auto check_child(
    ReadView secretKey,
    bool hasScalar,
    bool hasWitness,
    ReadView chaincode,
    const ReadView* publicKey) noexcept(false) -> void
{
    if (64u != secretKey.size()) {
        refuse_size("wrong size for ed25519 secret key: ", secretKey.size());
    }

    if (hasScalar) {
        throw std::invalid_argument{"scalar present but not expected"};
    }

    if (hasWitness) {
        throw std::invalid_argument{"witness present but not expected"};
    }

    if (32u != chaincode.size()) {
        refuse_size("wrong size for ed25519 chain code: ", chaincode.size());
    }

    if ((nullptr != publicKey) && (32u != publicKey->size())) {
        refuse_size("wrong size for ed25519 public key: ", publicKey->size());
    }
}

auto check_expanded(ReadView secretKey) noexcept(false) -> void
{
    const auto low = static_cast<unsigned char>(secretKey.at(0));
    const auto high = static_cast<unsigned char>(secretKey.at(31));

    if ((0u != (low & 0x07u)) || (0x40u != (high & 0xc0u))) {
        throw std::invalid_argument{
            "invalid ed25519 secret key: kL is not a clamped scalar"};
    }
}

auto check_child(ReadView publicKey, ReadView chaincode) noexcept(false) -> void
{
    if (32u != publicKey.size()) {
        refuse_size("wrong size for ed25519 public key: ", publicKey.size());
    }

    if (32u != chaincode.size()) {
        refuse_size("wrong size for ed25519 chain code: ", chaincode.size());
    }
}
}  // namespace lumvex::crypto::hd::ed25519

namespace lumvex::crypto::hd::evernym
{
auto root(const api::crypto::Hash& hash, ReadView entropy) noexcept(false)
    -> Root
{
    static constexpr auto secretLabel = ReadView{"ZQW48-Hk90716 amulet fog"};
    static constexpr auto chainLabel = ReadView{"VRT61-Jw47083 tulip moss"};
    check_entropy(entropy, 16, 64);
    auto out = Root{factory::Secret(64), factory::Secret(32)};
    auto secret = out.secret_key_.get().first<64>();
    hmac_sha512(
        hash, secretLabel, entropy, secret,
        "failed to calculate master secret");
    provider::ed25519::clamp_scalar_bip39(secret.first<32>());
    check_not_zero(out.secret_key_.Bytes(), asymmetric::Algorithm::ED25519);
    auto chain = factory::Secret(64);
    hmac_sha512(
        hash, chainLabel, entropy, chain.get().first<64>(),
        "failed to calculate master chain code");
    copy(chain.Bytes().substr(32), out.chain_code_.get().data());

    return out;
}

auto input(std::byte prefix, ReadView data, Index index) noexcept(false)
    -> base::Secret
{
    auto out = factory::Secret(data.size() + 5u);
    auto* bytes = out.get().data();
    bytes[0] = prefix;
    copy(data, bytes + 1);
    put_little_endian(index, bytes + 1 + data.size());

    return out;
}

auto z_prefix(Index index) noexcept -> std::byte
{
    return is_hardened(index) ? std::byte{0x00} : std::byte{0x02};
}

auto c_prefix(Index index) noexcept -> std::byte
{
    return is_hardened(index) ? std::byte{0x01} : std::byte{0x03};
}
}  // namespace lumvex::crypto::hd::evernym

namespace lumvex::crypto::hd::sodium
{
auto input(ReadView key, Index index) noexcept(false) -> base::Secret
{
    const auto expected = is_hardened(index) ? 64u : 32u;

    if (expected != key.size()) {
        throw std::invalid_argument{
            "wrong key size for a child step: " + std::to_string(key.size())};
    }

    auto out = factory::Secret(68);
    auto* bytes = out.get().data();
    copy(key, bytes);
    put_big_endian(index, bytes + key.size());

    return out;
}
}  // namespace lumvex::crypto::hd::sodium

namespace lumvex::crypto::hd::cprng
{
auto salt(asymmetric::Algorithm key) noexcept(false) -> std::string_view
{
    using enum asymmetric::Algorithm;

    switch (key) {
    case Legacy:
        return "RSA";
    case ML_DSA:
        return "ML-DSA";
    case ML_KEM:
        return "ML-KEM";
    case invalid_asymmetric_algorithm:
    case Null:
    case Secp256k1:
    case ED25519:
    case Curve25519:
        break;
    }

    throw std::invalid_argument{
        std::string{"unsupported asymmetric key type: "}.append(
            asymmetric::print(key))};
}

auto kmac(
    const api::crypto::Hash& hash,
    ReadView key,
    ReadView data,
    std::span<std::byte> out,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    auto hasher = hash.HasherBasic(HashType::KMAC_256, key, out.size(), alloc);

    if ((false == hasher.IsValid()) ||
        (false == hasher(data, WriteBuffer{out.data(), out.size()}))) {
        throw std::runtime_error{"failed to calculate node"};
    }
}

auto input(ReadView secretKey, Index index) noexcept(false) -> base::Secret
{
    if (64u != secretKey.size()) {
        throw std::runtime_error{"failed to reserve preimage"};
    }

    auto out = factory::Secret(68);
    auto* bytes = out.get().data();
    copy(secretKey, bytes);
    put_big_endian(index, bytes + 64);

    return out;
}
}  // namespace lumvex::crypto::hd::cprng
