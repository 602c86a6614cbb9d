#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/crypto/hd/InvalidChild.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using ::testing::StrEq;
using ::testing::ThrowsMessage;
namespace ed25519 = lumvex::crypto::provider::ed25519;
using lumvex::test::Hex;
using lumvex::test::UnhexBytes;
using Bytes = std::vector<std::byte>;

auto view(const Bytes& in) -> lumvex::ReadView
{
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}

auto bytes(std::string_view hex) -> Bytes
{
    return UnhexBytes(hex);
}

template <std::size_t N>
auto fixed(std::string_view hex) -> std::array<std::byte, N>
{
    auto in = bytes(hex);
    auto out = std::array<std::byte, N>{};
    EXPECT_EQ(in.size(), N);
    std::copy_n(in.begin(), std::min(N, in.size()), out.begin());

    return out;
}

// A clamped scalar with every free bit set: 2^255 − 8 − (bits 0..2).
constexpr auto largest_clamped_ =
    "f8ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f";
// ℓ, little-endian.
constexpr auto group_order_ =
    "edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010";

TEST(Ed25519Checks, AcceptOnlyTheirSizeAndNameTheSizeFound)
{
    using Check = std::function<std::size_t(lumvex::ReadView)>;
    struct Case
    {
        const char* name;
        Check check;
        std::size_t size;
        const char* prefix;
    };
    const auto cases = std::vector<Case>{
        {"hash", [](auto in) { return ed25519::check_hash(in).size(); }, 64,
         "incorrect hash size: "},
        {"pubkey", [](auto in) { return ed25519::check_pubkey(in).size(); }, 32,
         "incorrect public key size: "},
        {"scalar", [](auto in) { return ed25519::check_scalar(in).size(); }, 32,
         "incorrect scalar size: "},
        {"seckey", [](auto in) { return ed25519::check_seckey(in).size(); }, 64,
         "incorrect secret key size: "},
        {"signature",
         [](auto in) { return ed25519::check_signature(in).size(); }, 64,
         "incorrect signature size: "},
    };

    for (const auto& [name, check, size, prefix] : cases) {
        const auto buffer = std::string(size + 1u, 'x');
        const auto exact = lumvex::ReadView{buffer}.substr(0, size);
        EXPECT_EQ(check(exact), size) << name;

        for (const auto wrong : {size - 1u, size + 1u, std::size_t{0}}) {
            const auto expected = std::string{prefix} + std::to_string(wrong) +
                                  " vs required size: " + std::to_string(size);
            EXPECT_THAT(
                [&] { check(lumvex::ReadView{buffer}.substr(0, wrong)); },
                ThrowsMessage<std::invalid_argument>(StrEq(expected)))
                << name;
        }
    }
}

TEST(Ed25519Checks, ViewTheCallersBytesInEveryForm)
{
    auto secret = lumvex::factory::Secret(64);
    const auto& data = static_cast<const lumvex::base::Data&>(secret);
    EXPECT_EQ(
        static_cast<const void*>(ed25519::check_hash(data).data()),
        secret.data());
    EXPECT_EQ(
        static_cast<const void*>(ed25519::check_seckey(data).data()),
        secret.data());
    EXPECT_EQ(
        static_cast<void*>(ed25519::write_hash(secret).data()), secret.data());
    EXPECT_EQ(
        static_cast<void*>(ed25519::write_seckey(secret).data()),
        secret.data());

    auto key = Bytes(32);
    auto span = std::span<std::byte>{key};
    auto buffer = lumvex::WriteBuffer{key.data(), key.size()};
    EXPECT_EQ(
        ed25519::check_scalar(std::span<const std::byte>{key}).data(),
        key.data());
    EXPECT_EQ(ed25519::write_pubkey(span).data(), key.data());
    EXPECT_EQ(ed25519::write_pubkey(buffer).data(), key.data());
    EXPECT_EQ(ed25519::write_scalar(buffer).data(), key.data());
    EXPECT_EQ(ed25519::write_scalar(span).data(), key.data());
    EXPECT_EQ(ed25519::check_pubkey(view(key)).data(), key.data());
}

TEST(Ed25519Checks, WritableFormsNeverResizeAndNameTheBuffer)
{
    auto secret = lumvex::factory::Secret(33);
    auto failed = lumvex::WriteBuffer{};
    auto wide = Bytes(65);
    auto span = std::span<std::byte>{wide};
    const auto cases =
        std::vector<std::pair<std::function<void()>, std::string>>{
            {[&] { ed25519::write_pubkey(secret); },
             "incorrect pubkey size: 33 vs required size: 32"},
            {[&] { ed25519::write_pubkey(failed); },
             "incorrect pubkey size: 0 vs required size: 32"},
            {[&] { ed25519::write_scalar(secret); },
             "incorrect scalar size: 33 vs required size: 32"},
            {[&] { ed25519::write_scalar(span); },
             "incorrect scalar size: 65 vs required size: 32"},
            {[&] { ed25519::write_seckey(span); },
             "incorrect seckey size: 65 vs required size: 64"},
            {[&] { ed25519::write_seckey(failed); },
             "incorrect seckey size: 0 vs required size: 64"},
            {[&] { ed25519::write_hash(secret); },
             "incorrect hash size: 33 vs required size: 64"},
        };

    for (const auto& [call, expected] : cases) {
        EXPECT_THAT(
            call, ThrowsMessage<std::invalid_argument>(StrEq(expected)));
    }

    EXPECT_EQ(secret.size(), 33u);
}

TEST(Ed25519Clamp, RfcAndBip32Ed25519ClampsSetTheirBits)
{
    struct Case
    {
        const char* in;
        const char* rfc;
        const char* bip32;
    };
    const auto cases = std::vector<Case>{
        {"ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
         "f8ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
         "f8ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff5f"},
        {"0000000000000000000000000000000000000000000000000000000000000000",
         "0000000000000000000000000000000000000000000000000000000000000040",
         "0000000000000000000000000000000000000000000000000000000000000040"},
        {"0701020304050607080910111213141516171819202122232425262728293031",
         "0001020304050607080910111213141516171819202122232425262728293071",
         "0001020304050607080910111213141516171819202122232425262728293051"},
    };

    for (const auto& [in, rfc, bip32] : cases) {
        auto a = fixed<32>(in);
        auto b = fixed<32>(in);
        ed25519::clamp_scalar(a);
        ed25519::clamp_scalar_bip39(b);
        EXPECT_EQ(Hex(a), rfc) << in;
        EXPECT_EQ(Hex(b), bip32) << in;
    }
}

TEST(Ed25519Tweak, IsEightTimesTheFirst28Bytes)
{
    struct Case
    {
        const char* zl;
        const char* tweak;
    };
    const auto cases = std::vector<Case>{
        {"0100000000000000000000000000000000000000000000000000000000000000",
         "0800000000000000000000000000000000000000000000000000000000000000"},
        {"000000000000000000000000000000000000000000000000000000ff00000000",
         "000000000000000000000000000000000000000000000000000000f807000000"},
        // Bytes 28 to 31 do not count.
        {"01000000000000000000000000000000000000000000000000000000ffffffff",
         "0800000000000000000000000000000000000000000000000000000000000000"},
        {"ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
         "f8ffffffffffffffffffffffffffffffffffffffffffffffffffffff07000000"},
    };

    for (const auto& [zl, tweak] : cases) {
        EXPECT_EQ(Hex(ed25519::get_tweak(fixed<32>(zl)).Bytes()), tweak) << zl;
    }
}

TEST(Ed25519ScalarTweak, AddsWithoutReducingModuloTheOrder)
{
    const auto parent = fixed<32>(
        "f8ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff4f");
    const auto tweak = fixed<32>(
        "1000000000000000000000000000000000000000000000000000000000000000");
    auto out = std::array<std::byte, 32>{};
    ed25519::scalar_tweak(parent, tweak, out);

    EXPECT_EQ(
        Hex(out),
        "0800000000000000000000000000000000000000000000000000000000000050");
}

TEST(Ed25519ScalarTweak, RefusesOverflowAndDiscardsChildrenPastBit255)
{
    auto out = std::array<std::byte, 32>{};
    const auto top = fixed<32>(
        "0000000000000000000000000000000000000000000000000000000000000080");
    const auto largest = fixed<32>(largest_clamped_);
    const auto eight = fixed<32>(
        "0800000000000000000000000000000000000000000000000000000000000000");

    // The carry is refused before any invariant of the parent is looked at.
    EXPECT_THAT(
        [&] { ed25519::scalar_tweak(top, top, out); },
        ThrowsMessage<std::invalid_argument>(StrEq("scalar tweek overflow")));

    // An RFC-clamped parent with bit 253 set reaches bit 255: the child is
    // discarded, and the process goes on.
    EXPECT_THROW(
        ed25519::scalar_tweak(largest, eight, out),
        lumvex::crypto::hd::InvalidChild);

    auto parent =
        fixed<64>(std::string{largest_clamped_} + std::string(64, '0'));
    auto z = fixed<64>(
        "0100000000000000000000000000000000000000000000000000000000000000" +
        std::string(64, '0'));
    auto child = std::array<std::byte, 64>{};
    EXPECT_THAT(
        [&] { ed25519::seckey_tweak(parent, z, child); },
        ThrowsMessage<std::runtime_error>(
            StrEq("BIP32-Ed25519: child key invalid (kL bit 255 set), discard "
                  "child")));
}

TEST(Ed25519ScalarTweakDeathTest, BrokenInvariantsEndTheProcess)
{
    lumvex::util::log::internal::set_fatal_delay({});
    auto out = std::array<std::byte, 32>{};
    const auto eight = fixed<32>(
        "0800000000000000000000000000000000000000000000000000000000000000");
    const auto unclamped = fixed<32>(
        "0100000000000000000000000000000000000000000000000000000000000040");
    const auto zero = std::array<std::byte, 32>{};

    EXPECT_DEATH(
        ed25519::scalar_tweak(unclamped, eight, out),
        "input is not a multiple of 8");
    EXPECT_DEATH(ed25519::scalar_tweak(zero, eight, out), "bit 254 clear");
}

TEST(Ed25519GroupOrder, MultiplesOfTheOrderAreFound)
{
    const auto cases = std::vector<std::pair<const char*, bool>>{
        {"0000000000000000000000000000000000000000000000000000000000000000",
         true},
        {group_order_, true},
        {"e36a67728bce13298f30828c0ba41039010000000000000000000000000000f0",
         true},
        {"eed3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010",
         false},
        {"0100000000000000000000000000000000000000000000000000000000000000",
         false},
    };

    for (const auto& [scalar, multiple] : cases) {
        EXPECT_EQ(ed25519::is_scalar_zero_mod_l(fixed<32>(scalar)), multiple)
            << scalar;
    }
}

TEST(Ed25519Mod256, AddsAndDropsTheCarry)
{
    struct Case
    {
        const char* a;
        const char* b;
        const char* sum;
    };
    const auto cases = std::vector<Case>{
        {"ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
         "0100000000000000000000000000000000000000000000000000000000000000",
         "0000000000000000000000000000000000000000000000000000000000000000"},
        {"ff00000000000000000000000000000000000000000000000000000000000000",
         "0200000000000000000000000000000000000000000000000000000000000000",
         "0101000000000000000000000000000000000000000000000000000000000000"},
        {"00000000000000000000000000000000000000000000000000000000000000ff",
         "00000000000000000000000000000000000000000000000000000000000000ff",
         "00000000000000000000000000000000000000000000000000000000000000fe"},
    };

    for (const auto& [a, b, sum] : cases) {
        auto out = fixed<32>(std::string(64, 'a'));
        ed25519::mod256_add(fixed<32>(a), fixed<32>(b), out);
        EXPECT_EQ(Hex(out), sum);
    }
}

TEST(Ed25519Bip32, PublicChildIsThePublicKeyOfThePrivateChild)
{
    const auto vectors =
        lumvex::test::LoadVectors("rfc8032/ed25519_vectors.json");

    for (const auto& row : lumvex::test::Rows(vectors, "tests")) {
        const auto name = row["name"].get<std::string>();
        const auto seed = row["secret_key_hex"].get<std::string>();
        const auto pubkey = row["public_key_hex"].get<std::string>();
        const auto key = fixed<64>(seed + pubkey);
        const auto expanded = ed25519::expand_secret(key);
        const auto kl = ed25519::check_seckey(expanded.Bytes()).first<32>();

        // RFC 8032 5.1.5: the public key is [clamped SHA-512(seed)]B.
        EXPECT_EQ(Hex(ed25519::scalar_to_point(kl)), pubkey) << name;
        EXPECT_EQ(
            Hex(lumvex::crypto::provider::sodium::ed25519::secret_to_seed(key)
                    .Bytes()),
            seed);

        const auto z = fixed<64>(
            "7d9a4b29fa1a0fbc1e06bb2f6eea3d4e5f6071a2b3c4d5e6f708192a3b4c5d6e"
            "0f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778899aabbccddeeff0");
        auto child = std::array<std::byte, 64>{};
        ed25519::seckey_tweak(
            ed25519::check_seckey(expanded.Bytes()), z, child);
        auto public_child = std::array<std::byte, 32>{};
        ed25519::pubkey_tweak(fixed<32>(pubkey), z, public_child);

        EXPECT_EQ(
            Hex(ed25519::scalar_to_point(
                std::span<const std::byte, 64>{child}.first<32>())),
            Hex(public_child))
            << name;
    }
}

TEST(Ed25519Bip32, ChildSecretKeyHalves)
{
    // kL + 8·ZL and (kR + ZR) mod 2^256, each with a carry.
    const auto parent = fixed<64>(
        "f8ff000000000000000000000000000000000000000000000000000000000040"
        "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff");
    const auto z = fixed<64>(
        "0100000000000000000000000000000000000000000000000000000000000000"
        "0200000000000000000000000000000000000000000000000000000000000000");
    auto child = std::array<std::byte, 64>{};
    ed25519::seckey_tweak(parent, z, child);

    EXPECT_EQ(
        Hex(child),
        "0000010000000000000000000000000000000000000000000000000000000040"
        "0100000000000000000000000000000000000000000000000000000000000000");
}

TEST(Ed25519Bip32, IdentityAndZeroTweakAreRefusedWithTheirOwnErrors)
{
    const auto base = fixed<32>(
        "5866666666666666666666666666666666666666666666666666666666666666");
    auto negated = base;
    negated[31] ^= std::byte{0x80};
    auto out = std::array<std::byte, 32>{};

    ed25519::pubkey_add(base, negated, out);
    EXPECT_TRUE(ed25519::is_identity_point(out));
    EXPECT_FALSE(ed25519::is_identity_point(base));

    // ZL = 1: the tweak point is [8]B; a parent of −[8]B gives the identity.
    auto z = std::array<std::byte, 64>{};
    z[0] = std::byte{0x01};
    auto eight = std::array<std::byte, 32>{};
    eight[0] = std::byte{0x08};
    auto minus = ed25519::scalar_to_point(eight);
    minus[31] ^= std::byte{0x80};
    EXPECT_THAT(
        [&] { ed25519::pubkey_tweak(minus, z, out); },
        ThrowsMessage<std::runtime_error>(
            StrEq("BIP32-Ed25519: child key invalid (identity point), discard "
                  "child")));

    const auto zero = std::array<std::byte, 64>{};
    EXPECT_THAT(
        [&] { ed25519::pubkey_tweak(base, zero, out); },
        ThrowsMessage<std::invalid_argument>(
            StrEq("error in ::crypto_scalarmult_ed25519_base")));

    auto not_a_point = fixed<32>(
        "0200000000000000000000000000000000000000000000000000000000000000");
    EXPECT_THAT(
        [&] { ed25519::pubkey_tweak(not_a_point, z, out); },
        ThrowsMessage<std::invalid_argument>(
            StrEq("error in ::crypto_core_ed25519_add")));
}
}  // namespace
