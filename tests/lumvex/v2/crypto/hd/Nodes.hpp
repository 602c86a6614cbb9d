#pragma once

// Building node variants for tests: roots from entropy, public-only and
// secret imports of a node, and the text of the error a call throws.

#include <gtest/gtest.h>

#include <exception>
#include <memory_resource>
#include <string>
#include <utility>

#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/Root.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

namespace lumvex::test::hd
{
using crypto::hd::Algorithm;
using crypto::hd::Index;
using crypto::hd::Node;

// The text of what f throws; empty when it returns.
template <typename F>
auto error_of(F&& f) -> std::string
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "not a standard exception";
    }

    return {};
}

inline auto entropy(std::string bytes) -> crypto::hd::seed::Root
{
    return crypto::hd::seed::Entropy{lumvex::factory::Secret(bytes, true)};
}

inline auto master(std::string bytes) -> crypto::hd::seed::Root
{
    return crypto::hd::seed::MasterSecret{lumvex::factory::Secret(bytes, true)};
}

// The root constructor of a variant that takes the HD algorithm.
template <typename T>
auto make_root(
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    const crypto::hd::seed::Root& root,
    util::alloc::Strategy& alloc) -> Node
{
    const auto& crypto = CryptoLibrary::Get();
    auto imp = util::pmr::unique_ptr<crypto::hd::internal::Node>{
        util::pmr::construct<T>(
            alloc.result, crypto, crypto::hd::Seed::Null(), parameters,
            algorithm, root, alloc, alloc.result)};

    return Node{std::move(imp), alloc.result};
}

// The same for a QBIP-32 member, which takes no HD algorithm.
template <typename T>
auto make_member(
    const crypto::Parameters& parameters,
    const crypto::hd::seed::Root& root,
    util::alloc::Strategy& alloc) -> Node
{
    const auto& crypto = CryptoLibrary::Get();
    auto imp = util::pmr::unique_ptr<crypto::hd::internal::Node>{
        util::pmr::construct<T>(
            alloc.result, crypto, crypto::hd::Seed::Null(), parameters, root,
            alloc, alloc.result)};

    return Node{std::move(imp), alloc.result};
}

// A public-only node with the public key and chain code of node, through
// T's public import (Args: the HD algorithm for the frame variants,
// nothing for the QBIP-32 members).
template <typename T, typename... Args>
auto public_copy(
    const Node& node,
    const crypto::Parameters& parameters,
    util::alloc::Strategy& alloc,
    Args... args) -> Node
{
    const auto& crypto = CryptoLibrary::Get();
    const auto& imp = node.Internal();
    const auto pub = std::string{imp.PublicKey(crypto)};
    const auto chain = std::string{imp.Chaincode()};
    auto out = util::pmr::unique_ptr<crypto::hd::internal::Node>{
        util::pmr::construct<T>(
            alloc.result, crypto, crypto::hd::Seed::Null(), parameters, args...,
            pub, chain, std::span<const Index>{imp.Path().Children()}, alloc,
            alloc.result)};

    return Node{std::move(out), alloc.result};
}

inline auto derive(
    const Node& node,
    Index index,
    bool isPrivate,
    util::alloc::Strategy& alloc) -> Node
{
    const auto& crypto = CryptoLibrary::Get();

    return isPrivate ? node.Internal().DerivePrivate(crypto, index, alloc)
                     : node.Internal().DerivePublic(crypto, index, alloc);
}

inline auto public_key(const Node& node) -> std::string
{
    return std::string{node.Internal().PublicKey(CryptoLibrary::Get())};
}
}  // namespace lumvex::test::hd

namespace lumvex::test::hd
{
// For normal indices, two levels deep: the public child of the public-only
// copy has the public key, chain code and parent of the private child.
inline auto expect_public_matches_private(
    const Node& root,
    const Node& copy,
    util::alloc::Strategy& alloc) -> void
{
    for (const Index index : {0u, 1u, 7u, 0x7fffffffu}) {
        const auto privateChild = derive(root, index, true, alloc);
        const auto publicChild = derive(copy, index, false, alloc);
        EXPECT_TRUE(privateChild.Internal().HasSecret());
        EXPECT_FALSE(publicChild.Internal().HasSecret());
        EXPECT_EQ(public_key(privateChild), public_key(publicChild)) << index;
        EXPECT_EQ(
            privateChild.Internal().Chaincode(),
            publicChild.Internal().Chaincode())
            << index;
        EXPECT_EQ(
            privateChild.Internal().Parent(), publicChild.Internal().Parent())
            << index;
        const auto privateGrandchild = derive(privateChild, 3, true, alloc);
        const auto publicGrandchild = derive(publicChild, 3, false, alloc);
        EXPECT_EQ(public_key(privateGrandchild), public_key(publicGrandchild))
            << index;
        EXPECT_EQ(
            privateGrandchild.Internal().Chaincode(),
            publicGrandchild.Internal().Chaincode())
            << index;
    }
}
}  // namespace lumvex::test::hd
