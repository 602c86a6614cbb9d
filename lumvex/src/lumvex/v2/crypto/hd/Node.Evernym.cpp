#include "lumvex/v2/crypto/hd/Node.Evernym.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/crypto/hd/Steps.hpp"

namespace lumvex::crypto::hd::internal
{
namespace
{
auto copy_into(ReadView from, Buffer to) noexcept -> void
{
    std::memcpy(to.data(), from.data(), std::min(from.size(), to.size()));
}

auto view(const base::Data& data) noexcept -> ReadView
{
    return {static_cast<const char*>(data.data()), data.size()};
}
}  // namespace

Node::Evernym::Evernym(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    const seed::Root& root,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Ed25519Variant(seed, parameters, algorithm, alloc, resource)
{
    util::Expects(asymmetric::Subtype::expanded == subtype_);
    init_root_node(crypto, root, alloc);
}

auto Node::Evernym::calculate_root_node(
    const Hash& hash,
    const Provider&,
    ReadView entropy,
    OptionalSecret&,
    OptionalSecret&,
    OptionalSecret& chaincode,
    OptionalSecret& secretKey,
    OptionalBytes&,
    Strategy&) const noexcept(false) -> void
{
    validate_entropy(entropy);
    auto root = evernym::root(hash, entropy);
    secretKey.emplace(std::move(root.secret_key_));
    chaincode.emplace(std::move(root.chain_code_));
}

auto Node::Evernym::ckd_private(
    const Hash& hash,
    const Provider& provider,
    Destination& secretKey,
    OptionalSecret&,
    OptionalSecret&,
    Buffer chaincode,
    OptionalBytes&,
    Vector<Index>& indices,
    Index index,
    Strategy& alloc) const noexcept(false) -> void
{
    auto out = get_buffer(secretKey);
    util::Expects(64u == out.size());
    indices.emplace_back(index);
    const auto ckd = step(hash, provider, index, alloc);
    const auto parent = secret_key_checked();
    auto subtype = subtype_;
    const auto tweaked = get_ecdsa(provider).SeckeyTweak(
        std::span<const std::byte, 64>{
            reinterpret_cast<const std::byte*>(parent.data()), 64},
        hd::read<64>(ckd.z_), out.first<64>(), subtype, alloc);

    if (false == tweaked) {
        throw std::runtime_error{"failed to derive secret key"};
    }

    if (subtype != subtype_) { throw std::runtime_error{"derivation error"}; }

    validate_secret_key(
        provider, {reinterpret_cast<const char*>(out.data()), out.size()});
    copy_into(view(ckd.chain_code_), chaincode);
}

auto Node::Evernym::ckd_public(
    const Hash& hash,
    const Provider& provider,
    Destination& publicKey,
    Buffer chaincode,
    Vector<Index>& indices,
    Index index,
    Strategy& alloc) const noexcept(false) -> void
{
    auto out = get_buffer(publicKey);
    util::Expects(32u == out.size());
    indices.emplace_back(index);
    const auto ckd = step(hash, provider, index, alloc);
    const auto parent = public_key_checked(provider);
    util::Expects(32u == parent.size());
    const auto tweaked = get_ecdsa(provider).PubkeyTweak(
        std::span<const std::byte, 32>{
            reinterpret_cast<const std::byte*>(parent.data()), 32},
        hd::read<64>(ckd.z_), out.first<32>(), alloc);

    if (false == tweaked) {
        throw std::runtime_error{"failed to derive public key"};
    }

    copy_into(view(ckd.chain_code_), chaincode);
}

auto Node::Evernym::import_root_node(
    const Hash&,
    const Provider&,
    ReadView,
    OptionalSecret&,
    OptionalSecret&,
    OptionalSecret&,
    OptionalSecret&,
    OptionalBytes&,
    Strategy&) const noexcept(false) -> void
{
    throw std::invalid_argument{
        "evernym master node must be initialized from entropy"};
}

auto Node::Evernym::step(
    const Hash& hash,
    const Provider& provider,
    Index index,
    Strategy& alloc) const noexcept(false) -> CKD
{
    const auto data = is_hardened(index) ? secret_key_checked()
                                         : public_key_checked(provider);
    auto out = CKD{workspace(64), factory::Secret(32)};
    const auto z = evernym::input(evernym::z_prefix(index), data, index);
    ckd(hash, z.Bytes(), write(out.z_), alloc);
    const auto c = evernym::input(evernym::c_prefix(index), data, index);
    auto chain = workspace(64);
    ckd(hash, c.Bytes(), write(chain), alloc);
    copy_into(chain.Bytes().substr(32), write(out.chain_code_));

    return out;
}

auto Node::Evernym::check_secret(ReadView secretKey) noexcept(false) -> void
{
    ed25519::check_expanded(secretKey);
}

Node::Evernym::~Evernym() = default;
}  // namespace lumvex::crypto::hd::internal
