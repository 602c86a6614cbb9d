#include "lumvex/v2/crypto/hd/Node.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/base/Data.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/api/crypto/HD.internal.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace lumvex::crypto::hd::internal
{
std::atomic<ReadParameters> read_parameters_{nullptr};

auto read_parameters(const crypto::Parameters* parameters) noexcept(false)
    -> NodeParameters
{
    const auto hook = read_parameters_.load();

    if (nullptr == hook) {
        throw std::runtime_error{"crypto parameters are not available"};
    }

    return hook(parameters);
}

namespace
{
auto key_name(asymmetric::Algorithm key) noexcept -> std::string
{
    return std::string{asymmetric::print(key)};
}

auto copy(std::optional<base::Secret>& out, ReadView bytes) noexcept(false)
    -> void
{
    out.emplace(factory::Secret(bytes, true));
}

auto all_zero(ReadView bytes) noexcept -> bool
{
    return std::none_of(bytes.begin(), bytes.end(), [](auto c) {
        return 0 != static_cast<std::uint8_t>(c);
    });
}

// The item's bytes; std::out_of_range "<name> not present" or "<name> size
// <n> does not match expected value <size>".
auto checked(
    const std::optional<base::Secret>& item,
    std::string_view name,
    std::size_t size) noexcept(false) -> ReadView
{
    if (false == item.has_value()) {
        throw std::out_of_range{std::string{name} + " not present"};
    }

    if (const auto actual = item->size(); size != actual) {
        throw std::out_of_range{
            std::string{name} + " size " + std::to_string(actual) +
            " does not match expected value " + std::to_string(size)};
    }

    return item->Bytes();
}

auto view(const std::optional<base::Secret>& item) noexcept -> ReadView
{
    if (item.has_value()) { return item->Bytes(); }

    return {};
}
}  // namespace

Node::Node(
    NodeParameters parameters,
    const hd::Seed& seed,
    Algorithm algorithm,
    std::optional<asymmetric::Subtype> subtype,
    hd::Path&& path,
    allocator_type resource) noexcept(false)
    : Allocated(resource)
    , parameters_(std::move(parameters))
    , algorithm_(algorithm)
    , subtype_(subtype.value_or(to_subtype(algorithm, parameters_.key)))
    , seed_(seed)
    , path_(std::move(path), resource)
    , scalar_()
    , secret_key_()
    , witness_()
    , chain_code_()
    , public_key_()
    , fingerprint_hasher_()
    , parent_(0)
{
}

Node::Node(
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(seed, parameters, algorithm, std::nullopt, alloc, resource)
{
}

Node::Node(
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    std::optional<asymmetric::Subtype> subtype,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          read_parameters(&parameters),
          seed,
          algorithm,
          subtype,
          factory::HDPath(seed.ID(), algorithm, alloc),
          resource)
{
}

Node::Node(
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
          std::nullopt,
          publicKey,
          chaincode,
          indices,
          alloc,
          resource)
{
}

Node::Node(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    std::optional<asymmetric::Subtype> subtype,
    ReadView publicKey,
    ReadView chaincode,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          read_parameters(&parameters),
          seed,
          algorithm,
          subtype,
          factory::HDPath(seed.ID(), algorithm, indices, alloc),
          resource)
{
    if (const auto size = chaincode.size(); 32 != size) {
        throw std::invalid_argument{
            "invalid chain code size in public key constructor: " +
            std::to_string(size)};
    }

    copy(chain_code_, chaincode);
    public_key_.emplace(publicKey, resource);
    parent_ = fingerprint(crypto.Hash(), publicKey, fingerprint_hasher_, alloc);
}

Node::Node(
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
          std::nullopt,
          scalar,
          secretKey,
          witness,
          chaincode,
          publicKey,
          indices,
          alloc,
          resource)
{
}

Node::Node(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    std::optional<asymmetric::Subtype> subtype,
    ReadView scalar,
    ReadView secretKey,
    ReadView witness,
    ReadView chaincode,
    ReadView publicKey,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          read_parameters(&parameters),
          seed,
          algorithm,
          subtype,
          factory::HDPath(seed.ID(), algorithm, indices, alloc),
          resource)
{
    copy(scalar_, scalar);
    copy(secret_key_, secretKey);

    if (false == witness.empty()) { copy(witness_, witness); }

    if (const auto size = chaincode.size(); 32 != size) {
        throw std::invalid_argument{
            "invalid chain code size in secret key constructor: " +
            std::to_string(size)};
    }

    copy(chain_code_, chaincode);
    parent_ = fingerprint(crypto.Hash(), publicKey, fingerprint_hasher_, alloc);

    if (false == publicKey.empty()) {
        public_key_.emplace(publicKey, resource);
    }

    [[maybe_unused]] const auto provider = this->provider(crypto);
    validate_scalar(secretKey);
}

Node::Node(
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
          parent.parameters_,
          parent.seed_,
          parent.algorithm_,
          parent.subtype_,
          parent.path_.Extend(indices, alloc),
          resource)
{
    scalar_ = std::move(scalar);
    witness_ = std::move(witness);
    secret_key_.emplace(std::move(secretKey));
    chain_code_.emplace(std::move(chaincode));

    if (parent.fingerprint_hasher_.has_value()) {
        fingerprint_hasher_.emplace(*parent.fingerprint_hasher_, resource);
    }

    parent_ = fingerprint;
}

Node::Node(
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
          parent,
          std::move(secretKey),
          std::move(scalar),
          std::move(witness),
          std::move(chaincode),
          fingerprint,
          indices,
          alloc,
          resource)
{
    public_key_.emplace(std::move(publicKey), resource);
}

Node::Node(
    const Node& parent,
    base::ByteArray&& publicKey,
    base::Secret&& chaincode,
    Fingerprint fingerprint,
    std::span<const Index> indices,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Node(
          parent.parameters_,
          parent.seed_,
          parent.algorithm_,
          parent.subtype_,
          parent.path_.Extend(indices, alloc),
          resource)
{
    public_key_.emplace(std::move(publicKey), resource);
    chain_code_.emplace(std::move(chaincode));

    if (parent.fingerprint_hasher_.has_value()) {
        fingerprint_hasher_.emplace(*parent.fingerprint_hasher_, resource);
    }

    parent_ = fingerprint;
}

Node::Node(const Node& rhs, allocator_type resource) noexcept(false)
    : Allocated(resource)
    , parameters_(rhs.parameters_)
    , algorithm_(rhs.algorithm_)
    , subtype_(rhs.subtype_)
    , seed_(rhs.seed_)
    , path_(rhs.path_, resource)
    , scalar_(rhs.scalar_)
    , secret_key_(rhs.secret_key_)
    , witness_(rhs.witness_)
    , chain_code_(rhs.chain_code_)
    , public_key_()
    , fingerprint_hasher_()
    , parent_(rhs.parent_)
{
    if (rhs.public_key_.has_value()) {
        public_key_.emplace(*rhs.public_key_, resource);
    }

    if (rhs.fingerprint_hasher_.has_value()) {
        fingerprint_hasher_.emplace(*rhs.fingerprint_hasher_, resource);
    }
}

auto Node::Blank(
    Algorithm algorithm,
    const crypto::Parameters* parameters,
    allocator_type alloc) noexcept(false) -> util::pmr::unique_ptr<Node>
{
    auto values = [&] {
        if (nullptr == read_parameters_.load()) { return NodeParameters{}; }

        return read_parameters(parameters);
    }();
    const auto subtype = to_subtype(algorithm, values.key);

    return util::pmr::unique_ptr<Node>{util::pmr::construct<Node>(
        alloc, std::move(values), hd::Seed::Null(), algorithm, subtype,
        hd::Path{hd::Path::Null(), alloc}, alloc)};
}

auto Node::BuildKey(
    const api::Crypto& crypto,
    Writer&& secretKey,
    Writer&& publicKey,
    Strategy&) const noexcept(false) -> void
{
    const auto write = [](ReadView bytes, Writer& out) {
        if (bytes.empty()) { return; }

        auto buffer = out.Reserve(bytes.size());

        if (false == buffer.IsValid(bytes.size())) {
            throw std::runtime_error{"failed to write key"};
        }

        std::memcpy(buffer.data(), bytes.data(), bytes.size());
    };

    write(SecretKey(), secretKey);
    write(PublicKey(crypto), publicKey);
}

auto Node::calculate_root_node(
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
    throw std::runtime_error{
        "master secret not defined for hd algorithm " +
        std::string{print(algorithm_)}};
}

auto Node::Chaincode() const noexcept -> ReadView
{
    return view(chain_code_);
}

auto Node::chain_code_checked() const noexcept(false) -> ReadView
{
    if (false == chain_code_.has_value()) {
        throw std::runtime_error{"secret key not present"};
    }

    if (const auto size = chain_code_->size(); 32 != size) {
        throw std::runtime_error{
            "incorrect chain code size: " + std::to_string(size)};
    }

    return chain_code_->Bytes();
}

auto Node::ckd(
    const Hash& hash,
    ReadView key,
    ReadView data,
    Buffer out,
    Strategy&) const noexcept(false) -> void
{
    const auto ok = hash.HMAC(
        HashType::Sha512, key, data,
        util::preallocated(out.size(), out.data()));

    if (false == ok) { throw std::runtime_error{"failed to calculate node"}; }
}

auto Node::ckd(const Hash& hash, ReadView data, Buffer out, Strategy& alloc)
    const noexcept(false) -> void
{
    ckd(hash, chain_code_checked(), data, out, alloc);
}

auto Node::ckd_private(
    const Hash&,
    const Provider&,
    Destination&,
    OptionalSecret&,
    OptionalSecret&,
    Buffer,
    OptionalBytes&,
    Vector<Index>&,
    Index,
    Strategy&) const noexcept(false) -> void
{
    throw std::runtime_error{
        "private ckd not defined for hd algorithm " +
        std::string{print(algorithm_)}};
}

auto Node::ckd_public(
    const Hash&,
    const Provider&,
    Destination&,
    Buffer,
    Vector<Index>&,
    Index,
    Strategy&) const noexcept(false) -> void
{
    throw std::runtime_error{
        "public ckd not defined for hd algorithm " +
        std::string{print(algorithm_)}};
}

auto Node::clone(allocator_type alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Node>(alloc, *this, alloc);
}

auto Node::DerivePrivate(
    const api::Crypto& crypto,
    Index index,
    Strategy& alloc) const noexcept(false) -> hd::Node
{
    const auto& hash = crypto.Hash();
    const auto provider = this->provider(crypto);
    auto indices = Vector<Index>{alloc.work};
    auto secret = factory::Secret(0);
    auto destination = get_destination(secret_key_size(), secret);
    auto scalar = OptionalSecret{};
    auto witness = OptionalSecret{};
    auto publicKey = OptionalBytes{};
    auto chaincode = workspace(32);
    ckd_private(
        hash, provider, destination, scalar, witness, write(chaincode),
        publicKey, indices, index, alloc);
    const auto parent =
        fingerprint(hash, public_key(provider), fingerprint_hasher_, alloc);
    auto* child = [&] {
        if (publicKey.has_value()) {
            return make_child(
                std::move(secret), std::move(scalar), std::move(witness),
                std::move(chaincode), std::move(*publicKey), parent, indices,
                alloc);
        }

        return make_child(
            std::move(secret), std::move(scalar), std::move(witness),
            std::move(chaincode), parent, indices, alloc);
    }();

    return {util::pmr::unique_ptr<Node>{child}, alloc.result};
}

auto Node::DerivePublic(const api::Crypto& crypto, Index index, Strategy& alloc)
    const noexcept(false) -> hd::Node
{
    const auto& hash = crypto.Hash();
    const auto provider = this->provider(crypto);
    auto indices = Vector<Index>{alloc.work};
    auto publicKey = base::ByteArray{alloc.result};
    auto destination = get_destination(public_key_size(), publicKey);
    auto chaincode = workspace(32);
    ckd_public(
        hash, provider, destination, write(chaincode), indices, index, alloc);
    const auto parent =
        fingerprint(hash, public_key(provider), fingerprint_hasher_, alloc);
    auto* child = make_child(
        std::move(publicKey), std::move(chaincode), parent, indices, alloc);

    return {util::pmr::unique_ptr<Node>{child}, alloc.result};
}

auto Node::fingerprint(
    const Hash& hash,
    ReadView bytes,
    OptionalHasher& hasher,
    Strategy& alloc) noexcept(false) -> Fingerprint
{
    auto& run = fingerprint_hasher(hash, hasher, alloc);
    auto digest = std::array<std::byte, 32>{};

    if (false == run(bytes, util::preallocated(digest.size(), digest.data()))) {
        throw std::runtime_error{"failed to calculate fingerprint"};
    }

    return (std::to_integer<Fingerprint>(digest[0]) << 24) |
           (std::to_integer<Fingerprint>(digest[1]) << 16) |
           (std::to_integer<Fingerprint>(digest[2]) << 8) |
           std::to_integer<Fingerprint>(digest[3]);
}

auto Node::fingerprint_hasher(
    const Hash& hash,
    OptionalHasher& hasher,
    Strategy& alloc) noexcept(false) -> hasher::Basic&
{
    if (false == hasher.has_value()) {
        hasher.emplace(hash.HasherBasic(HashType::Bitcoin, alloc));
    }

    return *hasher;
}

auto Node::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Node::get_destination(std::size_t size, base::Data& data) noexcept(false)
    -> Destination
{
    if (0 == size) { return data.WriteInto(); }

    if (false == data.resize(size)) {
        throw std::runtime_error{"failed to reserve buffer"};
    }

    return write(data);
}

auto Node::HasSecret() const noexcept -> bool
{
    return secret_key_.has_value();
}

auto Node::import_root_node(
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
    throw std::runtime_error{
        "master secret not defined for hd algorithm " +
        std::string{print(algorithm_)}};
}

auto Node::init_root_node(
    const api::Crypto& crypto,
    const seed::Root& root,
    Strategy& alloc) noexcept(false) -> void
{
    const auto provider = this->provider(crypto);
    const auto& hash = crypto.Hash();
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;

            if constexpr (std::is_same_v<T, seed::Entropy>) {
                calculate_root_node(
                    hash, provider, value.bytes.Bytes(), scalar_, witness_,
                    chain_code_, secret_key_, public_key_, alloc);
            } else if constexpr (std::is_same_v<T, seed::MasterSecret>) {
                import_root_node(
                    hash, provider, value.bytes.Bytes(), scalar_, witness_,
                    chain_code_, secret_key_, public_key_, alloc);
            } else {
                throw std::invalid_argument{"invalid seed output"};
            }
        },
        root);
    util::Expects(secret_key_.has_value());
    util::Expects(chain_code_.has_value());

    if (const auto size = secret_key_size(); 0 != size) {
        util::Expects(size == secret_key_->size());
    }

    if (const auto size = public_key_size();
        public_key_.has_value() && (0 != size)) {
        util::Expects(size == public_key_->size());
    }
}

auto Node::KeyStrength() const noexcept -> std::int32_t
{
    return parameters_.strength;
}

auto Node::make_child(
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    Fingerprint parent,
    std::span<const Index> indices,
    Strategy& alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Node>(
        alloc.result, *this, std::move(secretKey), std::move(scalar),
        std::move(witness), std::move(chaincode), parent, indices, alloc,
        alloc.result);
}

auto Node::make_child(
    base::ByteArray&& publicKey,
    base::Secret&& chaincode,
    Fingerprint parent,
    std::span<const Index> indices,
    Strategy& alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Node>(
        alloc.result, *this, std::move(publicKey), std::move(chaincode), parent,
        indices, alloc, alloc.result);
}

auto Node::make_child(
    base::Secret&& secretKey,
    OptionalSecret&& scalar,
    OptionalSecret&& witness,
    base::Secret&& chaincode,
    base::ByteArray&& publicKey,
    Fingerprint parent,
    std::span<const Index> indices,
    Strategy& alloc) const noexcept(false) -> Node*
{
    return util::pmr::construct<Node>(
        alloc.result, *this, std::move(secretKey), std::move(scalar),
        std::move(witness), std::move(chaincode), std::move(publicKey), parent,
        indices, alloc, alloc.result);
}

auto Node::MinimumKeyVersion() const noexcept -> VersionNumber
{
    return 0;
}

auto Node::Parameters() const noexcept -> const crypto::Parameters*
{
    return parameters_.copy.get();
}

auto Node::Parent() const noexcept -> Fingerprint
{
    return parent_;
}

auto Node::Path() const noexcept -> const hd::Path&
{
    return path_;
}

auto Node::provider(const api::Crypto& crypto) const noexcept(false) -> Provider
{
    using enum asymmetric::Algorithm;

    switch (const auto key = parameters_.key; key) {
    case Legacy:
    case ML_DSA:
    case ML_KEM:
    case Curve25519: {
        return AsymmetricProvider{
            crypto.Internal().AsymmetricProvider(key, subtype_)};
    }
    case Secp256k1:
    case ED25519: {
        return EllipticProvider{
            crypto.Internal().EllipticProvider(key, subtype_)};
    }
    case invalid_asymmetric_algorithm:
    case Null: {
    } break;
    }

    throw std::invalid_argument{
        "unknown asymmetric algorithm: " + key_name(parameters_.key)};
}

auto Node::public_key(const Provider& provider) const noexcept(false)
    -> ReadView
{
    if (public_key_.has_value()) { return public_key_->Bytes(); }

    const auto& ecdsa = get_ecdsa(provider);
    const auto secret = secret_key_checked();
    auto& out = public_key_.emplace(get_allocator());
    auto strategy = Strategy{get_allocator(), util::alloc::System()};

    if (false ==
        ecdsa.PrivateToPublic(subtype_, secret, out.WriteInto(), strategy)) {
        public_key_.reset();

        throw std::runtime_error{
            "failed to calculate " + key_name(parameters_.key) + " public key"};
    }

    return out.Bytes();
}

auto Node::public_key_checked(const Provider& provider) const noexcept(false)
    -> ReadView
{
    const auto out = public_key(provider);

    if (const auto size = public_key_size();
        (0 != size) && (size != out.size())) {
        throw std::runtime_error{
            "invalid " + key_name(parameters_.key) +
            " public key size: " + std::to_string(out.size())};
    }

    return out;
}

auto Node::public_key_size() const noexcept -> std::size_t
{
    return 0;
}

auto Node::PublicKey() const noexcept -> ReadView
{
    if (public_key_.has_value()) { return public_key_->Bytes(); }

    return {};
}

auto Node::PublicKey(const api::Crypto& crypto) const noexcept(false)
    -> ReadView
{
    if (public_key_.has_value()) { return public_key_->Bytes(); }

    return public_key(provider(crypto));
}

auto Node::Scalar() const noexcept -> ReadView
{
    return view(scalar_);
}

auto Node::scalar_checked(std::size_t size) const noexcept(false) -> ReadView
{
    return checked(scalar_, "scalar", size);
}

auto Node::secret_key() const noexcept(false) -> ReadView
{
    if (false == secret_key_.has_value()) {
        throw std::runtime_error{"secret key not present"};
    }

    return secret_key_->Bytes();
}

auto Node::secret_key_checked() const noexcept(false) -> ReadView
{
    const auto out = secret_key();

    if (const auto size = secret_key_size();
        (0 != size) && (size != out.size())) {
        throw std::runtime_error{
            "invalid " + key_name(parameters_.key) +
            " secret key size: " + std::to_string(out.size())};
    }

    return out;
}

auto Node::secret_key_size() const noexcept -> std::size_t
{
    return 0;
}

auto Node::SecretKey() const noexcept -> ReadView
{
    return view(secret_key_);
}

auto Node::Seed() const noexcept -> const hd::Seed&
{
    return seed_;
}

auto Node::Subtype() const noexcept -> asymmetric::Subtype
{
    return subtype_;
}

auto Node::Type() const noexcept -> asymmetric::Algorithm
{
    return parameters_.key;
}

auto Node::validate_entropy(ReadView) const noexcept(false) -> void
{
    throw std::runtime_error{
        "entropy validity not defined for hd algorithm " +
        std::string{print(algorithm_)}};
}

auto Node::validate_entropy(
    ReadView entropy,
    std::size_t minimum,
    std::size_t maximum) noexcept(false) -> void
{
    if (const auto size = entropy.size();
        (size < minimum) || (size > maximum)) {
        throw std::invalid_argument{
            "invalid entropy size (" + std::to_string(size) + ")"};
    }
}

auto Node::validate_scalar(ReadView bytes) const noexcept(false) -> void
{
    if (all_zero(bytes)) {
        throw std::runtime_error{
            "invalid " + key_name(parameters_.key) + " scalar value"};
    }
}

auto Node::validate_secret_key(const Provider&, ReadView bytes) const
    noexcept(false) -> void
{
    validate_scalar(bytes);
}

auto Node::Witness() const noexcept -> ReadView
{
    return view(witness_);
}

auto Node::witness_checked(std::size_t size) const noexcept(false) -> ReadView
{
    return checked(witness_, "witness", size);
}

auto Node::workspace(std::size_t size) noexcept(false) -> base::Secret
{
    return factory::Secret(size);
}

auto Node::write(base::Data& data) noexcept -> Buffer
{
    return {static_cast<std::byte*>(data.data()), data.size()};
}

Node::~Node() = default;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::crypto::hd
{
namespace
{
// The HD front end's derivation: the seed's root, then one private child
// per index.
auto derive_node(
    const api::Crypto& crypto,
    const api::Session& session,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    Algorithm algorithm,
    DerivationPath path,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> hd::Node
{
    try {
        auto node = seed.Internal().Root(
            session, seed, parameters, algorithm, reason, alloc);

        for (const auto index : path) {
            node = node.Internal().DerivePrivate(crypto, index, alloc);
        }

        // Computed here, so the key made from the node has it.
        const auto pubkey = [&] {
            try {
                return node.Internal().PublicKey(crypto);
            } catch (...) {
                return node.Internal().PublicKey();
            }
        }();
        util::LogTrace()(LVX_LOC)("successfully derived HD pubkey (")(to_hex(
            reinterpret_cast<const std::byte*>(pubkey.data()), pubkey.size()))(
            ")")
            .Flush();

        return node;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {Node::Null(), alloc.result};
    }
}

auto blank_node(util::alloc::Strategy& alloc) noexcept -> hd::Node
{
    return {Node::Null(), alloc.result};
}

constexpr auto node_hooks_ = api::crypto::internal::NodeHooks{
    &derive_node,
    &blank_node,
};

// The HD front end sits below this library and reaches the nodes through
// these hooks. They are set while the program starts: a program that
// receives a node links this file.
[[maybe_unused]] const auto installed_ = [] {
    api::crypto::internal::node_hooks_.store(&node_hooks_);

    return true;
}();
}  // namespace

Node::Node(
    util::pmr::unique_ptr<internal::Node> imp,
    allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_([&] {
        if (!imp) { util::pmr::detail::accept_null(); }

        if (util::pmr::same_resource(imp->get_allocator(), alloc)) {
            return std::move(imp);
        }

        return util::pmr::unique_ptr<internal::Node>{imp->clone(alloc)};
    }())
{
}

Node::Node(const Node& rhs, allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Node::Node(Node&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

auto Node::operator=(const Node& rhs) noexcept -> Node&
{
    if (this != &rhs) {
        imp_ = util::pmr::unique_ptr<internal::Node>{
            rhs.imp_->clone(get_allocator())};
    }

    return *this;
}

auto Node::operator=(Node&& rhs) noexcept -> Node&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);

        return *this;
    }

    return operator=(static_cast<const Node&>(rhs));
}

auto Node::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Node::Internal() const noexcept -> const internal::Node&
{
    return *imp_;
}

auto Node::Internal() noexcept -> internal::Node&
{
    return *imp_;
}

auto Node::Null() noexcept -> const Node&
{
    static const auto blank = Node{
        internal::Node::Blank(
            Algorithm::invalid_algorithm, nullptr, util::alloc::System()),
        util::alloc::System()};

    return blank;
}

auto Node::swap(Node& rhs) noexcept -> void
{
    util::Expects(
        util::pmr::same_resource(get_allocator(), rhs.get_allocator()));
    std::swap(imp_, rhs.imp_);
}

Node::~Node() = default;
}  // namespace lumvex::crypto::hd
