// The HD node frame: the blank node, imports of public and secret
// material, copies across memory resources and the frame's own checks.

#include <gtest/gtest.h>

#include <array>
#include <memory_resource>
#include <stdexcept>
#include <string>

#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;

auto derive_error(const crypto::hd::Node& node, bool isPrivate) -> std::string
{
    auto alloc = util::alloc::Strategy{};
    const auto& crypto = test::CryptoLibrary::Get();

    try {
        if (isPrivate) {
            (void)node.Internal().DerivePrivate(crypto, 0, alloc);
        } else {
            (void)node.Internal().DerivePublic(crypto, 0, alloc);
        }
    } catch (const std::exception& e) {
        return e.what();
    }

    return {};
}

TEST(HDNode, BlankNodeRefusesToDeriveNamingItsAlgorithm)
{
    const auto& null = crypto::hd::Node::Null();
    EXPECT_EQ(
        derive_error(null, true),
        "private ckd not defined for hd algorithm invalid_algorithm");
    EXPECT_EQ(
        derive_error(null, false),
        "public ckd not defined for hd algorithm invalid_algorithm");
    EXPECT_TRUE(null.Internal().PublicKey().empty());
    EXPECT_FALSE(null.Internal().HasSecret());
    EXPECT_EQ(null.Internal().Parent(), 0U);
    EXPECT_EQ(null.Internal().Type(), crypto::Parameters{}.DefaultKey());
}

TEST(HDNode, BlankNodeOfAKeyAlgorithmWithoutProviderFailsOnTheProvider)
{
    std::pmr::monotonic_buffer_resource resource{};
    // Parameters whose key algorithm has no provider class.
    const auto parameters =
        crypto::Parameters::HDKey(crypto::asymmetric::Algorithm::Null, 0);
    const auto node = crypto::hd::Node{
        crypto::hd::internal::Node::Blank(
            Algorithm::bip32, &parameters, &resource),
        &resource};
    EXPECT_EQ(derive_error(node, true), "unknown asymmetric algorithm: Null");
}
}  // namespace
