#include "lumvex/v2/crypto/hd/Node.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/hd/Node.CPRNG.hpp"
#include "lumvex/v2/crypto/hd/Node.Evernym.hpp"
#include "lumvex/v2/crypto/hd/Node.Bip32.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/Parameters.hpp"
#include "lumvex/v2/crypto/hd/Node.Sodium.hpp"
#include "lumvex/v2/crypto/hd/qbip32/Members.hpp"

namespace lumvex::factory
{
namespace
{
using crypto::hd::Algorithm;
using Imp = crypto::hd::internal::Node;
using Key = crypto::asymmetric::Algorithm;

auto blank(
    Algorithm algorithm,
    const crypto::Parameters& parameters,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Node
{
    return {Imp::Blank(algorithm, &parameters, alloc.result), alloc.result};
}

auto key_of(const crypto::Parameters& parameters) noexcept(false) -> Key
{
    return crypto::hd::internal::read_parameters(&parameters).key;
}

// The variant built in place on the strategy's result resource; what its
// constructor throws reaches the caller, and the memory goes back first.
template <typename Variant, typename... Args>
auto make(util::alloc::Strategy& alloc, Args&&... args) noexcept(false)
    -> crypto::hd::Node
{
    return {
        util::pmr::unique_ptr<Imp>{util::pmr::construct<Variant>(
            alloc.result, std::forward<Args>(args)..., alloc, alloc.result)},
        alloc.result};
}

// The QBIP-32 member of the key algorithm; a blank node of algorithm qbip32
// for a key algorithm without one.
template <typename... Args>
auto make_qbip32(
    const crypto::Parameters& parameters,
    util::alloc::Strategy& alloc,
    Args&&... args) noexcept(false) -> crypto::hd::Node
{
    namespace qbip32 = crypto::hd::qbip32;

    switch (key_of(parameters)) {
    case Key::Secp256k1: {
        return make<qbip32::Secp256k1>(alloc, std::forward<Args>(args)...);
    }
    case Key::ED25519: {
        return make<qbip32::Ed25519>(alloc, std::forward<Args>(args)...);
    }
    case Key::ML_DSA: {
        return make<qbip32::MLDSA>(alloc, std::forward<Args>(args)...);
    }
    case Key::ML_KEM: {
        return make<qbip32::MLKEM>(alloc, std::forward<Args>(args)...);
    }
    case Key::Curve25519: {
        return make<qbip32::Curve25519>(alloc, std::forward<Args>(args)...);
    }
    case Key::invalid_asymmetric_algorithm:
    case Key::Null:
    case Key::Legacy: {
    } break;
    }

    return blank(Algorithm::qbip32, parameters, alloc);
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
    case Algorithm::sodium: {
        return make<Imp::Sodium>(
            alloc, crypto, seed, parameters, algorithm, root);
    }
    case Algorithm::kestrio: {
        const auto key = key_of(parameters);

        switch (key) {
        case Key::ML_DSA:
        case Key::ML_KEM: {
            return make<Imp::CPRNG>(
                alloc, crypto, seed, parameters, algorithm, root);
        }
        case Key::ED25519: {
            return make<Imp::Evernym>(
                alloc, crypto, seed, parameters, algorithm, root);
        }
        case Key::invalid_asymmetric_algorithm:
        case Key::Null:
        case Key::Legacy:
        case Key::Secp256k1:
        case Key::Curve25519: {
        } break;
        }

        throw std::invalid_argument{
            "unsupported key algorithm: " +
            std::string{crypto::asymmetric::print(key)}};
    }
    case Algorithm::qbip32: {
        return make_qbip32(parameters, alloc, crypto, seed, parameters, root);
    }
    case Algorithm::invalid_algorithm: {
    } break;
    }

    // Values outside the enumeration too.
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
    case Algorithm::sodium: {
        return make<Imp::Sodium>(
            alloc, crypto, seed, parameters, algorithm, publicKey, chaincode,
            indices);
    }
    case Algorithm::kestrio: {
        return make<Imp::Evernym>(
            alloc, crypto, seed, parameters, algorithm, publicKey, chaincode,
            indices);
    }
    case Algorithm::qbip32: {
        return make_qbip32(
            parameters, alloc, crypto, seed, parameters, publicKey, chaincode,
            indices);
    }
    case Algorithm::invalid_algorithm: {
    } break;
    }

    return blank(algorithm, parameters, alloc);
}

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
    case Algorithm::sodium: {
        return make<Imp::Sodium>(
            alloc, crypto, seed, parameters, algorithm, nullScalar, secretKey,
            witness, chaincode, publicKey, indices);
    }
    case Algorithm::kestrio: {
        return make<Imp::Evernym>(
            alloc, crypto, seed, parameters, algorithm, nullScalar, secretKey,
            witness, chaincode, publicKey, indices);
    }
    case Algorithm::qbip32: {
        return make_qbip32(
            parameters, alloc, crypto, seed, parameters, scalar, secretKey,
            witness, chaincode, publicKey, indices);
    }
    case Algorithm::invalid_algorithm: {
    } break;
    }

    return blank(algorithm, parameters, alloc);
}
}  // namespace lumvex::factory
