#include "lumvex/v2/crypto/hd/Node.CPRNG.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/crypto/DeterministicRandom.internal.hpp"
#include "lumvex/v2/crypto/hd/Steps.hpp"

namespace lumvex::crypto::hd::internal
{
namespace
{
auto copy_into(ReadView from, Buffer to) noexcept -> void
{
    std::memcpy(to.data(), from.data(), std::min(from.size(), to.size()));
}

auto refuse_extras(
    const std::optional<base::Secret>& scalar,
    const std::optional<base::Secret>& witness) noexcept(false) -> void
{
    if (scalar.has_value()) {
        throw std::invalid_argument{"scalar present but not expected"};
    }

    if (witness.has_value()) {
        throw std::invalid_argument{"witness present but not expected"};
    }
}
}  // namespace

Node::CPRNG::CPRNG(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    const seed::Root& root,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Variant(seed, parameters, algorithm, alloc, resource)
    , salt_(get_salt(parameters_.key), resource)
{
    init_root_node(crypto, root, alloc);
}

Node::CPRNG::CPRNG(
    const CPRNG& parent,
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Variant(
          (refuse_extras(scalar, witness), parent),
          std::move(secretKey),
          std::move(scalar),
          std::move(witness),
          std::move(chaincode),
          fingerprint,
          indices,
          alloc,
          resource)
    , salt_(parent.salt_, resource)
{
}

Node::CPRNG::CPRNG(
    const CPRNG& parent,
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    base::ByteArray&& publicKey,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Variant(
          (refuse_extras(scalar, witness), parent),
          std::move(secretKey),
          std::move(scalar),
          std::move(witness),
          std::move(chaincode),
          std::move(publicKey),
          fingerprint,
          indices,
          alloc,
          resource)
    , salt_(parent.salt_, resource)
{
}

Node::CPRNG::CPRNG(
    const CPRNG& parent,
    base::ByteArray&& publicKey,
    base::Secret&& chaincode,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Variant(
          parent,
          std::move(publicKey),
          std::move(chaincode),
          fingerprint,
          indices,
          alloc,
          resource)
    , salt_(parent.salt_, resource)
{
}

Node::CPRNG::CPRNG(const CPRNG& rhs, allocator_type resource) noexcept(false)
    : Variant(rhs, resource)
    , salt_(rhs.salt_, resource)
{
}

auto Node::CPRNG::BuildKey(
    const api::Crypto& crypto,
    Writer&& secretKey,
    Writer&& publicKey,
    Strategy& alloc) const noexcept(false) -> void
{
    const auto secret = secret_key();

    if (64u != secret.size()) {
        throw std::invalid_argument{
            "wrong size for input seed: " + std::to_string(secret.size()) +
            " vs expected size 64"};
    }

    const auto* parameters = Parameters();

    if (nullptr == parameters) {
        throw std::runtime_error{"crypto parameters are not available"};
    }

    auto rng = get_rng(
        crypto,
        std::span<const std::byte, 64>{
            reinterpret_cast<const std::byte*>(secret.data()), 64},
        alloc);
    crypto.Internal()
        .AsymmetricProvider(parameters_.key, subtype_)
        .DeterministicKeypair(
            subtype_, *parameters, std::move(secretKey), std::move(publicKey),
            rng, alloc);
}

auto Node::CPRNG::calculate_root_node(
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
    auto master = workspace(96);
    ckd(hash, salt_, entropy, write(master), alloc);
    import_root_node(
        hash, provider, master.Bytes(), scalar, witness, chaincode, secretKey,
        publicKey, alloc);
}

auto Node::CPRNG::ckd(
    const Hash& hash,
    ReadView key,
    ReadView data,
    Buffer out,
    Strategy& alloc) const noexcept(false) -> void
{
    cprng::kmac(hash, key, data, out, alloc);
}

auto Node::CPRNG::ckd_hardened(
    const Hash& hash,
    Index index,
    Buffer out,
    Strategy& alloc) const noexcept(false) -> void
{
    const auto preimage = cprng::input(secret_key_checked(), index);
    ckd(hash, preimage.Bytes(), out, alloc);
}

auto Node::CPRNG::ckd_private(
    const Hash& hash,
    const Provider&,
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
    auto step = workspace(96);
    ckd_hardened(hash, index, write(step), alloc);
    copy_into(step.Bytes().substr(0, 64), get_buffer(secretKey));
    copy_into(step.Bytes().substr(64), chaincode);
    publicKey.emplace(alloc.result);
}



auto Node::CPRNG::get_rng(
    const api::Crypto& crypto,
    std::span<const std::byte, 64> secret,
    Strategy& alloc) noexcept(false) -> DeterministicRandom
{
    const auto bytes =
        ReadView{reinterpret_cast<const char*>(secret.data()), secret.size()};
    const auto& cipher =
        crypto.Internal().StreamCipherProvider(symmetric::Algorithm::XChaCha20);
    auto imp = util::pmr::unique_ptr<DeterministicRandomPrivate>{
        util::pmr::construct<DeterministicRandom::Stateless>(
            alloc.result, cipher, bytes.substr(0, 32), bytes.substr(40, 24),
            alloc.result)};

    return DeterministicRandom{std::move(imp), alloc.result};
}

auto Node::CPRNG::get_salt(asymmetric::Algorithm key) noexcept(false)
    -> std::string_view
{
    return cprng::salt(key);
}

auto Node::CPRNG::import_root_node(
    const Hash&,
    const Provider&,
    ReadView masterSecret,
    OptionalSecret&,
    OptionalSecret&,
    OptionalSecret& chaincode,
    OptionalSecret& secretKey,
    OptionalBytes& publicKey,
    Strategy&) const noexcept(false) -> void
{
    if (96u != masterSecret.size()) {
        throw std::invalid_argument{
            "invalid hash size: " + std::to_string(masterSecret.size())};
    }

    chaincode.emplace(factory::Secret(masterSecret.substr(64), true));
    secretKey.emplace(factory::Secret(masterSecret.substr(0, 64), true));
    publicKey.emplace(get_allocator());
}




auto Node::CPRNG::secret_key_size() const noexcept -> std::size_t
{
    return 64;
}

auto Node::CPRNG::validate_entropy(ReadView entropy) const noexcept(false)
    -> void
{
    Node::validate_entropy(entropy, 16, 64);
}

Node::CPRNG::~CPRNG() = default;
}  // namespace lumvex::crypto::hd::internal
