#include "lumvex/v2/crypto/hd/Sodium.hpp"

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

auto get_present(const std::optional<base::Secret>& item) noexcept -> bool
{
    return item.has_value();
}

auto view(const base::Data& data) noexcept -> ReadView
{
    return {static_cast<const char*>(data.data()), data.size()};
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
    : Node(seed, parameters, algorithm, alloc, resource)
{
    init_root_node(crypto, root, alloc);
}

Node::Sodium::Sodium(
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

Node::Sodium::Sodium(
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

Node::Sodium::Sodium(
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

Node::Sodium::Sodium(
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

Node::Sodium::Sodium(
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

Node::Sodium::Sodium(const Sodium& rhs, allocator_type resource) noexcept(false)
    : Node(rhs, resource)
{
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

auto Node::Sodium::clone(allocator_type resource) const noexcept(false) -> Node*
{
    return util::pmr::construct<Sodium>(resource, *this, resource);
}

auto Node::Sodium::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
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

auto Node::Sodium::make_child(
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    Fingerprint parent,
    std::span<const Index> indices,
    Strategy& alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Sodium>(
        alloc.result, *this, std::move(secretKey), std::move(scalar),
        std::move(witness), std::move(chaincode), parent, indices, alloc,
        alloc.result);
}

auto Node::Sodium::make_child(
    base::ByteArray&& publicKey,
    base::Secret&& chaincode,
    Fingerprint parent,
    std::span<const Index> indices,
    Strategy& alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Sodium>(
        alloc.result, *this, std::move(publicKey), std::move(chaincode), parent,
        indices, alloc, alloc.result);
}

auto Node::Sodium::make_child(
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    base::ByteArray&& publicKey,
    Fingerprint parent,
    std::span<const Index> indices,
    Strategy& alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Sodium>(
        alloc.result, *this, std::move(secretKey), std::move(scalar),
        std::move(witness), std::move(chaincode), std::move(publicKey), parent,
        indices, alloc, alloc.result);
}

auto Node::Sodium::public_key_size() const noexcept -> std::size_t
{
    return 32;
}

auto Node::Sodium::secret_key_size() const noexcept -> std::size_t
{
    return 64;
}

auto Node::Sodium::validate_entropy(ReadView entropy) const noexcept(false)
    -> void
{
    Node::validate_entropy(entropy, 16, 64);
}

Node::Sodium::~Sodium() = default;
}  // namespace lumvex::crypto::hd::internal
