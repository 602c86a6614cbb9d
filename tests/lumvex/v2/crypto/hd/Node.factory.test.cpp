// The node factories: which variant each HD algorithm and key algorithm
// gets, the refused pairs and the blank answers.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/hd/Node.CPRNG.hpp"
#include "lumvex/v2/crypto/hd/Node.Evernym.hpp"
#include "lumvex/v2/crypto/hd/Node.Bip32.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/Node.Sodium.hpp"
#include "lumvex/v2/crypto/hd/qbip32/Members.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using Key = crypto::asymmetric::Algorithm;
using Imp = crypto::hd::internal::Node;
namespace qbip32 = crypto::hd::qbip32;

auto parameters(Key key) -> crypto::Parameters
{
    return crypto::Parameters::HDKey(key, 0);
}

auto entropy() -> crypto::hd::seed::Root
{
    return crypto::hd::seed::Entropy{
        factory::Secret(std::string(32, '\x5a'), true)};
}

// The dynamic type of the node's implementation, or the error it threw.
auto built(const std::function<crypto::hd::Node()>& make) -> std::string
{
    try {
        const auto node = make();
        const auto& imp = node.Internal();

        return typeid(imp).name();
    } catch (const std::exception& e) {
        return e.what();
    }
}

template <typename T>
auto name() -> std::string
{
    return typeid(T).name();
}

TEST(HDNodeFactory, RootsGetTheVariantOfTheirAlgorithmAndKey)
{
    const auto& crypto = test::CryptoLibrary::Get();
    auto alloc = util::alloc::Strategy{};
    const auto root = [&](Algorithm algorithm, Key key) {
        return [&, algorithm, key] {
            return factory::HDNode(
                crypto, crypto::hd::Seed::Null(), parameters(key), algorithm,
                entropy(), alloc);
        };
    };

    struct Case
    {
        Algorithm algorithm;
        Key key;
        std::string expected;
    };
    const auto cases = std::vector<Case>{
        {Algorithm::bip32, Key::Secp256k1, name<Imp::Bip32>()},
        {Algorithm::sodium, Key::ED25519, name<Imp::Sodium>()},
        {Algorithm::kestrio, Key::ED25519, name<Imp::Evernym>()},
        {Algorithm::kestrio, Key::ML_DSA, name<Imp::CPRNG>()},
        {Algorithm::kestrio, Key::ML_KEM, name<Imp::CPRNG>()},
        {Algorithm::kestrio, Key::Secp256k1,
         "unsupported key algorithm: Secp256k1"},
        {Algorithm::kestrio, Key::Curve25519,
         "unsupported key algorithm: Curve25519"},
        {Algorithm::qbip32, Key::Secp256k1, name<qbip32::Secp256k1>()},
        {Algorithm::qbip32, Key::ED25519, name<qbip32::Ed25519>()},
        {Algorithm::qbip32, Key::Curve25519, name<qbip32::Curve25519>()},
        {Algorithm::qbip32, Key::Legacy, name<Imp>()},
        {Algorithm::invalid_algorithm, Key::Secp256k1, name<Imp>()},
        {static_cast<Algorithm>(9), Key::Secp256k1, name<Imp>()},
    };

    for (const auto& [algorithm, key, expected] : cases) {
        EXPECT_EQ(built(root(algorithm, key)), expected)
            << crypto::hd::print(algorithm) << " "
            << crypto::asymmetric::print(key);
    }
}

TEST(HDNodeFactory, BlankAnswersKeepTheirAlgorithmAndTheNullSeedsPath)
{
    const auto& crypto = test::CryptoLibrary::Get();
    auto alloc = util::alloc::Strategy{};

    for (const auto& [algorithm, key] :
         {std::pair{Algorithm::qbip32, Key::Legacy},
          std::pair{Algorithm::invalid_algorithm, Key::Secp256k1}}) {
        const auto node = factory::HDNode(
            crypto, crypto::hd::Seed::Null(), parameters(key), algorithm,
            entropy(), alloc);
        const auto& imp = node.Internal();
        EXPECT_EQ(imp.Path().DerivedFrom(), crypto::hd::Seed::Null().ID());
        EXPECT_FALSE(imp.HasSecret());
        EXPECT_EQ(imp.Type(), key);
        const auto error = [&] {
            try {
                (void)imp.DerivePrivate(crypto, 0, alloc);
            } catch (const std::exception& e) {
                return std::string{e.what()};
            }

            return std::string{};
        }();
        EXPECT_EQ(
            error,
            key == Key::Legacy
                ? "private ckd not defined for hd algorithm qbip32"
                : "private ckd not defined for hd algorithm invalid_algorithm");
    }
}

TEST(HDNodeFactory, ImportsOfKestrioNodesAreExpandedEd25519NodesForAnyKey)
{
    const auto& crypto = test::CryptoLibrary::Get();
    auto alloc = util::alloc::Strategy{};
    const auto master = factory::HDNode(
        crypto, crypto::hd::Seed::Null(), parameters(Key::ED25519),
        Algorithm::kestrio, entropy(), alloc);
    const auto& from = master.Internal();
    const auto pub = std::string{from.PublicKey(crypto)};

    for (const auto key : {Key::ED25519, Key::Secp256k1, Key::ML_DSA}) {
        EXPECT_EQ(
            built([&] {
                return factory::HDNodeFromPublic(
                    crypto, crypto::hd::Seed::Null(), parameters(key),
                    Algorithm::kestrio, pub, from.Chaincode(), alloc);
            }),
            name<Imp::Evernym>())
            << crypto::asymmetric::print(key);
    }

    // The scalar given to the factory goes only to QBIP-32 nodes.
    EXPECT_EQ(
        built([&] {
            return factory::HDNodeFromSecret(
                crypto, crypto::hd::Seed::Null(), parameters(Key::ED25519),
                Algorithm::kestrio, "a scalar", from.SecretKey(), {},
                from.Chaincode(), pub, {}, alloc);
        }),
        name<Imp::Evernym>());
}
}  // namespace
