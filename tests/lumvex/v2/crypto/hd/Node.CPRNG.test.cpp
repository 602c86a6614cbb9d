// Deterministic-generator nodes of ML-DSA, ML-KEM and RSA keys: KMAC-256
// roots keyed with the key algorithm's salt and KMAC-256 steps over the
// 64-byte secret, recomputed with OpenSSL; no public derivation.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lumvex/v2/crypto/hd/Node.CPRNG.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/crypto/hd/Nodes.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test::hd;
using CPRNG = crypto::hd::internal::Node::CPRNG;
using crypto::asymmetric::Algorithm;

// "openssl mac -macopt hexkey:<key> -macopt size:96 KMAC256" (OpenSSL 3):
// the root of entropy 00 01 ... 0f under the key "ML-DSA" and under
// "ML-KEM", and the ML-DSA root's child 5 (key: bytes 64 to 95 of the
// root; data: bytes 0 to 63 and 00 00 00 05).
const auto ml_dsa_root_ = std::string{
    "dbe470e392bf712964734a788ce346c8780d1b65aeaf21f8b36e8d25595374ef"
    "918231e63316bfcfcebb42773f82d3decf712ef26a5bf249b98330af9433102c"
    "d60f4f9c726f58aa597d4dc2f733dd7066fe39d1d9bf17fa9ac0b793cea1009e"};
const auto ml_dsa_child_5_ = std::string{
    "a39edcdec332368090548a73b0d7b07ab1899f07093456e779b167a204be58c8"
    "3a1cea6e522f169ff1a5a1f5fb82d1558062ce292fc05c85d25fe8229a228af9"
    "c700ae4126d3ddd0b940b171fa8bde187750badaa191e217a7bc89b76a65495e"};
const auto ml_kem_root_ = std::string{
    "de046cc125d3f6016d0f1bb908eab67b66ce22ea8ce0d1b020fabf482f66c123"
    "a104f0cc86fe3a11d4b92767603c21f2604c8678c3743d20585b3164391340117"
    "ecc47f79d34740ec292c9befaf66fe5fbc17824d085d7bc5c693fc6662aaac9"};

struct HDGenerator : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    std::string seed{test::UnhexString("000102030405060708090a0b0c0d0e0f")};

    auto root(Algorithm key) -> Node
    {
        return make_root<CPRNG>(
            crypto::Parameters::HDKey(key, 0), crypto::hd::Algorithm::kestrio,
            entropy(seed), alloc);
    }
};

TEST_F(HDGenerator, RootsAndChildrenAreKmacOfSaltAndSecret)
{
    const auto dsa = root(Algorithm::ML_DSA);
    const auto kem = root(Algorithm::ML_KEM);
    EXPECT_EQ(
        test::Hex(dsa.Internal().SecretKey()), ml_dsa_root_.substr(0, 128));
    EXPECT_EQ(test::Hex(dsa.Internal().Chaincode()), ml_dsa_root_.substr(128));
    EXPECT_EQ(
        test::Hex(kem.Internal().SecretKey()), ml_kem_root_.substr(0, 128));
    EXPECT_EQ(test::Hex(kem.Internal().Chaincode()), ml_kem_root_.substr(128));
    EXPECT_TRUE(dsa.Internal().PublicKey().empty());
    EXPECT_TRUE(dsa.Internal().Scalar().empty());
    EXPECT_TRUE(dsa.Internal().Witness().empty());

    const auto child = derive(dsa, 5, true, alloc);
    EXPECT_EQ(
        test::Hex(child.Internal().SecretKey()),
        ml_dsa_child_5_.substr(0, 128));
    EXPECT_EQ(
        test::Hex(child.Internal().Chaincode()), ml_dsa_child_5_.substr(128));

    // Bit 31 is hashed with the rest of the index; both work from the
    // secret.
    const auto hardened = derive(dsa, 0x80000005, true, alloc);
    EXPECT_NE(hardened.Internal().SecretKey(), child.Internal().SecretKey());
    EXPECT_EQ(hardened.Internal().SecretKey().size(), 64u);

    // No public key anywhere: every child records the fingerprint of an
    // empty key.
    const auto other = derive(child, 0, true, alloc);
    EXPECT_EQ(other.Internal().Parent(), child.Internal().Parent());
    EXPECT_EQ(
        derive(kem, 9, true, alloc).Internal().Parent(),
        child.Internal().Parent());
}

TEST_F(HDGenerator, PublicDerivationIsNotDefined)
{
    const auto node = root(Algorithm::ML_KEM);

    for (const Index index : {0u, 0x80000000u}) {
        EXPECT_EQ(
            error_of([&] { (void)derive(node, index, false, alloc); }),
            "public ckd not defined for hd algorithm kestrio");
    }
}

TEST_F(HDGenerator, RefusesOtherKeyAlgorithmsAndBadRoots)
{
    const auto make = [&](Algorithm key, crypto::hd::seed::Root r) {
        return error_of([&] {
            (void)make_root<CPRNG>(
                crypto::Parameters::HDKey(key, 0),
                crypto::hd::Algorithm::kestrio, r, alloc);
        });
    };
    struct Case
    {
        std::string error;
        std::string expected;
    };
    for (const auto& c : std::vector<Case>{
             {make(Algorithm::Secp256k1, entropy(seed)),
              "unsupported asymmetric key type: Secp256k1"},
             {make(Algorithm::ED25519, entropy(seed)),
              "unsupported asymmetric key type: ED25519"},
             {make(Algorithm::ML_DSA, entropy(std::string(65, 'e'))),
              "invalid entropy size (65)"},
             {make(Algorithm::ML_DSA, entropy(std::string(15, 'e'))),
              "invalid entropy size (15)"},
             {make(Algorithm::ML_DSA, master(std::string(95, 'm'))),
              "invalid hash size: 95"},
             {make(Algorithm::Legacy, entropy(seed)), ""},
             {make(Algorithm::ML_DSA, entropy(std::string(64, 'e'))), ""},
         }) {
        EXPECT_EQ(c.error, c.expected);
    }

    // A 96-byte master secret is cut as the entropy's KMAC output is.
    const auto fromMaster = make_root<CPRNG>(
        crypto::Parameters::HDKey(Algorithm::ML_DSA, 0),
        crypto::hd::Algorithm::kestrio, master(test::UnhexString(ml_dsa_root_)),
        alloc);
    EXPECT_EQ(
        fromMaster.Internal().SecretKey(),
        root(Algorithm::ML_DSA).Internal().SecretKey());
}

TEST_F(HDGenerator, GeneratorReadsKeyAndNonceButNotBytes32To39)
{
    const auto& crypto = test::CryptoLibrary::Get();
    const auto stream = [&](std::array<std::byte, 64> secret) {
        auto rng = CPRNG::get_rng(crypto, secret, alloc);
        auto first = std::array<std::byte, 100>{};
        auto second = std::array<std::byte, 100>{};
        rng(first);
        rng(second);
        EXPECT_NE(first, second);

        return test::Hex(first) + test::Hex(second);
    };
    auto secret = std::array<std::byte, 64>{};
    for (auto i = 0u; i < secret.size(); ++i) { secret[i] = std::byte(i); }
    const auto reference = stream(secret);
    EXPECT_EQ(stream(secret), reference);

    for (const auto i : {32u, 35u, 39u}) {
        auto changed = secret;
        changed[i] ^= std::byte{0x01};
        EXPECT_EQ(stream(changed), reference) << i;
    }

    for (const auto i : {0u, 31u, 40u, 63u}) {
        auto changed = secret;
        changed[i] ^= std::byte{0x01};
        EXPECT_NE(stream(changed), reference) << i;
    }
}

TEST_F(HDGenerator, KeyPairsNeedAProviderOfTheKeyAlgorithm)
{
    // No packaged library makes ML-DSA keys: the provider says so.
    const auto node = root(Algorithm::ML_DSA);
    auto secret = std::string{};
    auto pub = std::string{};
    const auto error = error_of([&] {
        node.Internal().BuildKey(
            test::CryptoLibrary::Get(), util::writer(secret), util::writer(pub),
            alloc);
    });
    EXPECT_NE(
        error.find("no deterministic key derivation method"), std::string::npos)
        << error;
}
}  // namespace
