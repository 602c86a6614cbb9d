#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"

#include <boost/multiprecision/cpp_int.hpp>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "lumvex/base/Data.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/crypto/hd/InvalidChild.hpp"

namespace lumvex::crypto::provider::ed25519
{
namespace
{
auto size_error(
    std::string_view prefix,
    std::size_t found,
    std::size_t required) -> std::invalid_argument
{
    auto text = std::string{prefix};
    text.append(std::to_string(found));
    text.append(" vs required size: ");
    text.append(std::to_string(required));

    return std::invalid_argument{text};
}

template <std::size_t N>
auto check(ReadView in, std::string_view prefix) noexcept(false)
    -> std::span<const std::byte, N>
{
    if (N != in.size()) { throw size_error(prefix, in.size(), N); }

    return std::span<const std::byte, N>{
        reinterpret_cast<const std::byte*>(in.data()), N};
}

template <std::size_t N>
auto write(std::span<std::byte> out, std::string_view prefix) noexcept(false)
    -> std::span<std::byte, N>
{
    if (N != out.size()) { throw size_error(prefix, out.size(), N); }

    return out.first<N>();
}

auto view(std::span<const std::byte> in) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}

constexpr auto hash_{"incorrect hash size: "};
constexpr auto pubkey_{"incorrect public key size: "};
constexpr auto scalar_{"incorrect scalar size: "};
constexpr auto seckey_{"incorrect secret key size: "};
constexpr auto signature_{"incorrect signature size: "};
constexpr auto write_pubkey_{"incorrect pubkey size: "};
constexpr auto write_seckey_{"incorrect seckey size: "};

auto u8(std::byte b) noexcept -> unsigned
{
    return std::to_integer<unsigned>(b);
}

using U256 = boost::multiprecision::uint256_t;

auto load_u256(ScalarView in) noexcept -> U256
{
    auto out = U256{};
    for (auto i = in.size(); i > 0u; --i) {
        out <<= 8;
        out |= u8(in[i - 1u]);
    }

    return out;
}

// ℓ = 2^252 + 27742317777372353535851937790883648493.
auto group_order() noexcept -> const U256&
{
    static const auto l = [] {
        auto out = U256{1};
        out <<= 252;
        out += U256{"27742317777372353535851937790883648493"};

        return out;
    }();

    return l;
}
}  // namespace

auto check_hash(ReadView in) noexcept(false) -> HashView
{
    return check<hash_size_>(in, hash_);
}

auto check_hash(const base::Data& in) noexcept(false) -> HashView
{
    return check_hash(in.Bytes());
}

auto check_pubkey(ReadView in) noexcept(false) -> PubkeyView
{
    return check<pubkey_size_>(in, pubkey_);
}

auto check_pubkey(const base::Data& in) noexcept(false) -> PubkeyView
{
    return check_pubkey(in.Bytes());
}

auto check_scalar(ReadView in) noexcept(false) -> ScalarView
{
    return check<scalar_size_>(in, scalar_);
}

auto check_scalar(const base::Data& in) noexcept(false) -> ScalarView
{
    return check_scalar(in.Bytes());
}

auto check_scalar(std::span<const std::byte> in) noexcept(false) -> ScalarView
{
    return check_scalar(view(in));
}

auto check_seckey(ReadView in) noexcept(false) -> SeckeyView
{
    return check<seckey_size_>(in, seckey_);
}

auto check_seckey(const base::Data& in) noexcept(false) -> SeckeyView
{
    return check_seckey(in.Bytes());
}

auto check_signature(ReadView in) noexcept(false) -> SignatureView
{
    return check<signature_size_>(in, signature_);
}

auto write_hash(base::Data& out) noexcept(false) -> HashWrite
{
    return write<hash_size_>(out.get(), hash_);
}

auto write_pubkey(base::Data& out) noexcept(false) -> PubkeyWrite
{
    return write_pubkey(out.get());
}

auto write_pubkey(WriteBuffer& out) noexcept(false) -> PubkeyWrite
{
    return write_pubkey(out.as_span());
}

auto write_pubkey(std::span<std::byte> out) noexcept(false) -> PubkeyWrite
{
    return write<pubkey_size_>(out, write_pubkey_);
}

auto write_scalar(base::Data& out) noexcept(false) -> ScalarWrite
{
    return write_scalar(out.get());
}

auto write_scalar(WriteBuffer& out) noexcept(false) -> ScalarWrite
{
    return write_scalar(out.as_span());
}

auto write_scalar(std::span<std::byte> out) noexcept(false) -> ScalarWrite
{
    return write<scalar_size_>(out, scalar_);
}

auto write_seckey(base::Data& out) noexcept(false) -> SeckeyWrite
{
    return write_seckey(out.get());
}

auto write_seckey(WriteBuffer& out) noexcept(false) -> SeckeyWrite
{
    return write_seckey(out.as_span());
}

auto write_seckey(std::span<std::byte> out) noexcept(false) -> SeckeyWrite
{
    return write<seckey_size_>(out, write_seckey_);
}

auto clamp_scalar(ScalarWrite scalar) noexcept -> void
{
    scalar[0] &= std::byte{0xf8};
    scalar[31] &= std::byte{0x3f};
    scalar[31] |= std::byte{0x40};
}

auto clamp_scalar_bip39(ScalarWrite scalar) noexcept -> void
{
    scalar[0] &= std::byte{0xf8};
    scalar[31] &= std::byte{0x1f};
    scalar[31] |= std::byte{0x40};
}

auto get_tweak(std::span<const std::byte, 32> zl) noexcept(false)
    -> base::Secret
{
    auto out = factory::Secret(scalar_size_);
    auto bytes = out.get();
    auto carry = 0u;

    for (auto k = 0u; k < 28u; ++k) {
        const auto in = u8(zl[k]);
        bytes[k] = static_cast<std::byte>(((in << 3) | carry) & 0xffu);
        carry = in >> 5;
    }

    bytes[28] = static_cast<std::byte>(carry);

    return out;
}

auto scalar_tweak(
    ScalarView parent,
    ScalarView tweak,
    ScalarWrite out) noexcept(false) -> void
{
    auto carry = 0u;

    for (auto i = 0u; i < scalar_size_; ++i) {
        const auto sum = u8(parent[i]) + u8(tweak[i]) + carry;
        out[i] = static_cast<std::byte>(sum & 0xffu);
        carry = sum >> 8;
    }

    if (0u != carry) { throw std::invalid_argument{"scalar tweek overflow"}; }

    verify_divisible_by_eight(std::span<const std::byte, 1>{out.data(), 1});

    // A parent made by the RFC clamp may have bit 253 set, and a large
    // enough tweak then carries into bit 255. Such a child is no valid
    // clamped scalar; it is discarded like a multiple of ℓ rather than
    // treated as a programming error.
    if (0u != (u8(out[31]) & 0x80u)) { throw hd::InvalidChild{}; }

    verify_top_bits_ed25519(out);

    if (is_scalar_zero_mod_l(out)) { throw hd::InvalidChild{}; }
}

auto mod256_add(ScalarView a, ScalarView b, ScalarWrite out) noexcept -> void
{
    auto carry = 0u;

    for (auto i = 0u; i < scalar_size_; ++i) {
        const auto sum = u8(a[i]) + u8(b[i]) + carry;
        out[i] = static_cast<std::byte>(sum & 0xffu);
        carry = sum >> 8;
    }
}

auto seckey_tweak(SeckeyView parent, HashView z, SeckeyWrite out) noexcept(
    false) -> void
{
    const auto tweak = get_tweak(z.first<32>());
    const auto t = check_scalar(tweak.Bytes());
    auto kl = out.first<scalar_size_>();

    try {
        scalar_tweak(parent.first<scalar_size_>(), t, kl);
    } catch (const hd::InvalidChild&) {
        if (0u != (u8(kl[31]) & 0x80u)) {
            throw std::runtime_error{
                "BIP32-Ed25519: child key invalid (kL bit 255 set), discard "
                "child"};
        }

        throw std::runtime_error{
            "BIP32-Ed25519: child key invalid (kL divisible by curve order), "
            "discard child"};
    }

    mod256_add(
        parent.last<scalar_size_>(), z.last<scalar_size_>(),
        out.last<scalar_size_>());
}

auto pubkey_tweak(PubkeyView parent, HashView z, PubkeyWrite out) noexcept(
    false) -> void
{
    const auto tweak = get_tweak(z.first<32>());
    const auto point = scalar_to_point(check_scalar(tweak.Bytes()));
    pubkey_add(parent, point, out);

    if (is_identity_point(out)) {
        throw std::runtime_error{
            "BIP32-Ed25519: child key invalid (identity point), discard "
            "child"};
    }
}

auto is_scalar_zero_mod_l(ScalarView scalar) noexcept -> bool
{
    return 0u == (load_u256(scalar) % group_order());
}

auto verify_top_bits_ed25519(ScalarView scalar) noexcept -> void
{
    const auto top = u8(scalar[31]);

    if (0u != (top & 0x80u)) {
        util::LogAbort()(LVX_LOC)(
            "Ed25519 scalar: bit 255 set (programming error)")
            .Abort();
    } else if (0u == (top & 0x40u)) {
        util::LogAbort()(LVX_LOC)(
            "Ed25519 scalar: bit 254 clear (programming error)")
            .Abort();
    }
}

auto verify_divisible_by_eight(std::span<const std::byte, 1> low) noexcept
    -> void
{
    if (0u != (u8(low[0]) & 0x07u)) {
        util::LogAbort()(LVX_LOC)(
            "Ed25519 scalar: input is not a multiple of 8 (programming error)")
            .Abort();
    }
}

auto is_identity_point(std::span<const std::byte, 32> point) noexcept -> bool
{
    static constexpr auto identityPoint = [] {
        auto out = std::array<std::byte, 32>{};
        out[0] = std::byte{0x01};

        return out;
    }();

    return std::equal(point.begin(), point.end(), identityPoint.begin());
}

auto expand_secret(SeckeyView key) noexcept(false) -> base::Secret
{
    return sodium::ed25519::expand_secret(key);
}

auto pubkey_add(PubkeyView a, PubkeyView b, PubkeyWrite out) noexcept(false)
    -> void
{
    sodium::ed25519::pubkey_tweak(a, b, out);
}

auto scalar_to_point(ScalarView scalar) noexcept(false)
    -> std::array<std::byte, pubkey_size_>
{
    return sodium::ed25519::scalar_to_point(scalar);
}
}  // namespace lumvex::crypto::provider::ed25519
