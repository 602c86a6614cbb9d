// The blank HD node: it keeps its algorithm across copies and resources and
// refuses to derive, naming the algorithm.

#include <gtest/gtest.h>

#include <array>
#include <memory_resource>
#include <stdexcept>
#include <string>

#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;

auto derive_error(const crypto::hd::Node& node, bool isPrivate) -> std::string
{
    auto alloc = util::alloc::Strategy{};
    const test::NoCrypto crypto{};

    try {
        if (isPrivate) {
            (void)node.Internal().DerivePrivate(crypto, 0, alloc);
        } else {
            (void)node.Internal().DerivePublic(crypto, 0, alloc);
        }
    } catch (const std::runtime_error& e) {
        return e.what();
    }

    return {};
}

TEST(HDNode, BlankNodeRefusesToDeriveNamingItsAlgorithm)
{
    EXPECT_EQ(
        derive_error(crypto::hd::Node::Null(), true),
        "private ckd not defined for hd algorithm invalid_algorithm");
    EXPECT_EQ(
        derive_error(crypto::hd::Node::Null(), false),
        "public ckd not defined for hd algorithm invalid_algorithm");
    EXPECT_TRUE(crypto::hd::Node::Null().Internal().PublicKey().empty());
}

TEST(HDNode, ImportedNodesAreBlankNodesOfTheirAlgorithm)
{
    std::pmr::monotonic_buffer_resource resource{};
    auto alloc = util::alloc::Strategy{&resource, &resource};
    const test::NoCrypto crypto{};
    const auto parameters = crypto::Parameters{};
    const auto children = std::array<crypto::hd::Index, 2>{0x8000002C, 1};
    const auto pub = factory::HDNodeFromPublic(
        crypto, crypto::hd::Seed::Null(), parameters, Algorithm::bip32, "key",
        "chain", children, alloc);
    EXPECT_EQ(pub.get_allocator().resource(), &resource);
    EXPECT_EQ(
        derive_error(pub, false),
        "public ckd not defined for hd algorithm bip32");
    const auto secret = factory::HDNodeFromSecret(
        crypto, crypto::hd::Seed::Null(), parameters, Algorithm::qbip32, {},
        "secret", {}, "chain", {}, children, alloc);
    EXPECT_EQ(
        derive_error(secret, true),
        "private ckd not defined for hd algorithm qbip32");

    // A copy onto another resource keeps the algorithm.
    const auto copy = crypto::hd::Node{secret, {}};
    EXPECT_NE(copy.Internal().get_allocator().resource(), &resource);
    EXPECT_EQ(
        derive_error(copy, false),
        "public ckd not defined for hd algorithm qbip32");
}
}  // namespace
