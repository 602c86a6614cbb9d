#include "lumvex/v2/crypto/hd/Node.Sodium.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/hd/Steps.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"

namespace lumvex::crypto::hd::internal
{
namespace
{
auto copy_into(ReadView from, Buffer to) noexcept -> void
{
    std::memcpy(to.data(), from.data(), std::min(from.size(), to.size()));
}

}  // namespace

Node::Sodium::Sodium(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    const seed::Root& root,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Ed25519Variant(seed, parameters, algorithm, alloc, resource)
{
    init_root_node(crypto, root, alloc);
}

auto Node::Sodium::calculate_root_node(
    const Hash& hash,
    const Provider& provider,
    ReadView entropy,
    OptionalSecret& scalar,
    OptionalSecret& witness,
    OptionalSecret& chaincode,
    OptionalSecret& secretKey,
    OptionalBytes& publicKey,
    Strategy& alloc) const noexcept(false) -> void
{
    validate_entropy(entropy);
    auto master = workspace(64);
    hmac_sha512(
        hash, "Bitcoin seed", entropy, write<64>(master),
        "failed to calculate node");
    import_root_node(
        hash, provider, master.Bytes(), scalar, witness, chaincode, secretKey,
        publicKey, alloc);
}

auto Node::Sodium::ckd_private(
    const Hash& hash,
    const Provider& provider,
    Destination& secretKey,
    OptionalSecret&,
    OptionalSecret&,
    Buffer chaincode,
    OptionalBytes& publicKey,
    Vector<Index>& indices,
    Index index,
    Strategy& alloc) const noexcept(false) -> void
{
    indices.emplace_back(index);
    const auto data = sodium::input(
        is_hardened(index) ? secret_key_checked()
                           : public_key_checked(provider),
        index);
    util::Expects(68u == data.size());
    auto i = workspace(64);
    ckd(hash, data.Bytes(), write(i), alloc);
    const auto il = i.Bytes().substr(0, 32);
    validate_scalar(il);
    copy_into(i.Bytes().substr(32), chaincode);
    publicKey.emplace(alloc.result);
    auto out = get_buffer(secretKey);
    const auto made = provider::deterministic_ed25519_keypair(
        hash, asymmetric::Subtype::none, il, {},
        util::preallocated(out.size(), out.data()), publicKey->WriteInto(),
        alloc);

    if (false == made) { throw std::runtime_error{"Failed to expand seed"}; }

    validate_secret_key(
        provider, {reinterpret_cast<const char*>(out.data()), out.size()});
}

auto Node::Sodium::import_root_node(
    const Hash& hash,
    const Provider&,
    ReadView masterSecret,
    OptionalSecret&,
    OptionalSecret&,
    OptionalSecret& chaincode,
    OptionalSecret& secretKey,
    OptionalBytes& publicKey,
    Strategy& alloc) const noexcept(false) -> void
{
    if (64u != masterSecret.size()) {
        throw std::invalid_argument{
            "invalid hash size: " + std::to_string(masterSecret.size())};
    }

    chaincode.emplace(factory::Secret(masterSecret.substr(32), true));
    secretKey.emplace(workspace(64));
    publicKey.emplace(get_allocator());
    const auto made = provider::deterministic_ed25519_keypair(
        hash, asymmetric::Subtype::none, masterSecret.substr(0, 32), {},
        util::preallocated(64, secretKey->data()), publicKey->WriteInto(),
        alloc);

    if (false == made) { throw std::runtime_error{"Failed to expand seed"}; }
}

Node::Sodium::~Sodium() = default;
}  // namespace lumvex::crypto::hd::internal
