// The QBIP-32 node common to every member: entropy and tags, roots only
// from entropy, and the size checks of imports and children.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lumvex/v2/crypto/hd/Node.QBip32.hpp"
#include "lumvex/v2/crypto/hd/qbip32/Members.hpp"
#include "tests/lumvex/v2/crypto/hd/Nodes.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test::hd;
namespace qbip32 = crypto::hd::qbip32;
using crypto::asymmetric::Algorithm;
using OptionalSecret = std::optional<base::Secret>;

struct QBip32Node : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    crypto::Parameters parameters{
        crypto::Parameters::HDKey(Algorithm::Secp256k1, 0)};

    auto root_error(const crypto::Parameters& p, crypto::hd::seed::Root r)
        -> std::string
    {
        return error_of(
            [&] { (void)make_member<qbip32::Secp256k1>(p, r, alloc); });
    }
};

TEST_F(QBip32Node, RootsComeFromAtLeast32BytesOfEntropyUnderATag)
{
    struct Case
    {
        std::string what;
        std::string error;
        std::string expected;
    };
    const auto wrongStrength = crypto::Parameters::HDKey(Algorithm::ML_DSA, 60);
    const auto cases = std::vector<Case>{
        {"31 bytes", root_error(parameters, entropy(std::string(31, 'e'))),
         "invalid entropy size (31)"},
        {"32 bytes", root_error(parameters, entropy(std::string(32, 'e'))), ""},
        {"100 bytes", root_error(parameters, entropy(std::string(100, 'e'))),
         ""},
        {"master secret", root_error(parameters, master(std::string(64, 'm'))),
         "qbip32 root node must be initialized from entropy"},
        {"strength without a tag", error_of([&] {
             (void)make_member<qbip32::MLDSA>(
                 wrongStrength, entropy(std::string(32, 'e')), alloc);
         }),
         "qbip32 algorithm tag not defined for asymmetric key type ML-DSA "
         "with key strength 60"},
    };

    for (const auto& c : cases) { EXPECT_EQ(c.error, c.expected) << c.what; }

    const auto node = make_member<qbip32::Secp256k1>(
        parameters, entropy(std::string(32, 'e')), alloc);
    EXPECT_EQ(node.Internal().MinimumKeyVersion(), 3u);
    EXPECT_EQ(node.Internal().Path().Type(), crypto::hd::Algorithm::qbip32);
    EXPECT_EQ(node.Internal().Parent(), 0u);
    EXPECT_EQ(node.Internal().Scalar().size(), 32u);
    EXPECT_EQ(node.Internal().Witness().size(), 32u);
}

TEST_F(QBip32Node, ImportsAreCheckedAgainstTheMembersSizes)
{
    const auto& crypto = test::CryptoLibrary::Get();
    const auto node = make_member<qbip32::Secp256k1>(
        parameters, entropy(std::string(32, 'e')), alloc);
    const auto& imp = node.Internal();
    const auto scalar = std::string{imp.Scalar()};
    const auto secret = std::string{imp.SecretKey()};
    const auto witness = std::string{imp.Witness()};
    const auto chain = std::string{imp.Chaincode()};
    const auto pub = public_key(node);
    const auto none = std::span<const Index>{};
    const auto importSecret = [&](ReadView s, ReadView k, ReadView w,
                                  ReadView c, ReadView p) {
        return error_of([&] {
            (void)Node{
                util::pmr::unique_ptr<crypto::hd::internal::Node>{
                    util::pmr::construct<qbip32::Secp256k1>(
                        alloc.result, crypto, crypto::hd::Seed::Null(),
                        parameters, s, k, w, c, p, none, alloc, alloc.result)},
                alloc.result};
        });
    };
    const auto importPublic = [&](ReadView p, ReadView c) {
        return error_of([&] {
            (void)Node{
                util::pmr::unique_ptr<crypto::hd::internal::Node>{
                    util::pmr::construct<qbip32::Secp256k1>(
                        alloc.result, crypto, crypto::hd::Seed::Null(),
                        parameters, p, c, none, alloc, alloc.result)},
                alloc.result};
        });
    };
    struct Case
    {
        std::string what;
        std::string error;
        std::string expected;
    };
    const auto cases = std::vector<Case>{
        {"scalar", importSecret(scalar.substr(1), secret, witness, chain, pub),
         "invalid scalar key size: 31"},
        {"secret", importSecret(scalar, secret + "k", witness, chain, pub),
         "invalid secret key size: 33"},
        {"witness", importSecret(scalar, secret, witness.substr(1), chain, pub),
         "invalid witness key size: 31"},
        {"public key", importSecret(scalar, secret, witness, chain, pub + "p"),
         "invalid public key size: 34"},
        {"chain code", importSecret(scalar, secret, witness, chain + "c", pub),
         "invalid chain code size in secret key constructor: 33"},
        {"no public key", importSecret(scalar, secret, witness, chain, {}), ""},
        {"good secret", importSecret(scalar, secret, witness, chain, pub), ""},
        {"short public", importPublic(pub.substr(1), chain),
         "invalid public key size: 32"},
        {"public chain code", importPublic(pub, chain.substr(1)),
         "invalid chain code size in public key constructor: 31"},
        {"good public", importPublic(pub, chain), ""},
    };

    for (const auto& c : cases) { EXPECT_EQ(c.error, c.expected) << c.what; }
}

TEST_F(QBip32Node, ChildrenNeedScalarWitnessAndSizedKeys)
{
    const auto node = make_member<qbip32::Secp256k1>(
        parameters, entropy(std::string(32, 'e')), alloc);
    const auto& parent =
        dynamic_cast<const qbip32::Secp256k1&>(node.Internal());
    const auto secret = [] {
        return factory::Secret(std::string(32, 's'), true);
    };
    const auto sized = [](std::size_t n) {
        return OptionalSecret{factory::Secret(std::string(n, 'x'), true)};
    };
    const auto child = [&](base::Secret key, OptionalSecret scalar,
                           OptionalSecret witness, base::Secret chain) {
        return error_of([&] {
            auto* out = util::pmr::construct<qbip32::Secp256k1>(
                alloc.result, parent, std::move(key), std::move(scalar),
                std::move(witness), std::move(chain), 0u,
                std::span<const Index>{}, alloc, alloc.result);
            util::pmr::unique_ptr<crypto::hd::internal::Node>{out};
        });
    };
    const auto chain = [](std::size_t n) {
        return factory::Secret(std::string(n, 'c'), true);
    };
    struct Case
    {
        std::string what;
        std::string error;
        std::string expected;
    };
    const auto cases = std::vector<Case>{
        {"secret",
         child(
             factory::Secret(std::string(31, 's'), true), sized(32), sized(32),
             chain(32)),
         "wrong size for secret key: 31"},
        {"no scalar", child(secret(), std::nullopt, sized(32), chain(32)),
         "scalar missing"},
        {"scalar", child(secret(), sized(33), sized(32), chain(32)),
         "wrong size for scalar: 33"},
        {"no witness", child(secret(), sized(32), std::nullopt, chain(32)),
         "witness missing"},
        {"witness", child(secret(), sized(32), sized(31), chain(32)),
         "wrong size for witness: 31"},
        {"chain code", child(secret(), sized(32), sized(32), chain(30)),
         "wrong size for chain code: 30"},
        {"good", child(secret(), sized(32), sized(32), chain(32)), ""},
    };

    for (const auto& c : cases) { EXPECT_EQ(c.error, c.expected) << c.what; }
}
}  // namespace
