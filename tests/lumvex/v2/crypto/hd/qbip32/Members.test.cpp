// What each QBIP-32 member makes of the three parts: roots and hardened
// children recomputed with OpenSSL's KMAC-256 (and, for the secp256k1 and
// ML-DSA members, the additions by hand), public children equal to the
// public keys of the private ones where the key algorithm allows them, and
// refused where it does not.

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/v2/crypto/hd/qbip32/Members.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/crypto/hd/Nodes.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test::hd;
namespace qbip32 = crypto::hd::qbip32;
using crypto::asymmetric::Algorithm;

// Entropy 00 01 ... 1f. KMAC-256 (768 bits, no customisation string) keyed
// with it over the tags "QBIP-32: ed25519", "QBIP-32: secp256k1" and
// "QBIP-32: mldsa-65" (openssl mac -macopt hexkey:... -macopt size:96
// KMAC256). Children: KMAC-256 keyed with the third part over the scalar,
// the witness and the index; the secp256k1 scalar is the sum modulo the
// group order, the ML-DSA scalar and both witnesses the big-endian sum
// modulo 2^256 written from the front (a sum below 2^248 leaves the last
// byte of the zero-filled buffer as it was).
const auto entropy_ = std::string{
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"};
const auto ed25519_root_ = std::string{
    "ba0af6341187a725cce9f27e448c51ed26d3715d16c7aed87c2d12ba4f06ad9c"
    "4f3e70028ee7f1008fcc02e3adfa6cea8ad5511f972c27fb48a7bc61976a273d"
    "e84933683fd10460134c7beab05b465ffdd209946984be53a6e3ec91fd608980"};
const auto secp256k1_root_ = std::string{
    "ef334e15a22e18f3507bd224a2421cf39246405c55e8fa3c103251918e1b20d2"
    "f675bf2a7d6aa0c2750de9125e3ae2d41d2cddc975675da1bb47dac82b45bc4e"
    "c305c2c71c531882838d2cb790122cd26e56ea1d6897c507f90cccfc3d26e235"};
const auto mldsa_root_ = std::string{
    "ebcac3e2e7fba7a25f9c7fcf6a451011930e7b0f86543553474814f755a2b810"
    "f711aa7b8b73ad64eff87f379f6a072d875493963c6632b633199270930750ad"
    "9a980b5d074fd84b65bc49910a44acb9da55efa69a2e530677f2ef0cba2538b8"};

struct Child
{
    Index index;
    std::string scalar;
    std::string witness;
    std::string chain;
};

struct QBip32Members : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    std::string entropy_bytes{test::UnhexString(entropy_)};

    template <typename T>
    auto root(Algorithm key, int strength = 0) -> Node
    {
        return make_member<T>(
            crypto::Parameters::HDKey(key, strength), entropy(entropy_bytes),
            alloc);
    }

    static auto expect_child(const Node& node, const Child& c) -> void
    {
        const auto& imp = node.Internal();
        EXPECT_EQ(test::Hex(imp.Scalar()), c.scalar) << c.index;
        EXPECT_EQ(test::Hex(imp.Witness()), c.witness) << c.index;
        EXPECT_EQ(test::Hex(imp.Chaincode()), c.chain) << c.index;
    }

    auto SetUp() -> void override { ASSERT_GE(sodium_init(), 0); }
};

TEST_F(QBip32Members, Ed25519RootIsTheClampedFirstPartAndTheSecond)
{
    const auto node = root<qbip32::Ed25519>(Algorithm::ED25519);
    const auto& imp = node.Internal();
    auto kl = test::UnhexString(ed25519_root_.substr(0, 64));
    kl[0] = static_cast<char>(kl[0] & 0xf8);
    kl[31] = static_cast<char>((kl[31] & 0x1f) | 0x40);
    const auto kr = test::UnhexString(ed25519_root_.substr(64, 64));
    EXPECT_EQ(test::Hex(imp.SecretKey()), test::Hex(kl + kr));
    EXPECT_EQ(test::Hex(imp.Scalar()), test::Hex(kl));
    EXPECT_EQ(test::Hex(imp.Witness()), test::Hex(kr));
    EXPECT_EQ(test::Hex(imp.Chaincode()), ed25519_root_.substr(128));
    EXPECT_EQ(imp.Subtype(), crypto::asymmetric::Subtype::expanded);
    EXPECT_EQ(imp.MinimumKeyVersion(), 3u);

    auto expected = std::array<unsigned char, 32>{};
    ASSERT_EQ(
        crypto_scalarmult_ed25519_base_noclamp(
            expected.data(), reinterpret_cast<const unsigned char*>(kl.data())),
        0);
    EXPECT_EQ(test::Hex(public_key(node)), test::Hex(expected));

    // Child 0x80000001, by hand: kL + 8 * (bytes 0 to 27 of the first
    // part) and kR + the second part mod 2^256, little-endian.
    const auto child = derive(node, 0x80000001, true, alloc);
    EXPECT_EQ(
        test::Hex(child.Internal().SecretKey()),
        "40cb12e8b5a5bc5f6acce5853f9b0a38ea5177f8c868ca56a17e4abd5106ad5c"
        "07f6961fa8a4e217bb66d3daa468c3e883266a1080d67b85de65d84533985f6a");
    EXPECT_EQ(
        test::Hex(child.Internal().Chaincode()),
        "b906a7742c39549c60675c3a178fc5db63ad34507b67eef0b72a46edc3425c94");
    EXPECT_EQ(
        child.Internal().SecretKey(),
        std::string{child.Internal().Scalar()} +
            std::string{child.Internal().Witness()});
}

TEST_F(QBip32Members, Secp256k1AndMLDSAAddThePartsToTheParent)
{
    const auto secp = root<qbip32::Secp256k1>(Algorithm::Secp256k1);
    expect_child(
        secp, {0, secp256k1_root_.substr(0, 64), secp256k1_root_.substr(64, 64),
               secp256k1_root_.substr(128)});
    EXPECT_EQ(secp.Internal().SecretKey(), secp.Internal().Scalar());
    expect_child(
        derive(secp, 0x80000000, true, alloc),
        {0x80000000,
         "fa9507f9c8ee0c83455c6acb992754de8d409138abe0b8a099cefb23eed8cb76",
         "1cb1e1877624e5c1d7fcac84fe5ba4abbfa0d24c787797d1f54f5534dfa3e7b3",
         "c3528f9fb567df6cbbd2d5493c8830cb0511fdac90432ed564bf500ca8d85eab"});

    // Default ML-DSA parameters: strength 65.
    const auto dsa = root<qbip32::MLDSA>(Algorithm::ML_DSA);
    expect_child(
        dsa, {0, mldsa_root_.substr(0, 64), mldsa_root_.substr(64, 64),
              mldsa_root_.substr(128)});
    for (
        const auto& c : std::vector<Child>{
            {0x80000000,
             "8544d8696759d9ea7758c466c08ad6b82e554a20ac95a4b84f2f38483d97d46f",
             "fd08f1d5e16f8f4c4f73d2c9e55f5374d66e6ce2191683ba87ecb41ec9150939",
             "a73648597c894684e6779817e28afe744dd9127dfa69ed1a9b4c5ed393ce7ed"
             "c"},
            // The scalar's sum is below 2^248: it is written one byte
            // toward the front and its last byte stays zero.
            {0x8000003c,
             "2c784281136aed3295b67f7ca73515f6c0861fcf03090041a1c6d98aaa521200",
             "95ed946a1b68d0e60fe530d7961f002ac9c3df0feae20cfc98165f9e59363ce1",
             "0327971b7f2d829c981c24351bfd4128350020639b2f9f5ef9b59325ebd7283"
             "b"},
        }) {
        const auto child = derive(dsa, c.index, true, alloc);
        expect_child(child, c);
        // No provider makes ML-DSA keys: they stay empty.
        EXPECT_TRUE(child.Internal().SecretKey().empty());
        EXPECT_TRUE(child.Internal().PublicKey().empty());
    }
}

TEST_F(QBip32Members, PublicChildrenMatchPrivateChildrenWhereDefined)
{
    auto nodes = std::vector<Node>{};
    nodes.push_back(root<qbip32::Secp256k1>(Algorithm::Secp256k1));
    nodes.push_back(root<qbip32::Ed25519>(Algorithm::ED25519));

    for (const auto& node : nodes) {
        const auto parameters =
            crypto::Parameters::HDKey(node.Internal().Type(), 0);
        const auto copy =
            node.Internal().Type() == Algorithm::Secp256k1
                ? public_copy<qbip32::Secp256k1>(node, parameters, alloc)
                : public_copy<qbip32::Ed25519>(node, parameters, alloc);
        expect_public_matches_private(node, copy, alloc);
        // A hardened tweak hashes the scalar and the witness.
        EXPECT_EQ(
            error_of([&] { (void)derive(copy, 0x80000000, false, alloc); }),
            "scalar not present");
        EXPECT_EQ(
            public_key(derive(node, 0x80000002, false, alloc)),
            public_key(derive(node, 0x80000002, true, alloc)));
    }
}

TEST_F(QBip32Members, PublicDerivationIsRefusedWhereKeysCannotBeTweaked)
{
    struct Case
    {
        Node node;
        std::string error;
    };
    auto cases = std::vector<Case>{};
    cases.push_back(
        {root<qbip32::Curve25519>(Algorithm::Curve25519),
         "public derivation not defined for Curve25519"});
    cases.push_back(
        {root<qbip32::MLDSA>(Algorithm::ML_DSA),
         "public derivation not defined for ML-DSA"});
    cases.push_back(
        {root<qbip32::MLKEM>(Algorithm::ML_KEM),
         "public derivation not defined for ML-KEM"});

    for (const auto& c : cases) {
        EXPECT_EQ(
            error_of([&] { (void)derive(c.node, 5, false, alloc); }), c.error);
        EXPECT_EQ(
            error_of([&] { (void)derive(c.node, 0x80000005, false, alloc); }),
            c.error);
        EXPECT_EQ(error_of([&] { (void)derive(c.node, 5, true, alloc); }), "");
    }
}

TEST_F(QBip32Members, Curve25519PublicKeysAreX25519OfTheSecretKeys)
{
    auto node = std::optional<Node>{};
    node.emplace(root<qbip32::Curve25519>(Algorithm::Curve25519));

    for (const Index index : {0u, 0x80000001u, 2u, 0x80000003u, 4u}) {
        const auto& imp = node->Internal();
        const auto secret = std::string{imp.SecretKey()};
        ASSERT_EQ(secret.size(), 32u);
        EXPECT_EQ(secret, std::string{imp.Scalar()});
        auto expected = std::array<unsigned char, 32>{};
        ASSERT_EQ(
            crypto_scalarmult_curve25519_base(
                expected.data(),
                reinterpret_cast<const unsigned char*>(secret.data())),
            0);
        EXPECT_EQ(test::Hex(imp.PublicKey()), test::Hex(expected)) << index;
        auto child = derive(*node, index, true, alloc);
        node.reset();
        node.emplace(std::move(child));
    }
}

TEST_F(QBip32Members, MLKEMRootsDependOnTheKeyStrength)
{
    const auto a = root<qbip32::MLKEM>(Algorithm::ML_KEM, 512);
    const auto b = root<qbip32::MLKEM>(Algorithm::ML_KEM, 768);
    const auto again = root<qbip32::MLKEM>(Algorithm::ML_KEM, 512);
    EXPECT_EQ(a.Internal().Scalar(), again.Internal().Scalar());
    EXPECT_EQ(a.Internal().Chaincode(), again.Internal().Chaincode());
    EXPECT_NE(a.Internal().Scalar(), b.Internal().Scalar());
    EXPECT_NE(a.Internal().Witness(), b.Internal().Witness());
    EXPECT_NE(a.Internal().Chaincode(), b.Internal().Chaincode());
    EXPECT_EQ(
        qbip32::MLKEM::make_seed("scalar", "witness").Bytes(), "scalarwitness");
}
// Imported key material that no candidate can fix is refused, rather than
// re-hashed for ever or taken for a programming error.
TEST_F(QBip32Members, ImportedKeysNoCandidateCanFixAreRefused)
{
    const auto& crypto = test::CryptoLibrary::Get();
    const auto none = std::span<const Index>{};
    const auto chain = std::string(32, 'c');
    const auto witness = std::string(32, 'w');
    const auto secp = crypto::Parameters::HDKey(Algorithm::Secp256k1, 0);
    const auto ed = crypto::Parameters::HDKey(Algorithm::ED25519, 0);
    // x = 2^256 - 1 is above the field prime: no point.
    const auto notAPoint = std::string{"\x02"} + std::string(32, '\xff');
    // The group order: not a valid secret key.
    const auto order = test::UnhexString(
        "fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141");
    const auto unclamped = std::string(32, '\x11');

    const auto publicNode =
        [&]<typename T>(const crypto::Parameters& p, ReadView key) {
            return Node{
                util::pmr::unique_ptr<crypto::hd::internal::Node>{
                    util::pmr::construct<T>(
                        alloc.result, crypto, crypto::hd::Seed::Null(), p, key,
                        chain, none, alloc, alloc.result)},
                alloc.result};
        };
    const auto secretNode = [&]<typename T>(
                                const crypto::Parameters& p, ReadView scalar,
                                ReadView key) {
        return Node{
            util::pmr::unique_ptr<crypto::hd::internal::Node>{
                util::pmr::construct<T>(
                    alloc.result, crypto, crypto::hd::Seed::Null(), p, scalar,
                    key, witness, chain, ReadView{}, none, alloc,
                    alloc.result)},
            alloc.result};
    };

    const auto secpPublic =
        publicNode.template operator()<qbip32::Secp256k1>(secp, notAPoint);
    EXPECT_EQ(
        error_of([&] { (void)derive(secpPublic, 5, false, alloc); }),
        "invalid secp256k1 public key");
    const auto secpSecret =
        secretNode.template operator()<qbip32::Secp256k1>(secp, order, order);
    EXPECT_FALSE(error_of([&] {
                     (void)derive(secpSecret, 0x80000005, true, alloc);
                 }).empty());
    const auto edSecret = secretNode.template operator()<qbip32::Ed25519>(
        ed, unclamped, unclamped + witness);
    EXPECT_EQ(
        error_of([&] { (void)derive(edSecret, 0x80000005, true, alloc); }),
        "parent scalar is not clamped");
}
}  // namespace
