#include "lumvex/v2/crypto/hd/Node.QBip32.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/crypto/hd/InvalidChild.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/hd/Steps.hpp"

namespace lumvex::crypto::hd::internal
{
namespace
{
auto refuse(std::string_view what, std::size_t size) noexcept(false) -> void
{
    throw std::invalid_argument{std::string{what} + std::to_string(size)};
}

auto is_zero(qbip32::Part part) noexcept -> bool
{
    return std::all_of(part.begin(), part.end(), [](std::byte b) {
        return std::byte{0} == b;
    });
}

auto check_import(
    std::size_t secretKeySize,
    std::size_t publicKeySize,
    ReadView scalar,
    ReadView secretKey,
    ReadView witness,
    ReadView publicKey) noexcept(false) -> void
{
    if (qbip32::part_size_ != scalar.size()) {
        refuse("invalid scalar key size: ", scalar.size());
    }

    if ((0u != secretKeySize) && (secretKeySize != secretKey.size())) {
        refuse("invalid secret key size: ", secretKey.size());
    }

    if (qbip32::part_size_ != witness.size()) {
        refuse("invalid witness key size: ", witness.size());
    }

    if ((false == publicKey.empty()) && (0u != publicKeySize) &&
        (publicKeySize != publicKey.size())) {
        refuse("invalid public key size: ", publicKey.size());
    }
}

auto check_child(
    std::size_t secretKeySize,
    std::size_t publicKeySize,
    const base::Secret& secretKey,
    const std::optional<base::Secret>& scalar,
    const std::optional<base::Secret>& witness,
    const base::Secret& chaincode,
    const base::ByteArray* publicKey) noexcept(false) -> void
{
    if ((0u != secretKeySize) && (secretKeySize != secretKey.size())) {
        refuse("wrong size for secret key: ", secretKey.size());
    }

    if (false == scalar.has_value()) {
        throw std::invalid_argument{"scalar missing"};
    }

    if (qbip32::part_size_ != scalar->size()) {
        refuse("wrong size for scalar: ", scalar->size());
    }

    if (false == witness.has_value()) {
        throw std::invalid_argument{"witness missing"};
    }

    if (qbip32::part_size_ != witness->size()) {
        refuse("wrong size for witness: ", witness->size());
    }

    if (qbip32::part_size_ != chaincode.size()) {
        refuse("wrong size for chain code: ", chaincode.size());
    }

    if ((nullptr != publicKey) && (0u != publicKeySize) &&
        (publicKeySize != publicKey->size())) {
        refuse("wrong size for public key: ", publicKey->size());
    }
}

auto check_public_child(
    std::size_t publicKeySize,
    const base::ByteArray& publicKey,
    const base::Secret& chaincode) noexcept(false) -> void
{
    if ((0u != publicKeySize) && (publicKeySize != publicKey.size())) {
        refuse("wrong size for public key: ", publicKey.size());
    }

    if (qbip32::part_size_ != chaincode.size()) {
        refuse("wrong size for chain code: ", chaincode.size());
    }
}

auto with_index(ReadView prefix, Index index) noexcept(false) -> base::Secret
{
    auto out = factory::Secret(prefix.size() + 4u);
    auto* bytes = out.get().data();

    if (false == prefix.empty()) {
        std::memcpy(bytes, prefix.data(), prefix.size());
    }

    bytes += prefix.size();
    bytes[0] = static_cast<std::byte>((index >> 24u) & 0xffu);
    bytes[1] = static_cast<std::byte>((index >> 16u) & 0xffu);
    bytes[2] = static_cast<std::byte>((index >> 8u) & 0xffu);
    bytes[3] = static_cast<std::byte>(index & 0xffu);

    return out;
}
}  // namespace

Node::QBip32::QBip32(
    std::size_t secretKeySize,
    std::size_t publicKeySize,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(seed, parameters, Algorithm::qbip32, alloc, resource)
    , secret_key_size_(secretKeySize)
    , public_key_size_(publicKeySize)
    , tag_(tag(parameters_, alloc), resource)
{
}

Node::QBip32::QBip32(
    std::size_t secretKeySize,
    std::size_t publicKeySize,
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    ReadView publicKey,
    ReadView chaincode,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          crypto,
          seed,
          parameters,
          Algorithm::qbip32,
          [&] {
              if ((0u != publicKeySize) &&
                  (publicKeySize != publicKey.size())) {
                  refuse("invalid public key size: ", publicKey.size());
              }

              return publicKey;
          }(),
          chaincode,
          indices,
          alloc,
          resource)
    , secret_key_size_(secretKeySize)
    , public_key_size_(publicKeySize)
    , tag_(tag(parameters_, alloc), resource)
{
}

Node::QBip32::QBip32(
    std::size_t secretKeySize,
    std::size_t publicKeySize,
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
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
          Algorithm::qbip32,
          (check_import(
               secretKeySize,
               publicKeySize,
               scalar,
               secretKey,
               witness,
               publicKey),
           scalar),
          secretKey,
          witness,
          chaincode,
          publicKey,
          indices,
          alloc,
          resource)
    , secret_key_size_(secretKeySize)
    , public_key_size_(publicKeySize)
    , tag_(tag(parameters_, alloc), resource)
{
}

Node::QBip32::QBip32(
    const QBip32& parent,
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          (check_child(
               parent.secret_key_size_,
               parent.public_key_size_,
               secretKey,
               scalar,
               witness,
               chaincode,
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
    , secret_key_size_(parent.secret_key_size_)
    , public_key_size_(parent.public_key_size_)
    , tag_(parent.tag_, resource)
{
}

Node::QBip32::QBip32(
    const QBip32& parent,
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
          (check_child(
               parent.secret_key_size_,
               parent.public_key_size_,
               secretKey,
               scalar,
               witness,
               chaincode,
               &publicKey),
           parent),
          std::move(secretKey),
          std::move(scalar),
          std::move(witness),
          std::move(chaincode),
          std::move(publicKey),
          fingerprint,
          indices,
          alloc,
          resource)
    , secret_key_size_(parent.secret_key_size_)
    , public_key_size_(parent.public_key_size_)
    , tag_(parent.tag_, resource)
{
}

Node::QBip32::QBip32(
    const QBip32& parent,
    base::ByteArray&& publicKey,
    base::Secret&& chaincode,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          (check_public_child(parent.public_key_size_, publicKey, chaincode),
           parent),
          std::move(publicKey),
          std::move(chaincode),
          fingerprint,
          indices,
          alloc,
          resource)
    , secret_key_size_(parent.secret_key_size_)
    , public_key_size_(parent.public_key_size_)
    , tag_(parent.tag_, resource)
{
}

Node::QBip32::QBip32(const QBip32& rhs, allocator_type resource) noexcept(false)
    : Node(rhs, resource)
    , secret_key_size_(rhs.secret_key_size_)
    , public_key_size_(rhs.public_key_size_)
    , tag_(rhs.tag_, resource)
{
}

auto Node::QBip32::calculate_root_node(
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
    auto key = factory::Secret(entropy, true);
    auto root = workspace(qbip32::hash_size_);

    while (true) {
        qbip32::kmac(
            hash, key.Bytes(), tag_, write<qbip32::hash_size_>(root), alloc);

        try {
            accept_root_node(
                provider, ParsedHash{root.Bytes()}, scalar, witness, chaincode,
                secretKey, publicKey, alloc);

            return;
        } catch (const InvalidChild&) {
            key.Assign(root.Bytes());
        }
    }
}

template <typename Derive>
auto Node::QBip32::candidates(
    const Hash& hash,
    const Provider& provider,
    Index index,
    Strategy& alloc,
    Derive&& derive) const noexcept(false) -> void
{
    auto tweak = is_hardened(index)
                     ? make_tweak_hardened(hash, index, alloc)
                     : make_tweak_standard(hash, provider, index, alloc);

    while (true) {
        try {
            const auto& parts = tweak.Parsed();

            if (is_zero(parts.First()) || is_zero(parts.Second())) {
                throw InvalidChild{};
            }

            derive(tweak);

            return;
        } catch (const InvalidChild&) {
            auto next = Tweak{hash, chain_code_checked(), tweak, alloc};
            swap(tweak, next);
        }
    }
}

auto Node::QBip32::ckd_private(
    const Hash& hash,
    const Provider& provider,
    Destination& secretKey,
    OptionalSecret& scalar,
    OptionalSecret& witness,
    Buffer chaincode,
    OptionalBytes& publicKey,
    Vector<Index>& indices,
    Index index,
    Strategy& alloc) const noexcept(false) -> void
{
    indices.emplace_back(index);
    publicKey.emplace(alloc.result);
    auto pub = get_destination(public_key_size_, *publicKey);
    auto subtype = subtype_;
    candidates(hash, provider, index, alloc, [&](const Tweak& tweak) {
        scalar.emplace(workspace(qbip32::part_size_));
        witness.emplace(workspace(qbip32::part_size_));
        derive_child_secret(
            provider, tweak, write(*scalar), write(*witness), chaincode,
            secretKey, pub, subtype, alloc);
    });

    if (subtype != subtype_) {
        throw std::runtime_error{"unexpected change to key subtype"};
    }
}

auto Node::QBip32::ckd_public(
    const Hash& hash,
    const Provider& provider,
    Destination& publicKey,
    Buffer chaincode,
    Vector<Index>& indices,
    Index index,
    Strategy& alloc) const noexcept(false) -> void
{
    indices.emplace_back(index);
    candidates(hash, provider, index, alloc, [&](const Tweak& tweak) {
        derive_child_public(provider, tweak, chaincode, publicKey, alloc);
    });
}

auto Node::QBip32::import_root_node(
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
        "qbip32 root node must be initialized from entropy"};
}

auto Node::QBip32::make_tweak_hardened(
    const Hash& hash,
    Index index,
    Strategy& alloc) const noexcept(false) -> Tweak
{
    auto secrets = factory::Secret(scalar_checked(qbip32::part_size_), true);
    secrets.Concatenate(witness_checked(qbip32::part_size_));
    const auto data = with_index(secrets.Bytes(), index);
    util::Expects(68u == data.size());

    return Tweak{hash, chain_code_checked(), data.Bytes(), alloc};
}

auto Node::QBip32::make_tweak_standard(
    const Hash& hash,
    const Provider& provider,
    Index index,
    Strategy& alloc) const noexcept(false) -> Tweak
{
    auto formatted = factory::Secret(0);
    get_asymmetric(provider).FormatPubkey(
        Algorithm::qbip32, public_key_checked(provider), formatted.WriteInto(),
        alloc);
    const auto data = with_index(formatted.Bytes(), index);

    return Tweak{hash, chain_code_checked(), data.Bytes(), alloc};
}

auto Node::QBip32::MinimumKeyVersion() const noexcept -> VersionNumber
{
    return 3;
}

auto Node::QBip32::public_key_size() const noexcept -> std::size_t
{
    return public_key_size_;
}

auto Node::QBip32::secret_key_size() const noexcept -> std::size_t
{
    return secret_key_size_;
}

auto Node::QBip32::tag(
    const NodeParameters& parameters,
    Strategy& alloc) noexcept(false) -> std::pmr::string
{
    auto out = std::pmr::string{"QBIP-32: ", alloc.result};
    out.append(qbip32::tag_name(parameters.key, parameters.strength));

    return out;
}

auto Node::QBip32::validate_entropy(ReadView entropy) const noexcept(false)
    -> void
{
    Node::validate_entropy(entropy, qbip32::part_size_, entropy.size());
}

Node::QBip32::~QBip32() = default;
}  // namespace lumvex::crypto::hd::internal
