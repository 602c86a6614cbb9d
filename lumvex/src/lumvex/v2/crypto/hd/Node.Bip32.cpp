#include "lumvex/v2/crypto/hd/Node.Bip32.hpp"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace lumvex::crypto::hd::internal
{
namespace
{
constexpr auto bitcoin_seed_ = std::string_view{"Bitcoin seed"};

auto size_error(std::string_view what, std::size_t size) noexcept(false)
    -> std::invalid_argument
{
    return std::invalid_argument{std::string{what} + std::to_string(size)};
}

// The checks of an imported public node, which run before the frame's.
auto public_import(ReadView publicKey) noexcept(false) -> ReadView
{
    if (const auto size = publicKey.size(); 33 != size) {
        throw size_error("invalid secp256k1 public key size: ", size);
    }

    return publicKey;
}

auto secret_import(
    ReadView scalar,
    ReadView secretKey,
    ReadView witness,
    ReadView publicKey) noexcept(false) -> ReadView
{
    if (false == scalar.empty()) {
        throw std::invalid_argument{"scalar present but not expected"};
    }

    if (const auto size = secretKey.size(); 32 != size) {
        throw size_error("invalid secp256k1 secret key size: ", size);
    }

    if (false == witness.empty()) {
        throw std::invalid_argument{"witness present but not expected"};
    }

    if (const auto size = publicKey.size(); (0 != size) && (33 != size)) {
        throw size_error("invalid secp256k1 public key size: ", size);
    }

    return secretKey;
}

auto secret_child(
    const base::Secret& secretKey,
    const std::optional<base::Secret>& scalar,
    const std::optional<base::Secret>& witness,
    const base::Secret& chaincode,
    const base::ByteArray* publicKey) noexcept(false) -> void
{
    if (const auto size = secretKey.size(); 32 != size) {
        throw size_error("wrong size for secp256k1 secret key: ", size);
    }

    if (scalar.has_value()) {
        throw std::invalid_argument{"scalar present but not expected"};
    }

    if (witness.has_value()) {
        throw std::invalid_argument{"witness present but not expected"};
    }

    if (const auto size = chaincode.size(); 32 != size) {
        throw size_error("wrong size for secp256k1 chain code: ", size);
    }

    if (nullptr != publicKey) {
        if (const auto size = publicKey->size(); 33 != size) {
            throw size_error("wrong size for secp256k1 public key: ", size);
        }
    }
}

auto public_child(
    const base::ByteArray& publicKey,
    const base::Secret& chaincode) noexcept(false) -> void
{
    if (const auto size = publicKey.size(); 33 != size) {
        throw size_error("wrong size for secp256k1 public key: ", size);
    }

    if (const auto size = chaincode.size(); 32 != size) {
        throw size_error("wrong size for secp256k1 chain code: ", size);
    }
}

auto big_endian(Index index) noexcept -> std::array<std::byte, 4>
{
    return {
        static_cast<std::byte>(index >> 24),
        static_cast<std::byte>(index >> 16), static_cast<std::byte>(index >> 8),
        static_cast<std::byte>(index)};
}

auto hardened(Index index) noexcept -> bool
{
    return 0 != (index & 0x80000000U);
}
}  // namespace

Node::Bip32::Bip32(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    const seed::Root& root,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Variant(seed, parameters, algorithm, alloc, resource)
{
    init_root_node(crypto, root, alloc);
}

Node::Bip32::Bip32(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    ReadView publicKey,
    ReadView chaincode,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Variant(
          crypto,
          seed,
          parameters,
          algorithm,
          public_import(publicKey),
          chaincode,
          indices,
          alloc,
          resource)
{
}

Node::Bip32::Bip32(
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
    : Variant(
          crypto,
          seed,
          parameters,
          algorithm,
          scalar,
          secret_import(scalar, secretKey, witness, publicKey),
          witness,
          chaincode,
          publicKey,
          indices,
          alloc,
          resource)
{
}

Node::Bip32::Bip32(
    const Bip32& parent,
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Variant(
          parent,
          (secret_child(secretKey, scalar, witness, chaincode, nullptr),
           std::move(secretKey)),
          std::move(scalar),
          std::move(witness),
          std::move(chaincode),
          fingerprint,
          indices,
          alloc,
          resource)
{
}

Node::Bip32::Bip32(
    const Bip32& parent,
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
          parent,
          (secret_child(secretKey, scalar, witness, chaincode, &publicKey),
           std::move(secretKey)),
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

Node::Bip32::Bip32(
    const Bip32& parent,
    base::ByteArray&& publicKey,
    base::Secret&& chaincode,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Variant(
          parent,
          (public_child(publicKey, chaincode), std::move(publicKey)),
          std::move(chaincode),
          fingerprint,
          indices,
          alloc,
          resource)
{
}

Node::Bip32::Bip32(const Bip32& rhs, allocator_type resource) noexcept(false)
    : Variant(rhs, resource)
{
}

auto Node::Bip32::calculate_root_node(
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
    auto master = workspace(hash_size_);
    Node::ckd(hash, bitcoin_seed_, entropy, write(master), alloc);
    import_root_node(
        hash, provider, master.Bytes(), scalar, witness, chaincode, secretKey,
        publicKey, alloc);
}

auto Node::Bip32::ckd_private(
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
    const auto i = step(hash, provider, index, chaincode, indices, alloc);
    const auto il = i.Bytes().substr(0, 32);
    const auto out = get_buffer(secretKey);
    auto subtype = subtype_;
    const auto& ecdsa = get_ecdsa(provider);

    if (false == ecdsa.SeckeyTweak(
                     secret_key_checked(), il,
                     util::preallocated(out.size(), out.data()), subtype,
                     alloc)) {
        throw std::runtime_error{"failed to derive secret key"};
    }

    if (subtype != subtype_) { throw std::runtime_error{"derivation error"}; }

    validate_secret_key(
        provider,
        ReadView{reinterpret_cast<const char*>(out.data()), out.size()});
}

auto Node::Bip32::ckd_public(
    const Hash& hash,
    const Provider& provider,
    Destination& publicKey,
    Buffer chaincode,
    Vector<Index>& indices,
    Index index,
    Strategy& alloc) const noexcept(false) -> void
{
    const auto i = step(hash, provider, index, chaincode, indices, alloc);
    const auto il = i.Bytes().substr(0, 32);
    const auto out = get_buffer(publicKey);
    const auto& ecdsa = get_ecdsa(provider);

    if (false == ecdsa.PubkeyTweak(
                     public_key_checked(provider), il,
                     util::preallocated(out.size(), out.data()), alloc)) {
        throw std::runtime_error{"failed to derive public key"};
    }
}

auto Node::Bip32::import_root_node(
    const Hash&,
    const Provider& provider,
    ReadView masterSecret,
    OptionalSecret&,
    OptionalSecret&,
    OptionalSecret& chaincode,
    OptionalSecret& secretKey,
    OptionalBytes&,
    Strategy&) const noexcept(false) -> void
{
    if (const auto size = masterSecret.size(); hash_size_ != size) {
        throw size_error("invalid hash size: ", size);
    }

    const auto il = masterSecret.substr(0, 32);
    validate_secret_key(provider, il);
    secretKey.emplace(factory::Secret(il, true));
    chaincode.emplace(factory::Secret(masterSecret.substr(32, 32), true));
}

auto Node::Bip32::public_key_size() const noexcept -> std::size_t
{
    return public_size_;
}

auto Node::Bip32::secret_key_size() const noexcept -> std::size_t
{
    return secret_size_;
}

auto Node::Bip32::step(
    const Hash& hash,
    const Provider& provider,
    Index index,
    Buffer chaincode,
    Vector<Index>& indices,
    Strategy& alloc) const noexcept(false) -> base::Secret
{
    indices.emplace_back(index);
    // The data may hold the secret key.
    auto data = workspace(data_size_);
    auto* it = static_cast<std::byte*>(data.data());

    if (hardened(index)) {
        const auto key = secret_key_checked();
        *it++ = std::byte{0x00};
        std::memcpy(it, key.data(), key.size());
        it += key.size();
    } else {
        const auto key = public_key_checked(provider);
        std::memcpy(it, key.data(), key.size());
        it += key.size();
    }

    const auto encoded = big_endian(index);
    std::memcpy(it, encoded.data(), encoded.size());
    auto out = workspace(hash_size_);
    util::Expects(data_size_ == data.size());
    util::Expects(hash_size_ == out.size());
    Node::ckd(hash, data.Bytes(), write(out), alloc);
    const auto il = out.Bytes().substr(0, 32);
    const auto ir = out.Bytes().substr(32, 32);
    validate_secret_key(provider, il);
    std::memcpy(
        chaincode.data(), ir.data(), std::min(chaincode.size(), ir.size()));

    return out;
}

auto Node::Bip32::validate_entropy(ReadView entropy) const noexcept(false)
    -> void
{
    Node::validate_entropy(entropy, 16, 64);
}

Node::Bip32::~Bip32() = default;
}  // namespace lumvex::crypto::hd::internal
