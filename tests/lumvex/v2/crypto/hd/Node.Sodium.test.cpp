// Ed25519 nodes of HD algorithm sodium: every key pair is libsodium's from
// 32 bytes of an HMAC-SHA512 output, recomputed here with libsodium alone;
// there is no public derivation.

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "lumvex/v2/crypto/hd/Node.Sodium.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/crypto/hd/Nodes.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test::hd;
using Sodium = crypto::hd::internal::Node::Sodium;
using crypto::asymmetric::Algorithm;

// HMAC-SHA512 of data under key.
auto hmac(const std::string& key, const std::string& data) -> std::string
{
    auto out = std::array<unsigned char, 64>{};
    auto state = crypto_auth_hmacsha512_state{};
    crypto_auth_hmacsha512_init(
        &state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    crypto_auth_hmacsha512_update(
        &state, reinterpret_cast<const unsigned char*>(data.data()),
        data.size());
    crypto_auth_hmacsha512_final(&state, out.data());

    return {reinterpret_cast<const char*>(out.data()), out.size()};
}

// libsodium's 64-byte secret key (seed, public key) of a 32-byte seed.
auto keypair(const std::string& seed) -> std::string
{
    auto pub = std::array<unsigned char, 32>{};
    auto secret = std::array<unsigned char, 64>{};
    crypto_sign_seed_keypair(
        pub.data(), secret.data(),
        reinterpret_cast<const unsigned char*>(seed.data()));

    return {reinterpret_cast<const char*>(secret.data()), secret.size()};
}

auto big_endian(Index index) -> std::string
{
    return {
        static_cast<char>(index >> 24), static_cast<char>(index >> 16),
        static_cast<char>(index >> 8), static_cast<char>(index)};
}

struct HDSodium : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    crypto::Parameters parameters{
        crypto::Parameters::HDKey(Algorithm::ED25519, 0)};
    std::string seed{test::UnhexString("000102030405060708090a0b0c0d0e0f")};
    Node root{make_root<Sodium>(
        parameters,
        crypto::hd::Algorithm::sodium,
        entropy(seed),
        alloc)};

    auto SetUp() -> void override { ASSERT_GE(sodium_init(), 0); }
};

TEST_F(HDSodium, KeysAreLibsodiumKeyPairsOfHmacOutputs)
{
    const auto i = hmac("Bitcoin seed", seed);
    const auto& imp = root.Internal();
    EXPECT_EQ(test::Hex(imp.SecretKey()), test::Hex(keypair(i.substr(0, 32))));
    EXPECT_EQ(test::Hex(imp.Chaincode()), test::Hex(i.substr(32)));
    EXPECT_EQ(imp.SecretKey().substr(32), imp.PublicKey());
    EXPECT_EQ(imp.Subtype(), crypto::asymmetric::Subtype::none);

    const auto pub = std::string{imp.PublicKey()};
    const auto secret = std::string{imp.SecretKey()};
    const auto chain = std::string{imp.Chaincode()};
    struct Case
    {
        Index index;
        std::string data;
    };
    // A normal index hashes 68 bytes: the public key, the index and 32 zero
    // bytes; a hardened one the secret key and the index.
    for (const auto& c : std::vector<Case>{
             {7, pub + big_endian(7) + std::string(32, '\0')},
             {0x80000007, secret + big_endian(0x80000007)}}) {
        const auto expected = hmac(chain, c.data);
        const auto child = derive(root, c.index, true, alloc);
        EXPECT_EQ(
            test::Hex(child.Internal().SecretKey()),
            test::Hex(keypair(expected.substr(0, 32))))
            << c.index;
        EXPECT_EQ(
            test::Hex(child.Internal().Chaincode()),
            test::Hex(expected.substr(32)))
            << c.index;
        EXPECT_EQ(
            child.Internal().SecretKey().substr(32),
            child.Internal().PublicKey());
        EXPECT_EQ(child.Internal().Path().Children().back(), c.index);
    }

    EXPECT_NE(
        derive(root, 7, true, alloc).Internal().SecretKey(),
        derive(root, 0x80000007, true, alloc).Internal().SecretKey());
}

TEST_F(HDSodium, PublicDerivationIsNotDefined)
{
    const auto copy = public_copy<Sodium>(
        root, parameters, alloc, crypto::hd::Algorithm::sodium);

    for (const auto* node : std::vector<const Node*>{&root, &copy}) {
        for (const Index index : {0u, 5u, 0x80000000u}) {
            EXPECT_EQ(
                error_of([&] { (void)derive(*node, index, false, alloc); }),
                "public ckd not defined for hd algorithm sodium")
                << index;
        }
    }

    EXPECT_EQ(
        error_of([&] { (void)derive(copy, 0x80000000, true, alloc); }),
        "secret key not present");
}

TEST_F(HDSodium, RootsComeFromEntropyOrA64ByteMasterSecret)
{
    const auto i = hmac("Bitcoin seed", seed);
    const auto fromMaster = make_root<Sodium>(
        parameters, crypto::hd::Algorithm::sodium, master(i), alloc);
    EXPECT_EQ(fromMaster.Internal().SecretKey(), root.Internal().SecretKey());
    EXPECT_EQ(fromMaster.Internal().Chaincode(), root.Internal().Chaincode());

    const auto fromRoot = [&](crypto::hd::seed::Root r) {
        return error_of([&] {
            (void)make_root<Sodium>(
                parameters, crypto::hd::Algorithm::sodium, r, alloc);
        });
    };
    EXPECT_EQ(fromRoot(master(i.substr(1))), "invalid hash size: 63");
    EXPECT_EQ(
        fromRoot(entropy(std::string(15, 'e'))), "invalid entropy size (15)");
    EXPECT_EQ(
        fromRoot(entropy(std::string(65, 'e'))), "invalid entropy size (65)");
    EXPECT_EQ(fromRoot(entropy(std::string(64, 'e'))), "");
}

TEST_F(HDSodium, ImportsAreCheckedAsEd25519KeyMaterial)
{
    const auto& crypto = test::CryptoLibrary::Get();
    const auto chain = std::string{root.Internal().Chaincode()};
    const auto secret = std::string{root.Internal().SecretKey()};
    const auto pub = std::string{root.Internal().PublicKey()};
    const auto none = std::span<const Index>{};
    const auto importSecret = [&](ReadView scalar, ReadView key,
                                  ReadView witness, ReadView publicKey) {
        return error_of([&] {
            (void)Node{
                util::pmr::unique_ptr<crypto::hd::internal::Node>{
                    util::pmr::construct<Sodium>(
                        alloc.result, crypto, crypto::hd::Seed::Null(),
                        parameters, crypto::hd::Algorithm::sodium, scalar, key,
                        witness, chain, publicKey, none, alloc, alloc.result)},
                alloc.result};
        });
    };
    EXPECT_EQ(
        importSecret("s", secret, {}, {}), "scalar present but not expected");
    EXPECT_EQ(
        importSecret({}, secret.substr(0, 32), {}, {}),
        "invalid ed25519 secret key size: 32");
    EXPECT_EQ(
        importSecret({}, secret, "w", {}), "witness present but not expected");
    EXPECT_EQ(
        importSecret({}, secret, {}, pub.substr(2)),
        "invalid ed25519 public key size: 30");
    EXPECT_EQ(importSecret({}, secret, {}, {}), "");
}
}  // namespace
