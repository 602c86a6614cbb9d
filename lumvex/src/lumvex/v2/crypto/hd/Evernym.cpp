#include "lumvex/v2/crypto/hd/Evernym.hpp"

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

auto get_present(const std::optional<base::Secret>& item) noexcept -> bool
{
    return item.has_value();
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
    : Node(seed, parameters, algorithm, alloc, resource)
{
    util::Expects(asymmetric::Subtype::expanded == subtype_);
    init_root_node(crypto, root, alloc);
}

Node::Evernym::Evernym(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    ReadView publicKey,
    ReadView chaincode,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          crypto,
          seed,
          parameters,
          algorithm,
          (ed25519::check_import(publicKey), publicKey),
          chaincode,
          indices,
          alloc,
          resource)
{
}

Node::Evernym::Evernym(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    ReadView scalar,
    ReadView secretKey,
    ReadView witness,
    ReadView chaincode,
    ReadView publicKey,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          crypto,
          seed,
          parameters,
          algorithm,
          (ed25519::check_import(scalar, secretKey, witness, publicKey),
           scalar),
          secretKey,
          witness,
          chaincode,
          publicKey,
          indices,
          alloc,
          resource)
{
}

Node::Evernym::Evernym(
    const Node& parent,
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          (ed25519::check_child(
               view(secretKey),
               get_present(scalar),
               get_present(witness),
               view(chaincode),
               nullptr),
           parent),
          std::move(secretKey),
          std::move(scalar),
          std::move(witness),
          std::move(chaincode),
          fingerprint,
          indices,
          alloc,
          resource)
{
}

Node::Evernym::Evernym(
    const Node& parent,
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    base::ByteArray&& publicKey,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          [&]() -> const Node& {
              const auto pub = view(publicKey);
              ed25519::check_child(
                  view(secretKey), get_present(scalar), get_present(witness),
                  view(chaincode), &pub);

              return parent;
          }(),
          std::move(secretKey),
          std::move(scalar),
          std::move(witness),
          std::move(chaincode),
          std::move(publicKey),
          fingerprint,
          indices,
          alloc,
          resource)
{
}

Node::Evernym::Evernym(
    const Node& parent,
    base::ByteArray&& publicKey,
    base::Secret&& chaincode,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          (ed25519::check_child(view(publicKey), view(chaincode)), parent),
          std::move(publicKey),
          std::move(chaincode),
          fingerprint,
          indices,
          alloc,
          resource)
{
}

Node::Evernym::Evernym(const Evernym& rhs, allocator_type resource) noexcept(
    false)
    : Node(rhs, resource)
{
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

auto Node::Evernym::clone(allocator_type resource) const noexcept(false)
    -> Node*
{
    return util::pmr::construct<Evernym>(resource, *this, resource);
}

auto Node::Evernym::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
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

auto Node::Evernym::make_child(
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    Fingerprint parent,
    std::span<const Index> indices,
    Strategy& alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Evernym>(
        alloc.result, *this, std::move(secretKey), std::move(scalar),
        std::move(witness), std::move(chaincode), parent, indices, alloc,
        alloc.result);
}

auto Node::Evernym::make_child(
    base::ByteArray&& publicKey,
    base::Secret&& chaincode,
    Fingerprint parent,
    std::span<const Index> indices,
    Strategy& alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Evernym>(
        alloc.result, *this, std::move(publicKey), std::move(chaincode), parent,
        indices, alloc, alloc.result);
}

auto Node::Evernym::make_child(
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    base::ByteArray&& publicKey,
    Fingerprint parent,
    std::span<const Index> indices,
    Strategy& alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Evernym>(
        alloc.result, *this, std::move(secretKey), std::move(scalar),
        std::move(witness), std::move(chaincode), std::move(publicKey), parent,
        indices, alloc, alloc.result);
}

auto Node::Evernym::public_key_size() const noexcept -> std::size_t
{
    return 32;
}

auto Node::Evernym::secret_key_size() const noexcept -> std::size_t
{
    return 64;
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

auto Node::Evernym::validate_entropy(ReadView entropy) const noexcept(false)
    -> void
{
    Node::validate_entropy(entropy, 16, 64);
}

Node::Evernym::~Evernym() = default;
}  // namespace lumvex::crypto::hd::internal
