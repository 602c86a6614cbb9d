#include "lumvex/v2/crypto/tweetnacl/TweetNaCl.hpp"

#include <gtest/gtest.h>
#include <sodium.h>
#include <array>
#include <string>
#include <vector>

#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using Bytes = std::vector<unsigned char>;
using lumvex::test::Hex;
using lumvex::test::Unhex;

// ℓ, little-endian.
constexpr auto group_order_ =
    "edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010";

struct Keys
{
    std::array<unsigned char, 32> pk{};
    std::array<unsigned char, 64> sk{};
    std::array<unsigned char, 64> expanded{};
};

auto keys_of(const Bytes& seed) -> Keys
{
    auto out = Keys{};
    EXPECT_EQ(seed.size(), 32u);
    lv_tnacl_sign_seed_keypair(
        out.pk.data(), out.sk.data(), out.expanded.data(), seed.data());

    return out;
}

auto sign(const Bytes& message, const Keys& keys) -> Bytes
{
    auto sm = Bytes(message.size() + 64u);
    auto smlen = 0ULL;
    lv_tnacl_sign_ed25519_tweet(
        sm.data(), &smlen, message.data(), message.size(), keys.sk.data());
    EXPECT_EQ(smlen, sm.size());

    return sm;
}

auto sign_expanded(const Bytes& message, const Keys& keys) -> Bytes
{
    auto sm = Bytes(message.size() + 64u);
    auto smlen = 0ULL;
    lv_tnacl_sign_expanded(
        sm.data(), &smlen, message.data(), message.size(), keys.expanded.data(),
        keys.pk.data());
    EXPECT_EQ(smlen, sm.size());

    return sm;
}

struct Opened
{
    int result{};
    unsigned long long mlen{};
    Bytes message{};
};

auto open(const Bytes& sm, const unsigned char* pk) -> Opened
{
    auto out = Opened{};
    out.message.assign(sm.size(), 0xaa);
    out.result = lv_tnacl_sign_ed25519_tweet_open(
        out.message.data(), &out.mlen, sm.data(), sm.size(), pk);

    return out;
}

auto sha512(const Bytes& message) -> std::string
{
    auto out = std::array<unsigned char, 64>{};
    EXPECT_EQ(
        lv_tnacl_hash_sha512_tweet(out.data(), message.data(), message.size()),
        0);

    return Hex(out);
}

auto x25519(const Bytes& scalar, const Bytes& u) -> Bytes
{
    auto out = Bytes(32);
    EXPECT_EQ(
        lv_tnacl_scalarmult_curve25519_tweet(
            out.data(), scalar.data(), u.data()),
        0);

    return out;
}

auto random_bytes(std::size_t n) -> Bytes
{
    auto out = Bytes(n);

    if (0u < n) { ::randombytes_buf(out.data(), out.size()); }

    return out;
}

TEST(TweetNaClEd25519, Rfc8032KeysAndSignaturesWithEitherKeyForm)
{
    const auto vectors =
        lumvex::test::LoadVectors("rfc8032/ed25519_vectors.json");

    for (const auto& row : lumvex::test::Rows(vectors, "tests")) {
        const auto name = row["name"].get<std::string>();
        const auto keys =
            keys_of(Unhex(row["secret_key_hex"].get<std::string>()));
        const auto pubkey = row["public_key_hex"].get<std::string>();
        const auto message = Unhex(row["message_hex"].get<std::string>());
        const auto signature = row["signature_hex"].get<std::string>();

        EXPECT_EQ(Hex(keys.pk), pubkey) << name;
        EXPECT_EQ(
            Hex(keys.sk), row["secret_key_hex"].get<std::string>() + pubkey)
            << name;

        auto fromScalar = std::array<unsigned char, 32>{};
        lv_tnacl_scalarmult_ed25519_base(
            fromScalar.data(), keys.expanded.data());
        EXPECT_EQ(Hex(fromScalar), pubkey) << name;

        const auto sm = sign(message, keys);
        EXPECT_EQ(Hex(Bytes(sm.begin(), sm.begin() + 64)), signature) << name;
        EXPECT_EQ(Bytes(sm.begin() + 64, sm.end()), message) << name;
        EXPECT_EQ(sign_expanded(message, keys), sm) << name;

        const auto opened = open(sm, keys.pk.data());
        EXPECT_EQ(opened.result, 0) << name;
        EXPECT_EQ(opened.mlen, message.size()) << name;
        EXPECT_EQ(
            Bytes(
                opened.message.begin(),
                opened.message.begin() + message.size()),
            message)
            << name;
    }
}

TEST(TweetNaClEd25519, OpenRefusesShortAlteredAndHighSSignatures)
{
    const auto keys = keys_of(Unhex(
        "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60"));
    const auto message = Unhex("af82");
    const auto sm = sign(message, keys);

    auto tooShort = Bytes(sm.begin(), sm.begin() + 63);
    const auto opened = open(tooShort, keys.pk.data());
    EXPECT_EQ(opened.result, -1);
    EXPECT_EQ(opened.mlen, ~0ULL);

    // S + ℓ passes the group equation but is not the canonical S.
    auto highS = sm;
    auto carry = 0u;
    const auto order = Unhex(group_order_);

    for (auto i = 0u; i < 32u; ++i) {
        const auto sum = highS[32u + i] + order[i] + carry;
        highS[32u + i] = static_cast<unsigned char>(sum & 0xffu);
        carry = sum >> 8;
    }

    ASSERT_EQ(carry, 0u);

    auto otherKey = keys_of(Bytes(32, 0x01));
    auto cases = std::vector<std::pair<const char*, Bytes>>{{"high S", highS}};

    for (const auto bit : {0u, 8u * 31u + 7u, 8u * 40u, 8u * 64u + 3u}) {
        auto altered = sm;
        altered[bit / 8u] ^= static_cast<unsigned char>(1u << (bit % 8u));
        cases.emplace_back("altered", altered);
    }

    for (const auto& [what, signed_message] : cases) {
        const auto result = open(signed_message, keys.pk.data());
        EXPECT_EQ(result.result, -1) << what;
        EXPECT_EQ(result.mlen, ~0ULL) << what;
        EXPECT_EQ(result.message, [&] {
            auto expected = Bytes(signed_message.size(), 0xaa);
            std::fill_n(expected.begin(), signed_message.size() - 64u, 0);
            return expected;
        }()) << what;
    }

    EXPECT_EQ(open(sm, otherKey.pk.data()).result, -1);
    EXPECT_EQ(
        ::crypto_sign_verify_detached(
            highS.data(), message.data(), message.size(), keys.pk.data()),
        -1);
}

TEST(TweetNaClEd25519, OpenRefusesPublicKeysThatAreNoPoint)
{
    const auto keys = keys_of(Bytes(32, 0x07));
    const auto sm = sign(Unhex("01"), keys);
    // y = 2 has no x on the curve; y = 1 with the sign bit set would be the
    // neutral element's x = 0 written as negative.
    for (const auto* pk :
         {"0200000000000000000000000000000000000000000000000000000000000000",
          "0100000000000000000000000000000000000000000000000000000000000080"}) {
        EXPECT_EQ(open(sm, Unhex(pk).data()).result, -1) << pk;
    }
}

TEST(TweetNaClEd25519, AgreesWithLibsodiumOnRandomKeysAndMessages)
{
    for (auto i = 0u; i < 12u; ++i) {
        const auto keys = keys_of(random_bytes(32));
        const auto message = random_bytes(i * 23u);

        auto pk = std::array<unsigned char, 32>{};
        auto sk = std::array<unsigned char, 64>{};
        ::crypto_sign_seed_keypair(pk.data(), sk.data(), keys.sk.data());
        ASSERT_EQ(Hex(pk), Hex(keys.pk));

        auto signature = std::array<unsigned char, 64>{};
        ::crypto_sign_detached(
            signature.data(), nullptr, message.data(), message.size(),
            sk.data());
        const auto sm = sign(message, keys);
        EXPECT_EQ(Hex(Bytes(sm.begin(), sm.begin() + 64)), Hex(signature));
        EXPECT_EQ(open(sm, keys.pk.data()).result, 0);

        auto curve = std::array<unsigned char, 32>{};
        auto expected = std::array<unsigned char, 32>{};
        lv_tnacl_sign_ed25519_pk_to_curve25519(curve.data(), keys.pk.data());
        ASSERT_EQ(
            ::crypto_sign_ed25519_pk_to_curve25519(expected.data(), pk.data()),
            0);
        EXPECT_EQ(Hex(curve), Hex(expected));

        const auto scalar = random_bytes(32);
        const auto u = random_bytes(32);
        auto q = Bytes(32);
        ASSERT_EQ(::crypto_scalarmult(q.data(), scalar.data(), u.data()), 0);
        EXPECT_EQ(Hex(x25519(scalar, u)), Hex(q));
    }
}

TEST(TweetNaClEd25519, RandomKeyPairsAreConsistent)
{
    auto pk = std::array<unsigned char, 32>{};
    auto sk = std::array<unsigned char, 64>{};
    auto expanded = std::array<unsigned char, 64>{};
    ASSERT_EQ(
        lv_tnacl_sign_ed25519_tweet_keypair(
            pk.data(), sk.data(), expanded.data()),
        0);

    const auto again = keys_of(Bytes(sk.begin(), sk.begin() + 32));
    EXPECT_EQ(Hex(again.pk), Hex(pk));
    EXPECT_EQ(Hex(again.sk), Hex(sk));
    EXPECT_EQ(Hex(again.expanded), Hex(expanded));
    EXPECT_EQ(expanded[0] & 7, 0);
    EXPECT_EQ(expanded[31] & 0xc0, 0x40);

    auto other = std::array<unsigned char, 64>{};
    lv_tnacl_sign_ed25519_tweet_keypair(
        pk.data(), other.data(), expanded.data());
    EXPECT_NE(Hex(other), Hex(sk));
}

TEST(TweetNaClEd25519, PublicKeyToCurve25519)
{
    struct Case
    {
        const char* ed25519;
        const char* x25519;
    };
    const auto cases = std::vector<Case>{
        // The base point maps to u = 9.
        {"5866666666666666666666666666666666666666666666666666666666666666",
         "0900000000000000000000000000000000000000000000000000000000000000"},
        // The sign of x does not count.
        {"58666666666666666666666666666666666666666666666666666666666666e6",
         "0900000000000000000000000000000000000000000000000000000000000000"},
        // y = 1 has no inverse of 1 − y: 0.
        {"0100000000000000000000000000000000000000000000000000000000000000",
         "0000000000000000000000000000000000000000000000000000000000000000"},
        // y = p + 1 is taken modulo p.
        {"eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
         "0000000000000000000000000000000000000000000000000000000000000000"},
    };

    for (const auto& [ed25519, x25519] : cases) {
        auto u = std::array<unsigned char, 32>{};
        EXPECT_EQ(
            lv_tnacl_sign_ed25519_pk_to_curve25519(
                u.data(), Unhex(ed25519).data()),
            0);
        EXPECT_EQ(Hex(u), x25519) << ed25519;
    }
}

TEST(TweetNaClX25519, Rfc7748Vectors)
{
    const auto vectors =
        lumvex::test::LoadVectors("rfc7748/x25519_vectors.json");

    for (const auto& row : lumvex::test::Rows(vectors, "tests")) {
        EXPECT_EQ(
            Hex(x25519(
                Unhex(row["scalar_hex"].get<std::string>()),
                Unhex(row["u_hex"].get<std::string>()))),
            row["output_hex"].get<std::string>());
    }

    auto k = Unhex(
        "0900000000000000000000000000000000000000000000000000000000000000");
    auto u = k;
    auto done = 0u;

    for (const auto& row : lumvex::test::Rows(vectors, "iterated")) {
        const auto iterations = row["iterations"].get<unsigned>();

        for (; done < iterations; ++done) {
            auto next = x25519(k, u);
            u = k;
            k = next;
        }

        EXPECT_EQ(Hex(k), row["output_hex"].get<std::string>()) << iterations;
    }

    const auto& dh = vectors["diffie_hellman"];
    const auto base = Unhex("09" + std::string(62, '0'));
    const auto alice = Unhex(dh["alice_private_hex"].get<std::string>());
    const auto bob = Unhex(dh["bob_private_hex"].get<std::string>());
    EXPECT_EQ(
        Hex(x25519(alice, base)), dh["alice_public_hex"].get<std::string>());
    EXPECT_EQ(Hex(x25519(bob, base)), dh["bob_public_hex"].get<std::string>());
    EXPECT_EQ(
        Hex(x25519(alice, x25519(bob, base))),
        dh["shared_hex"].get<std::string>());
    EXPECT_EQ(
        Hex(x25519(bob, x25519(alice, base))),
        dh["shared_hex"].get<std::string>());
}

TEST(TweetNaClX25519, LowOrderPointGivesZeroWithoutComplaint)
{
    // u = 0 has order 4 (with the neutral element): the routine does not
    // compare its result with zero; its callers decide.
    EXPECT_EQ(
        Hex(x25519(random_bytes(32), Bytes(32, 0))), std::string(64, '0'));
}

TEST(TweetNaClSha512, Fips180KnownAnswersAndPaddingEdges)
{
    EXPECT_EQ(
        sha512({}),
        "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
        "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
    EXPECT_EQ(
        sha512(Bytes{'a', 'b', 'c'}),
        "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
        "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");

    // One and two padding blocks, whole blocks, and several of them:
    // against libsodium's SHA-512 of the same bytes.
    for (const auto size :
         {1u, 111u, 112u, 113u, 127u, 128u, 129u, 255u, 256u, 1000u}) {
        const auto message = random_bytes(size);
        auto expected = std::array<unsigned char, 64>{};
        ::crypto_hash_sha512(expected.data(), message.data(), message.size());
        EXPECT_EQ(sha512(message), Hex(expected)) << size;
    }
}

TEST(TweetNaClSha512, HashBlocksRunsWholeBlocksOnABigEndianState)
{
    const auto message = random_bytes(300);
    // The SHA-512 initial value, big-endian.
    auto state = Unhex(
        "6a09e667f3bcc908bb67ae8584caa73b3c6ef372fe94f82ba54ff53a5f1d36f1"
        "510e527fade682d19b05688c2b3e6c1f1f83d9abfb41bd6b5be0cd19137e2179");
    EXPECT_EQ(
        lv_tnacl_hashblocks_sha512_tweet(state.data(), message.data(), 300u),
        300 % 128);

    // Finishing by hand: the 44 bytes left, 0x80, zeros, length 300 · 8.
    auto last = Bytes(128, 0);
    std::copy(message.begin() + 256, message.end(), last.begin());
    last[44] = 0x80;
    last[126] = (300 * 8) >> 8;
    last[127] = (300 * 8) & 0xff;
    EXPECT_EQ(
        lv_tnacl_hashblocks_sha512_tweet(state.data(), last.data(), 128u), 0);
    EXPECT_EQ(Hex(state), sha512(message));
}

TEST(TweetNaClVerify32, EqualOnlyWhenEveryByteIs)
{
    const auto a = random_bytes(32);

    EXPECT_EQ(lv_tnacl_verify_32_tweet(a.data(), a.data()), 0);

    for (const auto index : {0u, 13u, 31u}) {
        for (const auto flip : {0x01u, 0x80u, 0xffu}) {
            auto b = a;
            b[index] ^= static_cast<unsigned char>(flip);
            EXPECT_EQ(lv_tnacl_verify_32_tweet(a.data(), b.data()), -1)
                << index << " " << flip;
        }
    }
}
}  // namespace
