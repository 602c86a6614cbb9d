#include "lumvex/v2/crypto/hd/Node.hpp"

#include <utility>

#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/hd/Node.Bip32.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"

namespace lumvex::factory
{
namespace
{
using crypto::hd::Algorithm;
using Imp = crypto::hd::internal::Node;

auto blank(
    Algorithm algorithm,
    const crypto::Parameters& parameters,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node
{
    return {Imp::Blank(algorithm, &parameters, alloc.result), alloc.result};
}

// The variant built in place on the strategy's result resource; what its
// constructor throws reaches the caller.
template <typename Variant, typename... Args>
auto make(util::alloc::Strategy& alloc, Args&&... args) noexcept(false)
    -> crypto::hd::Node
{
    return {
        util::pmr::unique_ptr<Imp>{util::pmr::construct<Variant>(
            alloc.result, std::forward<Args>(args)..., alloc, alloc.result)},
        alloc.result};
}
}  // namespace

auto HDNode(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    const crypto::hd::seed::Root& root,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node
{
    switch (algorithm) {
    case Algorithm::bip32: {
        return make<Imp::Bip32>(
            alloc, crypto, seed, parameters, algorithm, root);
    }
    case Algorithm::invalid_algorithm:
    case Algorithm::sodium:
    case Algorithm::kestrio:
    case Algorithm::qbip32: {
    } break;
    }

    // Algorithms without a variant, and values outside the enumeration.
    return blank(algorithm, parameters, alloc);
}

auto HDNodeFromPublic(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    ReadView publicKey,
    ReadView chaincode,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node
{
    return HDNodeFromPublic(
        crypto, seed, parameters, algorithm, publicKey, chaincode, {}, alloc);
}

auto HDNodeFromPublic(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    ReadView publicKey,
    ReadView chaincode,
    std::span<const crypto::hd::Index> indices,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node
{
    switch (algorithm) {
    case Algorithm::bip32: {
        return make<Imp::Bip32>(
            alloc, crypto, seed, parameters, algorithm, publicKey, chaincode,
            indices);
    }
    case Algorithm::invalid_algorithm:
    case Algorithm::sodium:
    case Algorithm::kestrio:
    case Algorithm::qbip32: {
    } break;
    }

    // Algorithms without a variant, and values outside the enumeration.
    return blank(algorithm, parameters, alloc);
}

auto HDNodeFromSecret(
    const api::Crypto& crypto,
    const crypto::hd::Seed& seed,
    const crypto::Parameters& parameters,
    crypto::hd::Algorithm algorithm,
    ReadView,
    ReadView secretKey,
    ReadView witness,
    ReadView chaincode,
    ReadView publicKey,
    std::span<const crypto::hd::Index> indices,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node
{
    // The variants without a scalar never see one.
    static constexpr auto nullScalar = ReadView{};

    switch (algorithm) {
    case Algorithm::bip32: {
        return make<Imp::Bip32>(
            alloc, crypto, seed, parameters, algorithm, nullScalar, secretKey,
            witness, chaincode, publicKey, indices);
    }
    case Algorithm::invalid_algorithm:
    case Algorithm::sodium:
    case Algorithm::kestrio:
    case Algorithm::qbip32: {
    } break;
    }

    // Algorithms without a variant, and values outside the enumeration.
    return blank(algorithm, parameters, alloc);
}
}  // namespace lumvex::factory
