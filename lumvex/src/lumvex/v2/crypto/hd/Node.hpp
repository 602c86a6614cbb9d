#pragma once

// The makers of HD nodes: the root of a seed's tree, and nodes imported from
// public or secret key material.

#include <span>

#include "lumvex/crypto/hd/Node.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/crypto/hd/Root.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::hd
{
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::factory
{
// The root node of a seed's tree for the HD algorithm and the parameters'
// key algorithm. Throws what the node variant throws for a root it cannot
// use; an algorithm without a variant gives a blank node.
auto HDNode(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    const crypto::hd::seed::Root& root,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node;
// A node imported from a public key and chain code at the seed's path of the
// algorithm with the given children.
auto HDNodeFromPublic(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    ReadView publicKey,
    ReadView chaincode,
    std::span<const crypto::hd::Index> indices,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node;
auto HDNodeFromPublic(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    ReadView publicKey,
    ReadView chaincode,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node;
// The same from secret key material; the scalar is used only by the
// variants that hold one.
auto HDNodeFromSecret(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    ReadView scalar,
    ReadView secretKey,
    ReadView witness,
    ReadView chaincode,
    ReadView publicKey,
    std::span<const crypto::hd::Index> indices,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node;
}  // namespace lumvex::factory
