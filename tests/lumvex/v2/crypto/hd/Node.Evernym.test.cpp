// Ed25519 nodes of HD algorithm kestrio: expanded secret keys, public
// children equal to the public keys of the private ones, and the refusals
// of the constructors and of hardened public derivation.

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <string>
#include <vector>

#include "lumvex/v2/crypto/hd/Node.Evernym.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/crypto/hd/Nodes.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test::hd;
using Evernym = crypto::hd::internal::Node::Evernym;
using crypto::asymmetric::Algorithm;

struct HDEvernym : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    crypto::Parameters parameters{
        crypto::Parameters::HDKey(Algorithm::ED25519, 0)};
    Node root{make_root<Evernym>(
        parameters,
        crypto::hd::Algorithm::kestrio,
        entropy(std::string(32, '\x5a')),
        alloc)};
};

TEST_F(HDEvernym, PublicChildrenOfNormalIndicesMatchThePrivateChildren)
{
    const auto copy = public_copy<Evernym>(
        root, parameters, alloc, crypto::hd::Algorithm::kestrio);
    expect_public_matches_private(root, copy, alloc);

    // Hardened: the public-only node has no secret key to hash; the node
    // that holds one derives the same public key as its private child.
    EXPECT_EQ(
        error_of([&] { (void)derive(copy, 0x80000000, false, alloc); }),
        "secret key not present");
    EXPECT_EQ(
        public_key(derive(root, 0x80000001, false, alloc)),
        public_key(derive(root, 0x80000001, true, alloc)));
    EXPECT_NE(
        public_key(derive(root, 1, true, alloc)),
        public_key(derive(root, 0x80000001, true, alloc)));
}

TEST_F(HDEvernym, RootKeyIsClampedAndItsPublicKeyIsKLTimesTheBasePoint)
{
    ASSERT_GE(sodium_init(), 0);

    for (const auto& bytes :
         {std::string(16, '\0'), std::string(64, '\xff'),
          std::string{"an entropy of thirty-three bytes"} + "!"}) {
        auto alloc2 = util::alloc::Strategy{};
        const auto node = make_root<Evernym>(
            parameters, crypto::hd::Algorithm::kestrio, entropy(bytes), alloc2);
        const auto secret = std::string{node.Internal().SecretKey()};
        ASSERT_EQ(secret.size(), 64u);
        EXPECT_EQ(secret[0] & 0x07, 0);
        EXPECT_EQ(secret[31] & 0xe0, 0x40);
        EXPECT_NE(
            secret.substr(0, 32), std::string{node.Internal().Chaincode()});
        EXPECT_TRUE(node.Internal().PublicKey().empty());
        EXPECT_EQ(node.Internal().Parent(), 0u);
        EXPECT_EQ(
            node.Internal().Subtype(), crypto::asymmetric::Subtype::expanded);

        auto expected = std::array<unsigned char, 32>{};
        ASSERT_EQ(
            crypto_scalarmult_ed25519_base_noclamp(
                expected.data(),
                reinterpret_cast<const unsigned char*>(secret.data())),
            0);
        EXPECT_EQ(test::Hex(public_key(node)), test::Hex(expected));
        EXPECT_EQ(test::Hex(node.Internal().PublicKey()), test::Hex(expected));
    }
}

TEST_F(HDEvernym, HardenedChildIsTheBip32Ed25519StepOfTheRoot)
{
    // Python's hmac module and integers: the root of the entropy 00 to 0f
    // (HDSteps.EvernymRootIsTwoLabelledHmacsOfTheEntropy), Z = HMAC-SHA512
    // under its chain code of 00, the secret key and 00 00 00 80; kL + 8 *
    // (bytes 0 to 27 of Z) and kR + (bytes 32 to 63 of Z) mod 2^256, little-
    // endian; the chain code is the last half of the same HMAC with 01.
    auto alloc2 = util::alloc::Strategy{};
    const auto node = make_root<Evernym>(
        parameters, crypto::hd::Algorithm::kestrio,
        entropy(test::UnhexString("000102030405060708090a0b0c0d0e0f")), alloc2);
    const auto child = derive(node, 0x80000000, true, alloc2);
    EXPECT_EQ(
        test::Hex(child.Internal().SecretKey()),
        "00ffb50dae6edfa3c5b74a19dfdec07bce9e24064de2b89e81d24956875dc758"
        "8207669e06a48f41d669aa572f68f9028526fdcf30de081921522dd9e2cbd426");
    EXPECT_EQ(
        test::Hex(child.Internal().Chaincode()),
        "5c7847a09033f071386179ff5a062540dab1814a4b1c7658959682e928caef83");
    EXPECT_EQ(child.Internal().Path().Children().size(), 1u);
}

TEST_F(HDEvernym, ChildrenAreRecomputedFromAnImportedSecret)
{
    const auto& crypto = test::CryptoLibrary::Get();
    const auto& imp = root.Internal();
    const auto secret = std::string{imp.SecretKey()};
    const auto chain = std::string{imp.Chaincode()};
    const auto imported = Node{
        util::pmr::unique_ptr<crypto::hd::internal::Node>{
            util::pmr::construct<Evernym>(
                alloc.result, crypto, crypto::hd::Seed::Null(), parameters,
                crypto::hd::Algorithm::kestrio, ReadView{}, secret, ReadView{},
                chain, ReadView{}, std::span<const Index>{}, alloc,
                alloc.result)},
        alloc.result};

    for (const Index index : {2u, 0x80000002u}) {
        const auto a = derive(root, index, true, alloc);
        const auto b = derive(imported, index, true, alloc);
        EXPECT_EQ(a.Internal().SecretKey(), b.Internal().SecretKey());
        EXPECT_EQ(a.Internal().Chaincode(), b.Internal().Chaincode());
        EXPECT_EQ(a.Internal().Path().Children().back(), index);
    }
}

TEST_F(HDEvernym, RefusesBadRootsAndKeyMaterial)
{
    const auto& crypto = test::CryptoLibrary::Get();
    const auto chain = std::string(32, 'c');
    const auto secret = std::string{root.Internal().SecretKey()};
    const auto pub = public_key(root);
    const auto none = std::span<const Index>{};
    const auto importSecret = [&](ReadView scalar, ReadView key,
                                  ReadView witness, ReadView chaincode,
                                  ReadView publicKey) {
        return error_of([&] {
            (void)Node{
                util::pmr::unique_ptr<crypto::hd::internal::Node>{
                    util::pmr::construct<Evernym>(
                        alloc.result, crypto, crypto::hd::Seed::Null(),
                        parameters, crypto::hd::Algorithm::kestrio, scalar, key,
                        witness, chaincode, publicKey, none, alloc,
                        alloc.result)},
                alloc.result};
        });
    };
    const auto importPublic = [&](ReadView publicKey, ReadView chaincode) {
        return error_of([&] {
            (void)Node{
                util::pmr::unique_ptr<crypto::hd::internal::Node>{
                    util::pmr::construct<Evernym>(
                        alloc.result, crypto, crypto::hd::Seed::Null(),
                        parameters, crypto::hd::Algorithm::kestrio, publicKey,
                        chaincode, none, alloc, alloc.result)},
                alloc.result};
        });
    };
    const auto fromRoot = [&](crypto::hd::seed::Root r) {
        return error_of([&] {
            (void)make_root<Evernym>(
                parameters, crypto::hd::Algorithm::kestrio, r, alloc);
        });
    };
    struct Case
    {
        std::string what;
        std::string error;
        std::string expected;
    };
    const auto cases = std::vector<Case>{
        {"15 bytes of entropy", fromRoot(entropy(std::string(15, 'e'))),
         "invalid entropy size (15)"},
        {"65 bytes of entropy", fromRoot(entropy(std::string(65, 'e'))),
         "invalid entropy size (65)"},
        {"a master secret", fromRoot(master(std::string(64, 'm'))),
         "evernym master node must be initialized from entropy"},
        {"no root", fromRoot(crypto::hd::seed::Root{}), "invalid seed output"},
        {"scalar", importSecret("x", secret, {}, chain, {}),
         "scalar present but not expected"},
        {"short secret", importSecret({}, secret.substr(0, 32), {}, chain, {}),
         "invalid ed25519 secret key size: 32"},
        {"witness", importSecret({}, secret, "w", chain, {}),
         "witness present but not expected"},
        {"long public key", importSecret({}, secret, {}, chain, pub + "x"),
         "invalid ed25519 public key size: 33"},
        {"secret chain code", importSecret({}, secret, {}, chain + "c", {}),
         "invalid chain code size in secret key constructor: 33"},
        {"public key", importPublic(pub.substr(1), chain),
         "invalid ed25519 public key size: 31"},
        {"public chain code", importPublic(pub, chain.substr(1)),
         "invalid chain code size in public key constructor: 31"},
        {"unclamped kL", importSecret({}, std::string(64, 's'), {}, chain, {}),
         "invalid ed25519 secret key: kL is not a clamped scalar"},
        {"good secret", importSecret({}, secret, {}, chain, pub), ""},
        {"good public", importPublic(pub, chain), ""},
    };

    for (const auto& c : cases) { EXPECT_EQ(c.error, c.expected) << c.what; }
}
}  // namespace
