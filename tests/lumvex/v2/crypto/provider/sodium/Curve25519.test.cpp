// The libsodium Curve25519 sub-provider (RFC 7748 X25519 through it) and the
// conversions of Ed25519 keys to X25519 keys.

#include "lumvex/v2/crypto/provider/sodium/Curve25519.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Ed25519Checks.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::SecretStyle;
using crypto::asymmetric::Algorithm;
using crypto::asymmetric::Subtype;
using test::UnhexString;
using test::ed25519::logged;
namespace curve25519 = crypto::provider::curve25519;

auto as_bytes(std::string_view in) -> std::span<const std::byte>
{
    return std::as_bytes(std::span{in.data(), in.size()});
}

template <std::size_t N>
auto fixed(std::string_view in) -> std::span<const std::byte, N>
{
    EXPECT_EQ(in.size(), N);
    return as_bytes(in).first<N>();
}

auto text(const std::array<std::byte, 32>& in) -> std::string
{
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}

auto error_of(const std::function<void()>& call) -> std::string
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

struct SodiumCurve25519 : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    test::NoCrypto crypto{};
    factory::CryptoProvider sodium{factory::SodiumProvider(crypto, alloc)};
    const crypto::provider::Asymmetric& curve{
        *sodium->GetAsymmetric(Algorithm::Curve25519)};

    auto shared(
        std::string_view pub,
        std::string_view secret,
        SecretStyle style = SecretStyle::Default) -> std::optional<std::string>
    {
        auto out = factory::Secret(0);
        if (!curve.SharedSecret(
                Subtype::none, pub, secret, style, out, alloc)) {
            return std::nullopt;
        }
        return std::string{out.Bytes()};
    }
};

TEST_F(SodiumCurve25519, Rfc7748KnownAnswers)
{
    const auto set = test::LoadVectors("rfc7748/x25519_vectors.json");
    for (const auto& row : test::Rows(set, "tests")) {
        EXPECT_EQ(
            shared(
                UnhexString(row["u_hex"].get<std::string>()),
                UnhexString(row["scalar_hex"].get<std::string>())),
            UnhexString(row["output_hex"].get<std::string>()));
    }

    // The iterated function: k, u = X25519(k, u), k from k = u = 9.
    auto k = std::string(1, '\x09') + std::string(31, '\0');
    auto u = k;
    auto rounds = 0;
    for (const auto& row : test::Rows(set, "iterated")) {
        const auto target = row["iterations"].get<int>();
        for (; rounds < target; ++rounds) {
            const auto next = shared(u, k);
            ASSERT_TRUE(next.has_value()) << rounds;
            u = std::exchange(k, *next);
        }
        EXPECT_EQ(test::Hex(k), row["output_hex"].get<std::string>()) << target;
    }

    const auto& dh = set["diffie_hellman"];
    const auto alice = UnhexString(dh["alice_private_hex"].get<std::string>());
    const auto bob = UnhexString(dh["bob_private_hex"].get<std::string>());
    const auto alicePub =
        UnhexString(dh["alice_public_hex"].get<std::string>());
    const auto bobPub = UnhexString(dh["bob_public_hex"].get<std::string>());
    const auto secret = UnhexString(dh["shared_hex"].get<std::string>());
    for (const auto& [priv, pub] :
         {std::pair{alice, alicePub}, {bob, bobPub}}) {
        auto out = std::array<std::byte, 32>{};
        curve25519::secret_to_public(Subtype::none, fixed<32>(priv), out);
        EXPECT_EQ(text(out), pub);
        out = {};
        crypto::provider::sodium::Curve25519::private_to_public(
            fixed<32>(priv), out);
        EXPECT_EQ(text(out), pub);
    }
    for (const auto style : {SecretStyle::Default, SecretStyle::X_only}) {
        EXPECT_EQ(shared(bobPub, alice, style), secret);
        EXPECT_EQ(shared(alicePub, bob, style), secret);
    }
}

TEST_F(SodiumCurve25519, RandomKeypairsAreClampedForBip32Ed25519)
{
    const auto parameters = crypto::Parameters{};
    auto seen = std::vector<std::string>{};
    for (auto i = 0; i < 8; ++i) {
        auto secret = std::string{};
        auto pub = std::string{};
        ASSERT_TRUE(curve.RandomKeypair(
            Subtype::none, util::writer(secret), util::writer(pub),
            crypto::asymmetric::Role::Encrypt, parameters, alloc, Writer{}));
        ASSERT_EQ(secret.size(), 32U);
        // Bits 0 to 2, 253 and 255 clear, bit 254 set.
        EXPECT_EQ(static_cast<unsigned char>(secret[0]) % 8U, 0U);
        EXPECT_GE(static_cast<unsigned char>(secret[31]), 64U);
        EXPECT_LE(static_cast<unsigned char>(secret[31]), 95U);
        auto expected = std::string(32, '\0');
        ASSERT_EQ(
            crypto_scalarmult_base(
                reinterpret_cast<unsigned char*>(expected.data()),
                reinterpret_cast<const unsigned char*>(secret.data())),
            0);
        EXPECT_EQ(pub, expected);
        seen.push_back(secret);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());

    auto secret = std::string{};
    auto pub = std::string{};
    auto made = true;
    const auto log = logged([&] {
        made = curve.RandomKeypair(
            Subtype::expanded, util::writer(secret), util::writer(pub),
            crypto::asymmetric::Role::Encrypt, parameters, alloc, Writer{});
    });
    EXPECT_FALSE(made);
    EXPECT_NE(
        log.find("key subtype expanded is not valid for key type Curve25519"),
        std::string::npos)
        << log;
}

TEST_F(SodiumCurve25519, SharedSecretRefusals)
{
    const auto secret = std::string(32, '\x42');
    const auto pub = std::string(1, '\x09') + std::string(31, '\0');
    struct Case
    {
        const char* name;
        std::string pub;
        std::string secret;
        SecretStyle style;
        const char* error;
    };
    for (const auto& c : {
             Case{
                 "short public key", pub.substr(1), secret,
                 SecretStyle::Default,
                 "incorrect public key size: 31 vs required size: 32"},
             Case{
                 "long secret key", pub, secret + "x", SecretStyle::Default,
                 "incorrect secret key size: 33 vs required size: 32"},
             // u = 0 has order 1 and u = 1 order 4: the result would be all
             // zeros for every secret key.
             Case{
                 "public key zero", std::string(32, '\0'), secret,
                 SecretStyle::Default, "error in ::crypto_scalarmult"},
             Case{
                 "public key of order 4",
                 std::string(1, '\x01') + std::string(31, '\0'), secret,
                 SecretStyle::Default, "error in ::crypto_scalarmult"},
             Case{
                 "unknown style", pub, secret, static_cast<SecretStyle>(2),
                 "unsupported secret style: unknown"},
         }) {
        auto result = std::optional<std::string>{};
        const auto log =
            logged([&] { result = shared(c.pub, c.secret, c.style); });
        EXPECT_FALSE(result.has_value()) << c.name;
        EXPECT_NE(log.find(c.error), std::string::npos)
            << c.name << ": " << log;
    }
}

TEST_F(SodiumCurve25519, Ed25519KeysConvert)
{
    // The Ed25519 base point maps to the X25519 base point u = 9.
    const auto base = std::string(1, '\x58') + std::string(31, '\x66');
    EXPECT_EQ(
        text(curve25519::from_ed25519_pubkey(fixed<32>(base))),
        std::string(1, '\x09') + std::string(31, '\0'));
    // The neutral element has no X25519 image.
    const auto identity = std::string(1, '\x01') + std::string(31, '\0');
    EXPECT_EQ(
        error_of([&] {
            (void)curve25519::from_ed25519_pubkey(fixed<32>(identity));
        }),
        "error in ::crypto_sign_ed25519_pk_to_curve25519");

    // Subtype none: the clamped first half of SHA-512 of the seed; subtype
    // expanded: kL as it stands.
    const auto [secret, pub] = test::ed25519::libsodium_keypair("convert");
    const auto expanded = test::ed25519::expand(secret.substr(0, 32));
    const auto none =
        curve25519::from_ed25519_seckey(Subtype::none, fixed<64>(secret));
    EXPECT_EQ(std::string{none.Bytes()}, expanded.substr(0, 32));
    auto kL = std::array<std::byte, 32>{};
    const auto tail = std::string(32, '\x77');
    const auto arbitrary = expanded.substr(0, 32) + tail;
    curve25519::from_ed25519_seckey(
        Subtype::expanded, fixed<64>(arbitrary), kL);
    EXPECT_EQ(text(kL), expanded.substr(0, 32));

    const auto unknown = static_cast<Subtype>(2);
    EXPECT_EQ(
        error_of([&] {
            (void)curve25519::from_ed25519_seckey(unknown, fixed<64>(secret));
        }),
        "unsupported subtype: unknown crypto::asymmetric::Subtype");
    auto out = std::array<std::byte, 32>{};
    EXPECT_EQ(
        error_of([&] {
            curve25519::secret_to_public(
                Subtype::expanded, fixed<32>(expanded.substr(0, 32)), out);
        }),
        "unsupported subtype: expanded");
}
}  // namespace
